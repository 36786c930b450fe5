#pragma once
// The mall's page index, its bulletin file and the item lookup over the
// catalogue the server sent (MallCatalogue, kept by TRole_SyncInfo).
//
// Four series tabs make one series-tab page, ten items one item page and
// seven bulletins one bulletin page; the "last page" values are (n - 1) div
// size, so an empty list gives 0.
#include <cstdint>
#include <string_view>
#include <vector>

#include "world/role_sync_info.h"

inline constexpr int32_t kMallSeriesTabs = 4;
inline constexpr int32_t kMallItemsPerPage = 10;
inline constexpr int32_t kMallBulletinsPerPage = 7;
// Bytes of one bulletin display line and of a title.
inline constexpr size_t kMallBulletinLineBytes = 38;
inline constexpr size_t kMallBulletinTitleBytes = 60;

// One page of the mall window: the bulletin page (entry 0) or a bracket.
struct FPell_Page {
  struct TPair {
    uint8_t LastItemPage = 0;
    uint8_t ItemCount = 0;
  };
  uint8_t LastSeriesPage = 0;
  uint8_t SeriesCount = 0;
  std::vector<TPair> Pairs;  // by series number from 1; pair 0 unused
};

// Page 0 is the bulletin page (pair 1 holds the last bulletin page), page k
// bracket k - 1. A bracket of more than 255 series or a series of more than
// 255 items is a range error.
std::vector<FPell_Page> BuildMallPageIndex(const std::vector<TPell_Bracket>& Catalogue, size_t BulletinCount);

// The bulletin file's text, read line by line: a line containing "公告项目"
// (re)starts the section; in the section the tab-separated field 1 (non-empty)
// starts a bulletin titled by field 2 and field 3 is the body, cut into
// 38-byte display lines of the current bulletin. CR LF and LF both end a line.
std::vector<TPell_Bulletin> ReadMallBulletins(std::string_view Text);

struct TMallItemPos {
  bool Found = false;
  int32_t Bracket = -1, Series = -1, Item = -1;
};

// The first entry of the catalogue holding the id, in bracket, series, item order.
TMallItemPos FindMallItem(uint16_t ItemId);
