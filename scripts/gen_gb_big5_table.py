#!/usr/bin/env python3
"""Generates src/text/gb_big5_tables.cpp, the built-in GB2312 <-> Big5 tables,
and scripts/gb_big5_table_report.txt, what the tables hold kind by kind.

The tables are source data of the client: run this once and commit both
outputs; the build never runs it.

    python3 scripts/gen_gb_big5_table.py

It needs Python 3 and these Debian packages (none of them is needed to build
the client, so scripts/install-deps.sh does not install them):
  * libopencc-data and opencc: the simplified <-> traditional character lists
    STCharacters and TSCharacters and the variant sets TWVariants and
    HKVariants of OpenCC (dumped to text with opencc_dict).
    OpenCC: Copyright 2010-2022 BYVoid, Apache License 2.0
    (see /usr/share/doc/libopencc-data/copyright).
  * unicode-data: the Unihan variant data (kTraditionalVariant,
    kSemanticVariant, kZVariant), the Big5 codes of Unihan (kBigFive), the
    readings, sound elements and radicals (kMandarin, kPhonetic, kRSUnicode)
    and the radical forms (EquivalentUnifiedIdeograph.txt, CJKRadicals.txt).
    Unicode data: Unicode License (see /usr/share/doc/unicode-data/copyright).
  * libc-bin: the iconv command (glibc's BIG5 and GBK converters), which the
    report uses to tell a same character from another form the way the
    client's tests do.
The code pages themselves come from Python's codecs (gb2312, gbk, cp950 and,
for a few radicals that only the Big5 user-defined area holds, big5hkscs).

GB -> Big5 (the grid of 94 x 94 GB2312 cells). A hanzi takes the first of
these that Big5 holds (outside its user-defined area and its kana rows):
  1. the traditional forms OpenCC gives for it, in OpenCC's order, then the
     character itself: the choices the table has always made;
  2. the Taiwan variant of each of those (OpenCC's standard forms are often
     not the ones Big5 encodes: 爲 -> 為, 啓 -> 啟, 衆 -> 眾);
  3. the traditional characters that OpenCC's TS list simplifies to it, and
     their Taiwan variants;
  4. the Hong Kong variants of everything so far;
  5. Unihan's traditional variants, then the semantic and Z variants of
     everything so far; not for a radical form (亻, 氵, 冂: Unihan names the
     full character, 人, 水, 坰, which is another glyph), nor the
     specialised semantic variants (the same only in some uses);
  6. the Big5 cells that the Big5 -> GB table sends to it.
When none of them is in Big5 (about 200 rare level-2 characters and radical
forms), the character is still drawn where it can be:
  7. a radical form that HKSCS places in the Big5 user-defined area
     (0x8140..0xA0FE) keeps that code, where the renderer draws "?": a
     component is no character of its own, and any stand-in would read as one;
  8. a single stroke (丨 丿 丶) takes the Big5 symbol of its shape (｜ ／ 、);
  9. any other takes a Big5 hanzi that reads alike (Unihan's kMandarin): one
     with the same sound element (kPhonetic) and syllable, else the same
     radical (kRSUnicode) and reading, the same radical and syllable, the
     same reading, the same syllable; the lowest Big5 code among several
     (level 1, the common characters, first). This is the rule the fixed
     level-1 rows below follow by hand: 钎 -> 千.
Only 齄 (a fixed row) is left at 0x2020. The report lists every such
character with its choice, the rule that made it and the forms each source
offered. A symbol takes the same symbol, else a similar one; the cells
GB2312 leaves empty are 0x2020, but for the fixed rows below.

Big5 -> GB (94 rows of 157 cells): a hanzi takes the first simplified form
that GB2312 holds, else the same character in GB2312, else in GBK; symbols
likewise; the cells Big5 leaves empty and the kana rows 0xC6A1..0xC8FE are
0x2020, but for the fixed cells below.
"""
import bz2
import os
import subprocess
import sys
import tempfile
import unicodedata

NONE = 0x2020
OCD_DIR = "/usr/share/opencc"
UNIHAN_DIR = "/usr/share/unicode"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE_PATH = os.path.join(ROOT, "src", "text", "gb_big5_tables.cpp")
REPORT_PATH = os.path.join(ROOT, "scripts", "gb_big5_table_report.txt")

# Fixed rows of the GB -> Big5 table, kept whatever the sources say.
GB_FIXED = {
    0xA1A1: NONE,  # ideographic space: no glyph in the traditional set
    0xF7FE: NONE,  # 齄: its traditional form 齇 is not in Big5
    0xBAF3: 0xABE1,  # 后 -> 後
    0xCCA8: 0xBB4F,  # 台 -> 臺
    0xD7FA: 0x9657, 0xD7FB: 0x9658, 0xD7FC: 0x9659, 0xD7FD: 0x965A, 0xD7FE: 0x965B,
    0xF8A1: 0xC2C8,
    # Six level-1 hanzi that Big5 lacks in every form: their phonetic part,
    # which reads alike and is drawn, rather than "?" or a blank.
    0xC0FC: 0xAEDF,  # 傈 -> 栗
    0xC3B8: 0xA843,  # 酶 -> 每
    0xC7A5: 0xA464,  # 钎 -> 千
    0xC9CA: 0xB0D3,  # 墒 -> 商
    0xCCAA: 0xA4D3,  # 酞 -> 太
    0xCFC7: 0xAA59,  # 锨 -> 欣
}

# Fixed cells of the Big5 -> GB table, kept whatever the sources say.
BIG5_FIXED = {
    # 祇 (the earth gods) is no form of 只, which OpenCC gives for its use as
    # "only": it keeps its own glyph, GB2312's 祗, the form simplified text
    # writes it with.
    0xACE9: 0xECF3,
}

# The single-stroke radicals are drawn with the Big5 symbol of the same shape:
# a stroke needs no glyph of its own, and a symbol is drawn where a code of
# the user-defined area is not.
STROKE_SYMBOLS = {"丨": "｜", "丿": "／", "丶": "、"}

# Variants that stand for the same character in every use; a specialised
# semantic variant ("the same in some contexts") is no stand-in for display.
UNIHAN_VARIANT_FIELDS = ("kSemanticVariant", "kZVariant")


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


def load_unihan():
    """The variant fields of Unihan as {char: {field: [chars]}} and kBigFive as {char: code}."""
    variants = {}
    with bz2.open(os.path.join(UNIHAN_DIR, "Unihan_Variants.txt.bz2"), "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cp, field, values = line.rstrip("\n").split("\t")
            for v in values.split(" "):
                variants.setdefault(chr(int(cp[2:], 16)), {}).setdefault(field, []).append(
                    chr(int(v.split("<")[0][2:], 16)))
    big5 = {}
    with bz2.open(os.path.join(UNIHAN_DIR, "Unihan_OtherMappings.txt.bz2"), "rt", encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[0].startswith("U+") and parts[1] == "kBigFive":
                big5[chr(int(parts[0][2:], 16))] = int(parts[2], 16)
    return variants, big5


def load_unihan_fields(name, fields):
    """{field: {char: value}} for the given fields of one Unihan file."""
    out = {f: {} for f in fields}
    with bz2.open(os.path.join(UNIHAN_DIR, name), "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cp, field, value = line.rstrip("\n").split("\t")
            if field in out:
                out[field][chr(int(cp[2:], 16))] = value
    return out


def toneless(reading):
    return "".join(c for c in unicodedata.normalize("NFD", reading) if not unicodedata.combining(c)).replace("ü", "v")


def load_radicals():
    """The unified ideographs that stand for a CJK radical or radical form (亻, 氵, 冂...):
    EquivalentUnifiedIdeograph.txt and CJKRadicals.txt."""
    radicals = set()
    with open(os.path.join(UNIHAN_DIR, "EquivalentUnifiedIdeograph.txt"), encoding="utf-8") as f:
        for line in f:
            parts = [p.strip() for p in line.split("#")[0].split(";")]
            if len(parts) == 2:
                radicals.add(chr(int(parts[1], 16)))
    with open(os.path.join(UNIHAN_DIR, "CJKRadicals.txt"), encoding="utf-8") as f:
        for line in f:
            parts = [p.strip() for p in line.split("#")[0].split(";")]
            if len(parts) == 3 and parts[2]:
                radicals.add(chr(int(parts[2], 16)))
    return radicals


def iconv_pairs(codes, source, target):
    """Each two-byte code converted with glibc's iconv: the two-byte result, or None."""
    data = b"\n".join(bytes([c >> 8, c & 0xFF]) for c in codes) + b"\n"
    out = subprocess.run(["iconv", "-c", "-f", source, "-t", target], input=data, capture_output=True).stdout
    lines = out.split(b"\n")
    assert len(lines) == len(codes) + 1, "iconv lost a line"
    return [(l[0] << 8) | l[1] if len(l) == 2 else None for l in lines[:-1]]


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


def in_big5_user_area(code):
    return 0x8140 <= code <= 0xA0FE


def big5_of(ch):
    code = code_of(ch, "cp950")
    return None if code is None or in_big5_kana_rows(code) and is_hanzi(ch) else code


class Sources:
    def __init__(self):
        self.st = load_opencc("STCharacters")
        self.ts = load_opencc("TSCharacters")
        self.tw = load_opencc("TWVariants")
        self.hk = load_opencc("HKVariants")
        self.unihan, self.unihan_big5 = load_unihan()
        self.radicals = load_radicals()
        self.ts_inverse = {}
        for trad, simps in self.ts.items():
            for s in simps:
                self.ts_inverse.setdefault(s, []).append(trad)
        # Unihan's Big5 codes agree with cp950 for every character both hold;
        # a character only Unihan places in Big5 would be taken from there.
        for ch, code in self.unihan_big5.items():
            assert big5_of(ch) in (None, code), ch

        readings = load_unihan_fields("Unihan_Readings.txt.bz2", ["kMandarin"])["kMandarin"]
        self.reading = {c: v.split(" ")[0] for c, v in readings.items()}
        self.phonetic = {c: {t.rstrip("*") for t in v.split(" ")} for c, v in load_unihan_fields(
            "Unihan_DictionaryLikeData.txt.bz2", ["kPhonetic"])["kPhonetic"].items()}
        self.radical = {c: v.split(" ")[0].split(".")[0].rstrip("'") for c, v in load_unihan_fields(
            "Unihan_IRGSources.txt.bz2", ["kRSUnicode"])["kRSUnicode"].items()}
        # The Big5 hanzi a stand-in is chosen from, in code order: level 1
        # (the common characters) before level 2.
        self.big5_hanzi = []
        for code in big5_cells():
            ch = decode(code, "cp950")
            if ch is not None and is_hanzi(ch) and self.big5_code(ch) == code:
                self.big5_hanzi.append(ch)

    def stand_in(self, ch, forms):
        """A Big5 hanzi that reads like ch, for a hanzi that Big5 lacks in every form:
        the first rule that finds one wins, and among several the lowest Big5 code.
          1. the same sound element (Unihan's kPhonetic group) and the same syllable;
          2. the same radical and the same reading, tone included;
          3. the same radical and the same syllable;
          4. the same reading, tone included;
          5. the same syllable.
        Returns (char, rule) or (None, None)."""
        keys = [ch] + [f for f in forms if f != ch]
        reading = next((self.reading[k] for k in keys if k in self.reading), None)
        if reading is None:
            return None, None
        syllable = toneless(reading)
        groups = set().union(*(self.phonetic.get(k, set()) for k in keys))
        radical = self.radical.get(ch)
        rules = [
            ("sound element, syllable", lambda c: self.phonetic.get(c, set()) & groups
             and toneless(self.reading.get(c, "")) == syllable),
            ("radical, reading", lambda c: self.radical.get(c) == radical and self.reading.get(c) == reading),
            ("radical, syllable", lambda c: self.radical.get(c) == radical
             and toneless(self.reading.get(c, "")) == syllable),
            ("reading", lambda c: self.reading.get(c) == reading),
            ("syllable", lambda c: toneless(self.reading.get(c, "")) == syllable),
        ]
        for rule, matches in rules:
            for c in self.big5_hanzi:
                if matches(c):
                    return c, rule
        return None, None

    def big5_code(self, ch):
        code = big5_of(ch)
        if code is None:
            code = self.unihan_big5.get(ch)
            if code is not None and (in_big5_kana_rows(code) or in_big5_user_area(code)):
                code = None
        return code

    def unihan_field(self, ch, field):
        return self.unihan.get(ch, {}).get(field, [])

    def candidates(self, ch, big5_inverse):
        """The forms to try for the hanzi ch, most preferred first, as (char or code, source)."""
        out = []
        seen = set()

        def add(items, source):
            for c in items:
                if c not in seen:
                    seen.add(c)
                    out.append((c, source))

        base = self.st.get(ch, []) + [ch]
        add(self.st.get(ch, []), "OpenCC ST")
        add([ch], "same character")
        add([v for c in base for v in self.tw.get(c, [])], "OpenCC TW variant")
        trad = self.ts_inverse.get(ch, [])
        add(trad, "OpenCC TS, inverted")
        add([v for c in trad for v in self.tw.get(c, [])], "OpenCC TW variant")
        so_far = [c for c, _ in out]
        add([v for c in so_far for v in self.hk.get(c, [])], "OpenCC HK variant")
        if ch not in self.radicals:
            self.add_unihan_variants(ch, add, [c for c, _ in out])
        out.extend((code, "Big5 -> GB table, inverted") for code in big5_inverse.get(ch, []))
        return out

    def add_unihan_variants(self, ch, add, so_far):
        """Unihan's variants are not offered for a radical: they name the full character (氵 -> 水), another glyph."""
        add(self.unihan_field(ch, "kTraditionalVariant"), "Unihan traditional variant")
        so_far = so_far + self.unihan_field(ch, "kTraditionalVariant")
        add([v for c in so_far for f in UNIHAN_VARIANT_FIELDS for v in self.unihan_field(c, f)], "Unihan variant")


def gb_to_big5(src, big5_inverse):
    """The grid and, per cell, the source of a hanzi's value or why it has none."""
    grid = []
    how = {}
    for lead in range(0xA1, 0xFF):
        for trail in range(0xA1, 0xFF):
            code = (lead << 8) | trail
            value = NONE
            ch = decode(code, "gb2312")
            if code in GB_FIXED:
                value = GB_FIXED[code]
                how[code] = "fixed row"
            elif ch is not None and is_hanzi(ch):
                value = None
                tried = src.candidates(ch, big5_inverse)
                for c, source in tried:
                    value = c if isinstance(c, int) else src.big5_code(c)
                    if value is not None:
                        how[code] = source
                        break
                if value is None:
                    forms = "".join(c for c, _ in tried if not isinstance(c, int) and c != ch)
                    why = f"forms offered, none in Big5: {forms or '(none)'}"
                    uda = code_of(ch, "big5hkscs")
                    if ch in STROKE_SYMBOLS:
                        value = big5_of(STROKE_SYMBOLS[ch])
                        how[code] = f"stroke symbol {STROKE_SYMBOLS[ch]}; {why}"
                    elif ch in src.radicals and uda is not None and in_big5_user_area(uda):
                        value = uda
                        how[code] = f"Big5 user-defined area 0x{value:04X} (HKSCS); {why}; a radical form"
                    else:
                        stand_in, rule = src.stand_in(ch, [c for c, _ in tried if not isinstance(c, int)])
                        value = NONE if stand_in is None else src.big5_code(stand_in)
                        how[code] = (f"stand-in {stand_in} ({rule}); {why}" if stand_in is not None else
                                     f"no counterpart; {why}; no stand-in reads alike")
            elif ch is not None:
                for c in [ch] + similar(ch):
                    value = big5_of(c)
                    if value is not None:
                        break
                if value is None:
                    value = NONE
            grid.append(value)
    assert len(grid) == 8836
    return grid, how


def big5_cells():
    for lead in range(0xA1, 0xFF):
        for trail in list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)):
            yield (lead << 8) | trail


def big5_to_gb(ts):
    table = []
    for code in big5_cells():
        ch = None if in_big5_kana_rows(code) else decode(code, "cp950")
        value = BIG5_FIXED.get(code)
        if value is None and ch is not None:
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


def invert_big5_table(back):
    """GB2312 hanzi -> the Big5 codes (hanzi, outside kana rows) that the Big5 -> GB table sends to it."""
    inverse = {}
    for code, value in zip(big5_cells(), back):
        ch = decode(value, "gb2312") if value != NONE else None
        if ch is not None and is_hanzi(ch) and not in_big5_kana_rows(code):
            inverse.setdefault(ch, []).append(code)
    return inverse


def is_big5_code(code):
    """A code of the Big5 standard area: lead 0xA1..0xF9 and a Big5 trail byte."""
    lead, trail = code >> 8, code & 0xFF
    return 0xA1 <= lead <= 0xF9 and (0x40 <= trail <= 0x7E or 0xA1 <= trail <= 0xFE)


def gb_cell(i):
    return ((0xA1 + i // 94) << 8) | (0xA1 + i % 94)


def is_gb_hanzi_cell(code):
    return 0xB0 <= code >> 8 <= 0xF7 and not 0xD7FA <= code <= 0xD7FE


def classify(grid, back):
    """Counts by the kinds the client's table test computes, with the same iconv."""
    gb_codes = [gb_cell(i) for i in range(len(grid))]
    same_back = iconv_pairs(grid, "BIG5", "GBK")
    counts = {}

    def count(key):
        counts[key] = counts.get(key, 0) + 1

    for code, value, via_iconv in zip(gb_codes, grid, same_back):
        lead = code >> 8
        if is_gb_hanzi_cell(code):
            group = "hanzi"
        elif lead <= 0xA9:
            group = "symbol rows"
        else:
            group = "empty rows"
        if value == NONE:
            count(f"{group}: no counterpart")
        elif in_big5_user_area(value):
            count(f"{group}: Big5 user-defined area")
        elif not is_big5_code(value):
            count(f"{group}: other")
        elif via_iconv == code:
            count(f"{group}: same character")
        else:
            count(f"{group}: other form")
    cells = list(big5_cells())
    same_gb = iconv_pairs(back, "GBK", "BIG5")
    for code, value, via_iconv in zip(cells, back, same_gb):
        if value == NONE:
            count("Big5 -> GB: no counterpart")
            continue
        where = "GB2312" if (value >> 8) >= 0xA1 and (value & 0xFF) >= 0xA1 else "GBK outside GB2312"
        count(f"Big5 -> GB: {'same character' if via_iconv == code else 'other form'} in {where}")
    return counts


def taiwan_choices(src, grid):
    """Hanzi whose table form has a Taiwan variant that Big5 also holds: the one-to-many choices."""
    out = []
    for i, value in enumerate(grid):
        code = gb_cell(i)
        form = decode(value, "cp950") if is_gb_hanzi_cell(code) and is_big5_code(value) else None
        for v in src.tw.get(form, []) if form else []:
            other = src.big5_code(v)
            if other is not None and other != value:
                out.append(f"  0x{code:04X} {decode(code, 'gb2312')} -> 0x{value:04X} {form}; Taiwan: 0x{other:04X} {v}\n")
                break
    return out


def write_report(src, grid, how, back):
    counts = classify(grid, back)
    hanzi = [(i, gb_cell(i)) for i in range(len(grid)) if is_gb_hanzi_cell(gb_cell(i))]
    by_source = {}
    for _, code in hanzi:
        key = how[code].split(";")[0].split(" 0x")[0]
        if key.startswith("stand-in"):
            key = "stand-in reading alike, by " + key.split("(")[1].rstrip(")")
        elif key.startswith("stroke symbol"):
            key = "stroke symbol"
        by_source[key] = by_source.get(key, 0) + 1
    with open(REPORT_PATH, "w", encoding="utf-8") as f:
        f.write("GB2312 <-> Big5 built-in tables: what scripts/gen_gb_big5_table.py made.\n")
        f.write("The client's table test pins these counts.\n\n")
        f.write("Counts by kind (a \"same character\" is one that glibc's iconv converts to the\n")
        f.write("table's value; hanzi are the cells of rows 0xB0..0xF7 but 0xD7FA..0xD7FE):\n")
        for key in sorted(counts):
            f.write(f"  {key}: {counts[key]}\n")
        f.write("\nGB2312 hanzi by the source of their Big5 code:\n")
        for key in sorted(by_source):
            f.write(f"  {key}: {by_source[key]}\n")
        f.write("\nGB2312 hanzi that Big5 lacks in every form, and what the table holds for\n")
        f.write("each (no source offers a form that Big5 encodes; most are radicals used\n")
        f.write("only as components, or rare characters whose traditional forms Big5\n")
        f.write("lacks). A radical form keeps its code in the Big5 user-defined area, a\n")
        f.write("single stroke takes the symbol of its shape, any other takes a Big5\n")
        f.write("hanzi that reads alike (Unihan's kMandarin, kPhonetic and kRSUnicode):\n")
        lacking = ("stand-in", "stroke symbol", "Big5 user-defined area", "no counterpart")
        for i, code in hanzi:
            if not is_big5_code(grid[i]) or how[code].startswith(lacking):
                f.write(f"  0x{code:04X} {decode(code, 'gb2312')} -> 0x{grid[i]:04X}: {how[code]}\n")
        f.write("\nOne-to-many choices: hanzi whose form in the table (OpenCC's traditional\n")
        f.write("form, or the character itself) has a Taiwan variant that Big5 also holds;\n")
        f.write("the table keeps its form:\n")
        f.writelines(taiwan_choices(src, grid))
    return counts


def emit(name, values, out):
    out.write(f"const uint16_t {name}[{len(values)}] = {{\n")
    for i in range(0, len(values), 16):
        out.write("    " + ", ".join(f"0x{v:04X}" for v in values[i:i + 16]) + ",\n")
    out.write("};\n")


def main():
    src = Sources()
    back = big5_to_gb(src.ts)
    grid, how = gb_to_big5(src, invert_big5_table(back))
    counts = write_report(src, grid, how, back)
    with open(TABLE_PATH, "w", encoding="utf-8") as out:
        out.write("// Generated by scripts/gen_gb_big5_table.py; do not edit by hand.\n")
        out.write("// Built-in GB2312 <-> Big5 conversion tables (OpenCC character lists: Apache License 2.0;\n")
        out.write("// Unihan variant data: Unicode License). What they hold: scripts/gb_big5_table_report.txt.\n")
        out.write("// clang-format off\n")
        out.write('#include "text/gb_big5_tables.h"\n\n')
        out.write("namespace text_tables {\n\n")
        out.write("// GB2312 grid: (lead - 0xA1) * 94 + (trail - 0xA1) -> Big5 code.\n")
        emit("kGBToBig5Grid", grid, out)
        out.write("\n// Big5 rows of 157 cells -> GBK code.\n")
        emit("kBig5ToGBTable", back, out)
        out.write("\n}  // namespace text_tables\n")
    for key in sorted(counts):
        print(f"{key}: {counts[key]}", file=sys.stderr)


if __name__ == "__main__":
    main()
