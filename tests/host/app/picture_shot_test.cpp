#include <gtest/gtest.h>

#include <algorithm>

#include "host/app/picture_shot.h"
#include "tests/support/host_run.h"

namespace {

int red(uint32_t p) { return int(p >> 16 & 0xFF); }
int green(uint32_t p) { return int(p >> 8 & 0xFF); }
int blue(uint32_t p) { return int(p & 0xFF); }

// The colour's own component is the strongest by far.
bool mostly(uint32_t p, int (*component)(uint32_t))
{
    int own = component(p), others = red(p) + green(p) + blue(p) - own;
    return own > 90 && others < own / 2;
}

class PictureShot : public HostRun {
protected:
    void SetUp() override
    {
        HostRun::SetUp();
        host_app_hooks.picture_shots = picture_shots_run;
    }
    void TearDown() override
    {
        host_app_hooks.picture_shots = nullptr;
        HostRun::TearDown();
    }
};

// The demo picture: colour 1 (left half) red, colour 0 blue above window row 128 and green
// below. A 1400 x 1024 shot scales the 320 x 256 window by 4 into 1280 x 1024 at x = 60: the
// colours meet at x = 700 and y = 512, source row m covers output rows 4m to 4m + 3.
TEST_F(PictureShot, EveryStyleAndScanlineSettingIsCentredWithBlackBorders)
{
    std::vector<std::string> args{"--headless", "5", "--adf", demo};
    for (int style = 0; style < 4; style++)
        for (int lines = 0; lines < 3; lines++)
            args.insert(args.end(), {"--picture-shot", std::to_string(style) + "," + std::to_string(lines) +
                                                           ",1400,1024,0:" + file(std::to_string(style * 3 + lines) + ".png")});
    ASSERT_EQ(run(args), 0) << err;

    for (int style = 0; style < 4; style++) {
        for (int lines = 0; lines < 3; lines++) {
            SCOPED_TRACE("style " + std::to_string(style) + " scanlines " + std::to_string(lines));
            Picture p = read_png(file(std::to_string(style * 3 + lines) + ".png"));
            ASSERT_EQ(p.width, 1400u);
            ASSERT_EQ(p.height, 1024u);
            for (uint32_t y : {0u, 300u, 512u, 1023u}) {
                EXPECT_EQ(p.at(10, y), 0u);
                EXPECT_EQ(p.at(59, y), 0u);
                EXPECT_EQ(p.at(1340, y), 0u);
                EXPECT_EQ(p.at(1389, y), 0u);
            }
            EXPECT_TRUE(mostly(p.at(660, 300), red));
            EXPECT_TRUE(mostly(p.at(740, 300), blue));
            EXPECT_TRUE(mostly(p.at(740, 700), green));
            EXPECT_TRUE(mostly(p.at(660, 700), red));
            EXPECT_TRUE(mostly(p.at(70, 500), red));
            EXPECT_TRUE(mostly(p.at(1330, 300), blue));

            // Rows 4m + 3 and 4m + 4 meet at a source row boundary.
            int boundary = red(p.at(222, 120)), between = red(p.at(222, 121));
            if (style == 3) {
                // The tube shows at least light scanlines, bent with the picture, and is dark in
                // the corners: its corners are pulled in off the rectangle's.
                int lo = 255, hi = 0, centre = 0, corner = 0;
                for (uint32_t y = 400; y < 408; y++) {
                    lo = std::min(lo, red(p.at(360, y)));
                    hi = std::max(hi, red(p.at(360, y)));
                }
                EXPECT_GT(hi - lo, 15);
                for (uint32_t y = 0; y < 4; y++) {
                    centre += red(p.at(360, 500 + y));
                    corner += red(p.at(95, 35 + y));
                }
                EXPECT_LT(corner, centre * 85 / 100);
                EXPECT_EQ(p.at(61, 1), 0u);
                EXPECT_EQ(p.at(1338, 1), 0u);
                EXPECT_EQ(p.at(61, 1022), 0u);
                EXPECT_EQ(p.at(1338, 1022), 0u);
                // The aperture mask: one column in three keeps its full green, the others about
                // 226 / 255 of it.
                int level_hi = 0, level_lo = 255, bright = 0;
                for (uint32_t x = 800; x < 812; x++) {
                    level_hi = std::max(level_hi, green(p.at(x, 600)));
                    level_lo = std::min(level_lo, green(p.at(x, 600)));
                }
                for (uint32_t x = 800; x < 812; x++) bright += green(p.at(x, 600)) > (level_hi + level_lo) / 2;
                EXPECT_NEAR(double(level_hi) / level_lo, 255.0 / 226, 0.03);
                EXPECT_GE(bright, 3);
                EXPECT_LE(bright, 5);
            } else if (lines == 0) {
                EXPECT_EQ(boundary, 255);
                EXPECT_EQ(between, 255);
            } else {
                // Strong: alpha 104 and 23; light: 54 and 12 (see the layout test).
                EXPECT_NEAR(boundary, lines == 2 ? 255 - 104 : 255 - 54, 3);
                EXPECT_NEAR(between, lines == 2 ? 255 - 23 : 255 - 12, 3);
            }
        }
    }
}

TEST_F(PictureShot, PixelPerfectLeavesBordersAllRound)
{
    // 1000 x 700: scale 2 (from 2.73), 640 x 512 at (180, 94).
    ASSERT_EQ(run({"--headless", "2", "--adf", demo, "--picture-shot", "1,0,1000,700,0:" + file("pp.png")}), 0) << err;
    Picture p = read_png(file("pp.png"));
    ASSERT_EQ(p.width, 1000u);
    EXPECT_EQ(p.at(500, 93), 0u);
    EXPECT_EQ(p.at(179, 300), 0u);
    EXPECT_EQ(p.at(820, 300), 0u);
    EXPECT_EQ(p.at(500, 606), 0u);
    EXPECT_EQ(p.at(180, 94), 0xFF0000u);
    EXPECT_EQ(p.at(819, 94), 0x0000FFu);
    EXPECT_EQ(p.at(819, 605), 0x00FF00u);
}

TEST(PictureShotWidth, TheWidePictureTakesTheShotsShape)
{
    struct {
        int w, h, wide, width;
    } cases[] = {
        {1280, 800, 1, 332},   // 332.8 rounds to 333, then down to even
        {100, 800, 1, 288},    // at least 288
        {4000, 800, 1, 512},   // at most 512
        {1920, 1080, 1, 370},  // 369.8 -> 370
        {1280, 800, 0, 288},   // the plain picture
    };
    for (const auto& c : cases) EXPECT_EQ(picture_shot_width(c.w, c.h, c.wide), c.width) << c.w << "x" << c.h;
}

TEST_F(PictureShot, BadSizesAndFailedShots)
{
    // Sizes outside 16..16384 are refused before anything runs.
    for (const char* arg : {"0,0,15,800,0:x.png", "0,0,1280,16385,0:x.png"}) {
        EXPECT_EQ(run({"--headless", "2", "--adf", demo, "--picture-shot", arg}), 2) << arg;
        EXPECT_NE(err.find("--picture-shot: "), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }

    // A picture that cannot be written: status 1 with the reason, after the closing lines; the
    // shot after it is still taken.
    EXPECT_EQ(run({"--headless", "2", "--adf", demo, "--picture-shot", "0,0,64,64,0:" + file("no/such/dir/a.png"),
                   "--picture-shot", "0,0,64,64,0:" + file("b.png"), "--picture-shot", "0,0,64,64,0"}),
              1);
    EXPECT_NE(err.find("--picture-shot: can't write " + file("no/such/dir/a.png") + ": its folder doesn't exist"),
              std::string::npos)
        << err;
    EXPECT_NE(out.find("audio: peak"), std::string::npos) << out;
    EXPECT_EQ(read_png(file("b.png")).width, 64u);

    // A surface that cannot be made fails with a message, not a crash.
    PictureShotRequest shot;
    shot.taken = true;
    shot.width = -5;
    shot.path = file("c.png");
    std::string error;
    EXPECT_FALSE(picture_shot_write(shot, error));
    EXPECT_NE(error.find("--picture-shot: cannot make a -5 x 800 picture"), std::string::npos) << error;
}

}  // namespace
