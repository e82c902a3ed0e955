#!/bin/sh
# Entry list of a test program from its symbols: entries.sh NM ELF OUT
set -e
"$1" "$2" | awk -f "$(dirname "$0")/entries.awk" > "$3.tmp"
mv "$3.tmp" "$3"
