// An entry list for the translator (--entries FILE): any bytes, read from a file as the
// translator reads it. A stretch's end lies after its start, and every line left out is
// reported under the list's name.
// fuzz-options: -max_len=65536
#include "host/disk/disk_image.h"
#include "tools/fuzz/input_file.h"
#include "tools/translate/translate.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz_input_file("entries.txt", data, size);
    std::vector<uint8_t> bytes;
    if (!disk_read_host_file(path, bytes)) {
        if (size != 0) {
            std::fputs("a non-empty entry list could not be read\n", stderr);
            std::abort();
        }
        return 0;
    }
    std::vector<TranslateEntry> entries;
    std::vector<std::string> reports;
    translate_parse_entries(std::string(bytes.begin(), bytes.end()), path, entries, reports);
    for (const TranslateEntry& e : entries)
        if ((e.kind == EntryKind::Data || e.kind == EntryKind::Untranslated) && e.end <= e.start) {
            std::fputs("a stretch that ends before it starts\n", stderr);
            std::abort();
        }
    for (const std::string& report : reports)
        if (report.compare(0, path.size(), path) != 0) {
            std::fprintf(stderr, "a report that does not name the list: %s\n", report.c_str());
            std::abort();
        }
    return 0;
}
