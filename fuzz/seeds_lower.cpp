// Seeds of the targets that read files of the lower areas: pictures,
// archives, sounds, glyphs, data tables and settings.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "seeds.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "support/archive_writer.h"
#include "support/data_writers.h"
#include "support/effect_writer.h"
#include "support/glyph_writer.h"
#include "support/jpeg_writer.h"
#include "support/kf_writers.h"
#include "support/lzss_encoder.h"
#include "support/menu_pic_writer.h"
#include "support/payload_builder.h"
#include "support/sprite_writer.h"
#include "support/wav_writer.h"

namespace {

using Seeds = vdfuzz::Seeds;
using vdfuzz::JoinParts;
using vdfuzz::SeedByte;
using vdtest::Bytes;

// -- Pictures, archives and blocks --

const std::vector<uint16_t> kPalette = {0x0000, 0xF800, 0x07E0, 0x001F, 0xFFFF};

// Gives a small picture entry whose indexes cycle 0 to 4, so each one names one of the five
// colours in kPalette. A 3 by 2 picture gets 0 1 2 3 4 0. Changing the palette's length means
// changing the 5 in the modulo too. Both sizes must not be negative, since the product is taken as
// size_t.
std::string Sprite8Entry(int32_t w, int32_t h) {
  std::vector<uint8_t> indexes(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<uint8_t>(i % 5);
  return vdtest::Pic8Entry(w, h, 3, -4, kPalette, vdtest::PackRows8(w, h, indexes));
}

// Each variant is made from a copy of w, so its modifier does not carry over into the other seeds.
// Calling Unsorted or LineEnd on w itself would change the entries built after it.
Seeds ArchiveSeeds() {
  vdtest::ArchiveWriter w;
  w.Add("bm00007", vdtest::Pic16Entry(2, 1, {0xF800, 0x001F})).Add("Sound.wav", "RIFF").Add("empty", "");
  return {w.Build(),
          vdtest::ArchiveWriter(w).Unsorted().LineEnd("\n").Build(),
          vdtest::ArchiveWriter(w).DataReversed().LineEnd("\r").Build(),
          vdtest::ArchiveWriter(w).NameTextSuffix(std::string("\0junk", 5)).Build(),
          vdtest::ArchiveWriter(w).OverrideRecord(1, 100, 3).Build(),
          w.BuildTruncated(40),
          vdtest::ArchiveWriter().Build()};
}

// The repeated phrases give the encoder matches to refer back to, and the 300 equal letters give
// it one long run. The last seed is a valid stream cut off after at most 20 bytes, so its end
// falls inside the data.
Seeds LzssSeeds() {
  const std::string text = "abcabcabcabcabc the quick brown fox, the quick brown fox";
  return {vdtest::LzssEncode(text), vdtest::LzssEncode(text, false), vdtest::LzssEncode(std::string(300, 'x')),
          vdtest::LzssEncode(text).substr(0, 20)};
}

// The sizes 9 by 5 and 17 by 9 are not multiples of the 8-pixel JPEG block, so the edge blocks are
// only partly used. With 4:2:0 sampling a coding unit is 16 pixels wide, so 17 needs a second
// column for a single pixel.
Seeds JpegSeeds() {
  return {vdtest::PatternJpeg(16, 8, 3), vdtest::PatternJpeg(9, 5, 1),
          vdtest::PatternJpeg(17, 9, 3, vdtest::JpegSampling::k420),
          vdtest::PatternJpeg(8, 8, 3, vdtest::JpegSampling::k422), vdtest::PatternJpeg(8, 8, 4)};
}

// The fourth seed hands its five bytes over directly instead of through PackRows8. Its length is
// given because the third byte is zero.
Seeds Pic8Seeds() {
  return {Sprite8Entry(3, 2), Sprite8Entry(40, 3), Sprite8Entry(1, 1),
          vdtest::Pic8Entry(5, 1, 0, 0, kPalette, std::string("\x03\x01\x00\x02\x04", 5)),
          // Entries that lie about their sizes.
          vdtest::Pic8EntryStating(1, 1, INT32_MAX, "\x01"), vdtest::Pic8EntryStating(0, INT32_MAX, 0, ""),
          vdtest::Pic8EntryStating(1 << 30, 0, 0, "")};
}

// A width of 1 << 30 still fits an int32_t, but at two bytes a pixel one row takes 2^31 bytes, one
// more than INT32_MAX. The height of 0 lets the seed state that width without holding pixels.
Seeds Pic16Seeds() {
  return {vdtest::Pic16Entry(2, 2, {1, 2, 3, 4}), vdtest::Pic16Entry(3, 1, {0xF800, 0, 0x07E0}),
          vdtest::Pic16Entry(36, 1, std::vector<uint16_t>(36, 0x1234)), vdtest::Pic16Entry(1 << 30, 0, {}),
          vdtest::Pic16Entry(0, INT32_MAX, {})};
}

Seeds MenuPicSeeds() {
  const std::string qr = vdtest::SolidMenuPic(3, 2, 0x0F0F);
  return {JoinParts({vdtest::NumberedMenuPic(4, 3, 1), Sprite8Entry(3, 2), qr}, SeedByte(1)),
          JoinParts({vdtest::SolidMenuPic(10, 10, 7), Sprite8Entry(12, 2), ""}, SeedByte(0)),
          JoinParts({vdtest::MenuPicHeader(1 << 30, 0, 0), vdtest::Pic8EntryStating(1, 1, INT32_MAX, "\x01"),
                     vdtest::MenuPicHeader(0, INT32_MAX, 0)},
                    SeedByte(2))};
}

// The first byte is the remap that the fuzzer hands to its draw calls. All the bytes after it form
// the one set entry, which it stores in both role archives.
Seeds SpriteSetSeeds() {
  return {SeedByte(0) + vdtest::CodedSet(2, 4, 3, 0x1000, -2, -5), SeedByte(1) + vdtest::CodedSet(1, 6, 6, 0x100),
          SeedByte(21) + vdtest::SpriteSetEntry({vdtest::SolidFrame(3, 2, 7), vdtest::SolidFrame(1, 1, 2)},
                                            vdtest::CodedPalette(0x2000), true)};
}

Seeds GlyphFileSeeds() {
  // Files cut short keep the inputs small: the 16-pixel table accepts them
  // (its front holds the single-byte glyphs and the first double-byte ones),
  // the 24-pixel one refuses them.
  const std::string text = JoinParts({"Ab\xC4\xE3\xBA\xC3\xA1\xA1x"});
  // In the text above, double-byte pairs stand between single-byte letters, so reading it must
  // change width in both directions. The final x also ends the hex escape before it; a letter from
  // a to f there would be taken into the escape.
  const std::string file16 = vdtest::GlyphFileBuilder(16, 0xF0).Stored();
  return {SeedByte(0) + text + file16.substr(0, 6000), SeedByte(0) + text + file16.substr(0, 100),
          SeedByte(0) + JoinParts({"only text"}),
          SeedByte(1) + text + vdtest::GlyphFileBuilder(24, 0xF0).Stored().substr(0, 300)};
}

// The LIST chunk holds three bytes, and RIFF chunks start on even offsets, so the raw zero byte
// pads it before the data chunk. The six bytes of the last seed make exactly one frame: two
// channels of three bytes each.
Seeds WavSeeds() {
  return {
      vdtest::PcmWav8(22050, 1, {128, 200, 10, 255}), vdtest::PcmWav16(44100, 2, {0, 1000, -1000, 32767, -32768, 5}),
      vdtest::WavWriter().Fmt(1, 16, 11025).Chunk("LIST", "abc").Raw(std::string(1, '\0')).Data16({1, 2, 3}).Build(),
      vdtest::WavWriter().Fmt(1, 8, 8000).Data8({1, 2, 3}, 1000).Build(),
      vdtest::WavWriter().Fmt(2, 24, 48000, 0xFFFE).Data8({1, 2, 3, 4, 5, 6}).Build()};
}

// -- Tables and files --

Seeds DataTableSeeds() {
  // The selector bytes follow the order of the target's tables.
  std::vector<NpcRecord> npcs = {vdtest::MakeNpc(1, "first"), vdtest::MakeNpc(2, "second")};
  // Only the fields a seed needs are set here. The empty third text puts a blank between filled
  // ones.
  vdtest::EffectFields effect;
  effect.id = 501;
  effect.name = "haste";
  effect.texts = {"a", "b", "", "d"};
  DayLoginRecord day;
  day.Day = 1;
  MoveMapRecord place;
  place.GroupFlag = 1;
  place.MapId = 3;
  vdtest::KFAttrRow attr;
  attr.id = 1022;
  attr.factor = 1.5f;
  TKFLearnRule rule;
  rule.SkillId = 1022;
  vdtest::EffectEntry entry = vdtest::OnePictureEffect(2, 0, 3, "501", 16, 8);
  // Several tables list the same record twice, which gives their loaders duplicate ids. Id 1022
  // recurs in the name, learning and attribute seeds, but each is an input of its own, so nothing
  // links them. The effect entry follows its selector directly, without JoinParts.
  return {
      JoinParts({vdtest::ItemFile({vdtest::MakeItem(0, ""), vdtest::MakeItem(10, "a"), vdtest::MakeItem(11, "b")}),
                 vdtest::ItemFile({vdtest::MakeItem(12, "c")}), vdtest::SuitStoneFile({SuitStoneRecord{7}})},
                SeedByte(0)),
      JoinParts({vdtest::NpcFile(npcs), vdtest::NpcFile(npcs, true)}, SeedByte(1)),
      JoinParts({vdtest::EffectFile({effect, effect})}, SeedByte(2)),
      JoinParts({vdtest::EffectFile({effect}, 5)}, SeedByte(2)),
      JoinParts({vdtest::DayLoginFile({day, day})}, SeedByte(3)),
      JoinParts({vdtest::MoveMapFile({place, place})}, SeedByte(4)),
      JoinParts({vdtest::KFNameFile({{1022, "art"}, {5500, "sword"}})}, SeedByte(5)),
      JoinParts({vdtest::KFLearnFile({rule})}, SeedByte(6)),
      JoinParts({vdtest::KFAttrFile({attr, attr}, 3)}, SeedByte(7)),
      SeedByte(8) + vdtest::EffectEntryBytes(entry),
  };
}

// The seeds vary line ends, letter case, spaces around the equals sign and number forms such as
// $10 and 0x7. The second ends without a line break. The third pairs an empty file with a key
// before any section, an empty section name and a line with neither key nor value.
Seeds IniFileSeeds() {
  return {JoinParts({"[SpWugon]\r\nSp_Wugon_Open=1\r\nSp_Wugon_ProcessTime=30\r\n[KongFuId]\r\nTest_KongFuId=$10\r\n",
                     "[ChineseTranslate]\r\nChineseType=1\r\n"}),
          JoinParts({"[SpWugon]\nSp_Wugon_ProcessTime=3000000\n[ShowLog]\nShowClientLog=1\n; note\n",
                     "[chinesetranslate]\nchinesetype = 0x7\n[Display]\nPictureQuality=2"}),
          JoinParts({"", "no section=1\r\n[]\r\n=\r\n"})};
}

}  // namespace

namespace vdfuzz {

// Stores the functions themselves, so no seed is built until an entry is called. Names must differ
// from those AddGameSeeds puts in the same kind of map: assigning to a name already present
// replaces its function without notice.
void AddLowerSeeds(SeedTargets& Targets) {
  Targets["archive"] = ArchiveSeeds;
  Targets["data_table"] = DataTableSeeds;
  Targets["glyph_file"] = GlyphFileSeeds;
  Targets["ini_file"] = IniFileSeeds;
  Targets["jpeg_entry"] = JpegSeeds;
  Targets["lzss"] = LzssSeeds;
  Targets["menu_pic"] = MenuPicSeeds;
  Targets["pic16"] = Pic16Seeds;
  Targets["pic8"] = Pic8Seeds;
  Targets["sprite_set"] = SpriteSetSeeds;
  Targets["wav"] = WavSeeds;
}

}  // namespace vdfuzz
