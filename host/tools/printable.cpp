#include "host/tools/printable.h"

#include <cstdint>
#include <cstdio>

namespace {

void put_hex(std::string& out, unsigned char byte)
{
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    out += escape;
}

// Length of the well-formed UTF-8 character at text[i] (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF); 0 when there is none. code gets its code point.
size_t utf8_length(const std::string& text, size_t i, uint32_t& code)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t n = 0;
    uint32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) n = 2, code = lead & 0x1F, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) n = 3, code = lead & 0x0F, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) n = 4, code = lead & 0x07, min = 0x10000;
    else return 0;
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; k++) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string host_printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
            i++;
            continue;
        }
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        if (c == '\n' || c == '\t' || c == '\r') {
            i++;
            continue;
        }
        uint32_t code = 0;
        const size_t n = c >= 0x80 ? utf8_length(text, i, code) : 0;
        if (n > 0 && code >= 0xA0) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        // A control character (C0, DEL or C1) or a byte outside any character: every byte shown.
        for (size_t k = 0; k < (n ? n : 1); k++) put_hex(out, static_cast<unsigned char>(text[i + k]));
        i += n ? n : 1;
    }
    return out;
}

std::string host_reason_of(const std::string& message)
{
    const size_t colon = message.rfind(": ");
    return colon == std::string::npos ? message : message.substr(colon + 2);
}
