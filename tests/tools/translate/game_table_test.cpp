// The game's code table as the translator's input: the release it describes, and its rows
// driving a translation.
#include <gtest/gtest.h>

#include "cpu/interp/interp.h"
#include "host/game/boot.h"
#include "host/game/mends.h"
#include "tools/translate/game_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The six images as the supported release has them: the table's lengths, the bytes the boot
// checks at each hooked address that has them (the mends' addresses have none), zeros elsewhere.
std::vector<TranslateImage> supported_images()
{
    std::vector<TranslateImage> images;
    for (const GameCodeImageSpec& spec : game_code_image_specs)
        images.push_back({spec.source, spec.load_address, std::vector<uint8_t>(spec.length, 0)});
    for (uint32_t address : boot_hooked_addresses())
        if (const uint8_t* bytes = boot_hooked_bytes(address))
            std::memcpy(&images[0].bytes[address - images[0].load_address], bytes, 6);
    return images;
}

}  // namespace

// The release is told by the images' lengths and the hooked bytes; each difference is named.
TEST(GameTable, ReleaseIsToldByLengthsAndHookedBytes)
{
    EXPECT_TRUE(game_release_differences(supported_images()).empty());
    struct Case {
        const char* what;
        void (*change)(std::vector<TranslateImage>&);
        const char* expected;
    };
    const Case cases[] = {
        {"short main program", [](std::vector<TranslateImage>& im) { im[0].bytes.pop_back(); },
         "the main program is 0x5665D bytes, not 0x5665E"},
        {"missing overlay", [](std::vector<TranslateImage>& im) { im[5].bytes.clear(); }, "no file 124"},
        {"first overlay at the others' length", [](std::vector<TranslateImage>& im) { im[1].bytes.resize(0x2C9A); },
         "the file 120 is 0x2C9A bytes, not 0x2C8C"},
        {"loader byte", [](std::vector<TranslateImage>& im) { im[0].bytes[0x16D66 + 5 - 0x300] ^= 1; },
         "the main program's bytes at 0x16D66 aren't the game's"},
    };
    for (const Case& c : cases) {
        std::vector<TranslateImage> images = supported_images();
        c.change(images);
        EXPECT_EQ(game_release_differences(images), std::vector<std::string>{c.expected}) << c.what;
    }
}

// Rows become entries: a routine names the function it begins, an untranslated stretch (its end
// the last byte) is decoded nowhere even where code runs into it, an entry past it decodes, a run
// begins a function; the translation then holds the same rows.
TEST(GameTable, RowsDriveTheTranslation)
{
    using enum GameCodeKind;
    constexpr GameCodeRow rows[] = {
        {routine, game_image_main, 0x3000, 0x3002, 2, "game_first"},
        {untranslated, game_image_main, 0x3004, 0x3005, 0, nullptr},
        {entry, game_image_main, 0x3006, 0, 0, nullptr},
        {run, game_image_main, 0x3008, 0x3008, 1, nullptr},
    };
    const GameCodeArea area{"fixture", rows};
    const GameCodeArea* const areas[] = {&area};
    // NOP; NOP; MOVEQ #1,D0 (left to the interpreter); NOP; RTS
    TranslateImage image{-1, 0x3000, {0x4E, 0x71, 0x4E, 0x71, 0x70, 0x01, 0x4E, 0x71, 0x4E, 0x75}, true};
    interp_init();
    std::vector<std::string> reports;
    TranslateOutput out = translate_images({image}, game_translate_entries(areas), {}, TranslateOptions{},
                                           interp.interp_cycle_tables, reports);
    EXPECT_TRUE(reports.empty());
    std::vector<uint32_t> addresses;
    for (const TranslatedInstruction& in : out.maps.at(0)) addresses.push_back(in.address);
    EXPECT_EQ(addresses, (std::vector<uint32_t>{0x3000, 0x3002, 0x3006, 0x3008}));
    EXPECT_EQ(out.function_names, (std::vector<std::string>{"game_first", "game_sub_003006", "game_sub_003008"}));
    EXPECT_TRUE(game_translation_differences(areas, out, false).empty());
}

// The mended routines lie inside runs of the game's code (the restart at 0x544 is fallen into
// from a run before it): on an image holding a run of NOPs across each mended address, every
// run stays one host function, as its row says, and tests the hook flag at the mended address.
// Cut there instead, as the loader's and the view's hooks cut, each run would be two.
TEST(GameTable, MendedAddressesStayInsideTheirRuns)
{
    const std::vector<uint32_t> mended = boot_mended_addresses();
    const GameCodeImageSpec& spec = game_code_image_specs[0];
    TranslateImage image{spec.source, spec.load_address, std::vector<uint8_t>(spec.length, 0), true};
    std::vector<GameCodeRow> rows;
    for (uint32_t a : host_mend_addresses()) {
        // NOP from a - 8 to a + 6, then RTS: nine instructions.
        for (uint32_t at = a - 8; at < a + 8; at += 2) {
            image.bytes[at - spec.load_address] = 0x4E;
            image.bytes[at - spec.load_address + 1] = 0x71;
        }
        image.bytes[a + 8 - spec.load_address] = 0x4E;
        image.bytes[a + 9 - spec.load_address] = 0x75;
        rows.push_back({GameCodeKind::run, game_image_main, a - 8, a + 8, 9, nullptr});
        rows.push_back({GameCodeKind::mended, game_image_main, a, 0, 0, nullptr});
    }
    std::sort(rows.begin(), rows.end(), [](const GameCodeRow& x, const GameCodeRow& y) { return x.address < y.address; });
    const GameCodeArea area{"mends", rows};
    const GameCodeArea* const areas[] = {&area};
    interp_init();
    auto translate = [&](const std::vector<uint32_t>& cuts, const std::vector<uint32_t>& tested) {
        TranslateOptions options;
        options.tested_hooks = tested;
        options.decode_from_hooks = false;   // the rows' entries alone: no decoding of the zeros
        std::vector<std::string> reports;
        TranslateOutput out = translate_images({image}, game_translate_entries(areas), cuts, options,
                                               interp.interp_cycle_tables, reports);
        EXPECT_TRUE(reports.empty());
        return out;
    };
    const TranslateOutput tested = translate(boot_hooked_addresses(), mended);
    EXPECT_TRUE(game_translation_differences(areas, tested, false).empty());
    EXPECT_EQ(tested.function_names.size(), host_mend_addresses().size());
    for (uint32_t a : host_mend_addresses()) {
        char test[48];
        std::snprintf(test, sizeof test, "if (recomp_hooks.hook_flags[0x%X])", a >> 1);
        EXPECT_NE(tested.parts[0].find(test), std::string::npos) << std::hex << a;
    }

    const TranslateOutput cut = translate(mended, {});
    EXPECT_EQ(cut.function_names.size(), 2 * host_mend_addresses().size());
    EXPECT_EQ(game_translation_differences(areas, cut, false).size(), host_mend_addresses().size());
}
