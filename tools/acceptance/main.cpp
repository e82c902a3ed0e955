// vq2-acceptance: the acceptance suite. Without arguments it checks the game on the disk that
// "VQ2_GAME_DISK" names (any form the program loads), and without that variable says how many
// checks it skipped and exits 77; with --kit FOLDER it proves its own plumbing on a kit disk
// written into FOLDER. Exit status 1 when a check failed.
#include "tools/acceptance/acceptance.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int EXIT_SKIPPED = 77;   // ctest's SKIP_RETURN_CODE

int finish(const AcceptanceReport& report)
{
    std::printf("acceptance: %d passed, %d failed, %d skipped\n", report.passed, report.failed, report.skipped);
    return report.failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    AcceptanceReport report;
    if (argc == 3 && std::strcmp(argv[1], "--kit") == 0) {
        std::printf("acceptance: the suite's plumbing on a kit disk\n");
        acceptance_kit(argv[2], report);
        return finish(report);
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: vq2-acceptance        (checks the disk VQ2_GAME_DISK names)\n"
                             "       vq2-acceptance --kit FOLDER\n");
        return 2;
    }
    const char* disk = std::getenv("VQ2_GAME_DISK");
    if (!disk || !*disk) {
        std::printf("acceptance: VQ2_GAME_DISK is not set, so all %d checks of the game were skipped\n",
                    acceptance_game_check_count());
        return EXIT_SKIPPED;
    }
    std::printf("acceptance: checking %s (%s)\n", disk,
                acceptance_translation_built() ? "with the translation this build carries" : "no translation built in");
    acceptance_game(disk, report);
    return finish(report);
}
