#include "host/atomic_file.h"

#include <cstdio>

bool host_write_file_atomic(const std::string& path, const void* data, size_t size)
{
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    bool flushed = std::fflush(f) == 0;
    if (std::fclose(f) != 0 || !written || !flushed) return false;   // the ".tmp" file stays
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}
