// The file and folder dialogs run a stand-in zenity from a temporary PATH: its arguments arrive
// intact (no shell), and its answer, cancel or failure reaches the callback once.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "host/platform/dialog.h"
#include "host/platform/surface.h"

using namespace sdl3;
namespace fs = std::filesystem;

namespace {

struct Answer {
    std::mutex mutex;
    std::condition_variable done;
    bool called = false, failed = false;
    std::vector<std::string> paths;
    std::string error;
    int calls = 0;
};

void on_answer(void* data, const char* const* filelist, int)
{
    Answer& a = *static_cast<Answer*>(data);
    std::lock_guard<std::mutex> lock(a.mutex);
    a.calls++;
    a.called = true;
    a.failed = filelist == nullptr;
    if (!filelist) a.error = SDL_GetError();
    for (; filelist && *filelist; filelist++) a.paths.push_back(*filelist);
    a.done.notify_all();
}

bool wait(Answer& a)
{
    std::unique_lock<std::mutex> lock(a.mutex);
    return a.done.wait_for(lock, std::chrono::seconds(20), [&] { return a.called; });
}

// A PATH holding only a stand-in zenity that writes its arguments, prints out and exits status.
struct FakeZenity {
    fs::path bin = fs::temp_directory_path() / ("vq2-dialog-" + std::to_string(::getpid()));
    std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    FakeZenity(const std::string& out, int status)
    {
        fs::create_directories(bin);
        std::ofstream(bin / "zenity") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << (bin / "args").string() << "\nprintf '"
                                      << out << "'\nexit " << status << "\n";
        chmod((bin / "zenity").c_str(), 0755);
        setenv("PATH", bin.c_str(), 1);
    }
    ~FakeZenity()
    {
        setenv("PATH", saved_path.c_str(), 1);
        fs::remove_all(bin);
    }
    std::string args() const
    {
        std::stringstream s;
        s << std::ifstream(bin / "args").rdbuf();
        return s.str();
    }
};

TEST(FileDialog, ChosenPathAndArguments)
{
    FakeZenity zenity("/a b/$HOME *.adf\\n", 0);
    Answer a;
    const SDL_DialogFileFilter filters[] = {{"Amiga disk images", "adf;adz;zip"}, {"All files", "*"}};
    SDL_ShowOpenFileDialog(on_answer, &a, nullptr, filters, 2, "/start here/$HOME;'x'|y/", false);
    ASSERT_TRUE(wait(a));
    EXPECT_FALSE(a.failed);
    EXPECT_EQ(a.paths, std::vector<std::string>{"/a b/$HOME *.adf"});
    EXPECT_EQ(zenity.args(), "--file-selection\n--filename=/start here/$HOME;'x'|y/\n"
                             "--file-filter=Amiga disk images | *.adf *.ADF *.adz *.ADZ *.zip *.ZIP\n"
                             "--file-filter=All files | *\n");
}

TEST(FileDialog, FolderDialogManyPaths)
{
    FakeZenity zenity("/x\\n/y z\\n", 0);
    Answer a;
    SDL_ShowOpenFolderDialog(on_answer, &a, nullptr, nullptr, true);
    ASSERT_TRUE(wait(a));
    EXPECT_EQ(a.paths, (std::vector<std::string>{"/x", "/y z"}));
    EXPECT_EQ(zenity.args(), "--file-selection\n--directory\n--multiple\n--separator=\n\n");
}

TEST(FileDialog, CancelFailureAndNoProgram)
{
    {
        FakeZenity zenity("", 1);
        Answer a;
        SDL_ShowOpenFolderDialog(on_answer, &a, nullptr, nullptr, false);
        ASSERT_TRUE(wait(a));
        EXPECT_FALSE(a.failed);
        EXPECT_TRUE(a.paths.empty());
    }
    {
        FakeZenity zenity("", 5);
        Answer a;
        SDL_ShowOpenFileDialog(on_answer, &a, nullptr, nullptr, 0, nullptr, false);
        ASSERT_TRUE(wait(a));
        EXPECT_TRUE(a.failed);
        EXPECT_NE(a.error.find("status 5"), std::string::npos) << a.error;
    }
    {
        FakeZenity zenity("", 0);
        fs::remove(zenity.bin / "zenity");
        Answer a;
        SDL_ShowOpenFileDialog(on_answer, &a, nullptr, nullptr, 0, nullptr, false);
        ASSERT_TRUE(wait(a));
        EXPECT_TRUE(a.failed);
        EXPECT_NE(a.error.find("zenity"), std::string::npos) << a.error;
        EXPECT_EQ(a.calls, 1);
    }
}

}  // namespace
