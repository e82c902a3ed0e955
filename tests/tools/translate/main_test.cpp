// vq2-translate's answers to bad input on its command line: each names what it refused and why.
#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "tests/tools/translate/translate_support.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string errors;
};

// Runs vq2-translate on a kit disk the build made, into a scratch folder.
Outcome run_translator(const ScratchFolder& scratch, const std::string& options)
{
    const std::string errors = scratch.path + "/errors.txt";
    const std::string command = std::string(VQ2_TRANSLATE_COMMAND) + " '" + translate_test_file("arith.adf") + "' '" +
                                scratch.path + "/out' --no-boot-hooks " + options + " >/dev/null 2>'" + errors + "'";
    const int status = std::system(command.c_str());
    const std::vector<uint8_t> text = read_file_bytes(errors);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(text.begin(), text.end())};
}

}  // namespace

TEST(TranslateCommand, BadInputIsNamed)
{
    ScratchFolder scratch;
    const std::string list = "500 function cpu_state\n504 CpuState\n508 uint32_t\n";
    const std::string names = scratch.write("names.entries", std::vector<uint8_t>(list.begin(), list.end()));
    const std::string empty = scratch.write("empty.entries", {});
    struct Case {
        std::string options;
        int status;
        std::vector<std::string> said;
    } cases[] = {
        // Names the generated code takes from the runtime would not compile there.
        {"--namespace cpu_state", 2,
         {"--namespace: cpu_state is taken: the generated code uses the runtime's names beginning cpu_"}},
        {"--namespace chip_ram", 2, {"--namespace: chip_ram is taken"}},
        {"--entries '" + names + "'", 0,
         {"names.entries:1: cpu_state is taken", "names.entries:2: CpuState is taken",
          "names.entries:3: uint32_t is taken: the generated code uses the runtime's name uint32_t"}},
        // An empty entry list adds nothing, and says so; a disk file of 0 bytes is no image.
        {"--entries '" + empty + "'", 0, {"empty.entries is empty: no entries from it"}},
        {"--image 7@0x20000", 1, {"disk file 7 is empty", "no code image could be read"}},
    };
    for (const Case& c : cases) {
        const Outcome o = run_translator(scratch, c.options);
        EXPECT_EQ(o.status, c.status) << c.options << "\n" << o.errors;
        for (const std::string& s : c.said)
            EXPECT_NE(o.errors.find(s), std::string::npos) << c.options << ": " << s << "\n" << o.errors;
        EXPECT_EQ(o.errors.find("usage:"), std::string::npos) << c.options;
    }
}
