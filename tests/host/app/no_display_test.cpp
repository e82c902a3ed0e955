#include <gtest/gtest.h>

#include "host/app/no_display.h"

namespace {

TEST(NoDisplay, OnlyADriverThatShowsNothingAndWasNotAskedForStopsTheProgram)
{
    struct {
        const char* driver;
        const char* requested;
        bool missing;
    } cases[] = {
        {"offscreen", nullptr, true},      // SDL's fallback without DISPLAY or WAYLAND_DISPLAY
        {"dummy", nullptr, true},
        {"dummy", "", true},
        {"offscreen", "x11", true},        // asked for another that did not start
        {"offscreen", "offscreen", false}, // asked for: tests, demonstrations
        {"offscreen", "OffScreen", false}, // SDL reads the names in any case
        {"dummy", "x11,dummy", false},     // a list SDL tries in order
        {"dummy", "dummyx", true},
        {"x11", nullptr, false},
        {"wayland", "offscreen", false},
        {nullptr, nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app_display_missing(c.driver, c.requested), c.missing)
            << (c.driver ? c.driver : "(none)") << " / " << (c.requested ? c.requested : "(unset)");
    EXPECT_EQ(app_no_display_message("offscreen").rfind("no display: ", 0), 0u);
    EXPECT_NE(app_no_display_message("offscreen").find("\"offscreen\""), std::string::npos);
}

}  // namespace
