/*
 * Feeds hand-built payloads to the sync-info reader and checks the two global lists it fills, the
 * flag it raises for each, and the query bytes that ask for them. Both lists outlive the reader
 * object, so a read has to replace what an earlier one left.
 */
#include "world/role_sync_info.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "support/payload_builder.h"

namespace {

using vdtest::PayloadBuilder;

TEST(RoleSyncInfo, ExchangeTableReplacesTheListAndSetsItsFlag) {
  TRole_SyncInfo info;
  // Five stale entries; the count of 2 after the read shows they are dropped, not appended to.
  CoinExchangeList.assign(5, CoinExchangeEntry{});
  info.ReadSyncTable(PayloadBuilder().Word(2).Word(41001).Word(300).Word(41002).Word(65535));
  ASSERT_EQ(CoinExchangeCount(), 2);
  EXPECT_EQ(CoinExchangeList[0].ItemId, 41001);
  EXPECT_EQ(CoinExchangeList[0].Price, 300);
  EXPECT_EQ(CoinExchangeList[1].Price, 65535);
  EXPECT_TRUE(info.ExchangeReceived);
  EXPECT_FALSE(info.CatalogueReceived);

  // A count beyond the payload stops where the payload ends.
  info.ReadSyncTable(PayloadBuilder().Word(60000).Word(7).Word(8));
  // 60000 pairs are announced but only (7, 8) follows, so one entry remains.
  ASSERT_EQ(CoinExchangeCount(), 1);
  EXPECT_EQ(CoinExchangeList[0].ItemId, 7);
  info.ResetFlags();
  EXPECT_FALSE(info.ExchangeReceived);
}

TEST(RoleSyncInfo, MallCatalogueTree) {
  TRole_SyncInfo info;
  std::string longName = std::string(29, 'a') + GBK("药");  // 31 bytes: the character is not split
  PayloadBuilder p;
  // Two brackets: each has a name and a series count, each series a name, an item count and that
  // many id and price pairs.
  p.Byte(2);
  p.String16(GBK("药品")).Word(2);
  p.String16(longName).Word(1).Word(21001).Word(50);
  p.String16("empty").Word(0);
  p.String16(std::string(40, 'b')).Word(1);
  p.String16("s").Word(2).Word(1).Word(2).Word(3).Word(4);
  info.ReadBracketTree(p);
  ASSERT_EQ(MallCatalogue.size(), 2u);
  const TPell_Bracket& first = MallCatalogue[0];
  EXPECT_EQ(first.Name.str(), GBK("药品"));
  ASSERT_EQ(first.Series.size(), 2u);
  // Names keep at most 30 bytes; a cut there would leave half of the two-byte character, so 29
  // remain.
  EXPECT_EQ(first.Series[0].Name.str(), std::string(29, 'a'));
  ASSERT_EQ(first.Series[0].Items.size(), 1u);
  EXPECT_EQ(first.Series[0].Items[0].ItemId, 21001);
  EXPECT_EQ(first.Series[0].Items[0].Price, 50);
  EXPECT_EQ(first.Series[0].Items[0].LimitFlag, 0);
  EXPECT_TRUE(first.Series[1].Items.empty());
  EXPECT_EQ(MallCatalogue[1].Name.str(), std::string(30, 'b'));
  EXPECT_EQ(MallCatalogue[1].Series[0].Items[1].Price, 4);
  EXPECT_TRUE(info.CatalogueReceived);

  // A new catalogue replaces the old one; counts beyond the payload stop early.
  info.ReadBracketTree(PayloadBuilder().Byte(255).String16("x").Word(65535));
  // 255 brackets are announced and one is present; its 65535 series have no data.
  ASSERT_EQ(MallCatalogue.size(), 1u);
  EXPECT_TRUE(MallCatalogue[0].Series.empty());
}

TEST(RoleSyncInfo, QueriesForTheTwoLists) {
  EXPECT_EQ(TRole_SyncInfo::BuildExchangeQuery(), vdtest::Bytes({193, 6, 1}));
  EXPECT_EQ(TRole_SyncInfo::BuildStoreQuery(), vdtest::Bytes({193, 6, 2}));
  EXPECT_EQ(TRole_SyncInfo::SendQuery2(), TRole_SyncInfo::BuildStoreQuery());
}

}  // namespace
