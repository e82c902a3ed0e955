// --setup-shot W,H,DISKS,HASERROR,SELECTED:PATH: the "Find your disk" screen drawn once with
// example contents on a software renderer, with no disk and no window, and written as a PNG.
// DISKS example disks are found (0 none, at most 99), row SELECTED is chosen.
#pragma once
#include <string>
#include <vector>

struct SetupShotRequest {
    int width = 1280, height = 800;
    int has_disk = 1, has_error = 0;   // has_disk: how many example disks were found
    int selected = 0;
    bool has_path = false;        // the argument holds a ":"
    std::string path;             // the text after the first ":"
    std::string error;            // a number that does not fit 32 bits: the program ends with 2
};
// Numbers not given keep their defaults.
SetupShotRequest setup_shot_parse(const std::string& arg);
// The example rows and message of a request.
std::vector<std::string> setup_shot_candidates(const SetupShotRequest& request);
std::string setup_shot_message(const SetupShotRequest& request);
// Exit status: 0 with or without a picture; 1 when it cannot be drawn or written, 2 for a size
// outside 16..16384 or a number that does not fit.
int setup_shot_run(const std::string& arg);
