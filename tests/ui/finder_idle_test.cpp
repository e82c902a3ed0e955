#include <gtest/gtest.h>

#include "host/platform/events.h"
#include "host/platform/render.h"
#include "host/platform/surface.h"
#include "host/platform/timer.h"
#include "tests/ui/finder_support.h"
#include "ui/finder.h"

using namespace sdl3;

namespace {

// A red mark in the window's top left corner, and whether it is still there: a frame that draws
// clears it.
void mark(SDL_Renderer* renderer)
{
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    const SDL_FRect corner{0, 0, 4, 4};
    SDL_RenderFillRect(renderer, &corner);
}
bool marked(SDL_Renderer* renderer)
{
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_Surface* s = SDL_RenderReadPixels(renderer, &corner);
    if (!s) return false;
    const uint32_t pixel = *static_cast<const uint32_t*>(s->pixels) & 0xFFFFFF;
    SDL_DestroySurface(s);
    return pixel == 0xFF0000;
}

TEST(FinderIdle, AScreenThatHoldsStillIsNotDrawnAgainUntilAnEventComes)
{
    FinderWindow window;
    ASSERT_NE(window.renderer, nullptr);
    FinderLoop loop;
    finder_loop_start(loop, window.window, window.renderer, nullptr, {}, "", 1, "/data");
    // The screen fades in over a quarter of a second; once it and the highlight have settled,
    // frames draw nothing.
    const uint64_t give_up = SDL_GetTicksNS() + 5'000'000'000ull;
    while (loop.screen.anim_time < 0.3f && SDL_GetTicksNS() < give_up) ASSERT_TRUE(finder_loop_frame(loop));
    bool still = false;
    while (!still && SDL_GetTicksNS() < give_up) {
        mark(window.renderer);
        ASSERT_TRUE(finder_loop_frame(loop));
        still = marked(window.renderer);
    }
    ASSERT_TRUE(still) << "the screen never settled";
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(finder_loop_frame(loop));
        EXPECT_TRUE(marked(window.renderer));
    }

    // Any event draws the screen again (a window uncovered or resized sends one), and what it
    // changes shows. SDL2 hands an event pushed after a frame's poll to the poll after next: two
    // frames.
    SDL_Event e{};
    e.type = SDL_EVENT_MOUSE_MOTION;
    ASSERT_TRUE(SDL_PushEvent(&e));
    for (int i = 0; i < 2; i++) ASSERT_TRUE(finder_loop_frame(loop));
    EXPECT_FALSE(marked(window.renderer));
    e = {};
    e.key.type = SDL_EVENT_KEY_DOWN;
    e.key.scancode = SDL_SCANCODE_DOWN;
    e.key.down = true;
    ASSERT_TRUE(SDL_PushEvent(&e));
    mark(window.renderer);
    for (int i = 0; i < 2; i++) ASSERT_TRUE(finder_loop_frame(loop));
    EXPECT_FALSE(marked(window.renderer));
    EXPECT_EQ(loop.screen.selected, 1);
    finder_loop_end(loop);
}

}  // namespace
