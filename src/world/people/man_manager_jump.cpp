// The light-skill jump: the range the own man can leap on the tile map, its
// tint while the jump is armed, and the leap request of the click.
#include <cmath>

#include "base/message_sink.h"
#include "battle/engine/worn_items.h"
#include "data/kf_manager.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "world/own/man_effect_frames.h"
#include "world/own/man_extra_looks.h"
#include "world/own/role.h"
#include "world/people/faction_manager.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_draw.h"

namespace man_jump_detail {

// Attribute code 92 is the equipped lightness art, slot 7 of the art slots
// that start at code 85.
constexpr size_t kLightnessArtSlot = 92 - 85;
constexpr uint16_t kJumpItemA = 45307;  // in equipment slot 3: range 12
constexpr uint16_t kJumpItemB = 26099;  // in equipment slot 9: range 10
constexpr int32_t kCell = 16;

struct TJumpBand {
  int32_t From, To, Value;
};

int32_t BandValue(std::initializer_list<TJumpBand> Bands, int32_t Level) {
  for (const TJumpBand& b : Bands)
    if (Level >= b.From && Level <= b.To) return b.Value;
  return 0;
}

int32_t JumpTableValue(int32_t Class, int32_t Level) {
  switch (Class) {
    case 0:
      return BandValue({{31, 60, 2}, {61, 90, 4}, {91, 120, 6}, {121, 150, 7}, {151, 180, 8}, {181, 600, 9}}, Level);
    case 1:
      return BandValue(
          {{26, 50, 2}, {51, 75, 4}, {76, 100, 6}, {101, 130, 7}, {131, 160, 8}, {161, 190, 9}, {191, 600, 10}}, Level);
    case 2:
      return BandValue(
          {{1, 30, 2}, {31, 60, 4}, {61, 90, 6}, {91, 120, 8}, {121, 150, 10}, {151, 180, 12}, {181, 600, 13}}, Level);
    case 3:
      return BandValue({{1, 25, 2},
                        {26, 50, 4},
                        {51, 75, 6},
                        {76, 100, 8},
                        {101, 125, 10},
                        {126, 150, 12},
                        {151, 175, 14},
                        {176, 600, 16}},
                       Level);
    case 4:
      if (Level >= 1 && Level <= 180) return ((Level - 1) / 20 + 1) * 2;
      return Level >= 181 && Level <= 600 ? 20 : 0;
    case 5:
      return BandValue({{1, 20, 3}, {21, 40, 6}, {41, 60, 9}, {61, 80, 11}, {81, 99, 13}, {100, 600, 15}}, Level);
    default:
      return 0;
  }
}

// Without the tile map every cell counts as blocked.
bool JumpCellBlocked(int32_t CX, int32_t CY) {
  return !vr_KeldDraw || vr_KeldDraw->IsBlocked(CX, CY);
}

}  // namespace man_jump_detail

int32_t Tvr_ManManager::JumpRangeLevel() {
  using namespace man_jump_detail;
  int32_t value = 0;
  if (vr_Role1) {
    const uint16_t skill = vr_Role1->FArtSlots[kLightnessArtSlot];
    value = JumpTableValue(vr_KFManager ? vr_KFManager->LightBodyClass(skill) : (skill >= 9999 ? 1 : -1),
                           vr_Role1->SkillLevel(skill));
  }
  if (value == 0) vd::RaiseNotice(GBK("轻功等级不足"), 0);
  return value;
}

void Tvr_ManManager::DrawJumpRange(int32_t ViewX, int32_t ViewY) {
  using namespace man_jump_detail;
  if (FJumpRange == 0) {
    int32_t range = 0;
    // The worn fast kite sets the range by its speed value.
    if (const uint8_t kite = KiteSpeedValue(); kite != 0)
      range = 2 * kite;
    else if (vr_Role1 && vr_Role1->FEquip[2].ItemId == kJumpItemA)
      range = 12;
    else if (vr_Role1 && vr_Role1->FEquip[8].ItemId == kJumpItemB)
      range = 10;
    else
      range = 2 * JumpRangeLevel();
    FJumpRange = static_cast<uint8_t>(range);
  }
  if (FJumpRange == 0) {
    FJumpMode = 0;
    return;
  }
  if (!MyRole || !FJumpTint || !BackBuffer.Pixels) return;
  const int32_t r = FJumpRange;
  const int32_t cx = MyRole->FX / kCell, cy = MyRole->FY / kCell;
  for (int32_t i = 0; i <= 2 * r; ++i)
    for (int32_t j = 0; j <= 2 * r; ++j) {
      const int32_t x = cx - r + i, y = cy - r + j;
      const int32_t d = CellDistance(i, j, r);
      if (d == 0 || d > r || JumpCellBlocked(x, y)) continue;
      BackBuffer.DrawPicAdd(x * kCell - ViewX, y * kCell - ViewY, *FJumpTint, 0);
    }
}

void Tvr_ManManager::ClickJump(int32_t X, int32_t Y) {
  using namespace man_jump_detail;
  FJumpMode = 0;
  if (FJumpRange == 0 || !MyRole) return;
  const int32_t tx = X / kCell, ty = Y / kCell;
  const int32_t ox = MyRole->FX / kCell, oy = MyRole->FY / kCell;
  // A click on a wall or on his own cell keeps the range for the next try.
  if (JumpCellBlocked(tx, ty) || (tx == ox && ty == oy)) return;
  if (std::abs(ox - tx) + std::abs(oy - ty) <= FJumpRange && vr_MsgSender)
    vr_MsgSender->SendCmd159_7(MyRole->FX, MyRole->FY, X, Y);
  FJumpRange = 0;
}

void Tvr_ManManager::InstallDrawHooks() {
  // Through the table of the moment, so that no hook outlives its table.
  ManDrawHooks.FJumpArmed = [] { return vr_Mans && vr_Mans->FJumpMode != 0; };
  ManDrawHooks.FDrawJumpRange = [](const Tvr_Man& Man, int32_t X, int32_t Y) {
    if (vr_Mans) vr_Mans->DrawJumpRange(Man.FX - X, Man.FY - Y);
  };
  // The schools' rank titles of the captions come from the faction table.
  ManDrawHooks.FRankTitle = [](int32_t Id, int32_t School, uint8_t Figure) {
    return vr_FactionManager ? vr_FactionManager->GetRankTitle(Id, School, Figure) : std::string();
  };
  // The honour lists, the special equipment and the rank glow choose the
  // figures and decorations of men.
  ManDrawHooks.FHonourListPlace = [](int32_t Id) { return static_cast<int32_t>(HonourListPlace(Id)); };
  ManDrawHooks.FInHonourList2 = [](int32_t Id) { return InHonourList2(Id); };
  ManDrawHooks.FInHonourList3 = [](int32_t Id) { return InHonourList3(Id); };
  ManDrawHooks.FInThirdIdList = [](int32_t Id) { return InThirdIdList(Id); };
  ManDrawHooks.FWearsSpecialEquip = [](const Tvr_Man& Man) { return WearsSpecialEquip(Man); };
  ManDrawHooks.FRankGlow = [](const Tvr_Man& Man) {
    return HasRankGlow(Man) ? static_cast<int32_t>(Man.FPlayer->FEventRank) : 0;
  };
  // The organisations' sites, their emblems and the featured organisation
  // come from the organisation table.
  ManDrawHooks.FSiteOrgId = [](int32_t Site) { return vr_OrgManager ? int32_t{vr_OrgManager->SiteOwner(Site)} : 0; };
  ManDrawHooks.FSiteEmblem = [](int32_t Site) {
    if (!vr_OrgManager || Site < 1 || Site > Tvr_OrgManager::kSites) return -1;
    return vr_OrgManager->FEmblems[static_cast<size_t>(Site - 1)];
  };
  ManDrawHooks.FFeaturedOrgId = [] { return vr_OrgManager ? int32_t{vr_OrgManager->FTopOrgId} : 0; };
  // The horse race: each racer's horse kind from the own character's race
  // table, and the own man's speed level as the race speed.
  ManDrawHooks.FRacerHorseKind = [](int32_t Id) {
    if (!vr_Role1 || Id == 0) return -1;
    for (const Tvr_Role::THorseRacer& e : vr_Role1->HorseRaceTable)
      if (e.Id == Id) return int32_t{e.Lane};
    return -1;
  };
  ManDrawHooks.FRaceSpeed = [] {
    if (!vr_Role1 || !vr_Mans || !vr_Mans->MyRole) return 0;
    for (const Tvr_Role::THorseRacer& e : vr_Role1->HorseRaceTable)
      if (e.Id == vr_Mans->MyRole->FId) return int32_t{e.Speed};
    return 0;
  };
}
