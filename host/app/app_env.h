// What the interactive program reads from its environment at start-up: the window size of
// "VQ2_WINDOW" and the timed actions of "VQ2_SCRIPT". Both are outside input: a value that does
// not read or lies out of range gives one message and the default, never a failure.
#pragma once
#include <string>
#include <vector>


// One timed action of "VQ2_SCRIPT": "key=NAME", "shot=PATH" or "quit", seconds after the start.
struct ScriptEntry {
    double seconds;
    std::string action;
};

constexpr int APP_WINDOW_WIDTH = 960, APP_WINDOW_HEIGHT = 768;
constexpr int APP_WINDOW_MIN = 64, APP_WINDOW_MAX = 16384;   // pixels, each way
constexpr double APP_SCRIPT_MAX_SECONDS = 1000000.0;

// "VQ2_WINDOW" as "%dx%d" (null = unset): a number that is not given keeps its default (960 x
// 768); one outside 64..16384 is refused with a message in messages, and a value that is not
// whole WIDTHxHEIGHT gets one message saying what size it gives.
void app_window_size(const char* value, int& width, int& height, std::vector<std::string>& messages);
// A window no larger than the display's usable area (unknown when 0): each side capped, with a
// message when value (the "VQ2_WINDOW" text, null for the default size) asked for more.
void app_window_fit(int& width, int& height, int display_width, int display_height, const char* value,
                    std::vector<std::string>& messages);

// "VQ2_SCRIPT" (null = unset): pieces split at ","; a piece with ":" is seconds (decimal, 0 when
// empty) and the action after the first ":"; other pieces are dropped with a message (empty ones
// silently). Seconds that are not a plain decimal from 0 to 1000000 give a message and 0; an
// action that does nothing (app_script_action_problem) a message, and it is kept in its place.
std::vector<ScriptEntry> app_parse_script(const char* value, std::vector<std::string>& messages);
// Why an action does nothing: not "quit", "shot=FILE" or "key=NAME" with a key SDL knows by that
// name. Empty for an action that acts.
std::string app_script_action_problem(const std::string& action);
