// Atomic file replacement: the bytes go to path + ".tmp", which is then renamed over path, so a
// failed or interrupted write leaves the previous file intact.
#pragma once
#include <cstddef>
#include <string>

bool host_write_file_atomic(const std::string& path, const void* data, size_t size);
