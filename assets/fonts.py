#!/usr/bin/python3
"""Builds the interface's three embedded fonts into a build folder.

Usage: fonts.py OUT_DIR LICENCE_DIR

Fetches the npm packages below by exact version (npm pack), checks each tarball against its
pinned SHA-512, and writes into OUT_DIR:
  inter_regular.ttf, inter_semibold.ttf   Inter 4.1.1, woff2 unpacked to TrueType (2048 units/em)
  icons.ttf                               Material Symbols Rounded, instanced at FILL 0, GRAD 0,
                                          opsz 24, wght 400 and cut to the interface's icons
  fonts_data.cpp                          the three files as byte arrays (ui/fonts_data.h)
and the two licences into LICENCE_DIR (beside the program). Tarballs stay cached in OUT_DIR/npm.
Needs Debian's python3-fonttools and python3-brotli.
"""
import base64
import hashlib
import io
import os
import subprocess
import sys
import tarfile

from fontTools.ttLib import TTFont
from fontTools import subset
from fontTools.varLib import instancer

PACKAGES = {
    "inter-ui": ("4.1.1", "sha512-451h0J29HyOmA+JXgSi/6M12tL7ZCZ8arYKZUXiOXTJpJbAKqJvFh3k5SiV3x7tKe0C0KyrKUUiQIvvZ2PQDcA=="),
    "material-symbols": ("0.47.5", "sha512-bry9rHVqF7HewbSK9Yb77obFoDvQsEot8IrW9+F179iEkcg7P/zYv2zuwBRU1oFkA5Ez0MpDAintffdtqL70Eg=="),
}

# The icons the interface rasterises (ui_glyph_set(2)), plus U+E021, which the font maps but the
# set leaves out: a test shows that a mapped icon outside the set draws nothing.
ICON_CODE_POINTS = [
    0xEA28, 0xE161, 0xE28E, 0xE333, 0xE050, 0xE65F, 0xF135, 0xE88E, 0xE86C, 0xE037,
    0xE88A, 0xE9BA, 0xE838, 0xE87D, 0xEA0B, 0xE145, 0xE192, 0xE417, 0xE9E0, 0xEB3D,
    0xE539, 0xE044, 0xE3A1, 0xE312, 0xE1B8, 0xEF5B, 0xF5EE, 0xE2C8,
    0xE021,
]


def fetch(name, cache):
    """The package's tarball bytes, from the cache or npm, checked against the pinned hash."""
    version, integrity = PACKAGES[name]
    path = os.path.join(cache, f"{name}-{version}.tgz")
    if not os.path.exists(path):
        os.makedirs(cache, exist_ok=True)
        try:
            subprocess.run(["npm", "pack", f"{name}@{version}", "--pack-destination", cache,
                            "--silent", "--no-audit", "--no-fund"],
                           check=True, stdout=subprocess.DEVNULL)
        except (OSError, subprocess.CalledProcessError) as e:
            sys.exit(f"fonts.py: can't fetch {name}@{version} with npm ({e})")
    with open(path, "rb") as f:
        data = f.read()
    digest = "sha512-" + base64.b64encode(hashlib.sha512(data).digest()).decode()
    if digest != integrity:
        os.remove(path)
        sys.exit(f"fonts.py: {name}-{version}.tgz does not match its pinned integrity")
    return data


def member(tarball, name):
    with tarfile.open(fileobj=io.BytesIO(tarball), mode="r:gz") as tar:
        return tar.extractfile("package/" + name).read()


def plain_pair_lookups(font):
    """Unwraps GPOS extension lookups and puts the pair adjustments last, largest at the end.

    stb_truetype reads kerning only from plain pair-adjustment lookups (type 2); Inter keeps most
    of its pairs inside an extension lookup (type 9). With the pair lookups last, their offsets
    fit in 16 bits and fontTools need not wrap them again when it writes the file."""
    gpos = font["GPOS"].table
    lookups = gpos.LookupList.Lookup
    for lookup in lookups:
        if lookup.LookupType == 9:
            lookup.SubTable = [sub.ExtSubTable for sub in lookup.SubTable]
            lookup.SubTableCount = len(lookup.SubTable)
            lookup.LookupType = lookup.SubTable[0].LookupType

    def pairs(i):
        if lookups[i].LookupType != 2:
            return (0, 0)
        return (1, sum(len(getattr(sub, "PairSet", [])) + len(getattr(sub, "Class1Record", []))
                       for sub in lookups[i].SubTable))
    order = sorted(range(len(lookups)), key=lambda i: (pairs(i), i))
    new_index = {old: new for new, old in enumerate(order)}
    gpos.LookupList.Lookup = [lookups[i] for i in order]
    for record in gpos.FeatureList.FeatureRecord:
        record.Feature.LookupListIndex = sorted(new_index[i] for i in record.Feature.LookupListIndex)


def woff2_to_ttf(woff2):
    font = TTFont(io.BytesIO(woff2))
    plain_pair_lookups(font)
    font.flavor = None
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def icon_font(woff2):
    font = TTFont(io.BytesIO(woff2))
    font = instancer.instantiateVariableFont(
        font, {"FILL": 0, "GRAD": 0, "opsz": 24, "wght": 400})
    options = subset.Options()
    options.layout_features = []      # no ligatures: the letters stay out of the subset
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["STAT", "gasp", "prep"]
    sub = subset.Subsetter(options)
    sub.populate(unicodes=ICON_CODE_POINTS)
    sub.subset(font)
    font.flavor = None
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def cpp_array(name, data):
    # Octal escapes are at most three digits, so no escape runs into the byte after it.
    lines = [f"extern const unsigned char {name}[{len(data) + 1}] =\n"]
    for i in range(0, len(data), 32):
        lines.append('    "' + "".join(f"\\{b:o}" for b in data[i:i + 32]) + '"\n')
    lines.append(";\n")
    lines.append(f"extern const unsigned long {name}_size = {len(data)};\n\n")
    return "".join(lines)


def main():
    out_dir, licence_dir = sys.argv[1], sys.argv[2]
    cache = os.path.join(out_dir, "npm")
    inter = fetch("inter-ui", cache)
    symbols = fetch("material-symbols", cache)

    fonts = [
        ("font_inter_regular", "inter_regular.ttf", woff2_to_ttf(member(inter, "web/Inter-Regular.woff2"))),
        ("font_inter_semibold", "inter_semibold.ttf", woff2_to_ttf(member(inter, "web/Inter-SemiBold.woff2"))),
        ("font_icons", "icons.ttf", icon_font(member(symbols, "material-symbols-rounded.woff2"))),
    ]
    os.makedirs(out_dir, exist_ok=True)
    source = ["// Generated by assets/fonts.py: the interface's embedded font files.\n",
              '#include "ui/fonts_data.h"\n\n']
    for symbol, file_name, data in fonts:
        write(os.path.join(out_dir, file_name), data)
        source.append(cpp_array(symbol, data))
    write(os.path.join(out_dir, "fonts_data.cpp"), "".join(source).encode())

    os.makedirs(licence_dir, exist_ok=True)
    write(os.path.join(licence_dir, "LICENSE-Inter.txt"), member(inter, "LICENSE.txt"))
    write(os.path.join(licence_dir, "LICENSE-MaterialSymbols.txt"), member(symbols, "LICENSE"))


if __name__ == "__main__":
    main()
