#!/bin/sh
# kit_disk.sh DISKKIT BIN OUT: OUT.adf, a kit disk whose main program runs BIN (linked at 0x500)
# with the wide view's check bytes. The spawn fixture's disk also holds the spawn's bytes
# (0x1401C-0x140AF) at the second copy of the object code, 0x4BC7A.
set -eu
diskkit=$1 bin=$2 out=$3
mkdir -p "$(dirname "$out")"
case "$out" in
*/spawn) poke="--poke 0x4BC7A=$(od -An -v -tx1 -j $((0x1401C - 0x500)) -N $((0x140B0 - 0x1401C)) "$bin" | tr -d ' \n')" ;;
*) poke= ;;
esac
# shellcheck disable=SC2086
"$diskkit" program "$out.prog" --code "$bin" --view $poke
"$diskkit" adf "$out.adf" "$out.prog"
