// vq2-data-regions OUTDIR: translates the data regions' image (no disk) by the game's code table,
// for the tests.
#include "cpu/interp/interp.h"
#include "tests/tools/translate/data_regions_support.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: vq2-data-regions OUTDIR\n", stderr);
        return 2;
    }
    interp_init();
    TranslateOptions options;
    options.name_space = "data_regions";
    std::vector<std::string> reports;
    TranslateOutput out = translate_images({data_regions_translate_image()}, data_regions_entries(), {}, options,
                                           interp.interp_cycle_tables, reports);
    for (const std::string& r : reports) std::fprintf(stderr, "vq2-data-regions: %s\n", r.c_str());
    return translate_write_output(out, argv[1]) ? 0 : 1;
}
