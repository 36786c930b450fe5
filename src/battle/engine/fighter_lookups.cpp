// Lookups in the fighter tables, the tallies of the living per camp, and the
// updates the server's fighter messages drive: facings, horse captures, the
// ring of recent deaths and the fixed place name of three scenario maps.
#include <algorithm>
#include <string>

#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "windows/control/control_form.h"

namespace fighter_lookups {

// The place the scenario maps of battle kind 14 show on the control bar. The
// game's name of it is not known here, so the bar shows an empty text.
const std::string kScenarioPlaceName;

constexpr int32_t kHorseFirst = 40116;
constexpr int32_t kHorseLast = 40122;
constexpr size_t kFacingIdAt = 5;  // the man id of a status-11 payload
constexpr int32_t kNoExitYet = 99;

int32_t LittleEndian32(const std::string& Bytes, size_t At) {
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + k])) << (8 * k);
  return static_cast<int32_t>(v);
}

// The lowest present entry of Table below Count with the man id; -1 none.
int32_t PresentWithManId(const std::vector<Human>& Table, int32_t Count, int32_t ManId) {
  const int32_t n = std::min<int32_t>(Count, static_cast<int32_t>(Table.size()));
  for (int32_t i = 0; i < n; ++i) {
    const Human& h = Table[static_cast<size_t>(i)];
    if (h.Present != 0 && h.ManId == ManId) return i;
  }
  return -1;
}

}  // namespace fighter_lookups

void TQM_Fight::CountLivingByCamp(int32_t& Camp1, int32_t& Camp2, int32_t& OwnCamp, int32_t& Others) const {
  // Counted in every battle kind: the end rules of the headquarters kinds
  // read the counts too, and zeros would end those battles at once.
  Camp1 = Camp2 = OwnCamp = Others = 0;
  const uint8_t own = PlayerTable[0].Camp;
  const int32_t count = std::min<int32_t>(PlayerCount + NpcCount, kMergedSize);
  for (int32_t m = 0; m < count; ++m) {
    const Human& h = MergedTable[static_cast<size_t>(m)];
    if (h.Present == 0 || (h.Untargetable != 0 && h.Untargetable != 2)) continue;
    // The knock-out rule counts a fighter at 1 life as fallen.
    if (KnockoutRule() == 1 ? h.Life <= 1 : h.Dead != 0) continue;
    if (h.Camp == 1)
      ++Camp1;
    else if (h.Camp == 2)
      ++Camp2;
    else if (h.Camp >= 3 && h.Camp == own)
      ++OwnCamp;
    else if (h.Camp >= 3)
      ++Others;
  }
}

int32_t TQM_Fight::FindStandingFighterByType(int32_t TypeId) const {
  for (int32_t m = 0; m < MergedCount && m < kMergedSize; ++m) {
    const Human& h = MergedTable[static_cast<size_t>(m)];
    if (h.Present != 0 && h.Dead == 0 && h.Untargetable == 0 && h.TypeId == TypeId) return m;
  }
  return -1;
}

int32_t TQM_Fight::FindFighterByManId(int32_t ManId) const {
  if (ManId == 0) return -1;
  return fighter_lookups::PresentWithManId(MergedTable, MergedCount, ManId);
}

int32_t TQM_Fight::FindPlayerByManId(int32_t ManId) const {
  return fighter_lookups::PresentWithManId(PlayerTable, PlayerCount, ManId);
}

void TQM_Fight::FaceFighterFromMessage(uint8_t Table, uint8_t Code, int32_t Index, const std::string& Payload) {
  using namespace fighter_lookups;
  if (Code != 11 || (Table != 0 && Table != 1) || Index < 0 || Index >= kTableSize) return;
  std::vector<Human>& table = Table == 0 ? PlayerTable : NpcTable;
  // A payload too short to name the fighter turns no one.
  if (Payload.size() >= kFacingIdAt + 4) {
    const int32_t id = LittleEndian32(Payload, kFacingIdAt);
    const int32_t t = PresentWithManId(table, Table == 0 ? PlayerCount : NpcCount, id);
    if (t >= 0) {
      Human& h = table[static_cast<size_t>(Index)];
      const Human& target = table[static_cast<size_t>(t)];
      h.Facing = FacingBetween(target.DrawX, target.DrawY, h.DrawX, h.DrawY, h.Facing);
      // The turned NPC reports its own facing when this client drives it.
      if (Table == 1 && DrivesNpcs != 0) SendBattleRequest(231, 1, Index);
    }
  }
  if (Table == 0 && Index == 0) SendBattleRequest(231, 0, 0);
}

void TQM_Fight::HandleHorseCapture(uint8_t Code, int32_t NpcIndex) {
  using namespace fighter_lookups;
  if (NpcIndex < 0 || NpcIndex >= kTableSize) return;
  Human& horse = NpcTable[static_cast<size_t>(NpcIndex)];
  if (horse.TypeId < kHorseFirst || horse.TypeId > kHorseLast) return;
  if (Code == 14) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("拥有马的数量己达上限,无法再捕捉"), 0);
    return;
  }
  if (Code != 13) return;
  horse.Fleeing = 1;
  horse.Escaped = 0;
  // The nearest exit cell; of equal ones the first in row-major order.
  int32_t best = kNoExitYet;
  for (int32_t r = 0; r <= GridMax && r < kGridSide; ++r)
    for (int32_t c = 0; c <= GridMax && c < kGridSide; ++c) {
      const BattleGridCell& g = Grid(r, c);
      if (g.Usable == 0 || g.ExitMark != 1) continue;
      const int32_t d = CellDistance(r, c, horse.Row, horse.Col);
      if (d >= best) continue;
      best = d;
      horse.FleeRow = r;
      horse.FleeCol = c;
    }
}

void TQM_Fight::RecordRecentCell(uint8_t Table, int32_t Index) {
  if ((Table != 1 && Table != 2) || Index < 0 || Index >= kTableSize) return;
  const Human& h = (Table == 1 ? PlayerTable : NpcTable)[static_cast<size_t>(Index)];
  if (h.Dead == 0) return;
  RecentDeathCells[RecentDeathNext] = CellPair{h.Row, h.Col};
  RecentDeathNext = RecentDeathNext >= 30 ? 0 : static_cast<uint8_t>(RecentDeathNext + 1);
}

void TQM_Fight::ShowFixedPlaceName() {
  if (BattleKind != 14 || (MapId != 645500 && MapId != 645600 && MapId != 819100) || !vr_ControlForm) return;
  // A second roster keeps the text saved by the first.
  if (ControlTextSaved == 0) {
    SavedControlText = vr_ControlForm->FMapName;
    ControlTextSaved = 1;
  }
  vr_ControlForm->SetMapName(fighter_lookups::kScenarioPlaceName);
}
