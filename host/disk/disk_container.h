// Disk containers: what a file's bytes are (an ADF, gzip or ZIP holding one, or a format the
// program refuses) and the DEFLATE decoding that opens them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Gzip members and ZIP members decode to at most 16 MiB.
constexpr size_t DISK_MEMBER_MAX = 0x1000000;

// Takes bytes over and decides what they are; depth is 0 for the file itself and one more per
// container entered (containers are opened at depths 0 and 1 only). True only when a
// DISK_IMAGE_SIZE image was adopted as disk_image; otherwise error says why.
bool disk_unwrap_container(std::vector<uint8_t> bytes, int depth, std::string& error);

// Raw DEFLATE (RFC 1951) of source into out, resized to expected_length. True only when the
// stream ends having produced exactly expected_length bytes.
bool disk_inflate(const uint8_t* source, size_t source_length, size_t expected_length,
                  std::vector<uint8_t>& out);
