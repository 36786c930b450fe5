// The battle's draw list: every scene object and every fighter with a screen
// x and a depth key, sorted by key and drawn from back to front, so that
// fighters and the tall objects of the battle map overlap correctly.
#include <algorithm>
#include <numeric>

#include "base/file_log.h"
#include "battle/client/battle_figures.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/housing/keld_kdraw.h"
#include "features/sea/ctrl_boat.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace qm_draw_list_detail {

// Last valid index, not the size. The list loops run up to and including it, and one entry is kept
// beyond the last fighter.
constexpr int32_t kListLast = TQM_Fight::kDrawListSize - 1;

// Kind 12 counts as a zone battle only on maps 9601 to 9603. IsElementBattle refuses those maps
// first, so kind 12 falls in exactly one group, while kind 13 elsewhere passes both tests. Callers
// therefore have to let the zone case win.
bool IsZoneBattle(const TQM_Fight& F) {
  const uint8_t k = F.BattleKind;
  return k == 5 || k == 11 || k == 13 || k == 15 || (k == 12 && F.MapId >= 9601 && F.MapId <= 9603);
}

bool IsElementBattle(const TQM_Fight& F) {
  if (F.MapId >= 9601 && F.MapId <= 9603) return false;
  switch (F.BattleKind) {
    case 1:
    case 3:
    case 6:
    case 7:
    case 8:
    case 10:
    case 12:
    case 13:
    case 14:
    case 29:
    case 31:
    case 32:
      return true;
    default:
      return F.BattleKind >= 17 && F.BattleKind <= 27;
  }
}

bool IsMarkAnimationMap(int32_t Map) {
  return Map == 1736603 || Map == 1739700 || Map == 1739900;
}

int32_t ZoneObjectTotal() {
  return vr_KDraw ? static_cast<int32_t>(vr_KDraw->FBattleObjectLinks.size()) : 0;
}

// The siege object bound to placed object N; nullptr when none.
SiegeObject* ZoneRecordOf(TQM_Fight& F, int32_t N) {
  // Two lookups, each with its own range check: N picks a link, and the link's value picks the
  // siege record. A link outside the table counts as an object without a record, which callers
  // must accept as nullptr.
  if (!vr_KDraw || N < 0 || N >= ZoneObjectTotal()) return nullptr;
  const int32_t z = vr_KDraw->FBattleObjectLinks[static_cast<size_t>(N)];
  if (z < 0 || z >= TQM_Fight::kSiegeObjects) return nullptr;
  return &F.SiegeObjects[static_cast<size_t>(z)];
}

// The map point of a zone record's cell.
void ZoneCellPoint(const TQM_Fight& F, const SiegeObject& Z, int32_t& X, int32_t& Y) {
  // A record whose cell lies outside the grid gets point 0, 0, so callers can use the result
  // without a further test.
  X = Y = 0;
  if (Z.Row >= TQM_Fight::kGridSide || Z.Col >= TQM_Fight::kGridSide) return;
  const BattleCellRecord& cell = F.CellRecord(Z.Row, Z.Col);
  X = cell.BaseX;
  Y = cell.BaseY;
}

// The boat stage of the sea battles: the own crew post on the ship panel
// (the byte the start placement reads too), while the scene is a sea map.
int32_t BoatStage() {
  const bool atSea = vr_SceneCtrl && vr_SceneCtrl->FMapId >= 9800 && vr_SceneCtrl->FMapId <= 9899;
  return atSea && vr_CtrlBoat ? vr_CtrlBoat->FPost : 0;
}

}  // namespace qm_draw_list_detail

TQM::TPlacedObjectLook TQM::PlacedObjectLook(int32_t N) const {
  if (!QMFight || N < 0 || N >= TQM_Fight::kPlacedObjects) return {};
  const PlacedObject& o = QMFight->PlacedObjects[static_cast<size_t>(N)];
  // The values are passed by position, so their order has to follow the declaration of
  // TPlacedObjectLook. A number out of range returns the empty look above instead.
  return {o.State, o.Attackable, o.InArea};
}

// Reads QMFight without a test, so callers check it first. BuildDrawList stores the result in
// ObjectCount, and DrawDepthSorted does the same for the battles whose objects it counts again.
int32_t TQM::DrawListObjectCount() const {
  using namespace qm_draw_list_detail;
  const TQM_Fight& f = *QMFight;
  int32_t n = f.ObjectCount;
  if (IsZoneBattle(f)) n = ZoneObjectTotal();
  if (f.BattleKind == 13 && f.MapId == 136) n = 0;
  // The fighters' entries follow the objects; together they stay within the
  // list (its last entry included).
  const int32_t room = kListLast - f.MergedCount;
  if (n > room) {
    WriteInfoLog("battle draw list: " + std::to_string(n) + " objects cut to " + std::to_string(room));
    n = room;
  }
  // Room turns negative when the fighters alone exceed the list, so the count is raised to 0
  // before it serves as an index.
  return std::max(n, 0);
}

// Fills the list in two blocks, objects first and fighters directly behind them. The object block
// depends on the battle kind; the fighter block is the same for each kind except for its depth
// offset. DrawDepthSorted relies on ObjectCount as the border between the two.
void TQM::BuildDrawList() {
  using namespace qm_draw_list_detail;
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  f.ObjectCount = DrawListObjectCount();
  const int32_t end = std::min(f.ObjectCount + f.MergedCount, kListLast);
  // The end is included because DrawDepthSorted also reads the entry just behind the last fighter;
  // a stale entry there would be drawn again.
  for (int32_t i = 0; i <= end; ++i) f.DrawList[static_cast<size_t>(i)] = TQM_Fight::TDrawListEntry{};
  const int32_t last = std::min<int32_t>(f.GridMax, TQM_Fight::kGridSide - 1);
  const int32_t room = kListLast - f.MergedCount;
  // A usable, on-screen cell becomes object slot and entry n.
  const auto addCell = [&](int32_t r, int32_t c, uint8_t Frame, uint8_t Kind, int32_t KeyAdd) {
    // Cells found once the object room is used up are dropped, which keeps the entries reserved
    // for the fighters free.
    if (f.ObjectCount >= room) return;
    const BattleCellRecord& cell = f.CellRecord(r, c);
    const auto n = static_cast<size_t>(f.ObjectCount);
    TQM_Fight::TObjectSlot& s = f.ObjectSlots[n];
    s.SlotX = cell.BaseX + f.ViewX;
    s.SlotY = cell.BaseY + f.ViewY;
    s.SlotFrame = Frame;
    s.SlotKind = Kind;
    // The key is the screen y plus an offset for the kind of object: a cell at y 300 with KeyAdd
    // 16 sorts at 316. Ids from 1000 up mark objects and lower ones fighters, and DrawDepthSorted
    // chooses the drawing method by that border.
    f.DrawList[n] = {s.SlotX, s.SlotY + KeyAdd, 1000 + f.ObjectCount};
    ++f.ObjectCount;
  };
  const auto onScreen = [&](int32_t r, int32_t c) {
    return f.Grid(r, c).Usable != 0 && f.CellRecord(r, c).OnScreen != 0;
  };
  if (f.BattleKind == 4 || f.BattleKind == 9) {
    // addCell appends at ObjectCount, so the count starts again from 0 and ends as the number of
    // terrain cells found. The kind 2 given to these slots is what DrawSceneObject tests before it
    // draws them.
    f.ObjectCount = 0;
    for (int32_t r = 0; r <= last; ++r)
      for (int32_t c = 0; c <= last; ++c)
        if (onScreen(r, c) && f.CellRecord(r, c).TerrainType == 2)
          addCell(r, c, f.CellRecord(r, c).TerrainVariant, 2, 16);
  } else if (IsElementBattle(f)) {
    const auto pairs = std::min<int32_t>(f.ObjectCount, static_cast<int32_t>(BattleElementList.size()));
    for (int32_t n = 0; n < pairs; ++n) {
      const TPTPair& p = BattleElementList[static_cast<size_t>(n)];
      // Id 1000 + n leads DrawSceneObject back to pair n of BattleElementList, so that list must
      // keep its order between building and drawing.
      f.DrawList[static_cast<size_t>(n)] = {p.Index + f.ViewX, p.Key + f.ViewY + f.MapOffsetY, 1000 + n};
    }
    if (IsMarkAnimationMap(f.MapId)) {
      // On these maps the marked cells replace the element entries written above, so counting
      // restarts here as well.
      f.ObjectCount = 0;
      for (int32_t r = 0; r <= last; ++r)
        for (int32_t c = 0; c <= last; ++c) {
          if (!onScreen(r, c)) continue;
          // The mark is looked up by column, then row. The slot keeps the column in SlotFrame and
          // the row in SlotKind, so that DrawDepthSorted can find the same mark again.
          const int32_t m = f.FindCellMark(1, c, r);
          if (m >= 0 && f.CellMarkList1[static_cast<size_t>(m)].Present != 0)
            addCell(r, c, static_cast<uint8_t>(c), static_cast<uint8_t>(r), 24);
        }
    }
  }
  // A separate test rather than another else branch: kind 13 is also an element battle, and its
  // zone entries have to overwrite the element entries just written.
  if (IsZoneBattle(f)) {
    for (int32_t n = 0; n < f.ObjectCount; ++n) {
      // An object without a record still takes an entry, placed at the map origin, so that entry
      // numbers and object numbers stay equal. DrawSceneObject finds no record for it either and
      // draws nothing.
      const SiegeObject* z = ZoneRecordOf(f, n);
      int32_t x = 0, y = 0;
      if (z) ZoneCellPoint(f, *z, x, y);
      f.DrawList[static_cast<size_t>(n)] = {x + f.ViewX, y + f.ViewY, 1000 + n};
    }
  }
  // Added to a fighter's y before sorting; a larger value brings fighters further forward against
  // the objects. A fighter at screen y 200 gets key 343 by default, 300 in kinds 4 and 9, and 290
  // in zone battles.
  int32_t keyAdd = 143;
  if (f.BattleKind == 4 || f.BattleKind == 9)
    keyAdd = 100;
  else if (IsZoneBattle(f))
    keyAdd = 90;
  const int32_t fighters = std::min<int32_t>(f.MergedCount, TQM_Fight::kMergedSize);
  for (int32_t i = 0; i < fighters; ++i) {
    const Human& h = f.MergedTable[static_cast<size_t>(i)];
    // The id is the fighter's index in MergedTable, while its place in the list is ObjectCount +
    // i. DrawFighterEntry is handed the place, not the id.
    f.DrawList[static_cast<size_t>(f.ObjectCount + i)] = {h.DrawX + f.ViewX, h.DrawY + f.ViewY + keyAdd, i};
  }
}

// Leaves Keys untouched and returns entry numbers in Order: keys 30, 10, 30 give 1, 0, 2. Entries
// with equal keys keep their list order, so an object comes before a fighter of the same key and
// the fighter covers it.
void TQM::SortDrawOrder(const std::vector<int32_t>& Keys, std::vector<int32_t>& Order) {
  Order.resize(Keys.size());
  std::iota(Order.begin(), Order.end(), 0);
  // Ascending and stable: the order the neighbour-exchange sort leaves, which
  // swaps only when the later key is smaller.
  std::stable_sort(Order.begin(), Order.end(), [&Keys](int32_t A, int32_t B) {
    return Keys[static_cast<size_t>(A)] < Keys[static_cast<size_t>(B)];
  });
}

void TQM::DrawDepthSorted() {
  using namespace qm_draw_list_detail;
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  // The zone battles count their objects again; the list itself was built
  // for this frame.
  if (IsZoneBattle(f) || (f.BattleKind == 13 && f.MapId == 136)) f.ObjectCount = DrawListObjectCount();
  // The index of the spare entry, not a count, hence n + 1 keys below. It is capped so that a full
  // list is not read past its end.
  const int32_t n = std::min(f.ObjectCount + f.MergedCount, kListLast);
  FDrawKeys.resize(static_cast<size_t>(n) + 1);
  for (int32_t i = 0; i <= n; ++i) FDrawKeys[static_cast<size_t>(i)] = f.DrawList[static_cast<size_t>(i)].ListKey;
  SortDrawOrder(FDrawKeys, FDrawOrder);
  const bool marks = IsMarkAnimationMap(f.MapId);
  for (const int32_t e : FDrawOrder) {
    const TQM_Fight::TDrawListEntry& d = f.DrawList[static_cast<size_t>(e)];
    // Blank entries are sorted along with the others and dropped only here.
    if (d.ListId < 0) continue;
    // Only object entries carry a mark; fighters on these maps go on to the ordinary choice below.
    if (marks && e < f.ObjectCount) {
      const TQM_Fight::TObjectSlot& s = f.ObjectSlots[static_cast<size_t>(e)];
      const int32_t m = f.FindCellMark(1, s.SlotFrame, s.SlotKind);
      if (m < 0) continue;
      CellMark& mark = f.CellMarkList1[static_cast<size_t>(m)];
      // This map draws the mark's value as a figure code, so the value must not be advanced as a
      // frame counter here.
      if (f.MapId == 1739700) {
        TFigureDraw fig;
        fig.X = s.SlotX + 48;
        fig.Y = s.SlotY + 12;
        fig.Code = mark.Value;
        fig.Action = 2;
        BattleFigures().DrawRole(fig);
        continue;
      }
      // The frame moves on only when the clock value divides by 3, and it runs from 0 to 41 before
      // it starts again. It is kept in the mark, so each cell has its own position in the
      // animation.
      if (vr_NowTime % 3 == 0) {
        ++mark.Value;
        if (mark.Value > 41) mark.Value = 0;
      }
      const int32_t frame = mark.Value;
      // The 42 frames are spread over three strips: 0 to 11 in strip 4, 12 to 21 in strip 5, 22 to
      // 41 in strip 6. Frame 25 becomes local frame 3 of strip 6, which spans x 582 to 776.
      size_t strip = 4;
      int32_t local = frame;
      if (frame >= 22) {
        strip = 6;
        local = frame - 22;
      } else if (frame >= 12) {
        strip = 5;
        local = frame - 12;
      }
      if (Tvr_Mem8bit* pic = FPicTwelveU[strip].get()) {
        pic->SetKeyEnabled(1);
        BattleBackPicture().DrawPicRect(s.SlotX - 50, s.SlotY - 380, *pic,
                                        TRect{194 * local, 0, 194 * local + 194, 410}, 1);
      }
      continue;
    }
    if (d.ListId < 1000)
      DrawFighterEntry(e);
    else
      DrawSceneObject(e);
  }
}

void TQM::DrawSceneObject(int32_t Entry) {
  using namespace qm_draw_list_detail;
  if (!QMFight || GmHoldsCtrl()) return;
  TQM_Fight& f = *QMFight;
  // What n stands for depends on the battle: an object slot in kinds 4 and 9, a placed object in
  // zone battles, and a position in BattleElementList otherwise.
  const int32_t n = f.DrawList[static_cast<size_t>(Entry)].ListId - 1000;
  if (n < 0 || n >= TQM_Fight::kDrawListSize) return;
  const uint8_t kind = f.BattleKind;
  if (kind == 4 || kind == 9) {
    const TQM_Fight::TObjectSlot& s = f.ObjectSlots[static_cast<size_t>(n)];
    if (s.SlotKind != 2) return;
    const int32_t x = s.SlotX, y = s.SlotY;
    // The last two digits' value held in MapLastTwo selects the art: 0 to 2 share one tall
    // picture, 3 adds a second picture over it, 4 uses another sheet with SlotFrame as the frame,
    // and other values draw nothing.
    switch (f.MapLastTwo) {
      case 0:
      case 1:
      case 2:
        if (FPicT010) FPicT010->Draw(0, 0, 0, 0, 366, 353, x - 133, y - 331, 1, 0);
        break;
      case 3:
        if (FPicT010) FPicT010->Draw(0, 0, 0, 0, 366, 353, x - 133, y - 331, 1, 0);
        if (FPicObj0)
          FPicObj0->Draw(0, f.SharedRandom(static_cast<uint8_t>(s.SlotFrame + 2), 2) == 1 ? 3 : 0, 0, 350, 150, 100,
                         x - 25, y - 38, 1, 0);
        break;
      case 4:
        if (FPicObj0) FPicObj0->Draw(0, s.SlotFrame, 0, 650, 100, 200, x - 2, y - 175, 1, 0);
        break;
      default:
        break;
    }
    return;
  }
  // Tested before the element cases so that kind 13, which belongs to both groups, is drawn from
  // its siege records.
  if (IsZoneBattle(f)) {
    SiegeObject* z = ZoneRecordOf(f, n);
    if (!z) return;
    const int32_t type = z->Kind;
    // These kinds get no picture here. 44008 lies between the first two ranges and is still drawn.
    if ((type >= 44003 && type <= 44007) || (type >= 44009 && type <= 44999) || (type >= 41391 && type <= 41399))
      return;
    int32_t cx = 0, cy = 0;
    ZoneCellPoint(f, *z, cx, cy);
    cx += f.ViewX;
    cy += f.ViewY;
    int32_t x = cx, y = cy + 20;
    // x and y serve only the life bar further down, so these shifts move the bar and leave the
    // object itself in place.
    if (type == 45019) x -= 80;
    if (type == 45006) x -= 20;
    if (type == 45002) y += 50;
    // State 2 is the collapsed state set by DrawCollapsingObjects. The ruin's picture and size
    // depend on the kind, and the return below keeps highlight and life bar off it.
    if (z->State == 2) {
      TMyImage* ruin = FPicBreak3.get();
      int32_t w = 108, h = 57;
      if (type == 45001) {
        ruin = FPicT00920.get();
        w = 96;
        h = 48;
      } else if (type == 45023 || type == 45024 || type == 45026 || type == 45027 || type == 45028) {
        ruin = FPicT00921.get();
        w = 190;
        h = 97;
      } else if (type == 45025 || type == 45029) {
        ruin = FPicT00923.get();
        w = 190;
        h = 96;
      }
      if (ruin) ruin->Draw(0, z->ShotFrame, 0, 0, w, h, cx, cy - 20, 1, 0);
      return;
    }
    // The first match wins: inside the command's area gives 8, a possible target while the own
    // fighter still has no action gives 6, and a group highlight gives 10.
    uint8_t highlight = 0;
    const Human& own = f.PlayerTable[0];
    if (z->InArea != 0)
      highlight = 8;
    else if (((f.Command.CommandMode >= 2 && f.Command.CommandMode <= 6) || f.Command.CommandMode == 27) &&
             own.PendingAction == 0 && z->Attackable != 0)
      highlight = 6;
    else if (z->GroupHighlight == 1)
      highlight = 10;
    // The view offsets are added to map points to reach the screen, so the drawing call receives
    // them negated, as a position on the map.
    if (vr_KDraw) vr_KDraw->DrawPlacedObject(-f.ViewX, -f.ViewY, n, z->SeeThrough, highlight);
    const bool shown = z->UnderCursor != 0 || f.CtrlHeld == 1;
    const bool spared = kind == 5 && f.MapId >= 9606 && f.MapId <= 9613 &&
                        (z->Template == 42 || (z->Template >= 105 && z->Template <= 154));
    // The bar rises 16 pixels for each unit of height: height 3 puts it 48 above y. With a maximum
    // of 35 one point of life is one pixel, and any life above 35 shows as a full bar.
    if (shown && !f.InSafeZone(z->Row) && !spared) DrawLifeBar(35, 2, x + 48, y - 16 * z->Height, z->Life);
    return;
  }
  if (kind == 8) {
    // Entry n is the n-th element near the view: its element, with the
    // object record the battle set up for that element.
    if (n >= static_cast<int32_t>(BattleElementList.size())) return;
    const int32_t element = BattleElementList[static_cast<size_t>(n)].Index;
    int32_t ex = 0, ey = 0, type = 0, count = 0;
    SceneElementInfo(element, ex, ey, type, count);
    const TPlacedObjectLook o = PlacedObjectLook(element);
    const uint8_t h = o.FlagB ? 8 : (o.FlagA ? 6 : 0);
    const bool group100 = type >= 100 && type <= 199;
    // State 2 removes an element unless its type is 100 to 199; those stay visible and show the
    // state through their variant.
    if (o.State == 2 && type != 107 && !group100) return;
    uint8_t v = 0;
    if (group100 && type != 107) v = o.State;
    if (type == 107 && o.State == 2) v = 1;
    uint8_t variant = 0;
    // Type 107 gets variant 7 in state 2 and 6 otherwise. The rest of 100 to 199 use state + 1, so
    // type 120 in state 2 gets 3. Types 200 to 299 keep variant 0, and higher ones are not drawn.
    if (type > 99) {
      if (type == 107)
        variant = static_cast<uint8_t>(v + 6);
      else if (group100)
        variant = static_cast<uint8_t>(v + 1);
      else if (type < 200 || type > 299)
        return;
    } else {
      // Low types can depend on the boat stage and the map: type 6 needs stage 3 on map 990200,
      // while type 25 accepts stage 5 or 6 there. Types without a rule below are drawn at any
      // stage.
      const int32_t stage = BoatStage();
      const bool on990200 = f.MapId == 990200, on990300 = f.MapId == 990300;
      if ((type == 8 || type == 9) && f.Kind107Destroyed == 1) return;
      if (type == 6 && !(stage == 3 && on990200)) return;
      if (type == 7 && !(stage == 4 && on990200)) return;
      if (type == 18 && !(stage == 5 && on990200)) return;
      if (type == 19 && !(stage == 6 && on990200)) return;
      if (type == 25 && !((stage == 5 || stage == 6) && on990200)) return;
      if ((type == 1 || type == 2) && !(stage == 2 && on990300)) return;
    }
    if (vr_SceneHandle)
      vr_SceneHandle->DrawLayer3Element(-f.ViewX - f.MapOffsetX, -f.ViewY - f.MapOffsetY, element, variant, h);
    return;
  }
  // The remaining element battles draw the plain element, with neither variant nor highlight. The
  // size test guards against a list shorter than the entry numbers.
  if (IsElementBattle(f) && vr_SceneHandle && n < static_cast<int32_t>(BattleElementList.size()))
    vr_SceneHandle->DrawLayer3Element(-f.ViewX - f.MapOffsetX, -f.ViewY - f.MapOffsetY,
                                      BattleElementList[static_cast<size_t>(n)].Index, 0, 0);
}
