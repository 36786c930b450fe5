/*
 * Turns two server messages into the program-wide exchange and mall lists, and builds the requests
 * for them. Each reader fills a local list, moves it over the shared one and sets its received
 * flag last, so the flag never goes up before the list is in place. A list with no entries raises
 * the flag too.
 */
#include "world/role_sync_info.h"

#include "net/net_common_read.h"
#include "net/net_common_write.h"
#include "platform/gbk_text.h"

std::vector<CoinExchangeEntry> CoinExchangeList;
std::vector<TPell_Bracket> MallCatalogue;
std::vector<TPell_Bulletin> MallBulletins;
std::string MallText1;
std::string MallText2;

int32_t CoinExchangeCount() {
  return static_cast<int32_t>(CoinExchangeList.size());
}

namespace {

// GBK characters can take two bytes, so the text is cut where GbkCutPoint says and not simply at
// N, which could leave half a character at the end.
template <size_t N>
ShortString<N> KeptName(const std::string& text) {
  ShortString<N> s;
  s.assign(std::string_view(text).substr(0, vd::GbkCutPoint(text, N)));
  return s;
}

}  // namespace

// Counts come from the server; a list stops where the payload ends, so a count
// larger than the payload cannot make the client build entries from nothing.
void TRole_SyncInfo::ReadSyncTable(const std::string& payload) {
  TNetCommon_Read r;
  r.SetMessage(payload, 1);
  uint16_t count = r.ReadWord();
  std::vector<CoinExchangeEntry> list;
  for (uint16_t i = 0; i < count && !r.AtEnd(); ++i) {
    CoinExchangeEntry e;
    e.ItemId = r.ReadWord();
    e.Price = r.ReadWord();
    list.push_back(e);
  }
  // The new list replaces the old one whole, so a repeated answer does not double the entries.
  CoinExchangeList = std::move(list);
  ExchangeReceived = true;
}

void TRole_SyncInfo::ReadBracketTree(const std::string& payload) {
  TNetCommon_Read r;
  r.SetMessage(payload, 1);
  uint8_t brackets = r.ReadByte();
  std::vector<TPell_Bracket> tree;
  for (uint8_t b = 0; b < brackets && !r.AtEnd(); ++b) {
    TPell_Bracket bracket;
    bracket.Name = KeptName<30>(r.ReadString());
    uint16_t series = r.ReadWord();
    for (uint16_t s = 0; s < series && !r.AtEnd(); ++s) {
      TPell_Series ser;
      ser.Name = KeptName<30>(r.ReadString());
      uint16_t items = r.ReadWord();
      for (uint16_t i = 0; i < items && !r.AtEnd(); ++i) {
        MallItemEntry e;
        e.ItemId = r.ReadWord();
        // The message carries only id and price per entry, so LimitFlag and Rest keep their zero
        // defaults.
        e.Price = r.ReadWord();
        ser.Items.push_back(e);
      }
      bracket.Series.push_back(std::move(ser));
    }
    tree.push_back(std::move(bracket));
  }
  MallCatalogue = std::move(tree);
  CatalogueReceived = true;
}

std::string TRole_SyncInfo::BuildExchangeQuery() {
  TNetCommon_Write w;
  w.WriteHeadByte(193);
  w.WriteHeadByte(6);
  w.WriteByte(1);
  return w.GetMessage();
}

std::string TRole_SyncInfo::BuildStoreQuery() {
  TNetCommon_Write w;
  w.WriteHeadByte(193);
  w.WriteHeadByte(6);
  w.WriteByte(2);
  return w.GetMessage();
}
