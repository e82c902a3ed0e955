/*
 * Tests png_write, which writes a window of 32-bit pixels, read row by row with a stride and with
 * the top byte dropped, as an RGB PNG of three chunks: IHDR, IDAT and IEND. The image data sits in
 * zlib stored blocks of at most 65535 bytes. Each file is checked three ways: chunks_of walks the
 * chunk layout and the CRCs, zlib's uncompress checks the stream and its Adler-32, and stb_image
 * decodes the pixels. A bad path or a zero size must return false and leave no file.
 */
#include <gtest/gtest.h>

#include "host/tools/png.h"
#include "tests/host/disk_support.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <unistd.h>
#include <zlib.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace {

class PngFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = (dir / "shot.png").string();
    }
    ScratchFolder scratch;
    fs::path dir = scratch.path;
    std::string path;
};

// Reads a big-endian 32-bit value, so the bytes 0, 0, 0, 7 give 7.
uint32_t be32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// Splits a PNG file into its chunks, checking each chunk's CRC with zlib's crc32.
std::vector<Chunk> chunks_of(const std::vector<uint8_t>& file)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<Chunk> out;
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) {
        ADD_FAILURE() << "no PNG signature";
        return out;
    }
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, which is 12 bytes
    // beyond the data. The loop stops once fewer than 12 bytes remain.
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t len = be32(file, at);
        // Checked before the data is copied, so a bad length never reads past the file.
        if (at + 12 + len > file.size()) {
            ADD_FAILURE() << "chunk runs past the file";
            break;
        }
        Chunk c{std::string(file.begin() + long(at) + 4, file.begin() + long(at) + 8),
                std::vector<uint8_t>(file.begin() + long(at) + 8, file.begin() + long(at + 8 + len))};
        // The CRC covers the type and the data but not the length, which is why it starts at at +
        // 4 and spans 4 + len bytes.
        uint32_t crc = uint32_t(crc32(0, file.data() + at + 4, uInt(4 + len)));
        EXPECT_EQ(be32(file, at + 8 + len), crc) << c.type;
        out.push_back(c);
        at += 12 + len;
    }
    return out;
}

// Decodes with stb_image and checks the pixels against the RGB of the picture written.
void expect_decodes_to(const std::vector<uint8_t>& file, const uint32_t* pixels, int width, int height, int stride)
{
    int w = 0, h = 0, channels = 0;
    // Asking for 0 channels makes stb return the file's own channel count, which must be 3 for
    // RGB.
    uint8_t* rgb = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &channels, 0);
    ASSERT_NE(rgb, nullptr) << stbi_failure_reason();
    EXPECT_EQ(channels, 3);
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    int wrong = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            // Red is bits 16-23, green bits 8-15 and blue bits 0-7. The top byte is never
            // compared.
            uint32_t p = pixels[y * stride + x];
            const uint8_t* d = rgb + (y * width + x) * 3;
            if (d[0] != uint8_t(p >> 16) || d[1] != uint8_t(p >> 8) || d[2] != uint8_t(p)) wrong++;
        }
    EXPECT_EQ(wrong, 0);
    stbi_image_free(rgb);
}

TEST_F(PngFile, WindowOfAWiderFrameDecodesToItsPixelsWithoutTheTopByte)
{
    // A 7 x 5 window cut from a 12-pixel-wide frame; every top byte set, the columns past the
    // window a colour that must not show.
    const int width = 7, height = 5, stride = 12;
    // Columns 7 to 11 of each row keep 0xFFABCDEF. That colour lies outside the window and must
    // not appear in the picture.
    std::vector<uint32_t> frame(stride * height, 0xFFABCDEF);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            frame[y * stride + x] = 0xA5000000u | uint32_t(x * 37) << 16 | uint32_t(y * 51) << 8 | uint32_t(x ^ y);
    ASSERT_TRUE(png_write(path, frame.data(), width, height, stride));
    std::vector<uint8_t> file = read_file_bytes(path);
    expect_decodes_to(file, frame.data(), width, height, stride);

    std::vector<Chunk> chunks = chunks_of(file);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    // Width 7 and height 5 as big-endian values, then bit depth 8, colour type 2 (RGB truecolour),
    // and compression, filter and interlace all 0.
    EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 7, 0, 0, 0, 5, 8, 2, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());

    // zlib inflates the stream, checking its Adler-32, to rows of filter byte 0 and R, G, B.
    std::vector<uint8_t> raw(height * (3 * width + 1) + 16);
    uLongf raw_len = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &raw_len, chunks[1].data.data(), uLong(chunks[1].data.size())), Z_OK);
    // Each row is one filter byte plus 3 bytes per pixel: 5 × 22 = 110.
    ASSERT_EQ(raw_len, uLongf(height * (3 * width + 1)));
    for (int y = 0; y < height; y++) EXPECT_EQ(raw[y * (3 * width + 1)], 0) << "row " << y;
}

TEST_F(PngFile, StoredBlocksSplitAt65535Bytes)
{
    // Raw data of 65535 bytes (28 x 771: 85 bytes a row) is one final block; 65536 bytes
    // (1 x 16384: 4 a row) a full block and a final block of 1 byte; a 320 x 256 picture
    // (246,016 bytes) three full blocks and a final one, in a file of 246,099 bytes.
    struct {
        // file_size adds up to 8 signature bytes, 25 for IHDR (12 + 13), 12 for the IDAT framing,
        // 2 for the zlib header, 5 per stored block, the raw bytes, 4 for the Adler-32 and 12 for
        // IEND. For 320 × 256 that is 256 × 961 = 246016 raw bytes in four blocks, for 246099 in
        // all.
        int width, height;
        std::vector<uint32_t> block_lengths;
        size_t file_size;
    } cases[] = {
        {28, 771, {65535}, 8 + 25 + 12 + 2 + 5 + 65535 + 4 + 12},
        {1, 16384, {65535, 1}, 8 + 25 + 12 + 2 + 10 + 65536 + 4 + 12},
        {320, 256, {65535, 65535, 65535, 49411}, 246099},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::vector<uint32_t> pixels(size_t(c.width) * c.height);
        // Derives each pixel from its index and masks it to 24 bits, so neighbouring bytes differ
        // and any misplaced byte shows in the decode.
        for (size_t i = 0; i < pixels.size(); i++) pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
        ASSERT_TRUE(png_write(path, pixels.data(), c.width, c.height, c.width));
        std::vector<uint8_t> file = read_file_bytes(path);
        EXPECT_EQ(file.size(), c.file_size);
        std::vector<Chunk> chunks = chunks_of(file);
        ASSERT_EQ(chunks.size(), 3u);
        const std::vector<uint8_t>& z = chunks[1].data;
        ASSERT_GE(z.size(), 2u);
        // 0x78 names deflate with a 32 KiB window. 0x7801 is 30721 = 31 × 991, which passes zlib's
        // header check.
        EXPECT_EQ(z[0], 0x78);
        EXPECT_EQ(z[1], 0x01);
        size_t at = 2;
        for (size_t b = 0; b < c.block_lengths.size(); b++) {
            ASSERT_LE(at + 5, z.size());
            bool last = b + 1 == c.block_lengths.size();
            // Bit 0 of a block's first byte is the final-block flag. The type bits are 00, meaning
            // stored.
            EXPECT_EQ(z[at], last ? 0x01 : 0x00);
            // LEN and NLEN are little-endian, and NLEN is LEN's ones' complement.
            uint32_t len = z[at + 1] | z[at + 2] << 8;
            uint32_t nlen = z[at + 3] | z[at + 4] << 8;
            EXPECT_EQ(len, c.block_lengths[b]);
            EXPECT_EQ(nlen, len ^ 0xFFFF);
            at += 5 + len;
        }
        // After the last block, only the 4-byte Adler-32 remains.
        EXPECT_EQ(at + 4, z.size());
        expect_decodes_to(file, pixels.data(), c.width, c.height, c.width);
    }
}

TEST_F(PngFile, FailuresReturnFalse)
{
    uint32_t pixel = 0x123456;
    // Fails because the parent folder doesn't exist.
    EXPECT_FALSE(png_write((dir / "missing" / "shot.png").string(), &pixel, 1, 1, 1));
    EXPECT_FALSE(png_write(path, &pixel, 0, 1, 1));
    EXPECT_FALSE(png_write(path, &pixel, 1, 0, 1));
    // The zero-width and zero-height calls must create no file.
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
