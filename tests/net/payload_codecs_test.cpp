// Payload reader, writer and the free field codecs.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <stdexcept>

#include "net/field_codecs.h"
#include "net/net_common_read.h"
#include "net/net_common_write.h"
#include "platform/range_error.h"
#include "support/payload_builder.h"

using vdtest::Bytes;
using vdtest::PayloadBuilder;

// Each read starts where the one before it stopped, so the values must be asked for in the order
// they were built. Positions count from 1, so a start of 2 skips exactly one byte.
TEST(NetReader, ReadsFieldsInOrderFromOneBasedPosition) {
  std::string payload = PayloadBuilder()
                            .Byte(0xAA)  // skipped: reading starts at position 2
                            .Byte(7)
                            .Word(0xBEEF)
                            .Int(123456789)
                            .DWord(0xFFFFFFFEu)
                            .Int64(-5)
                            .String16("abc")
                            .Raw("tail");
  TNetCommon_Read r;
  r.SetMessage(payload, 2);
  EXPECT_EQ(r.ReadByte(), 7);
  EXPECT_EQ(r.ReadWord(), 0xBEEF);
  EXPECT_EQ(r.ReadInt(), 123456789);
  EXPECT_EQ(r.ReadDWord(), 0xFFFFFFFEu);
  EXPECT_EQ(r.ReadInt64(), -5);
  EXPECT_EQ(r.ReadString(), "abc");
  EXPECT_EQ(r.ReadRest(), "tail");
  EXPECT_TRUE(r.AtEnd());
  // The end position is one past the last byte. The payload has 1+1+2+4+4+8+5+4 = 29 bytes, with
  // two length bytes in front of "abc", so the position is 30.
  EXPECT_EQ(r.Position(), static_cast<int32_t>(payload.size()) + 1);
  EXPECT_EQ(r.ReadRest(), "");
}

TEST(NetReader, ShortTailsGiveTheirOwnValueOrZero) {
  struct Case {
    const char* name;
    std::string payload;
    int32_t start;
    int width;
    uint64_t value;
    int32_t positionAfter;
  };
  // The position moves by the full field width even when fewer bytes are left (9 + 4 = 13). It
  // stays put when it is already past the end or when the whole payload is shorter than the field.
  // Tails of 1 or 2 bytes give their value; tails of 3 or 7 bytes give 0.
  const Case cases[] = {
      // A 10-byte payload read at 9 as int: the 2 bytes left, position 13.
      {"int over 2 bytes", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12}), 9, 4, 0x1234, 13},
      {"int over 1 byte", Bytes({0, 0, 0, 0, 0x56}), 5, 4, 0x56, 9},
      {"int over 3 bytes", Bytes({0, 0x01, 0x02, 0x03}), 2, 4, 0, 6},
      {"int64 over 7 bytes", std::string(9, '\x01'), 3, 8, 0, 11},
      {"word on a 1-byte payload", Bytes({9}), 1, 2, 0, 1},
      {"byte at the end", Bytes({1, 2}), 3, 1, 0, 3},
      {"dword too long for the payload", Bytes({1, 2, 3}), 1, 4, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNetCommon_Read r;
    r.SetMessage(c.payload, c.start);
    // Width 4 goes through ReadDWord although the case names say int; ReadInt itself is used after
    // the loop.
    uint64_t v = c.width == 1   ? r.ReadByte()
                 : c.width == 2 ? r.ReadWord()
                 : c.width == 4 ? r.ReadDWord()
                                : r.ReadInt64();
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(r.Position(), c.positionAfter);
  }
  // Reading on past the end stays harmless.
  TNetCommon_Read r;
  r.SetMessage(Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12}), 9);
  r.ReadInt();
  EXPECT_EQ(r.ReadByte(), 0);
  EXPECT_EQ(r.Position(), 13);
}

TEST(NetReader, IntOfTwoToThe31IsARangeError) {
  TNetCommon_Read r;
  // Low byte first this is 2147483648, one more than a signed 32-bit value can hold. ReadInt
  // raises instead of wrapping to a negative number, while ReadDWord takes the same four bytes.
  r.SetMessage(Bytes({0x00, 0x00, 0x00, 0x80}), 1);
  EXPECT_THROW(r.ReadInt(), vd::RangeError);
  r.SetMessage(Bytes({0xFF, 0xFF, 0xFF, 0x7F}), 1);
  EXPECT_EQ(r.ReadInt(), 0x7FFFFFFF);
  r.SetMessage(Bytes({0x00, 0x00, 0x00, 0x80}), 1);
  EXPECT_EQ(r.ReadDWord(), 0x80000000u);
}

TEST(NetReader, String16Edges) {
  TNetCommon_Read r;
  // Length 300 in a 100-byte payload: empty, position behind the length word.
  std::string p100 = PayloadBuilder().Word(300).Fill(98, 'x');
  // The announced 300 is more than the whole payload, so no text is taken and just the two length
  // bytes are consumed.
  r.SetMessage(p100, 1);
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_EQ(r.Position(), 3);

  // Length 50 at position 80 of 100 bytes: the 19 bytes left, position 132.
  std::string p = PayloadBuilder().Fill(79, 'a').Word(50).Fill(19, 'z');
  // Here 50 fits a payload of 100 bytes, so the text is cut to what is left, but the position
  // still moves by the announced length: 80 + 2 + 50 = 132.
  r.SetMessage(p, 80);
  EXPECT_EQ(r.ReadString(), std::string(19, 'z'));
  EXPECT_EQ(r.Position(), 132);

  r.SetMessage(PayloadBuilder().Word(0).Byte(5), 1);
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_EQ(r.Position(), 3);
  EXPECT_EQ(r.ReadByte(), 5);

  // Position 3 is behind both bytes, so there is no length word to read and the position stays.
  r.SetMessage(Bytes({1, 2}), 3);
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_EQ(r.Position(), 3);

  // Zero bytes inside a string are kept.
  r.SetMessage(PayloadBuilder().String16(std::string("a\0b", 3)), 1);
  EXPECT_EQ(r.ReadString(), std::string("a\0b", 3));
}

TEST(NetReader, StringToBufferPadsAndReportsEmpty) {
  TNetCommon_Read r;
  uint8_t buf[8];
  // The 0xEE fill shows which bytes the call writes: 3 of text and 3 zeros make up the 6 asked
  // for, and the last two keep the fill.
  std::memset(buf, 0xEE, sizeof buf);
  r.SetMessage(PayloadBuilder().String16("hey").String16(""), 1);
  EXPECT_TRUE(r.ReadStringToBuf(buf, 6));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 8), std::string("hey\0\0\0\xEE\xEE", 8));
  EXPECT_FALSE(r.ReadStringToBuf(buf, 6));
}

TEST(NetReader, HasLengthLooksAtTheWholePayload) {
  TNetCommon_Read r;
  r.SetMessage(Bytes({1, 2, 3}), 3);
  // True although one byte is left at position 3, so HasLength does not tell whether a field of
  // that size can still be read.
  EXPECT_TRUE(r.HasLength(3));
  EXPECT_FALSE(r.HasLength(4));
  EXPECT_FALSE(r.AtEnd());
  r.ReadByte();
  EXPECT_TRUE(r.AtEnd());
}

TEST(NetWriter, BuildsRequestsAndRefusesValuesOutOfRange) {
  TNetCommon_Write w;
  w.Clear();
  EXPECT_TRUE(w.WriteHeadByte(21));
  EXPECT_TRUE(w.WriteByte(55));
  EXPECT_TRUE(w.WriteWord(0x0102));
  EXPECT_TRUE(w.WriteInt(0x7FFFFFFF));
  EXPECT_TRUE(w.WriteDWord(0xFFFFFFFFu));
  EXPECT_TRUE(w.WriteString("ab"));
  // False reports an empty string, not a refusal: its length word of zero is still appended, as
  // the last two bytes below show.
  EXPECT_FALSE(w.WriteString(""));
  EXPECT_EQ(w.GetMessage(),
            Bytes({21, 55, 2, 1, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 'a', 'b', 0, 0}));

  // Both refused writes must leave the message as it was, without a half-written field such as a
  // length word with no text.
  std::string before = w.GetMessage();
  EXPECT_THROW(w.WriteInt(-1), vd::RangeError);
  EXPECT_THROW(w.WriteString(std::string(65536, 'x')), vd::RangeError);
  EXPECT_EQ(w.GetMessage(), before);
  // 65535 is the largest length the 16-bit length word can hold.
  EXPECT_TRUE(w.WriteString(std::string(65535, 'x')));
  EXPECT_EQ(w.GetMessage().size(), before.size() + 2 + 65535);

  w.Clear();
  EXPECT_EQ(w.GetMessage(), "");
}

TEST(FieldCodecs, LittleEndianDecoding) {
  EXPECT_EQ(LEStrToUInt(Bytes({0x7F})), 0x7Fu);
  EXPECT_EQ(LEStrToUInt(Bytes({0x01, 0x02})), 0x0201u);
  // Strings of 1, 2 and 4 bytes are decoded; 3 bytes or none give 0 rather than an error.
  EXPECT_EQ(LEStrToUInt(Bytes({0x01, 0x02, 0x03})), 0u);
  EXPECT_EQ(LEStrToUInt(Bytes({0xFF, 0xFF, 0xFF, 0xFF})), 4294967295u);
  EXPECT_EQ(LEStrToUInt(""), 0u);
  EXPECT_EQ(LEStrToInt64(Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})), -2);
  // LEStrToInt64 gives 0 for these four bytes, whereas ReadInt64LE below fills up a short string
  // with zeros and decodes it.
  EXPECT_EQ(LEStrToInt64(Bytes({1, 0, 0, 0})), 0);

  EXPECT_EQ(ReadWordLE(Bytes({0x34, 0x12, 0x99})), 0x1234);
  // The position is 1-based, so 2 means the second byte.
  EXPECT_EQ(ReadWordLEAt(Bytes({0, 0x34, 0x12}), 2), 0x1234);
  EXPECT_EQ(ReadDWordLE(Bytes({0xFE, 0xFF, 0xFF, 0xFF})), -2);
  EXPECT_EQ(ReadInt64LE(PackInt64LE(std::numeric_limits<int64_t>::min())), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(ReadInt64LE(Bytes({5})), 5);  // missing bytes count as zero
  EXPECT_DOUBLE_EQ(ReadDoubleLE(PackDoubleLE(-1234.5)), -1234.5);
  EXPECT_EQ(PackDoubleLE(1.0), Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(FieldCodecs, ShortStringsAreRangeErrors) {
  EXPECT_THROW(ReadWordLE(Bytes({1})), vd::RangeError);
  EXPECT_THROW(ReadDWordLE(Bytes({1, 2, 3})), vd::RangeError);
  // A word at position 3 would need a fourth byte, and position 0 lies before the first one.
  EXPECT_THROW(ReadWordLEAt(Bytes({1, 2, 3}), 3), vd::RangeError);
  EXPECT_THROW(ReadWordLEAt(Bytes({1, 2, 3}), 0), vd::RangeError);
}

TEST(FieldCodecs, FlaggedDWordRoundTripsAndItsLimits) {
  // The first byte is 0 for a negative value and 1 otherwise. Without it -1 and 4294967295 could
  // not be told apart, as their other four bytes are equal.
  EXPECT_EQ(PackFlaggedDWordLE(-1), Bytes({0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(PackFlaggedDWordLE(4294967295LL), Bytes({1, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(PackFlaggedDWordLE(0), Bytes({1, 0, 0, 0, 0}));
  for (int64_t v : {-2147483648LL, -1LL, 0LL, 1LL, 2147483648LL, 4294967295LL})
    EXPECT_EQ(ReadFlaggedDWordLE(PackFlaggedDWordLE(v)), v) << v;
  // One step outside either end of the range, which runs from the lowest signed to the highest
  // unsigned 32-bit value.
  EXPECT_THROW(PackFlaggedDWordLE(-2147483649LL), vd::RangeError);
  EXPECT_THROW(PackFlaggedDWordLE(4294967296LL), vd::RangeError);
}

TEST(FieldCodecs, EncodingIsLowByteFirst) {
  EXPECT_EQ(WordToLEStr(0x1234), Bytes({0x34, 0x12}));
  EXPECT_EQ(PackWordLE(0x1234), Bytes({0x34, 0x12}));
  EXPECT_EQ(DWordToLEStr(0x01020304u), Bytes({4, 3, 2, 1}));
  EXPECT_EQ(PackInt64LE(-2), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(FieldCodecs, BufferHelpers) {
  uint8_t src[4] = {1, 2, 3, 4};
  EXPECT_EQ(BytesToStr(src, 3), Bytes({1, 2, 3}));
  EXPECT_EQ(BytesToStr(src, 0), "");
  EXPECT_EQ(BytesToStr(src, -1), "");

  uint8_t buf[4] = {9, 9, 9, 9};
  // The last argument is the highest index of the buffer, not its size: with 3, four characters
  // fit and five do not. The result is the source length in either case, so a caller must compare
  // it to know whether anything was copied.
  EXPECT_EQ(StrToBuf("abcde", buf, 3), 5);  // too long: nothing copied
  EXPECT_EQ(buf[0], 9);
  EXPECT_EQ(StrToBuf("abcd", buf, 3), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 4), "abcd");
  EXPECT_EQ(StrToBuf("", buf, 3), 0);

  uint8_t zbuf[6];
  std::memset(zbuf, 0xEE, sizeof zbuf);
  // A refused call returns false and leaves the buffer untouched, which the 0xEE check confirms.
  EXPECT_FALSE(StrToZeroBuf("x", zbuf, 1025));
  EXPECT_FALSE(StrToZeroBuf("x", zbuf, 0));
  EXPECT_FALSE(StrToZeroBuf("", zbuf, 4));
  EXPECT_EQ(zbuf[0], 0xEE);
  EXPECT_TRUE(StrToZeroBuf("ab", zbuf, 4));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(zbuf), 6), std::string("ab\0\0\xEE\xEE", 6));
  // The result is true here although none of the text arrives, so true means the buffer was
  // written, not that it holds the text.
  EXPECT_TRUE(StrToZeroBuf(std::string(1025, 'q'), zbuf, 4));  // longer than the scratch: zero bytes
  EXPECT_EQ(std::string(reinterpret_cast<char*>(zbuf), 4), std::string(4, '\0'));
}

TEST(FieldCodecs, TakeBytesMovesOrRefusesWithBothLengths) {
  std::string msg = Bytes({1, 2, 3, 4});
  uint8_t buf[8] = {};
  try {
    TakeBytes(msg, buf, 6);
    FAIL() << "no error";
  } catch (const std::exception& e) {
    // The size asked for comes first, then the size there is.
    EXPECT_STREQ(e.what(), "command string size too small: 6 4");
  }
  EXPECT_EQ(msg, Bytes({1, 2, 3, 4}));
  // The bytes taken are removed from the front of the string, so the next call would start at the
  // 4.
  TakeBytes(msg, buf, 3);
  EXPECT_EQ(msg, Bytes({4}));
  EXPECT_EQ(buf[2], 3);
}
