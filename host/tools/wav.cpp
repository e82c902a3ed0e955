/*
 * Streams 16-bit stereo PCM into a WAV file. wav_open writes a header with zero sizes into the
 * atomic writer's temporary file, wav_append converts floats and appends them in blocks until
 * data_limit, and wav_close rewrites the header with the real sizes and commits, or discards the
 * temporary file. A failure stays set in the WavWriter until close reports it.
 */
#include "host/tools/wav.h"

#include "host/tools/printable.h"

#include <cmath>
#include <cstring>

namespace {

// Little-endian, as RIFF requires.
void put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void put32(uint8_t* p, uint32_t v)
{
    put16(p, uint16_t(v));
    put16(p + 2, uint16_t(v >> 16));
}

}  // namespace

int16_t wav_sample(float x)
{
    if (x > 1.0f) return 32767;
    if (x < -1.0f) return -32767;
    // NaN fails both range tests and lands here. Example: 0.5 gives 16383.5, which lround takes to
    // 16384.
    if (std::isnan(x)) return 0;
    return int16_t(std::lround(double(x) * 32767.0));
}

void wav_header(uint8_t out[WAV_HEADER_SIZE], uint32_t data_bytes)
{
    // RIFF chunk holding "WAVE", a 16-byte PCM "fmt " chunk and the "data" chunk.
    std::memcpy(out, "RIFF", 4);
    // The RIFF size counts everything after its first 8 bytes: 36 header bytes plus the data.
    put32(out + 4, data_bytes + 36);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    put32(out + 16, 16);
    put16(out + 20, 1);                // PCM
    put16(out + 22, 2);                // channels
    put32(out + 24, WAV_RATE);
    put32(out + 28, WAV_RATE * 4);     // bytes per second
    put16(out + 32, 4);                // block: two 16-bit samples
    put16(out + 34, 16);
    std::memcpy(out + 36, "data", 4);
    put32(out + 40, data_bytes);
}

bool wav_open(WavWriter& wav, const std::string& path)
{
    // Resets every field, so a reused writer starts with no size, error or full flag.
    wav = WavWriter{};
    wav.path = path;
    uint8_t header[WAV_HEADER_SIZE];
    wav_header(header, 0);
    wav.failed = !atomic_file_open(wav.out, path, wav.error) ||
                 std::fwrite(header, 1, sizeof header, wav.out.file) != sizeof header;
    return !wav.failed;
}

void wav_append(WavWriter& wav, const float* samples, size_t n)
{
    if (wav.failed || wav.full || !wav.out.file) return;
    uint8_t block[4096];
    while (n > 0) {
        // Room counted in 16-bit samples; the 4096-byte block holds 2048.
        uint64_t room = (wav.data_limit - wav.data_bytes) / 2;
        size_t count = n < sizeof block / 2 ? n : sizeof block / 2;
        if (count > room) count = size_t(room);
        // n is above 0 here, so count is 0 only when the limit left no room.
        if (count == 0) {
            wav.full = true;
            std::fprintf(stderr, "wav %s: the WAV size limit is reached; later sound is left out\n",
                         host_printable(wav.path).c_str());
            return;
        }
        for (size_t i = 0; i < count; i++) put16(block + 2 * i, uint16_t(wav_sample(samples[i])));
        if (std::fwrite(block, 2, count, wav.out.file) != count) {
            wav.failed = true;
            return;
        }
        wav.data_bytes += 2 * count;
        samples += count;
        n -= count;
    }
}

bool wav_close(WavWriter& wav)
{
    if (!wav.out.file) return false;
    uint8_t header[WAV_HEADER_SIZE];
    // data_bytes never passes data_limit, whose default fits 32 bits.
    wav_header(header, uint32_t(wav.data_bytes));
    if (wav.failed || std::fseek(wav.out.file, 0, SEEK_SET) != 0 ||
        std::fwrite(header, 1, sizeof header, wav.out.file) != sizeof header) {
        // A generic reason only when no earlier step gave one.
        if (wav.error.empty()) wav.error = "can't write " + wav.path;
        atomic_file_discard(wav.out);
        return false;
    }
    return atomic_file_commit(wav.out, wav.error);
}
