// --picture-shot: after the headless run, the last frame presented in a picture style on a
// software renderer into a PNG of the size asked for. The picture is the wide view's, as wide as
// the shot's shape asks (WIDE 1) or 288 pixels (WIDE 0); where the wide view draws nothing, the
// game's 320 x 256 window.
#pragma once
#include <string>

#include "host/cmdline.h"

// Width of the wide picture for a W x H shot: W x 208 / H rounded, then down to even, 288..512;
// 288 with wide 0.
int picture_shot_width(int width, int height, int wide);
// One shot (taken = true); false with a message naming the option and the step that failed.
bool picture_shot_write(const PictureShotRequest& shot, std::string& error);
// Every --picture-shot in order (those without a ":" take no picture); a failed one does not stop
// the rest. False with the first failure's message.
bool picture_shots_run(const HostOptions& options, std::string& error);
