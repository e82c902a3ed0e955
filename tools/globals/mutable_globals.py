#!/usr/bin/python3
"""Lists the mutable variables with static storage (namespace scope, class statics and
function-local statics; not const, not constexpr) defined by the project's own sources.

    /usr/bin/python3 tools/globals/mutable_globals.py BUILD [PREFIX...]

BUILD is a configured and built folder with line tables (RelWithDebInfo, as scripts/test.sh
builds). Every object file of the libraries and programs is read with nm: its data and bss
symbols are the variables with static storage, and the line tables give the line that defines
each one; that line says whether the variable is const. A const object initialised at run time
lands in bss too and is left out by its line; one the compiler folds away (never written, or
constant-initialised const) has no symbol and is not counted. PREFIX limits the list to sources
whose path, from the repository's root, starts with it (for example chipset/ or host/wide).
Prints one line per variable, "path:line name", then the count per top-level folder and in all.
"""
import collections
import os
import re
import subprocess
import sys

# nm's letters for objects in writable sections: bss, data, small data, GNU unique, weak objects.
DATA_TYPES = set("bBdDgGsSuvV")
# Symbols the compiler or a sanitizer makes.
GENERATED = re.compile(r"^(__odr_asan|__asan|__ubsan|__sancov|guard variable for |vtable for |typeinfo |"
                       r"VTT for |construction vtable |\.L|_GLOBAL_)")
SOURCE_FOLDERS = ("base/", "chipset/", "cpu/", "game/", "host/", "ui/", "tools/", "tests/", "bench/", "assets/")


def repo_path(path, root):
    """The path from the repository's root: line tables may name another checkout of the same file."""
    path = os.path.normpath(path)
    if path.startswith(root + os.sep):
        return os.path.relpath(path, root)
    for folder in SOURCE_FOLDERS:
        at = path.find(os.sep + folder)
        if at >= 0:
            return path[at + 1:]
    return None


def is_const(line, name):
    """Whether the definition on this line declares `name` const: const or constexpr applying to
    the variable itself (after the last '*' for a pointer)."""
    short = name.split("::")[-1].split("[")[0]
    at = re.search(r"\b%s\b" % re.escape(short), line)
    prefix = line[:at.start()] if at else line
    if "*" in prefix:
        prefix = prefix[prefix.rfind("*"):]
    return re.search(r"\b(const|constexpr|constinit const)\b", prefix) is not None


def symbols(obj):
    out = subprocess.run(["nm", "-C", "-l", "--defined-only", obj], capture_output=True, text=True, check=True)
    for text in out.stdout.splitlines():
        parts = text.split(None, 2)
        if len(parts) < 3 or parts[1] not in DATA_TYPES:
            continue
        name, _, where = parts[2].partition("\t")
        if GENERATED.match(name):
            continue
        yield name.strip(), where.strip()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    prefixes = tuple(sys.argv[2:]) or ("",)
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    found = {}
    for folder, _, files in os.walk(build):
        for f in files:
            if not f.endswith(".o") or "CMakeFiles" not in folder:
                continue
            for name, where in symbols(os.path.join(folder, f)):
                file, _, line = where.rpartition(":")
                path = repo_path(file, root) if file else None
                if path is None or not path.startswith(prefixes) or not line.isdigit():
                    continue
                with open(os.path.join(root, path), encoding="utf-8") as source:
                    lines = source.read().splitlines()
                text = lines[int(line) - 1] if int(line) <= len(lines) else ""
                if is_const(text, name):
                    continue
                found[(path, int(line), name)] = True
    per_folder = collections.Counter()
    for path, line, name in sorted(found):
        print("%s:%d %s" % (path, line, name))
        per_folder[path.split("/")[0]] += 1
    for folder, n in sorted(per_folder.items()):
        print("%s %d" % (folder, n))
    print("all %d" % sum(per_folder.values()))


if __name__ == "__main__":
    main()
