/*
 * Tests the WAV writer, which writes stereo 16-bit PCM at 48 kHz. wav_open writes to path plus
 * ".tmp" and wav_append converts float samples to 16 bits. Appending stops once data_limit bytes
 * are stored. wav_close fills in the sizes of the 44-byte header and renames the file into place,
 * so an older file at the path survives until then.
 */
#include <gtest/gtest.h>

#include "host/tools/wav.h"
#include "tests/host/disk_support.h"
#include "tests/support/test_support.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The top byte is widened to uint32_t before the 24-bit shift, which keeps it out of the int that
// the other bytes are promoted to.
uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

class WavFile : public ::testing::Test {
protected:
    ScratchFolder scratch;
    fs::path dir = scratch.path;
    std::string path = scratch.path + "/out.wav";
};

TEST_F(WavFile, EmptyCaptureIsAHeaderForStereo16BitAt48kHz)
{
    WavWriter wav;
    // Expected header fields: the RIFF size is 36, which is the 44-byte header less the 8-byte
    // chunk head. The byte rate is 48000 x 2 channels x 2 bytes = 192000, and the frame size is 4
    // bytes.
    ASSERT_TRUE(wav_open(wav, path));
    ASSERT_TRUE(wav_close(wav));
    std::vector<uint8_t> b = read_file_bytes(path);
    ASSERT_EQ(b.size(), 44u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(le32(b, 4), 36u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(b, 16), 16u);
    EXPECT_EQ(le16(b, 20), 1);        // PCM
    EXPECT_EQ(le16(b, 22), 2);        // channels
    EXPECT_EQ(le32(b, 24), 48000u);
    EXPECT_EQ(le32(b, 28), 192000u);
    EXPECT_EQ(le16(b, 32), 4);
    EXPECT_EQ(le16(b, 34), 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(le32(b, 40), 0u);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(Wav, SampleConversionClampsAndRoundsHalvesAwayFromZero)
{
    // Samples scale by 32767, so -1 gives -32767, not -32768. 0.5 gives 16383.5, which rounds to
    // 16384. Values beyond ±1 and infinities clamp, and NaN gives 0.
    struct { float x; int16_t s; } cases[] = {
        {0.0f, 0},       {1.0f, 32767},    {-1.0f, -32767}, {1.5f, 32767},  {-7.0f, -32767},
        {0.5f, 16384},   {-0.5f, -16384},  // 16383.5 away from zero
        {0.25f, 8192},   {-0.25f, -8192},  // 8191.75
        {1e-5f, 0},      {std::nanf(""), 0}, {INFINITY, 32767}, {-INFINITY, -32767},
    };
    for (const auto& c : cases) EXPECT_EQ(wav_sample(c.x), c.s) << c.x;
}

TEST_F(WavFile, StreamsAppendsAndKeepsTheOldFileUntilClosed)
{
    std::ofstream(path) << "old";
    WavWriter wav;
    ASSERT_TRUE(wav_open(wav, path));
    const float first[4] = {0.5f, -0.5f, 1.0f, -1.0f};
    const float second[2] = {0.0f, 2.0f};
    wav_append(wav, first, 4);
    wav_append(wav, second, 2);
    EXPECT_EQ(read_file_bytes(path).size(), 3u);   // the previous file stays until the rename
    ASSERT_TRUE(wav_close(wav));
    std::vector<uint8_t> b = read_file_bytes(path);
    // Six samples of two bytes each make 12 data bytes, so the RIFF size is 36 + 12.
    ASSERT_EQ(b.size(), 44u + 12);
    EXPECT_EQ(le32(b, 4), 36u + 12);
    EXPECT_EQ(le32(b, 40), 12u);
    const int16_t want[6] = {16384, -16384, 32767, -32767, 0, 32767};
    for (int i = 0; i < 6; i++) EXPECT_EQ(int16_t(le16(b, 44 + 2 * i)), want[i]) << i;
}

TEST_F(WavFile, StopsAtTheSizeLimitWithValidSizes)
{
    // The real limit keeps the RIFF size (data + 36) within 32 bits in whole frames.
    EXPECT_LE(WAV_MAX_DATA_BYTES + 36, 0xFFFFFFFFull);
    EXPECT_EQ(WAV_MAX_DATA_BYTES % 4, 0u);
    // One more four-byte frame would push the RIFF size past 32 bits.
    EXPECT_GT(WAV_MAX_DATA_BYTES + 4 + 36, 0xFFFFFFFFull);

    WavWriter wav;
    ASSERT_TRUE(wav_open(wav, path));
    // The first append offers three frames and keeps the two that fit, setting full. The second
    // append then stores nothing, so the file is 44 + 8 bytes with a RIFF size of 44.
    wav.data_limit = 8;   // two frames
    const float samples[6] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    wav_append(wav, samples, 6);
    EXPECT_TRUE(wav.full);
    wav_append(wav, samples, 6);
    ASSERT_TRUE(wav_close(wav));
    std::vector<uint8_t> b = read_file_bytes(path);
    ASSERT_EQ(b.size(), 44u + 8);
    EXPECT_EQ(le32(b, 4), 44u);
    EXPECT_EQ(le32(b, 40), 8u);
}

TEST_F(WavFile, UnwritablePathFailsAndLeavesNothing)
{
    WavWriter wav;
    std::string bad = (dir / "missing" / "out.wav").string();
    // With no folder for the temporary file, opening fails. Appending to the failed writer writes
    // nothing, closing reports failure, and no file appears.
    EXPECT_FALSE(wav_open(wav, bad));
    const float s[2] = {0, 0};
    wav_append(wav, s, 2);
    EXPECT_FALSE(wav_close(wav));
    EXPECT_FALSE(fs::exists(bad));
}

}  // namespace
