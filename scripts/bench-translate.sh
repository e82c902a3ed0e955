#!/usr/bin/env bash
# Time and size of translating and compiling a 300 KB 68000 program (1,250 routines compiled
# from C with m68k gcc, loaded at $20000 as disk file 1), with the program's Release flags on
# two cores. Builds the tools in build-bench/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
"$root/scripts/deps.sh" "${VQ2_BUILD_PACKAGES[@]}"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVQ2_TESTS=OFF -DVQ2_BENCH=ON >/dev/null
cmake --build "$build" --target vq2-translate vq2-diskkit -j "$VQ2_JOBS"
work="$build/translate-300k"
rm -rf "$work" && mkdir -p "$work"
cd "$work"

# 1,250 routines of loops, a switch, shifts and calls.
{
    for i in $(seq 0 1249); do
        cat <<C
long r$i(long a, long b) {
    long s = $i;
    for (int k = 0; k < (a & 15); k++) {
        switch ((s + k) & 7) {
        case 0: s += a << 2; break;
        case 1: s ^= b >> 3; break;
        case 2: s -= (short)a * (short)b; break;
        case 3: s = (s << 5) | (s >> 27); break;
        case 4: s += (unsigned short)(b + k) / 7; break;
        case 5: s |= a & 0x$((i % 15 + 1))0F; break;
        case 6: s = -s + b; break;
        default: s += k * $((i % 9 + 1)); break;
        }
        if (s & 0x100) b += s; else a -= b;
    }
    return s + a - b;
}
C
    done
    echo "long main(void) { long t = 0;"
    for i in $(seq 0 1249); do echo "t += r$i(t, $i);"; done
    echo "return t; }"
} > big.c
m68k-linux-gnu-gcc -m68000 -O2 -fomit-frame-pointer -ffreestanding -nostdlib -fno-builtin \
    -Wl,-Ttext=0x20000 -Wl,-e,main -o big.elf big.c
m68k-linux-gnu-objcopy -O binary -j .text big.elf big.bin
m68k-linux-gnu-nm big.elf | awk '$2 ~ /^[tT]$/ { print $1, "function" }' > big.entries
"$build/tools/diskkit/vq2-diskkit" program big.prog
"$build/tools/diskkit/vq2-diskkit" adf big.adf big.prog big.bin
echo "program: $(stat -c %s big.bin) bytes of 68000 code"

start=$(date +%s.%N)
"$build/tools/translate/vq2-translate" big.adf out --image 1@0x20000 --no-boot-hooks --entries big.entries \
    --namespace big --parts 8
translated=$(date +%s.%N)
flags="-std=c++20 -O2 -I$root -Iout -c"
ls out/*.cpp | xargs -P 2 -I{} sh -c "c++ $flags {} -o {}.o"
compiled=$(date +%s.%N)
echo "sources: $(cat out/*.cpp out/*.h | wc -c) bytes; objects: $(cat out/*.o | wc -c) bytes"
awk -v a="$start" -v b="$translated" -v c="$compiled" \
    'BEGIN { printf "translate: %.1f s; compile on 2 cores: %.1f s; together %.1f s\n", b - a, c - b, c - a }'
