// The text tables "Text2" and "Text": their index, the gzip block, the
// one-byte scramble and the damaged entries that leave a table or a text empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/gzip_block.h"
#include "resources/store_keys.h"
#include "support/archive_writer.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"
#include "support/text_table_writer.h"
#include "world/scene/keld_event_pack.h"

using namespace vdtest;

namespace {

// Writes the two text archives and makes the pack over them.
std::unique_ptr<TKeld_EventPack> PackWith(const TempDir& dir, const std::string& text, const std::string& text2) {
  if (!text.empty()) dir.WriteFile("pic\\TextMrg.mrg", ArchiveWriter().Add("Text", text).Build());
  if (!text2.empty()) dir.WriteFile("pic\\TextMrg2.mrg", ArchiveWriter().Add("Text2", text2).Build());
  return std::make_unique<TKeld_EventPack>();
}

constexpr char kKey = static_cast<char>(store_keys::kEventTextKey);

}  // namespace

TEST(TextTables, Text2WinsOverTextAndUnknownIdsAreEmpty) {
  TempDir dir;
  TextTableWriter text, text2;
  text.Add(1, GBK("江湖路远")).Add(2, "only in Text").Add(7, "");
  text2.Add(1, GBK("江湖新路")).Add(3, "abc");
  auto pack = PackWith(dir, text.Build(), text2.Build());
  EXPECT_EQ(pack->GetText(1), GBK("江湖新路"));
  EXPECT_EQ(pack->GetText(2), "only in Text");
  EXPECT_EQ(pack->GetText(3), "abc");
  EXPECT_EQ(pack->GetText(7), "");
  EXPECT_EQ(pack->GetText(4), "");
  EXPECT_EQ(pack->GetText(-1), "");
  EXPECT_EQ(pack->TextIndex.size(), 3u);
  EXPECT_EQ(pack->Text2Index.size(), 2u);
}

TEST(TextTables, TheFirstEntryOfAnIdAnswers) {
  TempDir dir;
  TextTableWriter text;
  text.Add(5, "first").Add(5, "second");
  auto pack = PackWith(dir, text.Build(), "");
  EXPECT_EQ(pack->GetText(5), "first");
}

TEST(TextTables, UnscrambleMovesOnlyTheOddPositions) {
  // "abcd": positions 1 and 4 trade (each xored), 2 and 3 stay.
  EXPECT_EQ(UnscrambleText("abcd"),
            std::string({static_cast<char>('d' ^ kKey), 'b', 'c', static_cast<char>('a' ^ kKey)}));
  // "abcde": positions 1, 3 and 5 from their mirrors, 3 its own byte.
  EXPECT_EQ(UnscrambleText("abcde"), std::string({static_cast<char>('e' ^ kKey), 'b', static_cast<char>('c' ^ kKey),
                                                  'd', static_cast<char>('a' ^ kKey)}));
  // Six bytes: only positions 1 and 3 of the first half (with 6 and 4).
  EXPECT_EQ(UnscrambleText("abcdef"), std::string({static_cast<char>('f' ^ kKey), 'b', static_cast<char>('d' ^ kKey),
                                                   static_cast<char>('c' ^ kKey), 'e', static_cast<char>('a' ^ kKey)}));
  EXPECT_EQ(UnscrambleText("x"), std::string(1, static_cast<char>('x' ^ kKey)));
  EXPECT_EQ(UnscrambleText(""), "");
  // The stored form restores every length, zero bytes included.
  std::string text;
  for (int n = 0; n < 12; ++n) {
    EXPECT_EQ(UnscrambleText(ScrambleText(text)), text) << n;
    text.push_back(static_cast<char>(n == 5 ? 0 : 0xB0 + n));
  }
}

TEST(TextTables, EntriesOutsideTheBlockGiveAnEmptyText) {
  TempDir dir;
  TextTableWriter text, text2;
  text.Add(9, "fallback");
  text2.Add(1, "inside");
  text2.AddRawEntry(9, 4, 4);       // "ide" and one byte past the end
  text2.AddRawEntry(10, 1, -1);     // before the block
  text2.AddRawEntry(11, 65535, 0);  // far past it
  text2.AddRawEntry(12, 0, 6);      // empty, at the very end
  auto pack = PackWith(dir, text.Build(), text2.Build());
  EXPECT_EQ(pack->GetText(1), "inside");
  EXPECT_EQ(pack->GetText(9), "") << "the entry found answers, even when it is damaged";
  EXPECT_EQ(pack->GetText(10), "");
  EXPECT_EQ(pack->GetText(11), "");
  EXPECT_EQ(pack->GetText(12), "");
}

TEST(TextTables, ABlockThatDoesNotUnpackToItsSizeLeavesTheTableEmpty) {
  struct Row {
    std::string name;
    std::function<void(TextTableWriter&)> damage;
  };
  const std::vector<Row> rows = {
      {"stated size one less",
       [](TextTableWriter& t) { t.StatedUnpackedSize(static_cast<uint32_t>(t.Block().size() - 1)); }},
      {"stated size one more",
       [](TextTableWriter& t) { t.StatedUnpackedSize(static_cast<uint32_t>(t.Block().size() + 1)); }},
      {"not a gzip stream", [](TextTableWriter& t) { t.BlockBytes("plain bytes, no gzip"); }},
      {"stream cut short",
       [](TextTableWriter& t) {
         std::string s = platform::GzipBlock(t.Block());
         t.BlockBytes(s.substr(0, s.size() - 6));
       }},
      {"packed size past the entry",
       [](TextTableWriter& t) {
         t.StatedPackedSize(static_cast<uint32_t>(platform::GzipBlock(t.Block()).size() + 1));
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TempDir dir;
    TextTableWriter text, text2;
    text.Add(1, "from Text");
    text2.Add(1, "from Text2").Add(2, "more");
    r.damage(text2);
    auto pack = PackWith(dir, text.Build(), text2.Build());
    EXPECT_TRUE(pack->Text2Index.empty());
    EXPECT_TRUE(pack->Text2Block.empty());
    EXPECT_EQ(pack->GetText(1), "from Text");
    EXPECT_EQ(pack->GetText(2), "");
  }
}

TEST(TextTables, ShortOrMissingEntriesLeaveTheTablesEmpty) {
  TempDir dir;
  // An index that claims more entries than the entry holds.
  std::string header = PayloadBuilder().DWord(0).DWord(0).DWord(1000);
  auto pack = PackWith(dir, "short", header);
  EXPECT_TRUE(pack->TextIndex.empty());
  EXPECT_TRUE(pack->Text2Index.empty());
  EXPECT_EQ(pack->GetText(0), "");

  TempDir none;
  TKeld_EventPack empty;
  EXPECT_TRUE(empty.TextIndex.empty());
  EXPECT_EQ(empty.GetText(1), "");
}
