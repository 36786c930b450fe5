// The mahjong win test: the own hand split into melds and the tai of every
// scoring item it shows, each item's code recorded in order.
#include <algorithm>
#include <array>

#include "features/minigames/sivo_mj.h"
#include "platform/code_page.h"

namespace sivo_mj_tai {

// The index is the tai code that CalcTai and CheckWin record, so the order must not change. The
// points in the text are for display; the scored points are passed separately at each item call,
// and the two must agree.
constexpr std::array<const char*, 39> kTaiNames = {
    "庄  家    1台", "自  摸    1台", "风  牌    1台", "花  牌    1台", "三元牌    1台", "海底捞月  1台",
    "杠上开花  1台", "断么九    1台", "一杯口    1台", "三色同顺  1台", "平  胡    2台", "一条龙    2台",
    "三暗刻    2台", "七对子    2台", "混全带么  2台", "双杯口    2台", "全求      2台", "三色同刻  2台",
    "碰碰胡    4台", "小三元    4台", "混一色    4台", "纯全带么  4台", "混老头    8台", "清一色    8台",
    "大三元   13台", "小四喜   13台", "大花胡   13台", "四暗刻   13台", "字一色   13台", "国士无双 13台",
    "绿一色   13台", "九莲宝灯 13台", "清老头   13台", "大车轮   13台", "地  胡   13台", "天  胡   13台",
    "大四喜   13台", "流  局       ", "门  清    1台"};

// One meld of the calculator: kind 1 pair, 2 triplet or pong, 3 chow,
// 4 exposed kong, 5 concealed kong; the lowest tile. Zero is empty.
struct TMeldEntry {
  uint8_t Kind = 0;
  uint8_t Tile = 0;
};
// Four melds and a pair fill five entries, and the scoring loops read only those five.
constexpr size_t kEntries = 7;
using TEntries = std::array<TMeldEntry, kEntries>;

// Sorted must be ascending. The lowest tile has to belong to some meld, so it is tried as a
// triplet, then a chow, then the pair, and the rest is solved recursively from entry K + 1. An
// entry is written only after the rest has worked out, so failed tries leave nothing in E. The
// first split found wins: 111222333 becomes three triplets, not three chows.
bool DecomposeMelds(const std::vector<uint8_t>& Sorted, size_t K, TEntries& E) {
  const size_t n = Sorted.size();
  if (n == 0) return true;
  if (K >= kEntries) return false;
  if (n == 2) {
    if (Sorted[0] != Sorted[1]) return false;
    E[K] = {1, Sorted[0]};
    return true;
  }
  // A length of 3m + 2 still has its pair to place, while a multiple of 3 is melds only. Taking
  // the pair leaves a multiple of 3, so a second pair cannot be taken; other lengths fail.
  const bool withPair = n == 5 || n == 8 || n == 11 || n == 14;
  if (!withPair && n != 3 && n != 6 && n != 9 && n != 12) return false;
  const uint8_t t = Sorted[0];
  if (Sorted[1] == t && Sorted[2] == t &&
      DecomposeMelds(std::vector<uint8_t>(Sorted.begin() + 3, Sorted.end()), K + 1, E)) {
    E[K] = {2, t};
    return true;
  }
  // Only the suits, below 30, form runs. Equal tiles may stand in between, so the next two are
  // searched for by value instead of by position; index 0 holds t itself, so 0 can mean not found.
  if (t < 30) {
    size_t i = 0, j = 0;
    for (size_t p = 1; p < n && Sorted[p] <= t + 1; ++p)
      if (Sorted[p] == t + 1) {
        i = p;
        break;
      }
    if (i != 0)
      for (size_t p = i + 1; p < n && Sorted[p] <= t + 2; ++p)
        if (Sorted[p] == t + 2) j = p;
    if (i != 0 && j != 0) {
      std::vector<uint8_t> rest;
      for (size_t p = 1; p < n; ++p)
        if (p != i && p != j) rest.push_back(Sorted[p]);
      if (DecomposeMelds(rest, K + 1, E)) {
        E[K] = {3, t};
        return true;
      }
    }
  }
  if (withPair && Sorted[1] == t && DecomposeMelds(std::vector<uint8_t>(Sorted.begin() + 2, Sorted.end()), K + 1, E)) {
    E[K] = {1, t};
    return true;
  }
  return false;
}

bool IsSet(const TMeldEntry& E) {
  return E.Kind == 2 || E.Kind == 4 || E.Kind == 5;
}

bool IsTerminal(int32_t T) {
  return T == 1 || T == 9 || T == 11 || T == 19 || T == 21 || T == 29;
}

// A chow is known by its lowest tile, so it holds a terminal only when it starts at 1 (1, 2, 3) or
// 7 (7, 8, 9) of its suit.
bool IsOutsideChow(int32_t T) {
  return T == 1 || T == 7 || T == 11 || T == 17 || T == 21 || T == 27;
}

// Tiles 1..12 of a sorted 14-tile hand against a 13-tile pattern, one tile
// allowed to repeat its predecessor in the pattern (the extra tile).
bool FitsWithOneExtra(const std::vector<uint8_t>& Tiles, const std::array<uint8_t, 13>& Pattern) {
  if (Tiles.size() < 14) return false;
  bool shifted = false;
  // The first and last tile are left to the caller. With the nine gates pattern and a second 5,
  // index 7 holds 5 where the pattern has 6; this equals the previous pattern tile, so from there
  // on each tile is compared one place back. A second extra tile fails.
  for (size_t i = 1; i <= 12; ++i) {
    if (Tiles[i] == (shifted ? Pattern[i - 1] : Pattern[i])) continue;
    if (!shifted && Tiles[i] == Pattern[i - 1]) {
      shifted = true;
      continue;
    }
    return false;
  }
  return true;
}

// Needs sorted tiles. Four equal tiles pass as two pairs.
bool SevenPairs(const std::vector<uint8_t>& Tiles) {
  if (Tiles.size() < 14) return false;
  for (size_t i = 0; i < 14; i += 2)
    if (Tiles[i] != Tiles[i + 1]) return false;
  return true;
}

}  // namespace sivo_mj_tai

// The names are converted to GBK once, on the first call, and the returned reference stays valid
// afterwards. A code outside 0 to 38 gives an empty text.
const std::string& MjTaiName(int32_t Code) {
  static const std::array<std::string, 39> names = [] {
    std::array<std::string, 39> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = platform::Utf8ToGbk(sivo_mj_tai::kTaiNames[i]);
    return out;
  }();
  static const std::string none;
  return Code >= 0 && Code < 39 ? names[static_cast<size_t>(Code)] : none;
}

// Returns whether the tiles form a winning hand, with the points in Tai. Tai is reset here, but
// item codes are appended to FTaiCodes, so the caller has to empty that list first, as CheckWin
// does.
bool TSIVO_Mj::CalcTai(const std::vector<uint8_t>& Tiles, int32_t Count, uint8_t Flags,
                       const std::array<uint8_t, kMostMelds>& MeldKinds,
                       const std::array<uint8_t, kMostMelds>& MeldTiles, int32_t& Tai) {
  using namespace sivo_mj_tai;
  auto item = [&](int32_t Points, int32_t Code) {
    Tai += Points;
    FTaiCodes.push_back(MjTileText(Code));
  };
  Count = std::clamp<int32_t>(Count, 0, static_cast<int32_t>(Tiles.size()));
  // The number of melds already laid down follows from the tiles left: with 8, (14 - 8) / 3 = 2.
  // They take entries 0 and 1, and the split of the hand continues from entry 2. Kongs count as
  // three tiles here.
  const size_t w = static_cast<size_t>(std::clamp<int32_t>((14 - Count) / 3, 0, 4));
  TEntries e{};
  for (size_t i = 0; i < w; ++i) e[i] = {MeldKinds[i], MeldTiles[i]};
  std::vector<uint8_t> sorted(Tiles.begin(), Tiles.begin() + Count);
  std::sort(sorted.begin(), sorted.end());
  bool ok = DecomposeMelds(sorted, w, e);
  Tai = 0;

  if (ok) {
    int32_t c = 0;
    // A concealed triplet is a concealed kong or a triplet split from the hand, which stands at
    // index w or later. A claimed pong has kind 2 as well but stands before w.
    for (size_t i = 0; i < 5; ++i)
      if (e[i].Kind == 5 || (e[i].Kind == 2 && i >= w)) ++c;
    if (c == 4) item(13, 27);
    if (c == 3) item(2, 12);
  }

  // Rebuilds the whole hand as single tiles, a kong giving three, for the tests that look at tiles
  // instead of melds.
  std::vector<uint8_t> full = sorted;
  for (size_t i = 0; i < w; ++i) {
    const uint8_t t = e[i].Tile;
    switch (e[i].Kind) {
      case 1:
        full.insert(full.end(), {t, t});
        break;
      case 2:
      case 4:
      case 5:
        full.insert(full.end(), {t, t, t});
        break;
      case 3:
        full.insert(full.end(), {t, static_cast<uint8_t>(t + 1), static_cast<uint8_t>(t + 2)});
        break;
      default:
        break;
    }
  }
  if (full.size() > 14) full.resize(14);
  std::sort(full.begin(), full.end());

  // Bit 1 is the dealer and bit 2 a self-drawn win; CheckWin passes 3 when both hold.
  if (Flags & 1) item(1, 0);
  if (Flags & 2) item(1, 1);

  if (ok) {
    const TMeldEntry* pair = nullptr;
    for (size_t i = 0; i < 5; ++i)
      if (e[i].Kind == 1) {
        pair = &e[i];
        break;
      }
    auto countSets = [&](int32_t lo, int32_t hi) {
      int32_t d = 0;
      for (size_t i = 0; i < 5; ++i)
        if (IsSet(e[i]) && e[i].Tile >= lo && e[i].Tile <= hi) ++d;
      return d;
    };
    // Dragons.
    const int32_t d = countSets(35, 37);
    if (d == 3)
      item(13, 24);
    else if (pair && pair->Tile >= 35 && pair->Tile <= 37 && d == 2)
      item(4, 19);
    else
      for (int32_t k = 0; k < d; ++k) item(1, 4);
    // All simples.
    bool simples = true;
    for (size_t i = 0; i < 5; ++i) {
      const TMeldEntry& m = e[i];
      if (((m.Kind == 1 || IsSet(m)) && IsTerminal(m.Tile)) || (m.Kind == 3 && IsOutsideChow(m.Tile)) ||
          (m.Tile >= 31 && m.Tile <= 39))
        simples = false;
    }
    if (simples) item(1, 7);
    // Three suits, the same run or set, in entry order.
    auto threeSuits = [&](auto matches) {
      // The matching entries must stand in rising suit order, for example melds starting at 3, 13
      // and 23.
      for (size_t i = 0; i <= 2; ++i)
        for (size_t j = i + 1; j <= 3; ++j)
          for (size_t k = j + 1; k <= 4; ++k)
            if (matches(e[i]) && matches(e[j]) && matches(e[k]) && e[i].Tile < 10 && e[j].Tile == e[i].Tile + 10 &&
                e[k].Tile == e[i].Tile + 20)
              return true;
      return false;
    };
    if (threeSuits([](const TMeldEntry& m) { return m.Kind == 3; })) item(1, 9);
    if (threeSuits([](const TMeldEntry& m) { return IsSet(m); })) item(2, 17);
    // Terminals and honours in every meld.
    int32_t h = 0, r = 0;
    bool outside = true;
    for (size_t i = 0; i < 5 && outside; ++i) {
      const TMeldEntry& m = e[i];
      if (m.Kind == 0) continue;
      if (m.Kind == 1 || IsSet(m)) {
        if (m.Tile > 30)
          ++h;
        else if (!IsTerminal(m.Tile))
          outside = false;
      } else if (m.Kind == 3 && IsOutsideChow(m.Tile)) {
        ++r;
      } else {
        outside = false;
      }
    }
    if (outside) {
      if (h == 0 && r == 0)
        item(13, 32);
      else if (r == 0)
        item(8, 22);
      else if (h == 0)
        item(4, 21);
      else
        item(2, 14);
    }
    // Suits.
    std::array<int32_t, 4> bySuit{};
    for (size_t i = 0; i < 5; ++i) {
      const uint8_t t = e[i].Tile;
      ++bySuit[t < 10 ? 0 : t < 20 ? 1 : t < 30 ? 2 : 3];
    }
    const int32_t suitsUsed = (bySuit[0] > 0) + (bySuit[1] > 0) + (bySuit[2] > 0);
    if (bySuit[3] == 5)
      item(13, 28);
    else if (bySuit[0] == 5 || bySuit[1] == 5 || bySuit[2] == 5)
      item(8, 23);
    else if (suitsUsed == 1 && bySuit[3] > 0)
      item(4, 20);
    // All green.
    static constexpr std::array<uint8_t, 11> kGreen = {12, 13, 14, 16, 18, 22, 23, 24, 26, 28, 36};
    if (!full.empty() && std::all_of(full.begin(), full.end(), [](uint8_t t) {
          return std::find(kGreen.begin(), kGreen.end(), t) != kGreen.end();
        }))
      item(13, 30);
    // Winds.
    const int32_t s = countSets(31, 34);
    if (s == 4)
      item(13, 36);
    else if (pair && pair->Tile >= 31 && pair->Tile <= 34 && s == 3)
      item(13, 25);
    // Nine gates, else the pure straight.
    static constexpr std::array<uint8_t, 13> kGates = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9};
    // The two ends are tested here because FitsWithOneExtra skips them.
    if (full.size() >= 14 && full[0] == 1 && full[13] == 9 && FitsWithOneExtra(full, kGates)) {
      item(13, 31);
    } else {
      auto hasChow = [&](int32_t t) {
        for (size_t i = 0; i < 5; ++i)
          if (e[i].Kind == 3 && e[i].Tile == t) return true;
        return false;
      };
      // A straight needs chows starting at 1, 4 and 7 of one suit, such as 11, 14 and 17.
      for (int32_t base : {0, 10, 20})
        if (hasChow(base + 1) && hasChow(base + 4) && hasChow(base + 7)) item(2, 11);
    }
    // Seven pairs.
    if (Count == 14 && SevenPairs(full)) item(2, 13);
    // Identical chows.
    int32_t same = 0;
    // Compares neighbouring entries, looking past one triplet in between, and skips a matched pair
    // so that it counts once. In the example above entries 0 and 1 match, then 2 and 3, so same
    // becomes 2.
    for (size_t i = 0; i <= 3; ++i) {
      if (e[i].Kind != 3) continue;
      if (e[i + 1].Kind == 3 && e[i + 1].Tile == e[i].Tile) {
        ++same;
        i += 1;
      } else if (i < 3 && e[i + 1].Kind == 2 && e[i + 2].Kind == 3 && e[i + 2].Tile == e[i].Tile) {
        ++same;
        i += 2;
      }
    }
    if (same >= 2)
      item(2, 15);
    else if (same == 1)
      item(1, 8);
    // Runs.
    int32_t chows = 0;
    for (size_t i = 0; i < 5; ++i) chows += e[i].Kind == 3 ? 1 : 0;
    // A fully concealed hand of sets alone is not scored here, since its four concealed triplets
    // already gave item 27 above. Item 10 is the reverse: four chows and no meld laid down.
    if (chows == 0 && Count < 14)
      item(4, 18);
    else if (chows == 4 && Count == 14)
      item(2, 10);
  } else if (Count == 14) {
    // Hands that do not split into melds can still win here, but only with all 14 tiles in hand.
    // The caller would refuse them without ok being set.
    static constexpr std::array<uint8_t, 13> kOrphans = {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37};
    if (SevenPairs(sorted) && sorted[0] >= 22 && sorted[13] <= 28) {
      item(13, 33);
      ok = true;
    } else if (SevenPairs(sorted)) {
      item(2, 13);
      ok = true;
    } else if (sorted[0] == 1 && sorted[13] == 37 && FitsWithOneExtra(sorted, kOrphans)) {
      item(13, 29);
      ok = true;
    }
  }
  return ok;
}

// Judges the own hand after each change and, on a win, leaves FTaiTotal, FTaiCodes and FWinReady
// for PlayPress to send. The drawn tile is tried first as the completing tile, then FWinTile if
// FDiscardWin is set.
void TSIVO_Mj::CheckWin() {
  FTaiCodes.clear();
  int32_t tai = 0;
  std::vector<uint8_t> work;
  for (const std::string& t : FHands[0]) work.push_back(static_cast<uint8_t>(MjTileCode(t)));
  const int32_t handSize = static_cast<int32_t>(FHands[0].size());
  if (FDrawnTile != 0)
    work.push_back(FDrawnTile);
  else if (FDiscardWin)
    work.push_back(static_cast<uint8_t>(FWinTile));
  const bool dealer = FDealerSeat == FOwnSeat;
  uint8_t flags = 0;
  if (FDiscardWin) {
    // Each meld stands for three tiles: seven in hand, the discard and two melds give 14. Without
    // a discard, 13 are expected beside a drawn tile and 14 when none is kept apart.
    if (handSize + 1 + 3 * FMeldCount != 14) return;
    flags = dealer ? 1 : 0;
  } else {
    if (handSize + 3 * FMeldCount != (FDrawnTile != 0 ? 13 : 14)) return;
    flags = dealer ? 3 : 2;
  }
  int32_t flowers = 0;
  bool meldExposed = false;
  for (const std::string& t : FExposed[0]) {
    const int32_t code = MjTileCode(t);
    if (code >= 41 && code <= 49) ++flowers;
    // Flowers do not open the hand, while claimed tiles and the kong markers 51 to 54 do.
    // Concealed kongs are kept in another list and so leave the hand closed for item 38.
    if (code < 40 || code > 50) meldExposed = true;
  }
  auto item = [&](int32_t Points, int32_t Code) {
    tai += Points;
    FTaiCodes.push_back(MjTileText(Code));
  };
  // Eight flowers win whatever the hand looks like. This branch and the single-tile one below skip
  // CalcTai, so its dealer and self-draw items are not added for them.
  if (flowers == 8) {
    item(13, 26);
  } else if (handSize == 1 && FConcealedKongs[0].empty()) {
    const int32_t tile = MjTileCode(FHands[0][0]);
    // With a single tile left, the hand wins only if that tile pairs with the drawn tile or the
    // last discard.
    if (!((FDrawnTile != 0 && tile == FDrawnTile) || tile == FLastDiscard)) return;
    item(2, 16);
  } else {
    const int32_t count = FDiscardWin || FDrawnTile != 0 ? handSize + 1 : handSize;
    int32_t calc = 0;
    if (!CalcTai(work, count, flags, FMeldKind, FMeldTile, calc)) return;
    tai += calc;
  }
  if (!meldExposed) item(1, 38);
  const bool poolEmpty =
      std::all_of(FDiscards.begin(), FDiscards.end(), [](const TDiscardEntry& d) { return d.Number == 0; });
  const bool ownTurn = IsOwnTurn();
  // Code 35 needs an untouched table: no draw and an empty pool. Code 34 allows discards as long
  // as nobody has drawn or ponged and pool entry 7 is still empty.
  if (FDrawCount == 0 && poolEmpty && ownTurn)
    item(13, 35);
  else if (FDrawCount == 0 && FPongCount == 0 && FDiscards[7].Number == 0 && ownTurn)
    item(13, 34);
  // FWind 1 gives tile 31. The item is added once for an exposed set, however many of its tiles
  // match, and once for three in the hand.
  const int32_t wind = 30 + FWind;
  for (const std::string& t : FExposed[0])
    if (const int32_t code = MjTileCode(t); code >= 31 && code <= 34 && code == wind) {
      item(1, 2);
      break;
    }
  const std::vector<int32_t> hand = HandCodes();
  for (size_t j = 0; j + 2 < hand.size(); ++j)
    if (hand[j] >= 31 && hand[j] <= 34 && hand[j] == wind && hand[j + 1] == wind && hand[j + 2] == wind) {
      item(1, 2);
      break;
    }
  // A complete hand without any tai may not win, so the win button stays as it was.
  if (tai == 0) {
    Notice(GBK("无台数"));
    return;
  }
  // Capped at 255 because PlayPress sends the total as a single byte.
  FTaiTotal = static_cast<uint8_t>(std::min(tai, 255));
  // OnDiscard reads this flag right after the call to hold back its automatic pass.
  FEnabled[1] = 1;
  FWinReady = 1;
}
