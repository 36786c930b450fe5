#pragma once
// Lists the server sends on request: the entertainment-coin exchange table and
// the game-point mall catalogue, with the own character's flags that tell
// whether each has arrived, and the two queries that ask for them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/short_string.h"

struct CoinExchangeEntry {
  uint16_t ItemId = 0;  // 2 of the 27-byte entry
  uint16_t Price = 0;   // 25: coins
};

struct MallItemEntry {
  uint16_t ItemId = 0;  // 0: empty entry
  uint16_t Price = 0;   // game points for one unit
  uint8_t LimitFlag = 0;
  std::array<uint8_t, 12> Rest{};  // the rest of the 17-byte entry, the mall window's
};

struct TPell_Series {
  ShortString<30> Name;
  std::vector<MallItemEntry> Items;
};

struct TPell_Bracket {
  ShortString<30> Name;
  std::vector<TPell_Series> Series;
};

struct TPell_Bulletin {
  ShortString<60> Title;
  std::vector<ShortString<39>> Lines;
};

// Live for the whole run; refilled whenever their message arrives.
extern std::vector<CoinExchangeEntry> CoinExchangeList;
extern std::vector<TPell_Bracket> MallCatalogue;
// Filled and read by the mall window.
extern std::vector<TPell_Bulletin> MallBulletins;
extern std::string MallText1;
extern std::string MallText2;

int32_t CoinExchangeCount();

class TRole_SyncInfo {
 public:
  // A 16-bit count, then per entry a 16-bit item id and a 16-bit price.
  void ReadSyncTable(const std::string& payload);
  // A byte count of brackets; per bracket a string16 name (kept to 30 bytes)
  // and a 16-bit series count; per series a name and a 16-bit entry count; per
  // entry the item id and the price.
  void ReadBracketTree(const std::string& payload);
  void ResetFlags() {
    ExchangeReceived = false;
    CatalogueReceived = false;
  }
  // The requests 193, 6, 1 (exchange table) and 193, 6, 2 (mall catalogue).
  static std::string BuildExchangeQuery();
  static std::string BuildStoreQuery();
  static std::string SendQuery1() { return BuildExchangeQuery(); }
  static std::string SendQuery2() { return BuildStoreQuery(); }

  bool ExchangeReceived = false;
  bool CatalogueReceived = false;
};
