// Entry lists and record maps into TranslateEntry records.
#include "tools/translate/translate.h"

#include <cstdio>
#include <sstream>

namespace {

// Takes an optional "$" or "0x"/"0X" prefix and then one to eight hexadecimal digits of either
// case. The value is written only on success, so a failed parse leaves the caller's field as it
// was. For example "$1A0" and "0x1a0" both give 0x1A0, while "0x" alone keeps its prefix and fails
// on the 'x'.
bool parse_address(std::string text, uint32_t& value)
{
    if (!text.empty() && text[0] == '$') text = text.substr(1);
    else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = text.substr(2);
    // At most eight digits keep the result within 32 bits, so the shift below never drops a digit.
    // A text left empty after the prefix, as from "$", fails here.
    if (text.empty() || text.size() > 8) return false;
    uint32_t v = 0;
    for (char ch : text) {
        int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
        if (digit < 0) return false;
        v = v << 4 | uint32_t(digit);
    }
    value = v;
    return true;
}

// For any other word it leaves kind untouched and returns false, which lets the caller take that
// word as the entry's name.
bool parse_kind(const std::string& word, EntryKind& kind)
{
    if (word == "function") kind = EntryKind::Function;
    else if (word == "entry") kind = EntryKind::Entry;
    else if (word == "interpreter") kind = EntryKind::Interpreter;
    else if (word == "data") kind = EntryKind::Data;
    else if (word == "untranslated") kind = EntryKind::Untranslated;
    else return false;
    return true;
}

}  // namespace

// Returns an empty string when the name can stand in the generated code, and otherwise the reason
// it can't. The checks run in order: first its shape (letters, digits and underscores, at most 200
// of them, no leading digit), then C++ keywords, then the runtime's name families and its fixed
// names.
std::string translate_name_problem(const std::string& name)
{
    if (name.empty() || name.size() > 200 || (name[0] >= '0' && name[0] <= '9')) return "not a C++ name: " + name;
    for (char ch : name)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'))
            return "not a C++ name: " + name;
    static const char* const keywords[] = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
        "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
        "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
        "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
        "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
        "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
        "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
        "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
    };
    for (const char* k : keywords)
        if (name == k) return "not a C++ name: " + name + " is a C++ keyword";
    // The names the generated code takes from outside its namespace: the runtime's functions,
    // variables and types by their families, the integer types, the standard library; and the
    // generated tables' own names.
    static const char* const runtime_prefixes[] = {
        "cpu_", "Cpu", "CPU_", "recomp_", "rc_", "Rc", "bus_", "Bus", "chip_", "Chip", "CHIP_", "code_", "Code",
        "hook_", "Hook", "interp_", "Interp", "INTERP_", "InstructionMap", "HostFunction", "map_",
    };
    const std::string taken = name + " is taken: the generated code uses the runtime's ";
    // rfind from position 0 is a prefix test: "rc_step" is refused, while "src_step" passes.
    for (const char* p : runtime_prefixes)
        if (name.rfind(p, 0) == 0) return taken + "names beginning " + p;
    static const char* const runtime_names[] = {
        "int8_t", "int16_t", "int32_t", "int64_t", "uint8_t", "uint16_t", "uint32_t", "uint64_t", "size_t", "std",
        "main", "table",
    };
    for (const char* n : runtime_names)
        if (name == n) return taken + "name " + name;
    return "";
}

// Each line reads ADDRESS or START-END, then an optional kind, then an optional name, with '#'
// starting a comment. A faulty line is reported with its source and line number and skipped, and
// the lines after it are still read.
void translate_parse_entries(const std::string& text, const std::string& source_name,
                             std::vector<TranslateEntry>& entries, std::vector<std::string>& reports)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto bad = [&](const std::string& why) {
            reports.push_back(source_name + ":" + std::to_string(number) + ": " + why + ", line left out");
        };
        TranslateEntry e;
        size_t dash = w[0].find('-');
        bool range = dash != std::string::npos;
        // With a dash both halves must parse, so "100-" fails on its empty end half.
        if (range ? !parse_address(w[0].substr(0, dash), e.start) || !parse_address(w[0].substr(dash + 1), e.end)
                  : !parse_address(w[0], e.start)) {
            bad("not an address: " + w[0]);
            continue;
        }
        size_t next = 1;
        // When the second word isn't a kind it is kept for the name, and the kind follows from the
        // shape: a range is data, a single address a function.
        if (w.size() > 1 && parse_kind(w[1], e.kind)) next = 2;
        else e.kind = range ? EntryKind::Data : EntryKind::Function;
        // Only data and untranslated entries cover a stretch, so each kind must come with the
        // matching shape.
        bool stretch = e.kind == EntryKind::Data || e.kind == EntryKind::Untranslated;
        if (stretch != range) {
            bad(range ? "a range must be data or untranslated" : "data and untranslated take a range START-END");
            continue;
        }
        // An end equal to or below the start is refused, as in "100-100".
        if (range && e.end <= e.start) {
            bad("empty range " + w[0]);
            continue;
        }
        // A single address covers one 16-bit word: 0x1000 gives the end 0x1002.
        if (!range) e.end = e.start + 2;
        if (next < w.size()) {
            if (std::string why = translate_name_problem(w[next]); !why.empty()) {
                bad(why);
                continue;
            }
            e.name = w[next++];
        }
        if (next < w.size()) {
            bad("unexpected " + w[next]);
            continue;
        }
        entries.push_back(e);
    }
}

// The map holds one byte per 16-bit word, 0x80000 of them, covering the first 0x100000 bytes of
// addresses. Each nonzero byte at index i becomes an entry at 2*i, so index 0x800 gives 0x1000.
void translate_record_map(const std::vector<uint8_t>& map, const std::string& source_name,
                          std::vector<TranslateEntry>& entries, std::vector<std::string>& reports)
{
    constexpr size_t WORDS = 0x80000;
    // A map of any other size is reported and contributes no entries at all, rather than being
    // read in part.
    if (map.size() != WORDS) {
        reports.push_back(source_name + ": a record map has " + std::to_string(WORDS) + " bytes, this one " +
                          std::to_string(map.size()) + "; left out");
        return;
    }
    for (size_t i = 0; i < WORDS; i++) {
        if (!map[i]) continue;
        TranslateEntry e;
        e.start = uint32_t(2 * i);
        e.end = e.start + 2;
        e.kind = EntryKind::Entry;
        entries.push_back(e);
    }
}
