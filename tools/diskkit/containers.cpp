// The kit's containers: gzip (ADZ), ZIP and WHDLoad install folders.
#include "tools/diskkit/diskkit.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

// Low byte first; bits above 16 are dropped, so 0x1234 is written as 34 12.
void put_le16(KitBytes& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void put_le32(KitBytes& out, uint32_t value)
{
    // A long goes out as two halves, low half first, so 0x04034B50 is written as 50 4B 03 04.
    put_le16(out, value & 0xFFFF);
    put_le16(out, value >> 16);
}

uint32_t zlib_crc32(const KitBytes& data)
{
    // The CRC-32 that the gzip trailer and the ZIP headers both carry, seeded with crc32(0,
    // nullptr, 0).
    return uint32_t(crc32(crc32(0, nullptr, 0), data.data(), uInt(data.size())));
}

} // namespace

KitBytes kit_deflate(const KitBytes& data)
{
    z_stream stream{};
    // Negative window bits give raw deflate with no zlib header or trailer, as the gzip body and
    // ZIP method 8 take; level 9 and memLevel 9.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound sizes the buffer so one Z_FINISH call can finish; the vector is cut to
    // total_out afterwards.
    KitBytes out(deflateBound(&stream, uLong(data.size())));
    uint8_t spare = 0;
    // Empty input still gets a non-null pointer, to a spare byte, with avail_in of 0.
    stream.next_in = const_cast<Bytef*>(data.empty() ? &spare : data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // deflateEnd runs before the check, so the stream is released on failure too.
    if (result != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

KitBytes kit_gzip(const KitBytes& data, const std::string& name)
{
    // ID1 ID2 CM FLG MTIME(4) XFL OS, then FNAME when named.
    KitBytes out = {0x1F, 0x8B, 0x08, uint8_t(name.empty() ? 0 : 0x08), 0, 0, 0, 0, 0, 3};
    // Flag 0x08 (FNAME) is set only when a name is given, and the name then follows, ended by a
    // zero byte.
    if (!name.empty()) {
        out.insert(out.end(), name.begin(), name.end());
        out.push_back(0);
    }
    const KitBytes packed = kit_deflate(data);
    out.insert(out.end(), packed.begin(), packed.end());
    // The gzip trailer: CRC-32 of the unpacked data, then its size, both little-endian.
    put_le32(out, zlib_crc32(data));
    put_le32(out, uint32_t(data.size()));
    return out;
}

KitBytes kit_zip(const std::vector<KitZipMember>& members)
{
    KitBytes out, directory;
    for (const KitZipMember& member : members) {
        // Stored members (method 0) keep their bytes as they are; the CRC is always taken over the
        // unpacked bytes.
        const KitBytes packed = member.deflate ? kit_deflate(member.bytes) : member.bytes;
        const uint32_t crc = zlib_crc32(member.bytes);
        // Offset of this member's local header, which its central directory entry records.
        const uint32_t local_at = uint32_t(out.size());
        const uint16_t method = member.deflate ? 8 : 0;
        // Local file header: signature, version needed, flags, method, time, date, CRC-32,
        // sizes, name and extra lengths.
        put_le32(out, 0x04034B50);
        // Version needed 20, flags 0, the method, then a zero time and date.
        for (uint32_t v : {20u, 0u, uint32_t(method), 0u, 0u}) put_le16(out, v);
        put_le32(out, crc);
        put_le32(out, uint32_t(packed.size()));
        put_le32(out, uint32_t(member.bytes.size()));
        put_le16(out, uint32_t(member.name.size()));
        put_le16(out, 0);
        out.insert(out.end(), member.name.begin(), member.name.end());
        out.insert(out.end(), packed.begin(), packed.end());
        // Central directory header: as above after a version-made-by, then comment length, disk,
        // attributes and the local header's offset.
        put_le32(directory, 0x02014B50);
        for (uint32_t v : {20u, 20u, 0u, uint32_t(method), 0u, 0u}) put_le16(directory, v);
        put_le32(directory, crc);
        put_le32(directory, uint32_t(packed.size()));
        put_le32(directory, uint32_t(member.bytes.size()));
        // Name length, then zero extra length, comment length, disk number and internal
        // attributes; the zero long after them is the external attributes.
        for (uint32_t v : {uint32_t(member.name.size()), 0u, 0u, 0u, 0u}) put_le16(directory, v);
        put_le32(directory, 0);
        put_le32(directory, local_at);
        directory.insert(directory.end(), member.name.begin(), member.name.end());
    }
    const uint32_t directory_at = uint32_t(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    // End of central directory: signature, disk numbers, entry counts, directory size and offset,
    // comment length.
    put_le32(out, 0x06054B50);
    const uint32_t count = uint32_t(members.size());
    // One disk: both disk numbers are 0 and the entry counts on this disk and in all are the same.
    for (uint32_t v : {0u, 0u, count, count}) put_le16(out, v);
    put_le32(out, uint32_t(directory.size()));
    put_le32(out, directory_at);
    put_le16(out, 0);
    return out;
}

void kit_write_file(const std::string& path, const KitBytes& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("can't write " + path);
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is checked too, since buffered data can fail to write only when the file is closed.
    if (std::fclose(file) != 0 || !written) throw std::runtime_error("can't write " + path);
}

void kit_write_whdload(const std::string& folder, const std::vector<KitBytes>& files,
                       const std::string& prefix)
{
    for (size_t n = 0; n < files.size(); n++) {
        // Empty entries write no file, which leaves a gap in the numbering.
        if (files[n].empty()) continue;
        char number[24];
        // Three digits, zero-padded: a prefix p with n = 7 gives folder + p + "007", so the prefix
        // must carry any separator.
        std::snprintf(number, sizeof number, "%03zu", n);
        const std::string path = folder + prefix + number;
        // Any folders named in the prefix are created first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        kit_write_file(path, files[n]);
    }
}
