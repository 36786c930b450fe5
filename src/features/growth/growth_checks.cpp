/*
 * Answers questions about items, arts, maps and the running battle from fixed id tables and the
 * client's global state, and edits the item shortcut pages. The checks read the role, scene and
 * battle globals anew at each call, so an answer holds only for that moment. Id ranges go through
 * one shared span search. Adding or removing a single shortcut writes the slot first and then
 * reloads the control bar's page, while clearing them all goes through the role.
 */
#include "features/growth/growth_checks.h"

#include <utility>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "data/element_items.h"
#include "data/item_lists.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "windows/control/control_form.h"
#include "windows/control/shortcut_pages.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace growth_checks_detail {

// Both ends belong to the span; a single id is written with First equal to Last.
struct IdSpan {
  int32_t First;
  int32_t Last;
};

// The array is taken by reference so that N is deduced from the table: a row added to a table is
// searched without a count to update. The search is linear, so the rows need no order.
template <size_t N>
bool InSpans(const IdSpan (&Spans)[N], int32_t Id) {
  for (const IdSpan& s : Spans)
    if (Id >= s.First && Id <= s.Last) return true;
  return false;
}

constexpr IdSpan kPracticeHallArts[] = {
    {1006, 1025}, {1027, 1029}, {1033, 1036}, {1038, 1040}, {1042, 1044}, {1046, 1047}, {1049, 1050}, {1054, 1055},
    {1105, 1123}, {1125, 1125}, {1129, 1129}, {1202, 1207}, {1209, 1212}, {1214, 1214}, {1217, 1219}, {1303, 1304},
    {1306, 1306}, {1401, 1402}, {1405, 1406}, {1502, 1508}, {1510, 1511}, {1513, 1518}, {1521, 1521}, {1523, 1523},
    {1526, 1528}, {1601, 1609}, {1701, 1703}, {1801, 1802}, {1901, 1903}, {1907, 1907}, {1909, 1909}, {1914, 1914},
    {2204, 2208}, {2303, 2309}, {2311, 2311}, {2314, 2316}, {2401, 2402}, {2405, 2405}, {2505, 2508}, {2510, 2510},
    {2514, 2514}, {2517, 2518}, {2601, 2601}, {2604, 2605}, {2607, 2610}, {2612, 2621}, {2623, 2623}, {2626, 2628},
    {2706, 2706}, {2708, 2708}, {2711, 2711}, {2803, 2803}, {2806, 2806}, {2900, 2903}, {3008, 3008}, {3100, 3105},
    {3107, 3109}, {3202, 3203}, {3205, 3205}, {3207, 3207}, {3210, 3210}, {3303, 3305}, {3308, 3308}, {3313, 3313},
    {3406, 3409}, {3502, 3504}, {3507, 3507}, {3606, 3611}, {3613, 3613}, {3616, 3616}, {3704, 3704}};

// Not the whole list: IsRestrictedItem also refuses the items of special group 2.
constexpr IdSpan kRestrictedItems[] = {
    {11179, 11184}, {12180, 12185}, {13104, 13109}, {14094, 14099}, {15118, 15123}, {15901, 15906}, {18119, 18124},
    {23054, 23063}, {33550, 33552}, {33618, 33622}, {33782, 33784}, {37122, 37124}, {37199, 37199}, {37254, 37255},
    {41051, 41232}, {48027, 48027}, {57501, 57523}, {57901, 57947}, {58463, 58463}, {58494, 58495}, {58593, 58593},
    {58679, 58900}, {63182, 63511}, {63533, 63533}, {63553, 63554}, {63575, 63576}, {63601, 64000}};

constexpr uint16_t kUniformPieces[] = {11177, 12178, 13102, 14092, 15116, 18117, 20086,
                                       22094, 23051, 24044, 25083, 26097, 27174};

constexpr IdSpan kThirdTurnGroupA[] = {{2202, 2202}, {3843, 3843}, {4023, 4031}};
constexpr IdSpan kThirdTurnGroupB[] = {{3827, 3827}, {4010, 4010}, {4018, 4021}, {4247, 4247}};
constexpr IdSpan kThirdTurnGroupC[] = {{5500, 5502}, {5504, 5504}, {5507, 5507}, {5510, 5510},
                                       {5522, 5522}, {5524, 5527}, {5529, 5529}};
constexpr IdSpan kThirdTurnGroupD[] = {{5503, 5503}, {5505, 5505}, {5509, 5509}, {5516, 5516},
                                       {5521, 5521}, {5523, 5523}, {5528, 5528}};

constexpr int32_t kFirstClayFigure = 58603;
constexpr int32_t kLastClayFigure = 58635;

// The scene's current map, 0 without a scene.
int32_t GrowthCurrentMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

}  // namespace growth_checks_detail

using namespace growth_checks_detail;

bool IsPracticeHallMap(int32_t Map) {
  return Map == 10718;
}

bool IsPracticeHallArt(int32_t SkillId) {
  return InSpans(kPracticeHallArts, SkillId);
}

void RemoveItemShortcuts() {
  if (!vr_Role1) return;
  // Pages count from 1 but slots from 0.
  for (int32_t page = 1; page <= shortcut_pages::kLastPage; ++page)
    for (int32_t slot = 0; slot < 8; ++slot) {
      // Removal goes by item id, not by slot, so each slot is read just before its turn and one
      // already emptied by an earlier removal is skipped.
      const uint16_t id = shortcut_pages::Read(page, slot).ItemId;
      if (id != 0) vr_Role1->RemoveShortcutsOfItem(id, 1);
    }
}

void AddItemShortcut(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  for (int32_t page = 1; page <= shortcut_pages::kLastPage; ++page)
    for (int32_t slot = 0; slot < 8; ++slot) {
      // The slot is changed as a copy and has no effect until Write puts it back.
      BeltSlot s = shortcut_pages::Read(page, slot);
      // An item already on a page is not looked for, so adding it twice fills two slots.
      if (s.ItemId != 0) continue;
      s.ItemId = ItemId;
      s.Value = Value;
      s.Durability = Byte;
      shortcut_pages::Write(page, slot, s);
      Tvr_ControlForm::LoadShortcutPage();
      return;
    }
}

void RemoveItemShortcut(uint16_t ItemId) {
  for (int32_t page = 1; page <= shortcut_pages::kLastPage; ++page)
    for (int32_t slot = 0; slot < 8; ++slot) {
      if (shortcut_pages::Read(page, slot).ItemId != ItemId) continue;
      shortcut_pages::Write(page, slot, BeltSlot{});
      Tvr_ControlForm::LoadShortcutPage();
      // Ends after the first match; further slots with the same item stay.
      return;
    }
}

bool IsSpecialBattle() {
  if (!QMFight) return false;
  const uint8_t kind = QMFight->BattleKind;
  // Two different numbers are tested below: the scene's map here, and the battle's own MapId
  // further down.
  const int32_t map = GrowthCurrentMap();
  if (kind == 14 && (map == 4802 || map == 4302 || map == 4600)) return true;
  if (kind == 10 && vr_Role1 && vr_Role1->MyFactionId() > 100) return true;
  if (kind == 14) {
    const int32_t n = QMFight->MapId;  // the battle number
    if ((n >= 127500 && n <= 127510) || n == 380200 || n == 380300 || n == 380900 || n == 645500 || n == 645600 ||
        n == 819100)
      return true;
  }
  return false;
}

void ClayFigureUseRefusal(uint16_t ItemId, std::string& Text) {
  Text.clear();
  if (ItemId < kFirstClayFigure || ItemId > kLastClayFigure) return;
  // The tiers repeat every three ids: 58603 is tier 0, 58604 tier 1, 58605 tier 2 and 58606 tier 0
  // again. Tier 2 costs 250 + 100 = 350 inner force and asks for 10000 + 10000 = 20000 aura.
  const int32_t tier = (ItemId - kFirstClayFigure) % 3;
  int32_t cost = 250 + 50 * tier;
  const int32_t aura = 10000 + 5000 * tier;
  // Either flag cuts the inner force to a tenth (350 becomes 35), and both together cut it no
  // further. The aura demand stays whole.
  if (vr_StageCtrl && (vr_StageCtrl->SkillCostFlagA == 1 || vr_StageCtrl->SkillCostFlagB == 1))
    cost /= 10;
  // Outside a battle the text stays empty, which callers read as no refusal.
  if (!QMFight) return;
  if (QMFight->BattleKind == 10) {
    Text = GBK("门派比武,无法使用");
    return;
  }
  // The first failing test gives the reason, so the order decides which text the player sees.
  // Having exactly the cost is enough.
  if (QMFight->PlayerTable[0].InnerForce < cost) {
    Text = GBK("内力不足");
    return;
  }
  if (vr_Role1 && vr_Role1->FKillingAura < aura) {
    Text = GBK("煞气不足");
    return;
  }
  if (!QMFight->ItemFitsOwnWeapon(ItemId)) Text = GBK("手上武器不符");
}

bool IsRestrictedItem(uint16_t ItemId) {
  // The element weapons are free again while the transport's special mode is on.
  if (vr_Commute && vr_Commute->FAltServerMode && IsElementWeapon(ItemId)) return false;
  return InSpans(kRestrictedItems, ItemId) || SpecialItemGroup(ItemId) == 2;
}

bool IsUniformEquipment(uint16_t ItemId) {
  // Id 0 asks about the worn equipment. Empty slots are skipped before the call to itself; passing
  // their 0 on would start this same loop again without end.
  if (ItemId == 0) {
    if (!vr_Role1) return false;
    for (const EquipSlot& worn : vr_Role1->FEquip)
      if (worn.ItemId != 0 && IsUniformEquipment(worn.ItemId)) return true;
    return false;
  }
  for (uint16_t id : kUniformPieces)
    if (id == ItemId) return true;
  return false;
}

std::string ShuffledNumberText(int32_t Count, int32_t Form) {
  std::vector<std::string> ordered;
  for (int32_t n = 1; n <= Count; ++n) ordered.push_back(std::to_string(n));
  std::vector<std::string> shuffled;
  // Draws without putting back, so each number comes up once. With Count 3, picks 1, 0, 0 take 2,
  // then 1, then 3.
  while (!ordered.empty()) {
    const size_t pick = vd::Rng().Next(static_cast<uint32_t>(ordered.size()));
    shuffled.push_back(std::move(ordered[pick]));
    ordered.erase(ordered.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  // Tested only after the draws, so an unknown form still advances the shared random source by
  // Count steps.
  if (Form != 0 && Form != 1) return std::string();
  std::string text;
  for (const std::string& s : shuffled) {
    // Form 1 pads to two characters, so 7 and 12 give " 712" and can be cut apart by position up
    // to 99. Form 0 has no separator: 1 and 12 give "112".
    if (Form == 1 && s.size() < 2) text.append(2 - s.size(), ' ');
    text += s;
  }
  return text;
}

bool InBattleSafeZone() {
  if (!QMFight) return false;
  // The first safe row differs by map and itself counts as safe: on 9606 row 149 is inside and row
  // 148 is not.
  int32_t least = 0;
  switch (GrowthCurrentMap()) {
    case 9606:
      least = 149;
      break;
    case 9607:
      least = 153;
      break;
    case 9608:
    case 9612:
      least = 151;
      break;
    case 9609:
    case 9613:
      least = 152;
      break;
    case 9610:
    case 9611:
      least = 147;
      break;
    default:
      return false;
  }
  return QMFight->PlayerTable[0].Row >= least;
}

bool MeetsThirdTurnArts() {
  if (!vr_Role1) return false;
  // The three demands may be met by different arts in any order, so the flags gather over the
  // whole skill list.
  bool a = false, b = false, cOrD = false;
  for (const LearnedSkillEntry& s : vr_Role1->FSkills) {
    if (s.SkillId == 0) continue;
    // The comparisons differ: group A needs level 138, B 270 and C 342, while D needs 350. C and D
    // share one flag, so either will do.
    if (InSpans(kThirdTurnGroupA, s.SkillId) && s.Level > 137) a = true;
    if (InSpans(kThirdTurnGroupB, s.SkillId) && s.Level > 269) b = true;
    if (InSpans(kThirdTurnGroupC, s.SkillId) && s.Level > 341) cOrD = true;
    if (InSpans(kThirdTurnGroupD, s.SkillId) && s.Level >= 350) cOrD = true;
  }
  return a && b && cOrD;
}
