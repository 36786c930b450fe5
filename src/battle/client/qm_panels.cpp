// The information panels over a fighter: its sect, its organisation, its
// state lines (the arena's in battle kind 19) and its life numbers.
#include <string>

#include "battle/client/fighter_draw_rules.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "data/const_tables.h"
#include "features/events/arena/arena_players.h"
#include "platform/code_page.h"
#include "windows/control/info_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

namespace qm_panels_detail {

using fighter_draw_rules::InSpan;

constexpr int32_t kNpcIdBase = 100'000'000;

std::string Gbk(const char* Text) {
  return platform::Utf8ToGbk(Text);
}

int32_t Len(const std::string& Text) {
  return static_cast<int32_t>(Text.size());
}

void Centred(int32_t Cx, int32_t Y, const std::string& Text, uint16_t Colour) {
  TMyImage::DrawStyledText(1, Cx - 4 * Len(Text), Y, Text, 15, Colour);
}

// The sect names by sect number: numbers 10..37 and 52..55 have one (empty
// where the client's vocabulary has no name for the number), others none.
std::string BattleSectName(int32_t Sect) {
  if (!InSpan(Sect, 10, 37) && !InSpan(Sect, 52, 55)) return {};
  return SectName(Sect);
}

// The battle state names by state type 1..27: the status names of the own
// character's panels (empty where the client carries none).
std::string StateName(int32_t Type) {
  return info_sheet::StatusName(Type);
}

// The arena state names the panel shows (types 7, 8, 12, 15, 16, 35, 36, 37
// and 47); empty for the others.
std::string ArenaStateName(int32_t Type) {
  switch (Type) {
    case 7:
      return Gbk("无敌");
    case 8:
      return Gbk("中毒");
    case 12:
      return Gbk("内力盾");
    case 15:
      return Gbk("封穴");
    case 16:
      return Gbk("爆击");
    case 35:
      return Gbk("看隐形");
    case 36:
      return Gbk("本身隐形");
    case 37:
      return Gbk("抗魔法");
    case 47:
      return Gbk("中毒后持续扣内力");
    default:
      return {};
  }
}

bool Hidden(const Human& H, const Human& Own) {
  return (H.ServerMark != 0 || H.Cloaked != 0) && H.TypeId != BattleOwnManId() && Own.SeesCloaked != 1;
}

bool OrgPanelBattle(const TQM_Fight& F) {
  const uint8_t k = F.BattleKind;
  return k == 5 || k == 11 || k == 13 || k == 15 || (k == 12 && InSpan(F.MapId, 9601, 9603));
}

const Human* Fighter(int32_t Index) {
  if (!QMFight || Index < 0 || Index >= TQM_Fight::kMergedSize) return nullptr;
  return &QMFight->MergedTable[static_cast<size_t>(Index)];
}

// The own character's poison counters of the state lines: 13 the poison
// grade, 14 the item-poison amount (the character's status counters).
int16_t OwnStatusCounter(int32_t N) {
  return vr_Role1 ? vr_Role1->StatusCounter(N) : 0;
}

}  // namespace qm_panels_detail

std::string TQM::FighterSectName(int32_t Id, int32_t SourceIndex) {
  using namespace qm_panels_detail;
  if (Id >= kNpcIdBase) return BattleSectName(FighterSect(Id, SourceIndex));
  const Tvr_Man* man = fighter_draw_rules::ManOfFighter(Id);
  if (!man || !man->FPlayer) return {};
  std::string name = BattleSectName(man->FPlayer->FSchoolId);
  return name.empty() ? man->FPlayer->GetSchoolName() : name;
}

void TQM::DrawSectLabel(int32_t Index, int32_t Cx, int32_t Ly) {
  using namespace qm_panels_detail;
  const Human* h = Fighter(Index);
  const uint8_t k = QMFight ? QMFight->BattleKind : 0;
  if (!h || k == 13 || k == 19 || k == 26 || Hidden(*h, QMFight->PlayerTable[0])) return;
  Centred(Cx, Ly - 147, FighterSectName(h->ManId, h->NpcDefIndex), 0x07E0);
}

void TQM::DrawOrgLabel(int32_t Index, int32_t Cx, int32_t Ly) {
  using namespace qm_panels_detail;
  const Human* h = Fighter(Index);
  const uint8_t k = QMFight ? QMFight->BattleKind : 0;
  if (!h || k == 19 || k == 26 || !vr_OrgManager) return;
  int32_t org = 0;
  if (h->ManId == QMFight->PlayerTable[0].ManId) {
    if (!vr_Role1) return;
    org = vr_Role1->MyOrgId();
  } else {
    const Tvr_Man* man = fighter_draw_rules::ManOfFighter(h->ManId);
    if (!man || !man->FPlayer) return;
    org = man->FPlayer->FOrgId;
  }
  const int32_t slot = vr_OrgManager->IndexOfOrg(org);
  const Tvr_Organization* o = slot >= 0 ? vr_OrgManager->OrgAt(slot) : nullptr;
  if (!o || Hidden(*h, QMFight->PlayerTable[0])) return;
  Centred(Cx, Ly - 108, o->FName, 0xF81F);
}

void TQM::DrawStateLines(int32_t Index, int32_t Cx, int32_t Ly) {
  using namespace qm_panels_detail;
  const Human* h = Fighter(Index);
  if (!h || Hidden(*h, QMFight->PlayerTable[0])) return;
  const int32_t top = OrgPanelBattle(*QMFight) ? 30 : 38;
  int32_t j = 0;
  for (int32_t k = 1; k <= 27 && j <= 4; ++k) {
    const int16_t v = h->StatusCounters[static_cast<size_t>(k)];
    if (v == 0) continue;
    const int32_t y = Ly - top + 17 * j;
    // The poison numbers are the own character's: the item poison's grade is
    // counter 14 and the poison degree counter 13, as the character sheet
    // labels them too.
    if (k == 13) {
      TMyImage::DrawStyledText(1, Cx - 40, y, Gbk("中物品毒") + std::to_string(OwnStatusCounter(14)) + Gbk("等"), 15,
                               0x07E0);
    } else if (k == 14) {
      TMyImage::DrawStyledText(1, Cx - 40, y, Gbk("中毒程度") + std::to_string(OwnStatusCounter(13)), 15, 0x07E0);
    } else if (k == 23) {
      // Values past 250 count a line without a text.
      if (InSpan(v, 1, 50))
        Centred(Cx, y, Gbk("重创「轻伤」"), 0x07E0);
      else if (InSpan(v, 51, 150))
        Centred(Cx, y, Gbk("重创「重伤」"), 0x07E0);
      else if (InSpan(v, 151, 250))
        Centred(Cx, y, Gbk("重创「骨折」"), 0x07E0);
    } else {
      const std::string name = StateName(k);
      if (!name.empty()) Centred(Cx, y, name, 0x07E0);
    }
    ++j;
  }
}

void TQM::DrawArenaStateLines(int32_t Index, int32_t Cx, int32_t Ly) {
  using namespace qm_panels_detail;
  const Human* h = Fighter(Index);
  if (!h || h->ServerMark != 0 || (h->Veiled != 0 && QMFight->PlayerTable[0].SeesVeiled != 1)) return;
  int32_t j = 0;
  for (int32_t k = 1; k <= 74 && j <= 8; ++k) {
    if (h->ItemEffects[static_cast<size_t>(k - 1)] == 0) continue;
    const std::string name = ArenaStateName(k);
    if (name.empty()) continue;
    Centred(Cx, Ly - 38 + 17 * j, name, 0x07E0);
    ++j;
  }
}

void TQM::DrawLifeNumbers(int32_t Index, int32_t Cx, int32_t Ly) {
  using namespace qm_panels_detail;
  const Human* h = Fighter(Index);
  if (!h) return;
  const TQM_Fight& f = *QMFight;
  const uint8_t k = f.BattleKind;
  if (h->Camp == 1 && (k == 5 || k == 11 || k == 13 || (k == 12 && InSpan(f.MapId, 9601, 9603)))) Ly += 10;
  const int32_t type = h->TypeId;
  if (InSpan(type, 38699, 38701)) return;
  std::string text = std::to_string(h->Life) + "/" + std::to_string(h->MaxLife);
  if ((type == 60236 || type == 60237) && h->OwnerId > 0)
    text = std::to_string(static_cast<int64_t>(h->MaxLife) - h->Life) + "/" + std::to_string(h->MaxLife);
  if (InSpan(type, 44009, 44013) || InSpan(type, 44019, 44021)) text = Gbk("生命值/最大生命值");
  const int32_t width = 4 * Len(text);
  if (!Hidden(*h, f.PlayerTable[0])) {
    const bool npc = h->ManId > kNpcIdBase;
    if (npc && InSpan(type, 60328, 60332))
      TMyImage::DrawStyledText(1, Cx - width - 48, Ly - 75, text, 15, 0xF800);
    else if (npc && h->Veiled == 1 && f.PlayerTable[0].SeesVeiled == 0)
      ;  // a veiled NPC shows no numbers
    else if (k != 19 || npc || type == BattleOwnManId() ||
             (!ArenaSlotHasItem(Index, 4167) && !ArenaSlotHasItem(Index, 4222)))
      TMyImage::DrawStyledText(1, Cx - width, Ly - 55, text, 15, 0xF800);
  }
  if (h->ShieldNpc != 0 && h->ShieldLife > 0)
    TMyImage::DrawStyledText(1, Cx - width + 10, Ly - 20, "Life:" + std::to_string(h->ShieldLife), 15, 0xFFE0);
}

void TQM::DrawLinkedLifeNumbers(int32_t Index, int32_t Link, int32_t Cx, int32_t Ly) {
  using namespace qm_panels_detail;
  const Human* h = Fighter(Index);
  const Human* link = Fighter(Link);
  if (!h || !link) return;
  Centred(Cx, Ly - 55, std::to_string(h->Life) + "/" + std::to_string(link->MaxLife), 0xF800);
}

bool TQM::ArenaSlotHasItem(int32_t Index, uint16_t ItemId) const {
  using namespace qm_panels_detail;
  const Human* h = Fighter(Index);
  if (!h || QMFight->BattleKind != 19 || !InSpan(h->ArenaSlot, 1, 14)) return false;
  // The twelve six-byte entries of the arena record: the held byte, then the
  // item id.
  for (const TArenaStatus& item : ArenaPlayers[static_cast<size_t>(h->ArenaSlot - 1)].FStatus)
    if (item.FKind == 1 && item.FId == ItemId) return true;
  return false;
}
