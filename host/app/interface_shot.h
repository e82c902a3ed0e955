// The interface pictures host_main draws while parsing (--menu-shot, --setup-shot): the hook
// that sends each to its own drawing, and the off-screen canvas they share.
#pragma once
#include <functional>
#include <string>

struct HostOptions;

// Exit status of the picture named by options.interface_shot.
int interface_shot_run(const HostOptions& options);

// The numbers at the start of arg as "%d,%d,..." reads them into fields (count of them): each is
// optional white space, a sign and decimal digits; the first that is missing or does not read,
// or a missing ",", ends the reading and leaves it and the rest as they were. False, with bad
// the number's text, when a number does not fit 32 bits.
bool interface_shot_numbers(const std::string& arg, int* const* fields, size_t count, std::string& bad);

// Sets up a width x height ARGB8888 surface with a software renderer and the interface on it,
// calls draw, presents and writes the surface as a PNG to path. Exit status: 0 when written; 1
// when it cannot be drawn or written, 2 for a size outside 16..16384, each with a message on
// standard error naming option ("--menu-shot").
int interface_shot_picture(const char* option, int width, int height, const std::string& path,
                           const std::function<void()>& draw);
