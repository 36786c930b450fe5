// The checked payload reader of the handlers: every field type of the
// payload encoding at 0-based offsets, a field that is not all there as a
// range error that leaves the cursor where it was, and entry counts from
// what the payload holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/net_common_read.h"
#include "platform/range_error.h"
#include "support/payload_builder.h"

namespace {

using vdtest::PayloadBuilder;

TEST(PayloadReader, ReadsEachFieldTypeInOrder) {
  // Many of the values have their top bit set, so a read with the wrong signedness would give a
  // different number: 0x80 must come back as -128 and 0xBEEF must stay positive.
  const std::string p = PayloadBuilder()
                            .Byte(0xFE)
                            .Byte(0x80)
                            .Word(0xFFFE)
                            .Word(0xBEEF)
                            .Int(-2)
                            .DWord(0xF0000001u)
                            .Int64(-5)
                            .Double(2.5)
                            .Raw("abc")
                            .LText("ltext")
                            .String16("wtext")
                            .Flagged(-7)
                            .Flagged(0xFFFFFFF0u)
                            .Int(9)
                            .Raw("the rest");
  TPayloadReader r(p);
  EXPECT_EQ(r.Byte(), 0xFE);
  EXPECT_EQ(r.Int8(), -128);
  EXPECT_EQ(r.Int16(), -2);
  EXPECT_EQ(r.UInt16(), 0xBEEF);
  EXPECT_EQ(r.Int32(), -2);
  EXPECT_EQ(r.UInt32(), 0xF0000001u);
  EXPECT_EQ(r.Int64(), -5);
  EXPECT_EQ(r.Double(), 2.5);
  EXPECT_EQ(r.Text(3), "abc");
  // LText has a length of one byte in front of its characters, WText a length word of two.
  EXPECT_EQ(r.LText(), "ltext");
  EXPECT_EQ(r.WText(), "wtext");
  // Flagged covers both signed and unsigned 32-bit values, so -7 and 4294967280 each come back as
  // they were written.
  EXPECT_EQ(r.Flagged(), -7);
  EXPECT_EQ(r.Flagged(), 0xFFFFFFF0ll);
  EXPECT_EQ(r.Count32(), 9);
  EXPECT_EQ(r.Rest(), "the rest");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.Rest(), "") << "the rest of nothing is empty";
}

TEST(PayloadReader, AFieldNotAllThereIsARangeErrorAndMovesNothing) {
  struct Case {
    const char* name;
    std::string payload;
    std::function<void(TPayloadReader&)> read;
  };
  // Payloads holding a zero byte are given with their length, because a plain literal would end at
  // that zero. The cut LText literal is in two parts so that the letters behind the escape are not
  // read as more hex digits.
  const std::vector<Case> cases = {
      {"byte", "", [](TPayloadReader& r) { r.Byte(); }},
      {"int16", "\x01", [](TPayloadReader& r) { r.Int16(); }},
      {"uint16", "\x01", [](TPayloadReader& r) { r.UInt16(); }},
      {"int32", "\x01\x02\x03", [](TPayloadReader& r) { r.Int32(); }},
      {"uint32", "\x01\x02\x03", [](TPayloadReader& r) { r.UInt32(); }},
      {"int64", "1234567", [](TPayloadReader& r) { r.Int64(); }},
      {"double", "1234567", [](TPayloadReader& r) { r.Double(); }},
      {"text", "ab", [](TPayloadReader& r) { r.Text(3); }},
      {"ltext without length", "", [](TPayloadReader& r) { r.LText(); }},
      {"ltext cut",
       "\x05"
       "abcd",
       [](TPayloadReader& r) { r.LText(); }},
      {"wtext cut length", "\x05", [](TPayloadReader& r) { r.WText(); }},
      {"wtext cut",
       std::string("\x05\x00"
                   "abcd",
                   6),
       [](TPayloadReader& r) { r.WText(); }},
      {"flagged", std::string("\x01\x00\x00\x00", 4), [](TPayloadReader& r) { r.Flagged(); }},
      {"negative count", std::string("\xFF\xFF\xFF\xFF", 4), [](TPayloadReader& r) { r.Count32(); }},
      {"skip", "ab", [](TPayloadReader& r) { r.Skip(3); }},
      {"seek", "ab", [](TPayloadReader& r) { r.Seek(3); }},
      {"byte at", "ab", [](TPayloadReader& r) { r.ByteAt(2); }},
      {"int32 at", "abcd", [](TPayloadReader& r) { r.Int32At(1); }},
      {"text at", "abcd", [](TPayloadReader& r) { r.TextAt(3, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPayloadReader r(c.payload);
    // Each case has a fresh reader, so position 0 afterwards means nothing was consumed. That
    // includes the length in front of a cut text and the four bytes of a negative count, which are
    // all there but refused for their value.
    EXPECT_THROW(c.read(r), vd::RangeError);
    EXPECT_EQ(r.Pos(), 0u);
  }
  // The end itself is a valid position, as the Seek to p.size() in the last test shows; one byte
  // further is not.
  EXPECT_THROW(TPayloadReader("ab", 3), vd::RangeError) << "a start past the end";
}

TEST(PayloadReader, PositionalReadsNeitherNeedNorMoveTheCursor) {
  const std::string p = PayloadBuilder().Byte(7).Word(0x1234).Int(-3).Raw("xy");
  // The cursor starts at 1 on purpose: ByteAt(0) then reads in front of it, and the last check
  // proves that the cursor still stands on the word. The fields lie at offsets 0, 1, 3 and 7.
  TPayloadReader r(p, 1);
  EXPECT_EQ(r.ByteAt(0), 7);
  EXPECT_EQ(r.UInt16At(1), 0x1234);
  EXPECT_EQ(r.Int32At(3), -3);
  // The same four bytes as the line above, taken as unsigned: -3 is 0xFFFFFFFD.
  EXPECT_EQ(r.UInt32At(3), 0xFFFFFFFDu);
  EXPECT_EQ(r.TextAt(7, 2), "xy");
  EXPECT_EQ(r.Pos(), 1u);
  EXPECT_EQ(r.UInt16(), 0x1234);
}

TEST(PayloadReader, EntriesLeftCountsWholeEntriesOnly) {
  const std::string p(2 + 5 * 3 + 4, 'x');
  TPayloadReader r(p, 2);
  // The 2 bytes in front of the cursor do not count either: 21 - 2 = 19 bytes are left, which
  // makes 3 entries of 5 and a remainder of 4.
  EXPECT_EQ(r.EntriesLeft(5), 3u) << "the cut entry at the end does not count";
  EXPECT_EQ(r.EntriesLeft(100), 0u);
  // An entry size of zero has no count, so it is refused instead of being divided by.
  EXPECT_THROW(r.EntriesLeft(0), vd::RangeError);
  r.Seek(p.size());
  EXPECT_EQ(r.EntriesLeft(1), 0u);
  EXPECT_TRUE(r.AtEnd());
}

}  // namespace
