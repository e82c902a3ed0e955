#include <gtest/gtest.h>

#include "cpu/interp/interp.h"
#include "cpu/interp/interp_ops.h"
#include "tools/translate/translate.h"

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> words(std::initializer_list<uint16_t> list)
{
    std::vector<uint8_t> bytes;
    for (uint16_t w : list) {
        bytes.push_back(uint8_t(w >> 8));
        bytes.push_back(uint8_t(w));
    }
    return bytes;
}

TranslateOutput translate(const std::vector<TranslateImage>& images, const std::vector<TranslateEntry>& entries,
                          std::vector<std::string>& reports, const std::vector<uint32_t>& hooks = {},
                          int max_instructions = 400)
{
    interp_init();
    TranslateOptions options;
    options.max_function_instructions = max_instructions;
    return translate_images(images, entries, hooks, options, interp.interp_cycle_tables, reports);
}

TranslateEntry function_at(uint32_t a, const std::string& name = "")
{
    return {a, a + 2, EntryKind::Function, name};
}

bool mentions(const std::vector<std::string>& reports, const std::string& text)
{
    for (const std::string& r : reports)
        if (r.find(text) != std::string::npos) return true;
    return false;
}

size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

}  // namespace

TEST(TranslateEntries, ListLinesParseOrAreReported)
{
    std::vector<TranslateEntry> entries;
    std::vector<std::string> reports;
    translate_parse_entries("# routines\n"
                            "1000\n"
                            "$1010 entry\n"
                            "0x1020 function game_main  # named\n"
                            "2000-2100 data\n"
                            "3000-3010 untranslated\n"
                            "zz12\n"
                            "4000 function 9bad\n"
                            "5000-5002\n"
                            "6000 data\n"
                            "7000 function switch\n",
                            "list", entries, reports);
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].kind, EntryKind::Function);
    EXPECT_EQ(entries[1].kind, EntryKind::Entry);
    EXPECT_EQ(entries[1].start, 0x1010u);
    EXPECT_EQ(entries[2].name, "game_main");
    EXPECT_EQ(entries[3].kind, EntryKind::Data);
    EXPECT_EQ(entries[3].end, 0x2100u);
    EXPECT_EQ(entries[4].kind, EntryKind::Untranslated);
    EXPECT_EQ(entries[5].kind, EntryKind::Data);   // a bare range is data
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_TRUE(mentions(reports, "list:7: not an address"));
    EXPECT_TRUE(mentions(reports, "list:8: not a C++ name"));
    EXPECT_TRUE(mentions(reports, "list:10:"));
    EXPECT_TRUE(mentions(reports, "list:11: not a C++ name: switch"));   // keywords are refused
}

// Every word the record tool saw run interpreted becomes an entry; so a recorded run decides
// what is translated, also code no control flow from an entry reaches.
TEST(TranslateEntries, RecordMapWordsBecomeEntries)
{
    std::vector<uint8_t> map(0x80000, 0);
    map[0x1004 / 2] = 1;
    std::vector<TranslateEntry> entries;
    std::vector<std::string> reports;
    translate_record_map(map, "coverage.bin", entries, reports);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].start, 0x1004u);
    EXPECT_EQ(entries[0].kind, EntryKind::Entry);

    // NOP; RTS; then code reached only through a jump table: MOVEQ #1,D0; RTS.
    TranslateImage image{-1, 0x1000, words({0x4E71, 0x4E75, 0x7001, 0x4E75})};
    TranslateOutput out = translate({image}, entries, reports);
    EXPECT_NE(out.tables.find("{0x001004, 2,"), std::string::npos);
    EXPECT_EQ(out.tables.find("{0x001000, 2,"), std::string::npos);

    translate_record_map(std::vector<uint8_t>(100), "short.bin", entries, reports);
    EXPECT_TRUE(mentions(reports, "short.bin"));
}

// Bad input is reported by address and the rest translated.
TEST(TranslateImages, BadInputIsReportedAndTheRestTranslated)
{
    // $1000 BRA.S $1008 (into data), $1002 MOVEQ, $1004 RTS, $1006 an undefined word,
    // $1008-$100B data, $100C MOVE.L #imm,D0 cut by the image's end.
    TranslateImage image{-1, 0x1000, words({0x6006, 0x7001, 0x4E75, 0x4AFB, 0x1234, 0x5678, 0x203C, 0x0001})};
    std::vector<TranslateEntry> entries = {function_at(0x1000), function_at(0x1002), function_at(0x1006),
                                           function_at(0x100C), function_at(0x1003), function_at(0x9000),
                                           {0x1008, 0x100C, EntryKind::Data, ""}};
    std::vector<std::string> reports;
    TranslateOutput out = translate({image}, entries, reports);
    EXPECT_TRUE(mentions(reports, "$001008: jump into data (from $001000)"));
    EXPECT_TRUE(mentions(reports, "$001006: not an instruction"));
    EXPECT_TRUE(mentions(reports, "$00100C: instruction runs past the image's end"));
    EXPECT_TRUE(mentions(reports, "$001003: entry on an odd address"));
    EXPECT_TRUE(mentions(reports, "$009000: entry outside every code image"));
    EXPECT_EQ(out.instructions, 3);   // BRA, MOVEQ, RTS
    // The branch into data leaves the function through pc.
    EXPECT_NE(out.parts[0].find("next = 0x1008u; goto leave;"), std::string::npos);
}

// Host functions hold at most the limit of instructions, and every hooked address and function
// start begins one; names come from the entry list or the first address.
TEST(TranslateImages, FunctionsAreCutAtHooksStartsAndTheLimit)
{
    std::vector<uint16_t> code(20, 0x4E71);   // NOPs
    code.push_back(0x4E75);
    std::vector<uint8_t> bytes;
    for (uint16_t w : code) {
        bytes.push_back(uint8_t(w >> 8));
        bytes.push_back(uint8_t(w));
    }
    TranslateImage image{-1, 0x2000, bytes};
    std::vector<std::string> reports;
    TranslateOutput out =
        translate({image}, {function_at(0x2000, "start"), function_at(0x2010)}, reports, {0x2008}, 5);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(out.instructions, 21);
    EXPECT_NE(out.header.find("void start();"), std::string::npos);
    EXPECT_NE(out.header.find("void game_sub_002008();"), std::string::npos);
    EXPECT_NE(out.header.find("void game_sub_002010();"), std::string::npos);
    // $2000-$2007 (4), $2008-$200F (4), $2010-$2019 (5), $201A-$2023 (5), $2024-$2028 (3).
    EXPECT_EQ(out.functions, 5);
    EXPECT_NE(out.header.find("void game_sub_00201A();"), std::string::npos);
}

// An instruction decoded inside another (an entry in the middle of a MOVE.L #imm) shares the
// function; identical code in two images is one host function named in both maps.
TEST(TranslateImages, OverlapsAndSharedCode)
{
    // MOVE.L #$70014E75,D0 holds MOVEQ #1,D0; RTS in its immediate.
    TranslateImage main{-1, 0x3000, words({0x203C, 0x7001, 0x4E75, 0x4E75})};
    TranslateImage overlay{120, 0x3000, words({0x203C, 0x7001, 0x4E75, 0x4E75})};
    std::vector<TranslateEntry> entries = {function_at(0x3000), {0x3002, 0x3004, EntryKind::Entry, ""}};
    std::vector<std::string> reports;
    TranslateOutput out = translate({main, overlay}, entries, reports);
    EXPECT_EQ(out.functions, 1);
    EXPECT_EQ(count(out.tables, "game_sub_003000, "), 8u);   // four instructions in each map
    EXPECT_NE(out.tables.find("{120, 0x003000,"), std::string::npos);
}

// Entries hold for the images their mask names; an image cut at overlaps ends a run where an
// instruction begins inside the one before it; an interpreter entry stays in the map, left to
// the interpreter (a word that is no instruction taking two bytes), and decoding goes on past it.
TEST(TranslateImages, EntriesPerImageOverlapCutsAndInterpreterEntries)
{
    // MOVE.L #$70014E75,D0 (MOVEQ #1,D0; RTS in its immediate), a word that is no instruction, RTS.
    std::vector<uint8_t> bytes = words({0x203C, 0x7001, 0x4E75, 0x0009, 0x4E75});
    TranslateImage main{-1, 0x3000, bytes, true};
    TranslateImage overlay{120, 0x3000, bytes};
    TranslateEntry inner{0x3002, 0x3004, EntryKind::Entry, "", 1};              // the main program only
    TranslateEntry interpreted{0x3006, 0x3008, EntryKind::Interpreter, "", 2};   // the overlay only
    std::vector<std::string> reports;
    TranslateOutput out = translate({main, overlay}, {function_at(0x3000), inner, interpreted}, reports);
    ASSERT_EQ(out.maps.size(), 2u);

    const std::vector<TranslatedInstruction>& m = out.maps[0];
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1].address, 0x3002u);
    EXPECT_NE(m[0].function, m[1].function);   // the overlap begins a function
    EXPECT_EQ(m[1].function, m[2].function);
    EXPECT_TRUE(mentions(reports, "$003006: not an instruction"));

    const std::vector<TranslatedInstruction>& o = out.maps[1];
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[1].address, 0x3006u);
    EXPECT_EQ(o[1].length, 2u);
    EXPECT_FALSE(o[1].translated);
    EXPECT_TRUE(o[2].translated);               // the RTS after it
    EXPECT_EQ(o[0].function, o[2].function);    // cut at gaps only
    EXPECT_EQ(out.function_names.size(), 3u);
}
