// Writes the seed corpora of the fuzz targets, made with the fixture writers
// of tests/support:
//
//   fuzz_seeds FOLDER [TARGET...]
//
// writes FOLDER/TARGET/seed-NNN for every target named (all without names).
// A target's seeds follow the input layout its source file describes.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "fuzz_support.h"
#include "support/archive_writer.h"
#include "support/code93_payloads.h"
#include "support/cursor_writer.h"
#include "support/data_writers.h"
#include "support/demo_world.h"
#include "support/effect_writer.h"
#include "support/gameset_writers.h"
#include "support/glyph_writer.h"
#include "support/handler_messages.h"
#include "support/jpeg_writer.h"
#include "support/kf_writers.h"
#include "support/list_payloads.h"
#include "support/lzss_encoder.h"
#include "support/menu_pic_writer.h"
#include "support/payload_builder.h"
#include "support/player_list_writer.h"
#include "support/shop_payloads.h"
#include "support/sprite_writer.h"
#include "support/wav_writer.h"
#include "windows/list_window.h"

namespace {

using Seeds = std::vector<std::string>;
using vdfuzz::JoinParts;
using vdtest::Bytes;
using vdtest::PayloadBuilder;

// Keeps the low 8 bits of b, so Byte(0x80) is the single byte 0x80. The count-and-character
// constructor also makes Byte(0) a string of length one, where a "\0" literal passed as a C string
// would give an empty one.
std::string Byte(int b) {
  return std::string(1, static_cast<char>(b));
}

// -- Pictures, archives and blocks --

const std::vector<uint16_t> kPalette = {0x0000, 0xF800, 0x07E0, 0x001F, 0xFFFF};

// Pixel i gets palette index i % 5, so a 3 by 2 picture holds 0 1 2 / 3 4 0. The 5 is the number
// of colours in kPalette and has to follow it if the palette changes. Casting w first makes the
// product a size_t.
std::string Sprite8Entry(int32_t w, int32_t h) {
  std::vector<uint8_t> indexes(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<uint8_t>(i % 5);
  return vdtest::Pic8Entry(w, h, 3, -4, kPalette, vdtest::PackRows8(w, h, indexes));
}

// Three small entries, the last one empty, then the same archive in altered forms. Each altered
// form starts from a copy of w, so no setting leaks into the next one and BuildTruncated still
// works on the plain archive. The length 5 given with "\0junk" keeps its leading zero byte, at
// which a plain C string would end.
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

// The repeated phrases give the encoder earlier text to refer back to, and the run of 300 equal
// bytes is longer than a single byte can count. The last seed keeps at most the first 20 bytes of
// a block, so the decoder runs out of input before the size its header states.
Seeds LzssSeeds() {
  const std::string text = "abcabcabcabcabc the quick brown fox, the quick brown fox";
  return {vdtest::LzssEncode(text), vdtest::LzssEncode(text, false), vdtest::LzssEncode(std::string(300, 'x')),
          vdtest::LzssEncode(text).substr(0, 20)};
}

// 16 by 8 fills whole 8-pixel blocks, while 9 by 5 and 17 by 9 leave partly used blocks at the
// edges. With 4:2:0 sampling a coded unit covers 16 by 16 pixels, so 17 columns need a second unit
// for a single column.
Seeds JpegSeeds() {
  return {vdtest::PatternJpeg(16, 8, 3), vdtest::PatternJpeg(9, 5, 1),
          vdtest::PatternJpeg(17, 9, 3, vdtest::JpegSampling::k420),
          vdtest::PatternJpeg(8, 8, 3, vdtest::JpegSampling::k422), vdtest::PatternJpeg(8, 8, 4)};
}

// A seed is the bare entry, since the target wraps its whole input in an archive itself. The
// packed row holds a zero as its third byte, hence the explicit length 5.
Seeds Pic8Seeds() {
  return {Sprite8Entry(3, 2), Sprite8Entry(40, 3), Sprite8Entry(1, 1),
          vdtest::Pic8Entry(5, 1, 0, 0, kPalette, std::string("\x03\x01\x00\x02\x04", 5)),
          // Entries that lie about their sizes.
          vdtest::Pic8EntryStating(1, 1, INT32_MAX, "\x01"), vdtest::Pic8EntryStating(0, INT32_MAX, 0, ""),
          vdtest::Pic8EntryStating(1 << 30, 0, 0, "")};
}

// The last two entries pair a huge side with a zero side: the pixel count is 0 and no pixels need
// to follow, yet the size of a row alone can overflow. At two bytes a pixel, 1 << 30 pixels take
// 2147483648 bytes, one more than INT32_MAX.
Seeds Pic16Seeds() {
  return {vdtest::Pic16Entry(2, 2, {1, 2, 3, 4}), vdtest::Pic16Entry(3, 1, {0xF800, 0, 0x07E0}),
          vdtest::Pic16Entry(36, 1, std::vector<uint16_t>(36, 0x1234)), vdtest::Pic16Entry(1 << 30, 0, {}),
          vdtest::Pic16Entry(0, INT32_MAX, {})};
}

// The second argument of JoinParts goes in front of the parts and is the quality byte the target
// reads first. The target takes it modulo 3, so 1, 0 and 2 reach all three settings. The second
// seed leaves the QR stream empty, and the third states huge sizes in all three parts.
Seeds MenuPicSeeds() {
  const std::string qr = vdtest::SolidMenuPic(3, 2, 0x0F0F);
  return {JoinParts({vdtest::NumberedMenuPic(4, 3, 1), Sprite8Entry(3, 2), qr}, Byte(1)),
          JoinParts({vdtest::SolidMenuPic(10, 10, 7), Sprite8Entry(12, 2), ""}, Byte(0)),
          JoinParts({vdtest::MenuPicHeader(1 << 30, 0, 0), vdtest::Pic8EntryStating(1, 1, INT32_MAX, "\x01"),
                     vdtest::MenuPicHeader(0, INT32_MAX, 0)},
                    Byte(2))};
}

// One leading byte, then the entry itself without part framing. The third set is put together from
// frames of different sizes, 3 by 2 and 1 by 1.
Seeds SpriteSetSeeds() {
  return {Byte(0) + vdtest::CodedSet(2, 4, 3, 0x1000, -2, -5), Byte(1) + vdtest::CodedSet(1, 6, 6, 0x100),
          Byte(21) + vdtest::SpriteSetEntry({vdtest::SolidFrame(3, 2, 7), vdtest::SolidFrame(1, 1, 2)},
                                            vdtest::CodedPalette(0x2000), true)};
}

Seeds GlyphFileSeeds() {
  // Files cut short keep the inputs small: the 16-pixel table accepts them
  // (its front holds the single-byte glyphs and the first double-byte ones),
  // the 24-pixel one refuses them.
  const std::string text = JoinParts({"Ab\xC4\xE3\xBA\xC3\xA1\xA1x"});
  // The text is framed as a part because the glyph file after it simply takes the rest of the
  // input. That is why the file can be cut at any length, or left out as in the "only text" seed,
  // without disturbing the text.
  const std::string file16 = vdtest::GlyphFileBuilder(16, 0xF0).Stored();
  return {Byte(0) + text + file16.substr(0, 6000), Byte(0) + text + file16.substr(0, 100),
          Byte(0) + JoinParts({"only text"}),
          Byte(1) + text + vdtest::GlyphFileBuilder(24, 0xF0).Stored().substr(0, 300)};
}

// One picture is written at four colour depths, then used as the frames of animated cursors.
Seeds CursorSeeds() {
  vdtest::CursorPicture p;
  p.rows = {"..kk", ".wrk", "gbw.", "kkkk"};
  p.hotX = 1;
  p.hotY = 2;
  Seeds seeds;
  for (int bits : {4, 8, 24, 32}) {
    p.bits = bits;
    seeds.push_back(vdtest::WriteCurFile(p));
  }
  // Both frames are copies of p as the loop left it, at 32 bits. The second one then gets two rows
  // but keeps hotY = 2, which lies below its rows 0 and 1.
  vdtest::AniLayout ani;
  ani.frames = {p, p};
  ani.frames[1].rows = {"rr", "gg"};
  seeds.push_back(vdtest::WriteAniFile(ani));
  // Set only after the first animation has been stored, so one seed has neither list and the other
  // has both. The sequence 1, 0, 1 plays two frames in three steps, and the rates give one value
  // for each step.
  ani.rate = {3, 9, 4};
  ani.seq = {1, 0, 1};
  seeds.push_back(vdtest::WriteAniFile(ani));
  return seeds;
}

// The "LIST" chunk has an odd length of 3, and RIFF chunks start on even offsets, so the raw zero
// byte after it is the padding a reader has to step over. In the last seed six bytes make exactly
// one frame: two channels of three bytes.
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
  // Several records below go into their file twice, so that a loader meets the same id again, as
  // with two effects numbered 501.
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
  // The files of a table are framed as parts after the selector, since a table may be read from
  // more than one file. The last seed has a single entry, which follows its selector unframed.
  // Selector 2 appears twice, so ten seeds cover selectors 0 to 8.
  return {
      JoinParts({vdtest::ItemFile({vdtest::MakeItem(0, ""), vdtest::MakeItem(10, "a"), vdtest::MakeItem(11, "b")}),
                 vdtest::ItemFile({vdtest::MakeItem(12, "c")}), vdtest::SuitStoneFile({SuitStoneRecord{7}})},
                Byte(0)),
      JoinParts({vdtest::NpcFile(npcs), vdtest::NpcFile(npcs, true)}, Byte(1)),
      JoinParts({vdtest::EffectFile({effect, effect})}, Byte(2)),
      JoinParts({vdtest::EffectFile({effect}, 5)}, Byte(2)),
      JoinParts({vdtest::DayLoginFile({day, day})}, Byte(3)),
      JoinParts({vdtest::MoveMapFile({place, place})}, Byte(4)),
      JoinParts({vdtest::KFNameFile({{1022, "art"}, {5500, "sword"}})}, Byte(5)),
      JoinParts({vdtest::KFLearnFile({rule})}, Byte(6)),
      JoinParts({vdtest::KFAttrFile({attr, attr}, 3)}, Byte(7)),
      Byte(8) + vdtest::EffectEntryBytes(entry),
  };
}

// Each seed is a pair of files. Between them they vary the line ends, the case of section names,
// the spaces around the equals sign and the number forms ($10, 0x7). The last pair has an empty
// file, a key before any section, an empty section name and a line with neither key nor value.
Seeds IniFileSeeds() {
  return {JoinParts({"[SpWugon]\r\nSp_Wugon_Open=1\r\nSp_Wugon_ProcessTime=30\r\n[KongFuId]\r\nTest_KongFuId=$10\r\n",
                     "[ChineseTranslate]\r\nChineseType=1\r\n"}),
          JoinParts({"[SpWugon]\nSp_Wugon_ProcessTime=3000000\n[ShowLog]\nShowClientLog=1\n; note\n",
                     "[chinesetranslate]\nchinesetype = 0x7\n[Display]\nPictureQuality=2"}),
          JoinParts({"", "no section=1\r\n[]\r\n=\r\n"})};
}

Seeds CharacterFileSeeds() {
  vdtest::OptionsFileFields f;
  f.music = 1;
  // The row mixes ordinary numbers with -1, 0 and both limits of a signed 16-bit value.
  f.commands[0] = {1000, 2008, -1, 32767, -32768, 8004, 0, 6001};
  f.block2[3] = 1;
  const std::string options = vdtest::OptionsFile(f);
  const std::vector<std::string> files = {
      options,
      vdtest::BlockListFile({5, 77}),
      vdtest::FriendListFile({{"ab", "friend", 301}, {"__", "x", 2, 17}}),
      "5*blocked\r\n\r\n6*\r\n",
      " friend \r\nsomeone\r\n",
      "bk line\r\n",
      vdtest::NoteFile({"12:00:killed by x", "11:00:killed by y"}),
      vdtest::NoteFile({"killed z"}, 3),
      vdtest::MusicFile(1, "SCENE1"),
      std::string("\x01\x00\x01\x02", 4),
  };
  // Two bytes go in front of the parts. Read low byte first, 0xFF 0x03 is 0x3FF, which has ten
  // bits set, as many as there are entries in files. The order of files therefore matters when one
  // is added. The shortened options files end in the middle of their fields.
  return {JoinParts(files, Bytes({0xFF, 0x03})), JoinParts(files, Bytes({0x01, 0x00})),
          JoinParts({options.substr(0, 100)}, Bytes({0x01, 0x00})),
          JoinParts({options.substr(0, 600), "", "", "", "", "", "", "", vdtest::MusicFile(0, ""), "\x02"},
                    Bytes({0x19, 0x02})),
          JoinParts(files, Bytes({0xE6, 0x00}))};
}

// -- Messages --

Seeds ReceivePathSeeds() {
  using vdtest::PacketA;
  using vdtest::PacketB;
  using vdtest::ServerFrame;
  // Both handshake seeds carry these same four bytes, one in each packet form.
  const std::string seed = Bytes({0xA1, 0xB2, 0xC3, 0xD4});
  // Bit 0 of the first byte marks the handshake as pending, and the other bits times 4 give the
  // length of the first read. Byte(6) thus delivers 12 bytes first and the rest in a second read,
  // while Byte(0) and Byte(1) leave the first read empty. The seeds also cover two frames in a row
  // and two packets inside one frame.
  return {
      Byte(0) + ServerFrame(PacketA(7, Bytes({1, 2, 3}))) + ServerFrame(PacketB(9, std::string(40, 'x'))),
      Byte(6) + ServerFrame(PacketA(4, PayloadBuilder().Byte(2).String16("hello").Int(5))),
      Byte(0) + ServerFrame(PacketA(93, vdtest::Code93(3, 2).Byte(2))) + ServerFrame(PacketA(151, Bytes({11, 0}))),
      Byte(0) + ServerFrame(PacketA(20, PayloadBuilder().Byte(2).String16("notice")) + PacketA(51, Bytes({1, 2}))),
      Byte(1) + ServerFrame(PacketA(5, Bytes({1, 2, 3, 4}))) + ServerFrame(PacketA(1, Bytes({1}) + seed + Bytes({7}))),
      Byte(1) + ServerFrame(vdtest::HandshakePacketB(vdtest::HandshakeCodeWordFor(1), Bytes({1}) + seed)),
      Byte(0) + ServerFrame(PacketA(230, Bytes({1, 2, 3, 4, 5, 6}))),
  };
}

Seeds Code93Seeds() {
  using vdtest::Code93;
  // Each seed is a whole payload with no selector in front. The chained calls append fields in the
  // order written, so their order and widths are the message layout.
  return {
      Code93(1, 2),
      Code93(2, 1).Byte(5).Int(37415),
      Code93(2, 3).Word(0xFE).Int(501).Int(0),
      Code93(3, 2).Byte(15),
      Code93(4, 2).Byte(0),
      Code93(5).Word(20).Byte(1).Int(37415).String16(""),
      vdtest::AppendNoticeParams(Code93(5).Word(28), {{3, "x"}, {-1, "yy"}}),
      Code93(6).Int(1022).Int(12),
      Code93(7).Byte(1).Int(9001),
      Code93(12).Int(5),
      vdtest::EffectStarts(1, {{501, 1, 3725000, 1, 2, 3}, {7, 0, 0, 0, 0, 0}}),
      Code93(9, 1)
          .Word(2)
          .String16(vdtest::RewardRecord(8, 1, 37415, 2))
          .String16(vdtest::RewardRecord(9, 0, 13, 1, 3)),
  };
}

// The payload follows its selector byte unframed. Kind 12 gets no payload at all, and kind 7
// appears twice with different second arguments.
Seeds ListPayloadSeeds() {
  // The selector bytes follow the order of the target's kinds.
  return {
      Byte(0) + vdtest::BountyPayload({{"alice", 100}, {"bob", 7}}),
      Byte(1) + vdtest::NamesPayload({"gm1", "alice"}),
      Byte(2) + vdtest::NamesPayload({"mentor"}),
      Byte(3) + vdtest::ShipForSalePayload(2, "junk", {{1, 50}, {2, 99}}),
      Byte(4) + vdtest::SchoolMembersPayload({{150, "master1", 0}, {999, "x", 1}}),
      Byte(5) + vdtest::SchoolMembersPayload({{100, "m2", 1}}),
      Byte(6) + vdtest::RosterPayload({{"alice", "elder", 1}, {"bob", "", 0}}),
      Byte(7) + vdtest::SchoolGoodsPayload({{7, 0, 50, 3}, {11001, 2, 0, 1}}),
      Byte(7) + vdtest::SchoolGoodsPayload({{7, 0, 50, 3}}, 9),
      Byte(8) + vdtest::AmnestyPayload({{150, "alice", 1, 30}}),
      Byte(9) + vdtest::BlacklistPayload(3, {{150, "alice", 2, 1, 1}}),
      Byte(10) + vdtest::PunishmentPayload({{"bob", 5}}),
      Byte(11) + vdtest::PregnancyPayload(40000.5, 40010.25),
      Byte(12),
      Byte(13) + vdtest::TakeBackText({{"1", "12", "child"}, {"0", "3", "other"}}),
  };
}

// Every handler test message alone, and all of them in one input.
Seeds DispatchSeeds() {
  // The order of these lists is the order of the combined seed, in which the login and world
  // messages come before all the others.
  std::vector<vdtest::ServerMessage> messages = vdtest::LoginAndWorldMessages();
  for (vdtest::ServerMessage& m : vdtest::MenItemsChatMessages()) messages.push_back(std::move(m));
  for (vdtest::ServerMessage& m : vdtest::MapChangeMessages()) messages.push_back(std::move(m));
  for (vdtest::ServerMessage& m : vdtest::MapMarkMessages()) messages.push_back(std::move(m));
  for (vdtest::ServerMessage& m : vdtest::ShopTradeMessages()) messages.push_back(std::move(m));
  Seeds seeds;
  // Messages are copied here, not moved, because the combined seed below needs them intact. With n
  // messages this gives n + 1 seeds.
  for (const vdtest::ServerMessage& m : messages) seeds.push_back(vdtest::DispatchInput({m}));
  seeds.push_back(vdtest::DispatchInput(messages));
  return seeds;
}

// The live world's inputs: the flag byte (0x80: run a frame), then the
// messages. The men walk, talk, drop and take items; each message alone,
// once with a frame and once without, and all of them in one input.
Seeds LiveWorldSeeds() {
  // The messages added below come after this list, and the combined seed plays them in that order:
  // the walks, a chat line, a map change, then the men once more.
  std::vector<vdtest::ServerMessage> messages = vdtest::MenItemsChatMessages();
  const std::vector<vdtest::DemoMan>& men = vdtest::DemoMen();
  // Every man walks 60 to the right and 40 further in y from where he stands, so one at 100, 120
  // heads for 160, 160. The sums are ints, and the casts are needed because a braced list refuses
  // to narrow them silently.
  for (const vdtest::DemoMan& m : men)
    messages.push_back({6, vdtest::MenWalkPayload(
                               {{m.id, m.x, m.y, static_cast<uint16_t>(m.x + 60), static_cast<uint16_t>(m.y + 40)}})});
  // Needs at least two men in DemoMen, since men[1] is the speaker.
  messages.push_back({4, vdtest::ChatPayload(1, men[1].id, "hi", {{1, 2, 3}})});
  messages.push_back({8, vdtest::MapChangePayload(vdtest::kDemoMapId, 100, 120, 0)});
  messages.push_back({2, vdtest::DemoMenPayload()});
  Seeds seeds;
  // The position decides the flag: message 0 runs with a frame, message 1 without, and so on, each
  // in one seed. Inserting a message flips the flag of those after it.
  for (size_t i = 0; i < messages.size(); ++i)
    seeds.push_back(Byte(i % 2 == 0 ? 0x80 : 0) + vdtest::DispatchInput({messages[i]}));
  seeds.push_back(Byte(0x80) + vdtest::DispatchInput(messages));
  return seeds;
}

Seeds PayloadReaderSeeds() {
  // One field of each kind, so that reads of matching width can walk through it.
  const std::string payload = PayloadBuilder().Byte(1).Word(2).Int(-3).DWord(4).Int64(5).Double(6.5).String16("text");
  // For the shared cursor the first byte after the part sets the start, here 1 + 1 % 8 = 2, and 0
  // to 10 then run its eleven operations in turn. The list cursor reads the same bytes as
  // operations from the first one on. In the later seeds, bytes with 0x80 set act on the record
  // cursor: 0x89 is 137, and 137 % 10 = 7 reads a name from it.
  return {JoinParts({payload}, {}) + Bytes({1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
          JoinParts({payload}) + Bytes({0x80, 0x85, 0x07, 0x11, 0x27, 0x33, 0x49, 0x62}),
          JoinParts({vdtest::NameField("alice") + vdtest::ShortField("bob", 16)}) + Bytes({7, 28, 9, 0x89, 3})};
}

// Maps each target name to the function that makes its seeds, so seeds are built only for the
// targets asked for. The table is made on the first call and shared afterwards, and iterating it
// gives the names in sorted order.
const std::map<std::string, std::function<Seeds()>>& Targets() {
  static const std::map<std::string, std::function<Seeds()>> targets = {
      {"archive", ArchiveSeeds},
      {"character_files", CharacterFileSeeds},
      {"code93", Code93Seeds},
      {"cursor", CursorSeeds},
      {"data_table", DataTableSeeds},
      {"dispatch", DispatchSeeds},
      {"glyph_file", GlyphFileSeeds},
      {"ini_file", IniFileSeeds},
      {"jpeg_entry", JpegSeeds},
      {"list_payload", ListPayloadSeeds},
      {"live_world", LiveWorldSeeds},
      {"lzss", LzssSeeds},
      {"menu_pic", MenuPicSeeds},
      {"payload_reader", PayloadReaderSeeds},
      {"pic16", Pic16Seeds},
      {"pic8", Pic8Seeds},
      {"receive_path", ReceivePathSeeds},
      {"sprite_set", SpriteSetSeeds},
      {"wav", WavSeeds},
  };
  return targets;
}

// Returns false for an unknown name, before any folder is made, or when a file cannot be written.
// Files of the same name are overwritten, but higher-numbered ones from an earlier, longer run
// stay in the folder.
bool WriteSeeds(const std::filesystem::path& Folder, const std::string& Target) {
  const auto it = Targets().find(Target);
  if (it == Targets().end()) {
    std::fprintf(stderr, "fuzz_seeds: no seeds for target %s\n", Target.c_str());
    return false;
  }
  const std::filesystem::path dir = Folder / Target;
  // Accepts a folder that already exists; a failure to create one is thrown, not returned as
  // false.
  std::filesystem::create_directories(dir);
  const Seeds seeds = it->second();
  for (size_t k = 0; k < seeds.size(); ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "seed-%03zu", k);
    // Binary mode keeps line feeds inside a seed from being translated on platforms that do so.
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(seeds[k].data(), static_cast<std::streamsize>(seeds[k].size()));
    if (!out) return false;
  }
  return true;
}

}  // namespace

// Exits with 2 on wrong usage, 1 when at least one target failed and 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER [TARGET...]\n");
    return 2;
  }
  // The check above guarantees argc >= 2, so this range is valid, and empty when only the folder
  // was given.
  std::vector<std::string> names(argv + 2, argv + argc);
  if (names.empty())
    for (const auto& [name, seeds] : Targets()) names.push_back(name);
  bool ok = true;
  // WriteSeeds stands left of && so that it still runs after an earlier target has failed; the
  // other way round, the first failure would skip all the remaining targets.
  for (const std::string& name : names) ok = WriteSeeds(argv[1], name) && ok;
  return ok ? 0 : 1;
}
