#include "host/disk/disk_container.h"

#include "host/disk/disk_image.h"

#include <zlib.h>

#include <cstring>
#include <utility>

namespace {

const char* const NOT_A_DISK = "that isn't an Amiga disk image";
const char* const DAMAGED = "the compressed disk image is damaged";
const char* const NO_DISK_IN_ZIP = "there's no Velmar Quisk 2 disk image in that zip";

// Containers are opened at depths 0 and 1; at depth 2 only a bare image counts.
constexpr int CONTAINER_DEPTHS = 2;

// Bytes a whole unwrap may decode or copy out of members that could hold the image (a bare
// image's size, or a container where containers are opened). Each member is capped at 16 MiB,
// but a hostile ZIP can list thousands of entries over the same compressed data; this keeps
// such a file from taking minutes while leaving room for any real archive.
constexpr uint64_t UNWRAP_BUDGET = uint64_t(256) << 20;

uint32_t le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

bool unwrap(std::vector<uint8_t> bytes, int depth, uint64_t& budget, std::string& error);

enum class Container : uint8_t { none, gzip, zip };

// What the first bytes of size bytes open: a gzip member with DEFLATE (RFC 1952, at least a
// 10-byte header and an 8-byte trailer) or a ZIP local file header.
Container container_kind(const uint8_t* head, size_t size)
{
    if (size >= 19 && head[0] == 0x1F && head[1] == 0x8B && head[2] == 0x08) return Container::gzip;
    if (size >= 4 && head[0] == 0x50 && head[1] == 0x4B && head[2] == 0x03 && head[3] == 0x04) return Container::zip;
    return Container::none;
}

// The first n bytes a raw DEFLATE stream decodes to; false when it holds fewer or is invalid.
bool inflate_head(const uint8_t* source, size_t source_length, uint8_t* out, size_t n)
{
    if (source_length > UINT32_MAX) return false;
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(source);
    stream.avail_in = static_cast<uInt>(source_length);
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(n);
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    const bool full = (result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR) && stream.avail_out == 0;
    inflateEnd(&stream);
    return full;
}

// Whether a member could become the image, judged before it is decoded: below the last
// container depth any container may hold it; otherwise only a bare image counts. Members that
// can't are skipped without spending the decode budget on them.
bool member_may_hold_image(const uint8_t* data, uint64_t packed, uint64_t member_size, bool deflated, int depth)
{
    if (member_size == DISK_IMAGE_SIZE) return true;
    if (depth + 1 >= CONTAINER_DEPTHS || member_size < 4) return false;
    uint8_t head[4];
    if (deflated) {
        if (!inflate_head(data, packed, head, sizeof head)) return false;
    } else {
        std::memcpy(head, data, sizeof head);
    }
    return container_kind(head, member_size) != Container::none;
}

// Gzip member (RFC 1952) with DEFLATE: header, data, then CRC-32 and ISIZE. Only the first member
// is decoded; its CRC-32 is not checked.
bool unwrap_gzip(const std::vector<uint8_t>& bytes, int depth, uint64_t& budget,
                 std::string& error)
{
    const size_t size = bytes.size();
    const uint8_t flags = bytes[3];
    size_t pos = 10;
    if (flags & 0x04) pos = 12 + le16(&bytes[10]);   // FEXTRA: XLEN then the field
    for (uint8_t zero_ended : {0x08, 0x10}) {         // FNAME, then FCOMMENT
        if (!(flags & zero_ended)) continue;
        while (pos < size && bytes[pos] != 0) pos++;
        if (pos < size) pos++;
    }
    if (flags & 0x02) pos += 2;                       // FHCRC
    const size_t trailer = size - 8;
    const uint32_t isize = le32(&bytes[size - 4]);
    std::vector<uint8_t> inflated;
    if (pos >= trailer || isize > DISK_MEMBER_MAX || isize > budget ||
        !disk_inflate(&bytes[pos], trailer - pos, isize, inflated)) {
        error = DAMAGED;
        return false;
    }
    budget -= isize;
    return unwrap(std::move(inflated), depth + 1, budget, error);
}

// ZIP: the end-of-central-directory record, then each central directory header in turn; the
// first stored or deflated member that unwraps to an image wins. Member names are not used.
bool unwrap_zip(const std::vector<uint8_t>& bytes, int depth, uint64_t& budget,
                std::string& error)
{
    const uint8_t* data = bytes.data();
    const uint64_t size = bytes.size();
    int64_t record = -1;
    for (int64_t at = size >= 22 ? int64_t(size - 22) : 0; at >= 0; at--) {
        if (uint64_t(at) + 22 <= size && le32(data + at) == 0x06054B50) {
            record = at;
            break;
        }
    }
    if (record < 0) {
        error = NO_DISK_IN_ZIP;
        return false;
    }
    const uint32_t entries = le16(data + record + 10);
    uint64_t header = le32(data + record + 16);
    for (uint32_t i = 0; i < entries; i++) {
        if (header + 46 > size || le32(data + header) != 0x02014B50) break;
        const uint8_t* h = data + header;
        const uint32_t method = le16(h + 10);
        const uint64_t packed = le32(h + 20);
        const uint64_t unpacked = le32(h + 24);
        const uint64_t local = le32(h + 42);
        header += 46 + uint64_t(le16(h + 28)) + le16(h + 30) + le16(h + 32);

        if (method != 0 && method != 8) continue;
        if (unpacked > DISK_MEMBER_MAX || local + 30 > size) continue;
        const uint64_t start = local + 30 + le16(data + local + 26) + le16(data + local + 28);
        if (start + packed > size) continue;
        const uint64_t member_size = method == 8 ? unpacked : packed;
        if (!member_may_hold_image(data + start, packed, member_size, method == 8, depth)) continue;
        if (member_size > budget) continue;
        budget -= member_size;

        std::vector<uint8_t> member;
        if (method == 8) {
            if (!disk_inflate(data + start, packed, unpacked, member)) continue;
        } else {
            member.assign(data + start, data + start + packed);
        }
        std::string member_error;
        if (unwrap(std::move(member), depth + 1, budget, member_error)) return true;
    }
    error = NO_DISK_IN_ZIP;
    return false;
}

// Formats that are recognised but not read, and everything else.
const char* refusal(const std::vector<uint8_t>& bytes)
{
    const size_t size = bytes.size();
    const uint8_t* data = bytes.data();
    if (size >= 8 &&
        (std::memcmp(data, "UAE-1ADF", 8) == 0 || std::memcmp(data, "UAE--ADF", 8) == 0))
        return "this is a raw-track image (extended ADF), such as a dump of the original "
               "copy-protected disk; it isn't supported yet";
    if (size < 4) return NOT_A_DISK;
    if (std::memcmp(data, "DMS!", 4) == 0)
        return "DMS images aren't supported: turn it into an ADF first (xDMS or WinUAE can)";
    if (std::memcmp(data, "CAPS", 4) == 0) return "IPF images aren't supported";
    if (size >= 8 && std::memcmp(data + 2, "-lh", 3) == 0)
        return "that's an LHA archive: unpack it and choose the folder instead";
    return NOT_A_DISK;
}

bool unwrap(std::vector<uint8_t> bytes, int depth, uint64_t& budget, std::string& error)
{
    const size_t size = bytes.size();
    if (size == DISK_IMAGE_SIZE) {
        disk_image = std::move(bytes);
        return true;
    }
    if (depth >= 0 && depth < CONTAINER_DEPTHS) {
        if (size < 4) {
            error = NOT_A_DISK;
            return false;
        }
        switch (container_kind(bytes.data(), size)) {
        case Container::gzip: return unwrap_gzip(bytes, depth, budget, error);
        case Container::zip: return unwrap_zip(bytes, depth, budget, error);
        case Container::none: break;
        }
    }
    error = refusal(bytes);
    return false;
}

} // namespace

bool disk_unwrap_container(std::vector<uint8_t> bytes, int depth, std::string& error)
{
    uint64_t budget = UNWRAP_BUDGET;
    return unwrap(std::move(bytes), depth, budget, error);
}

// zlib's inflater in raw mode, held to puff's contract: the output space is exactly the expected
// length, and a stream that wants more room, ends early or is invalid fails.
bool disk_inflate(const uint8_t* source, size_t source_length, size_t expected_length,
                  std::vector<uint8_t>& out)
{
    out.assign(expected_length, 0);
    if (source_length > UINT32_MAX || expected_length > UINT32_MAX) return false;
    uint8_t spare = 0;   // zlib refuses a null output pointer, even for no room
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(source);
    stream.avail_in = static_cast<uInt>(source_length);
    stream.next_out = expected_length ? out.data() : &spare;
    stream.avail_out = static_cast<uInt>(expected_length);
    const int result = inflate(&stream, Z_FINISH);
    const bool complete = result == Z_STREAM_END && stream.total_out == expected_length;
    inflateEnd(&stream);
    return complete;
}
