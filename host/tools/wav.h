// WAV capture of the harness: 16-bit stereo PCM at 48000 Hz, streamed to a temporary file beside
// path as the run goes and renamed over path when it closes (atomic_file.h), so a failed run
// leaves any earlier file alone.
// The RIFF size fields are 32 bits: the capture stops, with a message, before they overflow.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/save/atomic_file.h"

constexpr uint32_t WAV_RATE = 48000;
constexpr uint32_t WAV_HEADER_SIZE = 44;
// Largest data size whose RIFF size (data + 36) still fits 32 bits, in whole stereo frames.
constexpr uint64_t WAV_MAX_DATA_BYTES = (0xFFFFFFFFull - 36) & ~3ull;

struct WavWriter {
    std::string path;
    AtomicFile out;
    uint64_t data_bytes = 0;                       // sample bytes written after the header
    uint64_t data_limit = WAV_MAX_DATA_BYTES;      // the capture stops here (tests lower it)
    bool failed = false;                           // an open or write failed: close reports it
    std::string error;                             // why, when it did
    bool full = false;                             // the limit was reached; later samples dropped
};

// 16-bit sample of a float: 32767 above 1, -32767 below -1, else x * 32767 rounded with
// halves away from zero. NaN gives 0.
int16_t wav_sample(float x);
// The 44-byte header for data_bytes of samples.
void wav_header(uint8_t out[WAV_HEADER_SIZE], uint32_t data_bytes);

// Creates the temporary file with a header; false when it can't be created (close then fails
// too; error says why).
bool wav_open(WavWriter& wav, const std::string& path);
// Appends n floats, left and right interleaved (n even).
void wav_append(WavWriter& wav, const float* samples, size_t n);
// Writes the final sizes, closes and renames over path; true only when every step worked (else
// error says why and no temporary file stays).
bool wav_close(WavWriter& wav);
