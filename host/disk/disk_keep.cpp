// The disk finder's install step: boot the disk the player chose and keep a copy of its image
// in the data folder, so that the next start finds it without asking.
#include "host/game/boot.h"
#include "host/save/data_dir.h"
#include "host/disk/disk_image.h"
#include "host/save/file_read.h"

#include <cstdio>

bool boot_and_keep_disk(const std::string& path, std::string& error)
{
    if (!boot_from_disk(path, error)) return false;
    const std::string kept = disk_kept_path();
    if (kept.empty() || host_real_path(kept) == host_real_path(path)) return true;
    std::string reason;
    if (!host_data_dir_prepare(kept, reason) || !disk_write_image(kept, reason))
        std::fprintf(stderr, "couldn't keep the disk: %s\n", reason.c_str());
    return true;
}
