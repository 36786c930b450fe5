/*
 * Turns the mall catalogue and the bulletin text into the data that the mall window pages through.
 * BuildMallPageIndex works out the last page numbers and counts, ReadMallBulletins parses the
 * bulletin section with the help of TabFields, and FindMallItem searches the global MallCatalogue.
 * The index holds counts and no items, so it has to be rebuilt when the catalogue or the number of
 * bulletins changes.
 */
#include "features/economy/mall/mall_catalogue.h"

#include <string>

#include "platform/range_error.h"
#include "platform/code_page.h"

namespace {

uint8_t LastPage(size_t Count, int32_t PageSize) {
  // (n - 1) div size truncates toward zero, so an empty list gives page 0.
  return Count == 0 ? 0 : vd::Narrow<uint8_t>((Count - 1) / static_cast<size_t>(PageSize));
}

// Empty fields are kept and an empty line gives one empty field, so callers may read field 0
// unchecked. The views point into the text behind Line and must not outlive it.
std::vector<std::string_view> TabFields(std::string_view Line) {
  std::vector<std::string_view> fields;
  size_t from = 0;
  for (;;) {
    const size_t tab = Line.find('\t', from);
    fields.push_back(Line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
    if (tab == std::string_view::npos) break;
    from = tab + 1;
  }
  return fields;
}

}  // namespace

std::vector<FPell_Page> BuildMallPageIndex(const std::vector<TPell_Bracket>& Catalogue, size_t BulletinCount) {
  std::vector<FPell_Page> pages(Catalogue.size() + 1);
  for (size_t k = 0; k < Catalogue.size(); ++k) {
    const TPell_Bracket& bracket = Catalogue[k];
    FPell_Page& page = pages[k + 1];
    page.SeriesCount = vd::Narrow<uint8_t>(bracket.Series.size());
    page.LastSeriesPage = LastPage(bracket.Series.size(), kMallSeriesTabs);
    page.Pairs.resize(bracket.Series.size() + 1);
    // Series numbers start at 1 in the index, hence j + 1. A series of 23 items gets last page 22
    // / 10 = 2 and count 23.
    for (size_t j = 0; j < bracket.Series.size(); ++j) {
      const size_t m = bracket.Series[j].Items.size();
      page.Pairs[j + 1] = {LastPage(m, kMallItemsPerPage), vd::Narrow<uint8_t>(m)};
    }
  }
  // Pair 1 must exist even without bulletins, because the next line writes to it.
  pages[0].Pairs.resize(BulletinCount + 1 < 2 ? 2 : BulletinCount + 1);
  pages[0].Pairs[1].LastItemPage = LastPage(BulletinCount, kMallBulletinsPerPage);
  return pages;
}

std::vector<TPell_Bulletin> ReadMallBulletins(std::string_view Text) {
  static const std::string kSection = GBK("公告项目");
  std::vector<TPell_Bulletin> list;
  bool inSection = false;
  size_t at = 0;
  while (at < Text.size()) {
    size_t end = Text.find('\n', at);
    if (end == std::string_view::npos) end = Text.size();
    std::string_view line = Text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (line.find(kSection) != std::string_view::npos) {
      inSection = true;
      list.clear();
      continue;
    }
    if (!inSection) continue;
    const std::vector<std::string_view> f = TabFields(line);
    if (!f[0].empty()) {
      TPell_Bulletin b;
      if (f.size() > 1) b.Title.assign(f[1].substr(0, kMallBulletinTitleBytes));
      list.push_back(std::move(b));
    }
    // A line whose first field is empty starts no bulletin; its body goes on with the one before.
    // With no bulletin begun yet, the body has no owner and is dropped.
    if (f.size() < 3 || list.empty()) continue;
    // The body is cut at fixed widths; the renderer shows a split character as it comes.
    for (size_t p = 0; p < f[2].size(); p += kMallBulletinLineBytes) {
      ShortString<39> piece;
      piece.assign(f[2].substr(p, kMallBulletinLineBytes));
      list.back().Lines.push_back(piece);
    }
  }
  return list;
}

TMallItemPos FindMallItem(uint16_t ItemId) {
  for (size_t b = 0; b < MallCatalogue.size(); ++b)
    for (size_t s = 0; s < MallCatalogue[b].Series.size(); ++s) {
      const std::vector<MallItemEntry>& items = MallCatalogue[b].Series[s].Items;
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i].ItemId == ItemId)
          return {true, static_cast<int32_t>(b), static_cast<int32_t>(s), static_cast<int32_t>(i)};
    }
  return {};
}
