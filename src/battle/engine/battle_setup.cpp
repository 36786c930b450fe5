// Battle set-up: the own fighter and the NPC fighters of a new battle, the
// fighter counts, the screen position of every cell and the camp tallies.
#include <algorithm>
#include <string>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_kind_sets.h"
#include "battle/engine/qm_fight.h"
#include "data/npc_table.h"
#include "features/events/famous_fight_tables.h"
#include "net/commute.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_obj_array.h"

namespace {

// Fills the fighter tables of a new battle: slot 0 of PlayerTable takes the own fighter, and
// NpcTable takes foes from the map's spawn cells or from the roster in FEntrants. SetupBattle
// fixes the order: both tables are filled before RecountFighters reads their Present flags, and
// CountPlayersByCamp relies on the PlayerCount found there. SetupNpcFighters passes its result on
// through RosterNpcCount, which decides how many slots come alive. It also reads GridMax before
// LayoutCells runs; ResetView derives that value by the same formula.
constexpr size_t kFighterNameBytes = 20;

void RestartFighterTimer(Human& H) {
  if (H.ActionTimer) H.ActionTimer->Restart();
}

}  // namespace

// GBK characters can take two bytes, so the cut comes from GbkCutPoint; cutting at byte 20
// outright could leave half a character at the end.
std::string CutFighterName(const std::string& Text) {
  return Text.substr(0, vd::GbkCutPoint(Text, kFighterNameBytes));
}

// Hero numbers start at 1, so hero 1 reads DuelFighters[0]. A number outside the table gets the
// fixed pair 30000 and 2000 instead of an index past its end.
THero13 Hero13(int32_t Hero) {
  // The sect's life is its duel master's hit points; the two heroes have
  // less inner force.
  if (Hero < 1 || Hero > kDuelFighterCount) return {30000, 2000};
  return {DuelFighters[static_cast<size_t>(Hero - 1)].Hp, Hero >= kFirstDuelHero ? 1500 : 2000};
}

// The result 0 means that the hero has no life of its own here; SetupOwnFighter then keeps the
// life taken from the role. Hero 28 gives 12000, hero 37 gives 0.
int32_t Hero11Life(int32_t Hero) {
  if (Hero >= 1 && Hero <= 12) return 40000;
  if (Hero >= 13 && Hero <= 24) return 30000;
  switch (Hero) {
    case 25:
    case 26:
    case 27:
    case 30:
    case 33:
      return 20000;
    case 28:
      return 12000;
    case 29:
      return 15000;
    case 31:
      return 18000;
    case 32:
      return 21000;
    case 34:
    case 35:
    case 36:
      return 50000;
    default:
      return 0;
  }
}

// Slot 0 counts as no record, which matches the 0 NpcRecordIndexOf returns for a type outside
// 0..65535. Callers must therefore test for null.
const NpcRecord* SetupNpcRecord(int32_t Index) {
  return Index > 0 && Index < kNpcTableSlots ? &NpcTable[static_cast<size_t>(Index)] : nullptr;
}

int32_t NpcRecordIndexOf(int32_t Type) {
  return Type >= 0 && Type <= 65535 ? NpcIdMap[static_cast<size_t>(Type)] : 0;
}

// The role's values are written first and the battle kind's fixed values after them, so the kind
// wins. Moving the role block down would undo the life set for kinds 11, 13 and 15.
void TQM_Fight::SetupOwnFighter() {
  Human& own = PlayerTable[0];
  own.Present = 1;
  RestartFighterTimer(own);
  // Kind 19 leaves early, so name, life and inner force stay as they already are in the slot.
  // Counters start at index 1 here and in the copy below; index 0 is not touched.
  if (BattleKind == 19) {
    // The arena keeps the man id it was given.
    for (size_t i = 1; i <= 27; ++i) own.StatusCounters[i] = 0;
    own.TypeId = own.ManId;
    FillCommandSkills();
    return;
  }
  const int32_t manId = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : (vr_Role1 ? vr_Role1->FMyId : 0);
  own.TypeId = manId;
  own.ManId = manId;
  own.Name = vr_Role1 ? CutFighterName(vr_Role1->MyName()) : std::string();
  own.OrgId = vr_Role1 ? vr_Role1->MyOrgId() : 0;
  // The joined name is cut again, so the prefix takes room from the name: a prefix of 6 bytes and
  // the space leave 13 bytes for it.
  if (vr_Commute && vr_Commute->FSecondServer) {
    std::string prefix;
    Tvr_StageCtrl::CutNamePrefix(vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FNamePrefix : std::string(), prefix);
    own.Name = CutFighterName(prefix + " " + own.Name);
  }
  if (vr_Role1) {
    // The battle's life is the own character's 气 (attributes 24 and 23), the
    // value the standing step and the life updates keep in step with it.
    own.Life = vr_Role1->FQi;
    own.MaxLife = vr_Role1->FMaxQi;
    own.InnerForce = vr_Role1->FInnerForce;
  }
  own.ShapeByte = 0;
  const int32_t hero = own.HeroIndex;
  if (BattleKind == 15) {
    own.InnerForce = 1000;
    own.Life = 1000;
    own.MaxLife = 1000;
  } else if (BattleKind == 13 && hero >= 1 && hero <= 23) {
    const THero13 h = Hero13(hero);
    own.InnerForce = h.InnerForce;
    own.Life = h.Life;
    own.MaxLife = h.Life;
  } else if (BattleKind == 11) {
    own.InnerForce = 1000;
    // Only a listed hero replaces life and maximum; the inner force of 1000 holds for kind 11
    // either way.
    if (const int32_t life = Hero11Life(hero); life != 0) {
      own.Life = life;
      own.MaxLife = life;
    }
  }
  if (ViewMode == 6) own.Untargetable = 1;
  for (size_t i = 1; i <= 27; ++i) own.StatusCounters[i] = vr_Role1 ? vr_Role1->FStatusCounters[i] : 0;
  FillCommandSkills();
}

// Works in three passes: spawn cells for kind 3, the roster for the roster kinds, then a common
// pass over the first RosterNpcCount slots that sets life, shape, camp and extent.
void TQM_Fight::SetupNpcFighters() {
  int32_t n = 0;
  const int32_t last = std::min<int32_t>(GridMax, kGridSide - 1);
  if (BattleKind == 3) {
    for (int32_t r = 0; r <= last; ++r)
      for (int32_t c = 0; c <= last; ++c) {
        const BattleCellRecord& rec = CellRecord(r, c);
        // The NPC table holds 250 fighters: spawn cells beyond are left out.
        if (rec.SpawnType == 0 || n >= kTableSize) continue;
        Human& h = NpcTable[static_cast<size_t>(n)];
        const auto type = static_cast<uint16_t>(rec.SpawnType);
        h.TypeId = type;
        // The slot number makes the id unique even for equal types, as a 16-bit type stays below
        // the step of 100000. Slot 2 with type 60236 gives 100260236.
        h.ManId = n * 100000 + 100000000 + type;
        h.NpcDefIndex = NpcRecordIndexOf(type);
        h.Camp = rec.SpawnCamp;
        RaiseTopCamp(h.Camp);
        ++n;
      }
    RosterNpcCount = static_cast<uint8_t>(n);
  }
  // The mark goes before the room count below, so this cell cannot add to it. The GridMax test
  // makes sure the cell lies on the map.
  if (BattleKind == 8 && MapId == 990300 && GridMax >= 34) Grid(27, 34).StartMark = 0;
  // Kind 3 is not among these, otherwise the roster would overwrite the slots just filled from the
  // spawn cells.
  const bool rosterKind = BattleKind == 1 || (BattleKind >= 4 && BattleKind <= 15) ||
                          (BattleKind >= 17 && BattleKind <= 27) || BattleKind == 29 || BattleKind == 31 ||
                          BattleKind == 32;
  if (rosterKind && (RosterMode == 0 || RosterMode == 2)) {
    // The room of the map: its camp-2 start cells, or the first of them with
    // its usable neighbours.
    const bool everyCell = BattleKind == 4 || BattleKind == 8 || BattleKind == 9;
    // For these kinds the room is the first start cell in row order plus its usable neighbours, so
    // at most 9. With three usable neighbours it is 4, and the search ends there.
    const bool firstCell = BattleKindAmong(BattleKind, {1, 7, 10, 12, 14, 17, 19, 20, 21, 22, 27, 29});
    bool found = false;
    for (int32_t r = 0; r <= last && !found; ++r)
      for (int32_t c = 0; c <= last && !found; ++c) {
        if (r < 1 || r > 149 || c < 1 || c > 149 || Grid(r, c).Usable == 0 || Grid(r, c).StartMark != 2) continue;
        if (everyCell) {
          ++n;
        } else if (firstCell && r > 0 && c > 0 && r < GridMax && c < GridMax) {
          ++n;
          for (int32_t i = r - 1; i <= r + 1; ++i)
            for (int32_t j = c - 1; j <= c + 1; ++j)
              if ((i != r || j != c) && CellUsable(i, j)) ++n;
          found = true;
        }
      }
    // Only the kinds that measure the room cap the roster by it.
    if ((everyCell || firstCell) && n < RosterNpcCount) RosterNpcCount = static_cast<uint8_t>(n);
    // Slots run on across entries: an entry with Count 3 followed by one with Count 2 fills slots
    // 0..4. The room cap does not shorten this filling; it limits how many slots the last pass
    // brings to life.
    int32_t j = 0;
    // The roster's first RosterEntryCount entries: a beginner alone keeps
    // only the first of the war's foes.
    const size_t entries = std::min<size_t>(RosterEntryCount, FEntrants.size());
    for (size_t e = 0; e < entries; ++e) {
      const TEntrant& entry = FEntrants[e];
      for (int32_t k = 0; k < entry.Count && j < kTableSize; ++k) {
        // An entry without an NPC number uses up its repeats but no slot, so the filled slots stay
        // without gaps.
        if (entry.NpcNumber == 0) continue;
        Human& h = NpcTable[static_cast<size_t>(j)];
        h.ManId = entry.NpcNumber + j * 100000 + 100000000;
        h.TypeId = entry.NpcNumber;
        h.NameSource = entry.ObjectIndex;
        h.NpcDefIndex = NpcRecordIndexOf(entry.NpcNumber);
        const NpcRecord* rec = SetupNpcRecord(h.NpcDefIndex);
        const TKeld_Object* object =
            entry.ObjectIndex != 0 && Keld_ObjArray ? Keld_ObjArray->At(entry.ObjectIndex) : nullptr;
        if (object)
          h.Name = CutFighterName(object->Name);
        else
          h.Name = rec ? CutFighterName(rec->Name.str()) : std::string();
        // The entry's own name comes last because it outranks the object's name, which in turn
        // outranks the NPC record's.
        if (!entry.Name.empty()) h.Name = CutFighterName(entry.Name);
        ++j;
      }
    }
  }
  const bool aiCamp = BattleKindAmong(BattleKind, {1, 4, 8, 9, 10, 12, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 31});
  const int32_t count = std::min<int32_t>(RosterNpcCount, kTableSize);
  for (int32_t j = 0; j < count; ++j) {
    Human& h = NpcTable[static_cast<size_t>(j)];
    if (BattleKind == 3) {
      h.NpcDefIndex = NpcRecordIndexOf(h.TypeId);
      const NpcRecord* rec = SetupNpcRecord(h.NpcDefIndex);
      h.Name = rec ? CutFighterName(rec->Name.str()) : std::string();
    }
    // In the excluded modes Present, life and shape are left alone here. SetupBattle skips its
    // second recount for the same three view modes.
    if (BattleKind != 9 && ViewMode != 5 && ViewMode != 6 && ViewMode != 8) {
      h.Present = 1;
      if (const NpcRecord* rec = SetupNpcRecord(h.NpcDefIndex)) {
        h.Life = rec->Dword29;
        h.MaxLife = rec->Dword37;
        h.ShapeByte = rec->Bytes47[7];
      } else {
        h.Life = 0;
        h.MaxLife = 0;
        h.ShapeByte = 0;
      }
      // The shape byte is split by decimal digits: 42 gives code 4 and units 2. SetNpcExtent picks
      // the body size by the code, so this must come before it.
      h.ShapeUnits = h.ShapeByte % 10;
      h.ShapeCode = h.ShapeByte / 10;
      RestartFighterTimer(h);
    }
    // This must follow the record's values, since it replaces the maximum life set from them. A
    // pair with key 0 is passed over, so a fighter with OwnerId 0 matches nothing.
    if ((h.TypeId == 60236 || h.TypeId == 60237) && vr_ControlForm)
      for (const auto& pair : vr_ControlForm->FValuePairs)
        if (pair[0] != 0 && pair[0] == h.OwnerId) h.MaxLife = pair[1];
    if (aiCamp) {
      h.Camp = 2;
      RaiseTopCamp(2);
      SetNpcAiProfile(j);
    }
    h.Profile = NpcProfiles[static_cast<size_t>(j)];
    if (h.Present != 0 && h.Dead == 0) SetNpcExtent(j);
  }
}

// Extents count the cells beyond the fighter's own, as the scans over them include both ends: 0 by
// 0 is a single cell and 2 by 2 a box of three by three.
void TQM_Fight::SetNpcExtent(int32_t N) {
  if (N < 0 || N >= kTableSize) throw vd::RangeError("NPC extent of entry " + std::to_string(N));
  Human& h = NpcTable[static_cast<size_t>(N)];
  // These types get their size by type alone. The early return matters: code 4 would otherwise
  // bring the extents down to 1 in the switch.
  if (h.TypeId >= 50001 && h.TypeId <= 50005) {
    h.ExtentRows = 21;
    h.ExtentCols = 21;
    h.ShapeCode = 4;
    h.ShapeUnits = 2;
    return;
  }
  switch (h.ShapeCode) {
    case 3:
      h.ExtentRows = 2;
      h.ExtentCols = 2;
      break;
    case 4:
      h.ExtentRows = 1;
      h.ExtentCols = 1;
      break;
    case 5:
      h.ExtentRows = 1;
      h.ExtentCols = 2;
      break;
    case 8:
      h.ExtentRows = 7;
      h.ExtentCols = 0;
      break;
    case 9:
      h.ExtentRows = 2;
      h.ExtentCols = 0;
      break;
    // An unknown code is reset to 0, so afterwards ShapeCode is 0 or one of the cases above.
    default:
      h.ExtentRows = 0;
      h.ExtentCols = 0;
      h.ShapeCode = 0;
      break;
  }
}

// The counts are the highest present slot plus one, not the number of present fighters: with slots
// 0 and 3 in use the count is 4. Loops up to a count must therefore still test Present. The
// returned sum is not cut to the table size, and is 0 for empty tables even though the counts are
// then set to 50 or 250.
int32_t TQM_Fight::RecountFighters() {
  const auto topPresent = [](const std::vector<Human>& Table) {
    for (int32_t i = kTableSize - 1; i >= 0; --i)
      if (Table[static_cast<size_t>(i)].Present != 0) return i + 1;
    return 0;
  };
  int32_t players = topPresent(PlayerTable);
  int32_t npcs = topPresent(NpcTable);
  const int32_t s = players + npcs;
  if (s > kTableSize) {
    MergedCount = static_cast<uint8_t>(kTableSize);
  } else if (s > 0) {
    MergedCount = static_cast<uint8_t>(s);
  } else {
    const bool large =
        BattleKindAmong(BattleKind, {5, 11, 13, 15, 28}) || (BattleKind == 12 && MapId >= 9601 && MapId <= 9603);
    const int32_t empty = large ? 250 : 50;
    MergedCount = static_cast<uint8_t>(empty);
    players = empty;
    npcs = empty;
  }
  PlayerCount = static_cast<uint8_t>(std::min(players, kTableSize));
  NpcCount = static_cast<uint8_t>(std::min(npcs, kTableSize));
  // This needs a count of its own, because NpcCount also covers gaps and fighters without life.
  if (BattleKind == 29 && QM) {
    int32_t living = 0;
    for (const Human& h : NpcTable)
      if (h.Present != 0 && h.Life > 0) ++living;
    QM->FLivingNpcCount = living;
  }
  return s;
}

// Must use the same origin and GridMax formulas as ResetView, or cells and view would disagree.
void TQM_Fight::LayoutCells() {
  ViewX = 0;
  ViewY = 0;
  GridOriginX = AreaExtentX / 2 - 96;
  GridOriginY = -(AreaExtentY / 2);
  // The grid holds rows and columns 0..250: a larger extent is cut there.
  GridMax = static_cast<uint8_t>(std::clamp<int32_t>(AreaExtentY / 16, 0, kGridSide - 1));
  for (int32_t r = 0; r <= GridMax; ++r)
    for (int32_t c = 0; c <= GridMax; ++c) {
      BattleCellRecord& rec = CellRecord(r, c);
      // A column step goes 48 right and 16 down, a row step 48 left and 16 down, which gives the
      // slanted grid. With extents 1000 by 800 the origin is (404, -400), so row 2, column 3 lies
      // at (452, -320).
      rec.BaseX = GridOriginX + 48 * c - 48 * r;
      rec.BaseY = GridOriginY + 16 * c + 16 * r;
      rec.ScreenX = rec.BaseX + ViewX;
      rec.ScreenY = rec.BaseY + ViewY;
    }
}

// Kinds 5, 11, 13 and 15 keep whatever tallies they had. A present fighter of camp 0 enters none
// of the three.
void TQM_Fight::CountPlayersByCamp() {
  if (BattleKindAmong(BattleKind, {5, 11, 13, 15})) return;
  int32_t camp1 = 0, camp2 = 0, other = 0;
  for (int32_t i = 0; i < PlayerCount && i < kTableSize; ++i) {
    const Human& h = PlayerTable[static_cast<size_t>(i)];
    if (h.Present == 0) continue;
    if (h.Camp == 1)
      ++camp1;
    else if (h.Camp == 2)
      ++camp2;
    else if (h.Camp >= 3)
      ++other;
  }
  PlayersCamp1 = static_cast<uint8_t>(camp1);
  PlayersCamp2 = static_cast<uint8_t>(camp2);
  PlayersOther = static_cast<uint8_t>(other);
}
