// The battle entries the NPC talk and the scene triggers offer (the
// headquarters siege and the campaign battle of map 6111), and two services
// of a running battle: the companion's behaviour mode and the battle map's
// scene elements.
#include <string>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/events/sivo_pop_5.h"
#include "net/msg_sender.h"
#include "platform/random.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace qm_battle_entry_detail {

constexpr int32_t kCampaignBattleMap = 611100;

bool SiegeMapValid(int32_t Map) {
  return Map >= 9601 && Map <= 9613;
}
int32_t SiegeMapNow() {
  return MenuHandler ? MenuHandler->SiegeMap : 0;
}
int32_t Rand(uint32_t N) {
  return static_cast<int32_t>(vd::Rng().Next(N));
}

// Moves the own character to (X, Y) of Map and asks for the battle: request
// 48 with camp, kind, entry mode and battle map; the character may stay on
// the headquarters map while the battle is asked for.
void EnterBattleAt(int32_t Map, uint16_t X, uint16_t Y, uint8_t Camp, uint8_t Kind, uint8_t EntryMode,
                   int32_t BattleMap) {
  if (vr_StageCtrl) vr_StageCtrl->RequestChangeScene(Map, X, Y, 7);
  SendBattleStart(0, {1, Camp, 1, Kind, 0, EntryMode}, BattleMap, Rand(65535), 0, 0);
}

void EnterSiege(const TQM& Q, uint8_t Side, uint8_t Camp, uint8_t EntryMode) {
  const int32_t map = SiegeMapNow();
  uint16_t x = 0, y = 0;
  Q.SiegeStartPoint(Side, x, y);
  EnterBattleAt(map, x, y, Camp, 5, EntryMode, map);
}

void EnterCampaign(uint8_t EntryMode) {
  const auto x = static_cast<uint16_t>(820 + Rand(200));
  const auto y = static_cast<uint16_t>(2600 + Rand(200));
  EnterBattleAt(6111, x, y, 1, 7, EntryMode, kCampaignBattleMap);
}

}  // namespace qm_battle_entry_detail

void TQM::JoinSiegeAttack() {
  using namespace qm_battle_entry_detail;
  if (MemoryNotEnough(true) || !SiegeMapValid(SiegeMapNow())) return;
  const bool first = vr_Role1 && vr_Role1->HasItemCount(48038, 0, 1);
  const bool second = vr_Role1 && vr_Role1->HasItemCount(48039, 0, 1);
  const int32_t page = first && second ? 11 : first ? 12 : second ? 13 : 0;
  if (page != 0) {
    // The pop-up takes the choice and sends the attack entry itself.
    SivoPop5OnFirstUse().Open(page == 11 ? 3 : 2, page);
    return;
  }
  EnterSiege(*this, 2, 2, 5);
}

void TQM::JoinSiegeDefence() {
  using namespace qm_battle_entry_detail;
  if (MemoryNotEnough(true) || !SiegeMapValid(SiegeMapNow())) return;
  EnterSiege(*this, 1, 1, 5);
}

void TQM::WatchSiege() {
  using namespace qm_battle_entry_detail;
  if (MemoryNotEnough(true) || !SiegeMapValid(SiegeMapNow())) return;
  EnterSiege(*this, 0, 1, 6);
}

void TQM::JoinMap6111Battle() {
  if (MemoryNotEnough(true)) return;
  qm_battle_entry_detail::EnterCampaign(8);
}

void TQM::WatchMap6111Battle() {
  if (MemoryNotEnough(true)) return;
  qm_battle_entry_detail::EnterCampaign(6);
}

void TQM::SiegeStartPoint(uint8_t Side, uint16_t& X, uint16_t& Y) const {
  using qm_battle_entry_detail::Rand;
  const int32_t map = qm_battle_entry_detail::SiegeMapNow();
  int32_t x0 = 0, y0 = 0;
  if (map >= 9601 && map <= 9606) {
    x0 = Side == 0 ? 700 + Rand(500) : Side == 1 ? 1200 + Rand(550) : 150 + Rand(550);
    y0 = Rand(80) + (x0 - 150) / 3 + 1185;
  } else if (Side == 0) {
    // The watchers' row of the larger siege maps lies between the defenders'
    // and the attackers' (1250..1329 and 2680..2875).
    x0 = 700 + Rand(500);
    y0 = 2000 + Rand(80);
  } else if (Side == 1) {
    x0 = 3800 + Rand(350);
    y0 = 1250 + Rand(80);
  } else {
    x0 = 90 + Rand(350);
    y0 = Rand(80) + (x0 - 150) / 3 + 2700;
  }
  X = static_cast<uint16_t>((x0 / 20) * 48);
  Y = static_cast<uint16_t>((y0 / 20) * 48);
}

void TQM::SetCompanionMode(uint8_t Mode) {
  if (QMFight) QMFight->SetOwnMercenaryMode(Mode);
}

void TQM::SceneElementInfo(int32_t Index, int32_t& X, int32_t& Y, int32_t& Kind, int32_t& Count) const {
  X = Y = Kind = Count = 0;
  if (!QMFight || !vr_SceneHandle) return;
  const TQM_Fight& f = *QMFight;
  const int32_t ox = -f.ViewX - f.MapOffsetX, oy = -f.ViewY - f.MapOffsetY;
  std::string name;
  // Asked with the negated view offset, the element's point comes back as
  // a point of the battle view.
  vr_SceneHandle->GetLayer3Info(ox, oy, Index, X, Y, name, Count);
  int32_t number = 0;
  // A name that is no decimal number counts as 0.
  Kind = ParseSceneNumber(name, number) ? number % 1000 : 0;
}
