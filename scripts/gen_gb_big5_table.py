#!/usr/bin/env python3
"""Generates src/text/gb_big5_tables.cpp, the built-in GB2312 <-> Big5 tables.

The tables are source data of the client: run this once and commit its output;
the build never runs it.

    python3 scripts/gen_gb_big5_table.py > src/text/gb_big5_tables.cpp

Sources:
  * the code pages of Python's codecs (gb2312, gbk, cp950 and, for the few
    radicals that only the Big5 user-defined area holds, big5hkscs);
  * the simplified <-> traditional character lists STCharacters and
    TSCharacters of OpenCC, from the Debian package libopencc-data (dumped to
    text with opencc_dict from the Debian package opencc).
    OpenCC: Copyright 2010-2022 BYVoid, Apache License 2.0
    (see /usr/share/doc/libopencc-data/copyright).

GB -> Big5 (the grid of 94 x 94 GB2312 cells): a hanzi takes the first
traditional form that Big5 holds, else itself, else its code in the Big5
user-defined area (0x8140..0xA0FE); a symbol takes the same symbol, else a
similar one; everything else is 0x2020 (two blanks). Big5 -> GB (94 rows of
157 cells): a hanzi takes the first simplified form that GB2312 holds, else the
same character in GB2312, else in GBK; symbols likewise; the cells Big5 leaves
empty and the kana rows 0xC6A1..0xC8FE are 0x2020.
"""
import os
import subprocess
import sys
import tempfile
import unicodedata

NONE = 0x2020
OCD_DIR = "/usr/share/opencc"

# Fixed rows of the GB -> Big5 table, kept whatever the sources say.
GB_FIXED = {
    0xA1A1: NONE,  # ideographic space: no glyph in the traditional set
    0xF7FE: NONE,
    0xBAF3: 0xABE1,  # 后 -> 後
    0xCCA8: 0xBB4F,  # 台 -> 臺
    0xD7FA: 0x9657, 0xD7FB: 0x9658, 0xD7FC: 0x9659, 0xD7FD: 0x965A, 0xD7FE: 0x965B,
    0xF8A1: 0xC2C8,
}


def load_opencc(name):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, name + ".txt")
        subprocess.run(["opencc_dict", "-i", os.path.join(OCD_DIR, name + ".ocd2"), "-o", out,
                        "-f", "ocd2", "-t", "text"], check=True)
        table = {}
        with open(out, encoding="utf-8") as f:
            for line in f:
                key, _, values = line.rstrip("\n").partition("\t")
                if len(key) == 1:
                    table[key] = [v for v in values.split(" ") if len(v) == 1]
        return table


def code_of(ch, codec):
    """The two-byte code of ch in codec, or None."""
    try:
        b = ch.encode(codec)
    except UnicodeEncodeError:
        return None
    return (b[0] << 8) | b[1] if len(b) == 2 else None


def decode(code, codec):
    try:
        s = bytes([code >> 8, code & 0xFF]).decode(codec)
    except UnicodeDecodeError:
        return None
    return s if len(s) == 1 else None


def is_hanzi(ch):
    return unicodedata.name(ch, "").startswith("CJK")


def similar(ch):
    """Stand-ins for a symbol that the other code page lacks."""
    out = []
    n = unicodedata.normalize("NFKC", ch)
    if len(n) == 1 and n != ch:
        out.append(n)
    for c in list(out) + [ch]:
        if 0x21 <= ord(c) <= 0x7E:
            out.append(chr(ord(c) + 0xFEE0))  # the full-width form
    return out


def in_big5_kana_rows(code):
    return 0xC6A1 <= code <= 0xC8FE and (code & 0xFF) >= 0xA1


def big5_of(ch):
    code = code_of(ch, "cp950")
    return None if code is None or in_big5_kana_rows(code) and is_hanzi(ch) else code


def gb_to_big5(st):
    grid = []
    for lead in range(0xA1, 0xFF):
        for trail in range(0xA1, 0xFF):
            code = (lead << 8) | trail
            value = NONE
            ch = decode(code, "gb2312")
            if code in GB_FIXED:
                value = GB_FIXED[code]
            elif ch is not None and is_hanzi(ch):
                for c in st.get(ch, []) + [ch]:
                    value = big5_of(c)
                    if value is not None:
                        break
                if value is None:
                    uda = code_of(ch, "big5hkscs")
                    value = uda if uda is not None and 0x8140 <= uda <= 0xA0FE else NONE
            elif ch is not None:
                for c in [ch] + similar(ch):
                    value = big5_of(c)
                    if value is not None:
                        break
                if value is None:
                    value = NONE
            grid.append(value)
    assert len(grid) == 8836
    return grid


def big5_to_gb(ts):
    table = []
    for lead in range(0xA1, 0xFF):
        for trail in list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)):
            code = (lead << 8) | trail
            ch = None if in_big5_kana_rows(code) else decode(code, "cp950")
            value = None
            if ch is not None:
                # A simplified form that GB2312 holds wins; otherwise the same
                # character, in GB2312 or else in GBK; a stand-in comes last.
                forms = ts.get(ch, []) if is_hanzi(ch) else []
                stand_ins = [] if is_hanzi(ch) else similar(ch)
                for c, codec in ([(c, "gb2312") for c in forms + [ch]] + [(ch, "gbk")] +
                                 [(c, "gb2312") for c in stand_ins] + [(c, "gbk") for c in forms + stand_ins]):
                    value = code_of(c, codec)
                    if value is not None:
                        break
            table.append(NONE if value is None else value)
    assert len(table) == 14758
    return table


def emit(name, values, out):
    out.write(f"const uint16_t {name}[{len(values)}] = {{\n")
    for i in range(0, len(values), 16):
        out.write("    " + ", ".join(f"0x{v:04X}" for v in values[i:i + 16]) + ",\n")
    out.write("};\n")


def main():
    st = load_opencc("STCharacters")
    ts = load_opencc("TSCharacters")
    grid = gb_to_big5(st)
    back = big5_to_gb(ts)
    out = sys.stdout
    out.write("// Generated by scripts/gen_gb_big5_table.py; do not edit by hand.\n")
    out.write("// Built-in GB2312 <-> Big5 conversion tables (OpenCC character lists: Apache License 2.0).\n")
    out.write("// clang-format off\n")
    out.write('#include "text/gb_big5_tables.h"\n\n')
    out.write("namespace text_tables {\n\n")
    out.write("// GB2312 grid: (lead - 0xA1) * 94 + (trail - 0xA1) -> Big5 code.\n")
    emit("kGBToBig5Grid", grid, out)
    out.write("\n// Big5 rows of 157 cells -> GBK code.\n")
    emit("kBig5ToGBTable", back, out)
    out.write("\n}  // namespace text_tables\n")


if __name__ == "__main__":
    main()
