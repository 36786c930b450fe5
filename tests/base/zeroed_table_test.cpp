/*
 * Checks TZeroedTable with a small record: fresh elements, insertion, deep copies, exchange with
 * std::vector, and emptying. The record's default must consist of zero bytes alone, which the test
 * confirms before it builds a table.
 */
#include "base/zeroed_table.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/short_string.h"
#include "support/zero_bytes.h"

namespace {

struct ZeroRecord {
  int32_t Id = 0;
  ShortString<6> Name;
  std::array<uint16_t, 3> Values{};
};

}  // namespace

// The specialisation stands outside the unnamed namespace, because it must be declared in a
// namespace enclosing the template, and before the first use that would instantiate the general
// form.
template <>
inline constexpr bool kZeroBytesAreDefault<ZeroRecord> = true;

namespace {

TEST(ZeroedTable, FreshRecordsAreDefaultAndTheTableActsAsAVector) {
  EXPECT_TRUE(vdtest::DefaultIsZeroBytes<ZeroRecord>());
  EXPECT_TRUE(vdtest::DefaultIsZeroBytes<ShortString<255>>());

  TZeroedTable<ZeroRecord> t(5);
  ASSERT_EQ(t.size(), 5u);
  for (const ZeroRecord& r : t) {
    EXPECT_EQ(r.Id, 0);
    EXPECT_TRUE(r.Name.empty());
    EXPECT_EQ(r.Values, (std::array<uint16_t, 3>{}));
  }
  for (int32_t i = 0; i < 5; ++i) t[static_cast<size_t>(i)].Id = i + 1;

  // Insert in front of a place, then drop the last: as a vector's.
  ZeroRecord extra;
  extra.Id = 9;
  extra.Name.assign("abc");
  // The insertion gives 1, 2, 9, 3, 4, 5, and pop_back then drops the 5.
  ZeroRecord* at = t.insert(t.begin() + 2, extra);
  EXPECT_EQ(at, t.begin() + 2);
  t.pop_back();
  std::vector<int32_t> ids;
  for (const ZeroRecord& r : t) ids.push_back(r.Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 9, 3, 4}));
  EXPECT_EQ(t[2].Name.view(), "abc");

  // Copies are deep; a vector round trip keeps every record.
  TZeroedTable<ZeroRecord> copy = t;
  copy[0].Id = 100;
  EXPECT_EQ(t[0].Id, 1);
  const std::vector<ZeroRecord> saved = t;
  // Reset discards the old records: the first Id goes from 1 to 0.
  t.Reset(3);
  EXPECT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].Id, 0);
  t = saved;
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[4].Id, 4);

  t.assign(2, extra);
  EXPECT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].Id, 9);
  t.clear();
  EXPECT_TRUE(t.empty());
  EXPECT_EQ(t.data(), nullptr);
}

}  // namespace
