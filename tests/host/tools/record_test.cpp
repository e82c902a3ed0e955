/*
 * Tests the record tool, which keeps one byte per 16-bit word of a megabyte (0x80000 entries) to
 * mark instruction words the code reached. record_start hooks that map into the bus and the
 * recompiler, so bus writes into marked words are gathered per writing pc. record_write_files and
 * record_finish turn the state into coverage.bin, coverage.txt, loads.txt and code_writes.txt, and
 * record_finish also prints a summary. The tool's state is global, so the fixture resets it before
 * each test and unhooks it afterwards.
 */
#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "cpu/cpu.h"
#include "cpu/recomp/hooks.h"
#include "host/tools/record.h"
#include "tests/host/disk_support.h"
#include "tests/support/test_support.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class RecordTool : public ::testing::Test {
protected:
    // Each test starts with an empty word map, no loads, no writers and frame zero, whatever an
    // earlier test left.
    void SetUp() override
    {
        std::memset(record_tool.record_word_map, 0, sizeof record_tool.record_word_map);
        record_tool.record_loads.clear();
        record_tool.record_code_writers.clear();
        record_tool.record_frame = 0;
    }
    // Detaching the map from the bus and the recompiler stops later tests' writes from running the
    // recording path into a map they don't own.
    void TearDown() override
    {
        record_tool.record_on = 0;
        bus.record_map = nullptr;
        recomp_set_interpreted_map(nullptr);
    }
    // Reads a whole output file into a string so the text files can be compared exactly.
    std::string text(const char* name)
    {
        std::vector<uint8_t> b = read_file_bytes((dir / name).string());
        return std::string(b.begin(), b.end());
    }
    ScratchFolder scratch;
    fs::path dir = scratch.path;
};

TEST_F(RecordTool, RunWithoutInterpretedCodeGivesEmptyFilesAndAZeroSummary)
{
    record_start(dir.string());
    testing::internal::CaptureStdout();
    record_finish();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "record: 0 instruction words reached, 0 instructions wrote into code\n");
    EXPECT_EQ(record_tool.record_on, 0);
    // With nothing marked the binary map is still written in full: 0x80000 zero bytes, one per
    // word.
    EXPECT_EQ(read_file_bytes((dir / "coverage.bin").string()), std::vector<uint8_t>(0x80000, 0));
    EXPECT_EQ(text("coverage.txt"), "");
    EXPECT_EQ(text("loads.txt"), "");
    EXPECT_EQ(text("code_writes.txt"), "");
}

TEST_F(RecordTool, CoverageRangesAreRunsOfMarkedWordsInByteAddresses)
{
    record_start(dir.string());
    // Words at 0x200-0x205, 0x400 alone and the last three words of the megabyte.
    for (size_t i : {0x100, 0x101, 0x102, 0x200, 0x7FFFD, 0x7FFFE, 0x7FFFF}) record_tool.record_word_map[i] = 1;
    // Returns the number of marked words, seven here.
    EXPECT_EQ(record_write_files(), 7u);
    // Word index i covers bytes 2i and 2i+1, and each run prints as a start and an exclusive end
    // in six hex digits. Words 0x100-0x102 give 000200 000206, and words 0x7FFFD-0x7FFFF give
    // 0FFFFA 100000.
    EXPECT_EQ(text("coverage.txt"), "000200 000206\n000400 000402\n0FFFFA 100000\n");
    std::vector<uint8_t> bin = read_file_bytes((dir / "coverage.bin").string());
    ASSERT_EQ(bin.size(), 0x80000u);
    EXPECT_EQ(bin[0x101], 1);
    EXPECT_EQ(bin[0x103], 0);

    // Every write replaces the files with the whole state so far.
    record_tool.record_word_map[0x103] = 1;
    // Marking word 0x103 extends the first run, so it ends at 000208 instead of 000206.
    EXPECT_EQ(record_write_files(), 8u);
    EXPECT_EQ(text("coverage.txt"), "000200 000208\n000400 000402\n0FFFFA 100000\n");
}

TEST_F(RecordTool, BusWritesIntoMarkedWordsGatherPerWriter)
{
    record_start(dir.string());
    // record_start has to point both hooks at the tool's own map; the reporting below depends on
    // it.
    ASSERT_EQ(bus.record_map, record_tool.record_word_map);
    ASSERT_EQ(recomp_hooks.interpreted_map, record_tool.record_word_map);
    record_tool.record_word_map[0x1000 >> 1] = 1;
    record_tool.record_word_map[0x1004 >> 1] = 1;
    record_tool.record_frame = 9;
    bus_write8(0x1001, 0x11);          // odd byte of a marked word
    bus_write16(0x1002, 0x2222);       // unmarked word: no report
    record_tool.record_frame = 12;
    bus_write32(0x1002, 0x33334444);   // second half lands in the marked word at 0x1004
    bus_write16(0x1000, 0x5555);

    // Three writes reach marked words, all from one pc, so there is one writer. The byte write to
    // 0x1001 is reported as its word 0x1000, which sets lowest; the second half of the long write,
    // at 0x1004, sets highest; the first of the three came at frame 9.
    ASSERT_EQ(record_tool.record_code_writers.size(), 1u);
    const CodeWriteStats& s = record_tool.record_code_writers.begin()->second;
    EXPECT_EQ(record_tool.record_code_writers.begin()->first, cpu_pc());   // the writer is the running instruction
    EXPECT_EQ(s.lowest, 0x1000u);
    EXPECT_EQ(s.highest, 0x1004u);
    EXPECT_EQ(s.count, 3u);
    EXPECT_EQ(s.first_write_frame, 9);

    record_tool.record_word_map[0x1000 >> 1] = 0;   // the map is the tool's own: cleared words stop reporting
    bus_write8(0x1000, 0);
    EXPECT_EQ(record_tool.record_code_writers.begin()->second.count, 3u);

    testing::internal::CaptureStdout();
    record_finish();
    // Only word 0x1004 is still marked when finishing, so one word is counted as reached.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "record: 1 instruction words reached, 1 instructions wrote into code\n");
    char line[128];
    std::snprintf(line, sizeof line, "writer $%06X  wrote $001000-$001004  3 times  first frame 9\n", unsigned(cpu_pc()));
    EXPECT_EQ(text("code_writes.txt"), line);
}

TEST_F(RecordTool, LoadsAreKeptOnlyWhileRecording)
{
    // This load comes before record_start and the one after record_finish comes too late, so
    // neither appears. The two record_next_frame calls put both kept loads at frame 2, and only
    // the packed load gets the word packed.
    record_file_load(1, 0x1000, 10, false);
    record_start(dir.string());
    record_next_frame();
    record_next_frame();
    record_file_load(5, 0x34410, 123456, true);
    record_file_load(120, 0x8000, 0, false);
    testing::internal::CaptureStdout();
    record_finish();
    testing::internal::GetCapturedStdout();
    record_file_load(7, 0x2000, 1, false);
    EXPECT_EQ(text("loads.txt"), "frame      2  file   5  -> $034410  123456 bytes  packed\n"
                                 "frame      2  file 120  -> $008000       0 bytes\n");
}

TEST_F(RecordTool, MissingFolderWritesNothingButStillCounts)
{
    // Writing into a folder that does not exist creates nothing, yet the call still returns the
    // marked-word count.
    record_start((dir / "absent").string());
    record_tool.record_word_map[0] = 1;
    EXPECT_EQ(record_write_files(), 1u);
    EXPECT_FALSE(fs::exists(dir / "absent"));
}

}  // namespace
