# Packages every build of the project uses.
VQ2_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config zlib1g-dev libsdl2-dev binutils-m68k-linux-gnu gcc-m68k-linux-gnu
                    libgtest-dev libbenchmark-dev libstb-dev python3-fonttools python3-brotli
                    libdbus-1-dev libx11-dev dbus-daemon zenity xvfb libgl1-mesa-dri libglx-mesa0)
VQ2_JOBS=$(nproc 2>/dev/null || echo 2)
# The fonts are fetched with npm, which comes with Node.js where that is installed; Debian's npm
# only where the command is missing.
command -v npm >/dev/null 2>&1 || VQ2_BUILD_PACKAGES+=(npm)
