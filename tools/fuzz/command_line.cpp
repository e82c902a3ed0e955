// The command line and the start-up environment: any words. The input is split at zero bytes;
// a word "VQ2_NAME=value" naming one of the variables read at start-up sets it, every other word
// is an argument. The parse succeeds or fails with a message, and the pieces it uses on their own
// (--input lists, --audio, key names, the shot width, the interactive program's window size and
// script) take the same words.
#include "host/app/app_env.h"
#include "host/cmdline.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const variables[] = {"VQ2_ADF", "VQ2_WATCH", "VQ2_FULLSCREEN", "VQ2_WIDE", "VQ2_SHOT_WIDTH"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const char* name : variables) unsetenv(name);
    std::vector<std::string> words{"vq2"};
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\0', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        start = end + 1;
        bool variable = false;
        for (const char* name : variables) {
            const std::string prefix = std::string(name) + "=";
            if (word.compare(0, prefix.size(), prefix) == 0) {
                setenv(name, word.c_str() + prefix.size(), 1);
                variable = true;
            }
        }
        if (!variable) words.push_back(word);
    }
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());

    HostOptions options;
    std::string error;
    const bool read = host_read_environment(options, error) &&
                      host_parse_options(int(argv.size()), argv.data(), options, error);
    if (!read && error.empty()) {
        std::fputs("a refused command line gives no reason\n", stderr);
        std::abort();
    }
    if (read && (options.shot_width < 288 || options.shot_width > 512 || options.shot_width % 2 != 0 ||
                 (options.watch_address & 1) || options.watch_address > 0xFFFFFF)) {
        std::fputs("an accepted environment value is out of its range\n", stderr);
        std::abort();
    }
    for (const std::string& w : words) {
        std::vector<HarnessInput> inputs;
        AudioConfig audio{};
        host_parse_input_list(w, inputs, error);
        host_parse_audio(w, audio, error);
        host_amiga_key_from_name(w);
        int width = 0, height = 0;
        std::vector<std::string> messages;
        app_window_size(w.c_str(), width, height, messages);
        if (width < APP_WINDOW_MIN || width > APP_WINDOW_MAX || height < APP_WINDOW_MIN || height > APP_WINDOW_MAX) {
            std::fputs("a window size outside its range was taken\n", stderr);
            std::abort();
        }
        for (const ScriptEntry& e : app_parse_script(w.c_str(), messages))
            if (!(e.seconds >= 0 && e.seconds <= APP_SCRIPT_MAX_SECONDS)) {
                std::fputs("a script time outside its range was taken\n", stderr);
                std::abort();
            }
        for (const HarnessInput& in : inputs)
            if (in.last_frame < in.first_frame) {
                std::fputs("an --input record ends before it starts\n", stderr);
                std::abort();
            }
    }
    int32_t width = 0;
    host_shot_width(words.back().c_str(), width, error);
    return 0;
}
