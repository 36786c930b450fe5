/*
 * Draws the arena battleground's HUD and keeps the data it shows. FWatchedPlayer picks the record
 * in ArenaPlayers that Draw and PaintTips read; commands and skills appear only when that record
 * is the own man's. Skill slots, status icons and team markers are copies, so LoadSkillSlot,
 * RefreshStatusIcons and UpdateTeamMarker have to run after their sources change. Paint draws the
 * HUD, then the child controls, then the tooltips on top. Apart from this, ShowBuildingDamage
 * swaps the scene pictures of damaged buildings.
 */
#include "features/events/arena/warkind_19_form.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/form1.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "features/events/arena/arena_tables.h"
#include "features/events/arena/sivo_arena_store.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/dlg_button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/elm_handle.h"
#include "world/scene/scene_handle.h"

Tsivo_Warkind_19_Form* vr_Warkind19Form = nullptr;

namespace warkind_hud_detail {

constexpr int32_t kHudFont16 = 0;
constexpr uint16_t kHudWhite = 0xFFFF, kHudYellow = 0xFFE0, kHudGreen = 0x07E0, kHudRed = 0xF800, kHudBlue = 0x001F,
                   kHudTipBack = 0x0540;
constexpr int32_t kHudGaugeWidth = 185;
// An item effect's icon number is its item id less this base.
constexpr int32_t kArenaEffectItemBase = 32200;

void HudText(int32_t X, int32_t Y, uint16_t Colour, const std::string& Text, uint8_t Style = 0) {
  WidgetCanvas().DrawText(kHudFont16, X, Y, Style, Colour, 0, 400, 16, Text, true);
}

// A tooltip line: transparent on the tip colour, 15-pixel lines, 160 wide.
void HudTip(int32_t X, int32_t Y, uint16_t Colour, const std::string& Text) {
  WidgetCanvas().DrawText(kHudFont16, X, Y, 0, Colour, kHudTipBack, 160, 15, Text, true);
}

// Counts bytes, so a Chinese character in GBK counts as two. The tooltip sums rely on this, taking
// 8 pixels for each byte.
int32_t HudLen(const std::string& Text) {
  return static_cast<int32_t>(Text.size());
}

// The right-most w columns of a 185 x 17 gauge picture, w by the share of
// Value in Maximum (empty at maximum 0, full above it).
void HudGauge(int32_t Picture, int32_t Y, int32_t Value, int32_t Maximum) {
  // The product is taken in 64 bits so that large values do not overflow. For 50 of 200 the width
  // is 50 * 185 / 200 = 46, which shows source columns 139 to 185; a negative value is clamped to
  // an empty gauge.
  int64_t w = Maximum == 0 ? 0 : static_cast<int64_t>(Value) * kHudGaugeWidth / Maximum;
  w = std::clamp<int64_t>(w, 0, kHudGaugeWidth);
  WidgetCanvas().DrawPictureRect(Picture, 18, Y, Rect(kHudGaugeWidth - static_cast<int32_t>(w), 0, kHudGaugeWidth, 17),
                                 true);
}

// A bonus above 0 shown as "+n" in green after a value text.
void HudBonus(int32_t X, int32_t Y, int16_t Bonus) {
  if (Bonus > 0) HudText(X, Y, kHudGreen, "+" + std::to_string(Bonus));
}

struct HudZoneMarker {
  int32_t Map;
  int32_t X, Y;
};
// Row i is drawn with FZoneMarkerPics[i], loaded from Arena_J(i + 1), so the rows cannot be
// reordered without the pictures.
constexpr std::array<HudZoneMarker, 11> kHudZoneMarkers = {{{17164, 630, 9},
                                                            {17165, 669, 9},
                                                            {17166, 708, 9},
                                                            {17167, 747, 9},
                                                            {17129, 615, 47},
                                                            {17168, 688, 47},
                                                            {17128, 763, 47},
                                                            {17169, 630, 86},
                                                            {17170, 669, 86},
                                                            {17171, 708, 86},
                                                            {17172, 747, 86}}};

struct HudOrderTip {
  std::string Name;
  const char* Key;
  std::string Text;
};

// The building scene elements: ten of a list by (group, number).
constexpr std::array<int32_t, 10> kHudBuildingGroups = {2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
// One row per building list; column i belongs to the group in kHudBuildingGroups[i], so the first
// five numbers are elements of group 2 and the last five of group 3.
constexpr std::array<std::array<int32_t, 10>, 4> kHudBuildingLists = {{{2, 1, 5, 4, 0, 6, 5, 7, 8, 9},
                                                                       {7, 6, 9, 8, 3, 15, 16, 19, 18, 20},
                                                                       {2, 3, 5, 4, 0, 19, 14, 9, 7, 8},
                                                                       {6, 7, 9, 8, 1, 31, 27, 23, 18, 22}}};

void HudLoadElement(int32_t Group, int32_t Number, const std::string& Picture) {
  // Without a scene there is nothing to repaint, and the call does nothing.
  if (!vr_SceneHandle) return;
  TElmHandle& e = vr_SceneHandle->Element(Group, Number);
  e.SetName(Picture);
  e.LoadPicture(Picture);
}

// Stage 0 intact, 1 damaged, 2 heavy.
int32_t HudDamageStage(int32_t Life, int32_t MaxLife, bool ZeroIsHeavy) {
  // Needed where MaxLife / 3 is 0: life 0 of 0 would pass both comparisons below and count as
  // intact. With a maximum of 900, life under 300 gives stage 2, 300 to 599 stage 1, and 600 or
  // more stage 0.
  if (ZeroIsHeavy && Life == 0) return 2;
  if (Life < MaxLife / 3) return 2;
  if (Life >= 2 * MaxLife / 3) return 0;
  return 1;
}

// The skill tooltips' description texts of each map set (one per skill id
// from the set's base + 1) are the game's content, not at hand: empty.
std::string HudSkillDescription(TArenaMapSet, int32_t) {
  return std::string();
}

std::string HudInputMethod() {
  return Form1 ? Form1->InputMethodText : std::string();
}

// The shop covers the item slots while it is open.
bool HudShopOpen() {
  return vr_ArenaStore && vr_ArenaStore->Visible;
}

bool HudInArenaBattle() {
  return QMFight && QMFight->BattleKind == 19;
}

}  // namespace warkind_hud_detail

using namespace warkind_hud_detail;

int32_t ArenaOwnManId() {
  // 0 stands for no own man, and callers have to treat it so.
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

int32_t ArenaOwnMapId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
}

// Turns a skill id into a picture by taking off the set's own offset: on set A skill 4079 gives
// Arena1, on set D 4247 gives Arena5_1. Id 4246 on set C has a picture name of its own, since the
// plain rule would ask for Arena3_100. An unknown set gives -1, which the skill rows take as
// nothing to draw.
int32_t ArenaSkillPicture(TArenaMapSet Set, int32_t SkillId) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  switch (Set) {
    case TArenaMapSet::A:
      return canvas.PictureId("Arena" + std::to_string(SkillId - 4078));
    case TArenaMapSet::B:
      return canvas.PictureId("Arena_" + std::to_string(SkillId - 4130));
    case TArenaMapSet::C:
      return canvas.PictureId(SkillId == 4246 ? std::string("Arena3_00") : "Arena3_" + std::to_string(SkillId - 4146));
    case TArenaMapSet::D:
      return canvas.PictureId("Arena5_" + std::to_string(SkillId - 4246));
    default:
      return -1;
  }
}

// Icon is a status id less the set's base, as RefreshStatusIcons stores it, and not the id itself.
// On set A icon 1 gives Arena64; numbers outside a set's range give -1.
int32_t ArenaStatusPicture(TArenaMapSet Set, int32_t Icon) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  switch (Set) {
    case TArenaMapSet::A:
      return Icon >= 1 && Icon <= 48 ? canvas.PictureId("Arena" + std::to_string(Icon + 63)) : -1;
    case TArenaMapSet::B:
      return Icon >= 1 && Icon <= 12 ? canvas.PictureId("Arena2_" + std::to_string(Icon)) : -1;
    case TArenaMapSet::C:
      if (Icon == 100) return canvas.PictureId("Arena4_00");
      return Icon >= 1 && Icon <= 99 ? canvas.PictureId("Arena4_" + std::to_string(Icon)) : -1;
    case TArenaMapSet::D:
      return Icon >= 1 && Icon <= 44 ? canvas.PictureId("Arena6_" + std::to_string(Icon)) : -1;
    default:
      return -1;
  }
}

TRect ArenaItemSlotRect(int32_t Slot) {
  // Slots 4 to 6 lie straight below slots 1 to 3: slot 1 starts at x 481 + 36 = 517 and slot 4 at
  // 373 + 144 = 517. Drawing and hit testing both use these boxes.
  if (Slot >= 1 && Slot <= 3) return Rect(481 + 36 * Slot, 486, 517 + 36 * Slot, 522);
  if (Slot >= 4 && Slot <= 6) return Rect(373 + 36 * Slot, 532, 409 + 36 * Slot, 568);
  throw vd::RangeError("arena HUD item slot " + std::to_string(Slot));
}

// Builds the child controls and looks up the fixed pictures once, so that drawing only uses their
// ids. Skill pictures depend on hero and map set and are filled in later by LoadSkillSlot.
Tsivo_Warkind_19_Form::Tsivo_Warkind_19_Form() {
  // The strip covers the bottom of an 800 x 600 screen, as 444 + 156 = 600.
  SetBounds(0, 444, 800, 156);
  SetBorder(0);
  Visible = 1;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("war19_01");

  FChatEdit = MakeChild<Tvr_Editor>(this);
  FChatEdit->SetBounds(606, 136, 186, 20);
  FChatEdit->SetMaxLength(84);
  FChatEdit->OnEnter = [this](uint16_t&, TShiftState) { SendChat(); };
  FChatEdit->OnPageUp = [this](uint16_t&, TShiftState) { HistoryBack(); };
  FChatEdit->OnPageDown = [this](uint16_t&, TShiftState) { HistoryForward(); };
  FChannelPopButton = MakeChild<Tvr_Button>(this);
  FChannelPopButton->Picture = canvas.PictureId("yu026");
  FChannelPopButton->SetBounds(510, 136, 18, 18);
  FChannelPopButton->OnClick = [this] { ChannelPopClick(); };
  FChannelButton = MakeChild<Tvr_DlgButton>(this);
  FChannelButton->SetBounds(528, 136, 76, 20);

  FTipSlot = -1;
  FWatchedPlayer = 0;
  FSelectedSkill = 0;
  FLearnMode = 0;
  FOrderMode = OrderNone;
  // PaintTips calls this hook instead of ShowItemTip directly, so the reaction to hovering can be
  // exchanged.
  FOnItemHover = [this](int32_t Slot) { ShowItemTip(Slot); };
  FTeamMarkers.fill(THudTeamMarker{});

  const char* kinds[3] = {"Arena54", "Arena55", "Arena56"};
  for (int32_t i = 0; i < 3; ++i) FAttackKindPics[i] = canvas.PictureId(kinds[i]);
  FDamagePic = canvas.PictureId("Arena57");
  FArmourPic = canvas.PictureId("Arena58");
  FExpGauge = canvas.PictureId("war19_02");
  FLifeGauge = canvas.PictureId("war19_04");
  FForceGauge = canvas.PictureId("war19_03");
  // Same order as kOrderTips: attack, move, stop, hero skills. The picture and the tip of a button
  // share one index.
  const char* orders[4] = {"Arena50", "Arena114", "Arena53", "Arena51"};
  for (int32_t i = 0; i < 4; ++i) FOrderPics[i] = canvas.PictureId(orders[i]);
  FAttrPic = canvas.PictureId("Arena52");
  FCancelPic = canvas.PictureId("Arena113");
  FCooldownPic = canvas.PictureId("Arena49");
  FReadyPic = canvas.PictureId("Arena116");
  FMiniFramePic = canvas.PictureId("war19_05");
  FMiniMapPic = canvas.PictureId("Arena112");
  FZonePic = canvas.PictureId("Arena_Jm");
  for (size_t i = 0; i < FZoneMarkerPics.size(); ++i)
    FZoneMarkerPics[i] = canvas.PictureId("Arena_J" + std::to_string(i + 1));
  FGroupPic = canvas.PictureId("ArenaGroup");
}

Tsivo_Warkind_19_Form::~Tsivo_Warkind_19_Form() {
  // Clears the global only when it still points here, so a HUD made in the meantime keeps its
  // place.
  if (vr_Warkind19Form == this) vr_Warkind19Form = nullptr;
}

const TArenaPlayer* Tsivo_Warkind_19_Form::WatchedRecord() const {
  // Player slots count from 1. Any other number means that nobody is watched, and the callers then
  // show the bare frame.
  if (FWatchedPlayer < 1 || FWatchedPlayer > kArenaPlayerSlots) return nullptr;
  return &ArenaPlayers[static_cast<size_t>(FWatchedPlayer - 1)];
}

uint16_t Tsivo_Warkind_19_Form::ItemTargetId() const {
  if (FItemTargetSlot < 1 || FItemTargetSlot > 6) return 0;
  // The own slot has priority, with the watched one as a substitute while the own slot is not
  // known. The result is 0 when no item slot is chosen or the chosen one is empty.
  const int32_t own = FOwnPlayer >= 1 && FOwnPlayer <= kArenaPlayerSlots ? FOwnPlayer : FWatchedPlayer;
  if (own < 1 || own > kArenaPlayerSlots) return 0;
  return static_cast<uint16_t>(ArenaPlayerAt(own).Item(FItemTargetSlot).FItemId);
}

bool Tsivo_Warkind_19_Form::WatchingOwnPlayer() const {
  const TArenaPlayer* p = WatchedRecord();
  return p && p->FPlayerId == ArenaOwnManId();
}

// Paints everything from the watched record, back to front. Only the frame follows Left and Top;
// the other parts use screen coordinates, so moving the window would pull them apart.
void Tsivo_Warkind_19_Form::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  const TArenaPlayer* watched = WatchedRecord();
  if (!watched) return;
  const TArenaPlayer& p = *watched;
  const int32_t map = ArenaOwnMapId();
  const TArenaMapSet set = ArenaMapSetOf(map);
  // Checked first because ArenaHeroAt raises a range error outside 1..51; with a null hero the
  // name and the attack kind are left out.
  const TArenaHero* hero = p.FHero >= 1 && p.FHero <= kArenaHeroKinds ? &ArenaHeroAt(p.FHero) : nullptr;

  // 2..4. The minimap of set A with the team-mates, and the input method.
  if (set == TArenaMapSet::A) {
    canvas.DrawPicture(FMiniFramePic, 718, 0, true);
    canvas.DrawPicture(FMiniMapPic, 729, 19, true);
  }
  canvas.DrawText(kHudFont16, 170, 484, 0, kHudWhite, 0x0841, 200, 20, HudInputMethod(), false);
  if (set == TArenaMapSet::A)
    for (int32_t slot = 1; slot <= 7; ++slot) {
      // Each slot has its own 12-pixel column in the group picture: slot 3 shows columns 24 to 36.
      // The position comes from the last UpdateTeamMarker call.
      const THudTeamMarker& m = FTeamMarkers[static_cast<size_t>(slot - 1)];
      if (m.FPlayerId > 0)
        canvas.DrawPictureRect(FGroupPic, m.FMiniX, m.FMiniY, Rect(12 * (slot - 1), 0, 12 * slot, 12), true);
    }
  // 5. The zone overview.
  if (HudInArenaBattle() && (map == 17128 || map == 17129 || (map >= 17164 && map <= 17172))) {
    canvas.DrawPicture(FZonePic, 607, 0, true);
    for (size_t i = 0; i < kHudZoneMarkers.size(); ++i)
      if (kHudZoneMarkers[i].Map == map)
        canvas.DrawPicture(FZoneMarkerPics[i], kHudZoneMarkers[i].X, kHudZoneMarkers[i].Y, true);
  }
  // 6..7.
  const bool own = p.FPlayerId == ArenaOwnManId();
  // Marks that another player's record is being watched, in which case DrawOwnPart is skipped too.
  if (!own) HudText(250, 466, kHudRed, GBK("(锁定观看)"));
  HudText(328, 466, kHudWhite, (hero ? hero->FName.str() : std::string()) + "  Lv:" + std::to_string(p.FLevel), 1);
  // 8. Damage and armour.
  canvas.DrawPicture(FDamagePic, 256, 488, true);
  HudText(291, 490, kHudYellow, GBK("伤害:"));
  const std::string damage = std::to_string(p.FDamageMin) + "~" + std::to_string(p.FDamageMax);
  HudText(296, 506, kHudWhite, damage);
  HudBonus(276 + 12 * HudLen(damage), 506, p.FDamageBonus);
  canvas.DrawPicture(FArmourPic, 256, 528, true);
  HudText(291, 530, kHudYellow, GBK("装甲:"));
  const std::string armour = std::to_string(p.FArmour);
  HudText(296, 546, kHudWhite, armour);
  // The bonus follows the value at 12 pixels per digit: for armour 45 it starts at 296 + 24 = 320.
  HudBonus(296 + 12 * HudLen(armour), 546, p.FArmourBonus);
  // 9. Attack kind.
  if (hero && hero->FAttackKind >= 1 && hero->FAttackKind <= 3)
    canvas.DrawPicture(FAttackKindPics[hero->FAttackKind - 1], 392, 506, true);
  // 10. Attributes.
  const std::array<std::pair<std::string, int32_t>, 3> labels = {
      {{GBK("力量:"), 490}, {GBK("灵活:"), 518}, {GBK("智慧:"), 546}}};
  // Values, bonuses and labels run in parallel, so their order must be changed together.
  const std::array<uint16_t, 3> values = {p.FStrength, p.FAgility, p.FIntelligence};
  const std::array<int16_t, 3> bonuses = {p.FStrengthBonus, p.FAgilityBonus, p.FIntelligenceBonus};
  for (size_t i = 0; i < 3; ++i) {
    HudText(428, labels[i].second, kHudYellow, labels[i].first);
    const std::string value = std::to_string(values[i]);
    const int32_t y = 504 + 28 * static_cast<int32_t>(i);
    HudText(433, y, kHudWhite, value);
    HudBonus(433 + 12 * HudLen(value), y, bonuses[i]);
  }
  HudText(266, 572, kHudWhite, GBK("状态:"));
  // 11. Status row.
  for (int32_t i = 1; i <= 12; ++i) {
    // Place i stands for status entry i of the record, 14 pixels apart: the first icon is at x
    // 307, the twelfth at 461. Empty entries leave gaps instead of moving the others up.
    const int32_t icon = FStatusIcons[static_cast<size_t>(i - 1)];
    if (icon != 0) canvas.DrawPicture(ArenaStatusPicture(set, icon), 293 + 14 * i, 574, true);
  }
  // The item effects share the row: an entry is either a skill's state or
  // an item's effect, so their places never meet.
  for (int32_t i = 1; i <= 12; ++i) {
    const int32_t icon = FEffectIcons[static_cast<size_t>(i - 1)];
    if (icon > 0) canvas.DrawPicture(canvas.PictureId("Dthing" + std::to_string(icon)), 293 + 14 * i, 574, true);
  }
  // 12. Gold and gauges.
  HudText(58, 485, kHudYellow, std::to_string(p.FGold));
  HudGauge(FExpGauge, 512, p.FExp, p.FExpNext);
  HudGauge(FLifeGauge, 540, p.FLife, p.FMaxLife);
  HudGauge(FForceGauge, 566, p.FForce, p.FMaxForce);
  // 13. Item slots, while the shop does not cover them.
  if (!HudShopOpen())
    for (int32_t s = 1; s <= 6; ++s) {
      const TArenaItemSlot& item = p.Item(s);
      if (item.FItemId == 0) continue;
      const TRect r = ArenaItemSlotRect(s);
      canvas.DrawItemIcon(r.Left, r.Top, static_cast<uint16_t>(item.FItemId), true);
      // A count of 0 leaves the number out, although the item itself is still shown.
      if (item.FCount != 0) HudText(r.Left + 22, s <= 3 ? 501 : 548, kHudYellow, std::to_string(item.FCount));
    }
  // 14.
  if (own) DrawOwnPart(p);
}

void Tsivo_Warkind_19_Form::DrawOwnPart(const TArenaPlayer& P) {
  // The pending order is advanced from here, once for each draw and only while the own player is
  // watched. Skipping the draw therefore skips this step too.
  RunOrderStep();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const bool setB = ArenaMapSetOf(ArenaOwnMapId()) == TArenaMapSet::B;
  const uint32_t now = vr_NowTime;
  if (FLearnMode == 0) {
    // Set B has no attack button. The loop then starts at 2 rather than shifting the others, so
    // button, picture and tip keep their common number.
    for (int32_t j = setB ? 2 : 1; j <= 4; ++j) canvas.DrawPicture(FOrderPics[j - 1], 605 + 38 * j, 482, true);
    if (P.FSkillPoints != 0) HudText(781, 502, kHudWhite, std::to_string(P.FSkillPoints));
    for (int32_t k = 1; k <= 4; ++k) {
      const THudSkill& s = FSkillSlots[static_cast<size_t>(k - 1)];
      // Skills not yet learned stay out of this row; they are offered only in the learning row.
      if (P.FSkillLevels[static_cast<size_t>(k - 1)] == 0 || s.FPicture == -1) continue;
      canvas.DrawPicture(s.FPicture, 605 + 38 * k, 530, true);
      const uint32_t span = static_cast<uint32_t>(s.FCooldown) * 1000;
      // Active skills are always timed, passive ones only if they have a cooldown. FLastUse 0
      // means not used so far, which shows the skill as ready.
      const bool timed = s.FKind == 2 || (s.FKind == 1 && s.FCooldown != 0);
      if (timed && s.FLastUse != 0 && now - s.FLastUse < span) {
        // The cooldown picture has 16 frames. For 8 seconds a frame lasts 8000 / 16 = 500 ms, so
        // 3200 ms after use frame 6 is shown, from column 192.
        const uint32_t frame = (now - s.FLastUse) / std::max<uint32_t>(span / 16, 1);
        // The cap is needed because the frame time is rounded down: for 1 second it is 62 ms, and
        // 999 / 62 gives 16, one past the last frame.
        const int32_t f = static_cast<int32_t>(std::min<uint32_t>(frame, 15));
        canvas.DrawPictureRect(FCooldownPic, 607 + 38 * k, 528, Rect(32 * f, 0, 32 * f + 36, 36), true);
      } else {
        canvas.DrawPicture(FReadyPic, 605 + 38 * k, 529, true);
      }
    }
  } else {
    // In learning mode the skills move up to the row of the commands, and the lower row holds only
    // the attribute entry and the cancel button.
    canvas.DrawPicture(FAttrPic, 643, 530, true);
    canvas.DrawPicture(FCancelPic, 757, 530, true);
    for (int32_t k = 1; k <= 4; ++k) {
      const THudSkill& s = FSkillSlots[static_cast<size_t>(k - 1)];
      if (s.FPicture == -1) continue;
      canvas.DrawPicture(s.FPicture, 605 + 38 * k, 482, true);
      // The first cooldown frame serves as a shade over skills the hero's level does not allow
      // yet.
      if (P.FLevel < s.FNeedLevel) canvas.DrawPictureRect(FCooldownPic, 605 + 38 * k, 480, Rect(0, 0, 36, 36), true);
    }
  }
}

void Tsivo_Warkind_19_Form::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const int32_t mx = Manager.FMouseX, my = Manager.FMouseY;
  // The hover is claimed only over opaque pixels of the frame picture, so its transparent parts do
  // not count as the HUD.
  if (MouseInRect(Manager) && WidgetCanvas().IsOpaqueAt(Picture, mx - Left, my - Top)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
  // Comes after the base class's Paint so that the tips lie over the child controls.
  if (const TArenaPlayer* p = WatchedRecord()) PaintTips(Manager, *p);
}

void Tsivo_Warkind_19_Form::PaintTips(Tvr_MenuHandler& Manager, const TArenaPlayer& P) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t mx = Manager.FMouseX, my = Manager.FMouseY;
  // 2. Gold and gauges.
  struct GaugeTip {
    TRect Area;
    std::string Text;
    uint16_t Back;
  };
  const std::array<GaugeTip, 4> gauges = {{
      {Rect(58, 482, 208, 499), GBK("金") + std::to_string(P.FGold), 0x0540},
      {Rect(18, 512, 205, 529), GBK("经验值 ") + std::to_string(P.FExp) + "/" + std::to_string(P.FExpNext), 0xAD60},
      {Rect(18, 540, 205, 557), GBK("气 ") + std::to_string(P.FLife) + "/" + std::to_string(P.FMaxLife), 0xA800},
      {Rect(18, 566, 205, 583), GBK("内力 ") + std::to_string(P.FForce) + "/" + std::to_string(P.FMaxForce), 0x0015},
  }};
  for (const GaugeTip& g : gauges)
    if (g.Area.Contains(mx, my)) canvas.DrawText(kHudFont16, mx, my - 15, 0, kHudWhite, g.Back, 160, 20, g.Text, false);
  // 3. Status icons: the name of the skill the icon stands for.
  const TArenaMapSet set = ArenaMapSetOf(ArenaOwnMapId());
  for (int32_t i = 1; i <= 12; ++i) {
    const int32_t icon = FStatusIcons[static_cast<size_t>(i - 1)];
    // Repeats the 14-pixel spacing of the status row in Draw: place 1 covers x 307 to 321. Both
    // have to change together.
    if (icon == 0 || !Rect(293 + 14 * i, 574, 307 + 14 * i, 588).Contains(mx, my)) continue;
    // Adds back the base that RefreshStatusIcons took off, which gives the skill id again.
    const int32_t id = icon + ArenaIdBase(set);
    bool found = false;
    // Searches the first-level entries of all heroes, since the state may come from another
    // player's skill. The first match ends both loops, and an id without a match shows no name.
    for (int32_t h = 1; h <= kArenaHeroKinds && !found; ++h)
      for (int32_t s = 1; s <= 4 && !found; ++s) {
        const TArenaSkill& skill = ArenaSkillOf(h, s, 1);
        if (skill.FSkillId != id) continue;
        canvas.DrawText(kHudFont16, 293 + 14 * i, 552, 0, kHudBlue, kHudGreen, 160, 16, skill.FName.view(), true);
        found = true;
      }
  }
  // An item effect's icon: the name of the item that gives it.
  for (int32_t i = 1; i <= 12; ++i) {
    const int32_t icon = FEffectIcons[static_cast<size_t>(i - 1)];
    if (icon <= 0 || !Rect(293 + 14 * i, 574, 307 + 14 * i, 588).Contains(mx, my)) continue;
    // The icon number leads back to the item: icon 5 is item 32205. An item without a record gets
    // no tip.
    const Item3Record* item = FindItemRecord(static_cast<uint16_t>(icon + kArenaEffectItemBase));
    if (item) canvas.DrawText(kHudFont16, 293 + 14 * i, 552, 0, kHudBlue, kHudGreen, 160, 16, item->Name.view(), true);
  }
  // 4. Item slots, while the shop does not cover them.
  if (!HudShopOpen()) {
    for (int32_t s = 1; s <= 6; ++s)
      if (P.Item(s).FItemId != 0 && ArenaItemSlotRect(s).Contains(mx, my)) {
        // The hook must run before FTipSlot is updated. ShowItemTip compares the two to see
        // whether this slot's tip is already up; set first, it would keep slot 1's tip on show
        // when the pointer moves to slot 2.
        if (FOnItemHover) FOnItemHover(s);
        FTipSlot = static_cast<int16_t>(s);
      }
    // The tip is hidden when the pointer leaves kItemArea, not on leaving a slot, so it does not
    // flicker in the gaps.
    if (!kItemArea.Contains(mx, my) && vr_ItemInfoForm) vr_ItemInfoForm->SetVisible(false);
  }
  // 5.
  if (P.FPlayerId == ArenaOwnManId()) PaintOwnTips(mx, my, P);
}

// Shows the tips of commands and skills, or those of the learning row, depending on FLearnMode.
// The boxes repeat the places used in DrawOwnPart and have to move with them.
void Tsivo_Warkind_19_Form::PaintOwnTips(int32_t MX, int32_t MY, const TArenaPlayer& P) {
  static const std::array<HudOrderTip, 4> kOrderTips = {{
      {GBK("攻击"), "A",
       GBK("普攻。如果你指定攻击一个部队，你的部队会忽视其他敌方部队，并攻击指定部队直到目标摧毁为止。")},
      {GBK("移动"), "W", GBK("号令你的部队前往指定地区，并忽略敌方部队与攻击。")},
      {GBK("停止"), "B", GBK("停止目前的命令。不管你的部队先前得到什么命令，都可以让它们停下来。")},
      {GBK("英雄能力"), "O", GBK("打开能力选单，让你分派尚未使用的点数，到英雄们的能力上面。")},
  }};
  static const std::array<const char*, 4> kSkillKeys = {"S", "D", "F", "G"};
  const TArenaMapSet set = ArenaMapSetOf(ArenaOwnMapId());
  // Number of further lines after the first, at 20 bytes of 8 pixels in a 160-pixel line. Tips
  // grow upward by 15 pixels for each: 45 bytes give 2, so a title at 446 moves to 416.
  const auto lines = [](const std::string& Text) { return HudLen(Text) / 20; };
  if (FLearnMode == 0) {
    for (int32_t j = 1; j <= 4; ++j) {
      if (j == 1 && set == TArenaMapSet::B) continue;
      if (!Rect(605 + 38 * j, 482, 643 + 38 * j, 520).Contains(MX, MY)) continue;
      const HudOrderTip& tip = kOrderTips[static_cast<size_t>(j - 1)];
      const std::string& name = tip.Name;
      const std::string& text = tip.Text;
      const int32_t w = lines(text);
      HudTip(640, 446 - 15 * w, kHudBlue, name + "( )");
      // Puts the key in yellow into the gap between the title's brackets: a 4-byte name and the
      // bracket take 40 pixels, so the key stands at 648 + 32 = 680.
      HudTip(648 + 8 * HudLen(name), 446 - 15 * w, kHudYellow, tip.Key);
      HudTip(640, 464 - 15 * w, kHudWhite, text);
    }
    for (int32_t j = 1; j <= 4; ++j) {
      const THudSkill& s = FSkillSlots[static_cast<size_t>(j - 1)];
      const uint8_t level = P.FSkillLevels[static_cast<size_t>(j - 1)];
      if (level == 0 || !Rect(605 + 38 * j, 530, 643 + 38 * j, 568).Contains(MX, MY)) continue;
      const std::string base = HudSkillDescription(set, s.FSkillId);
      const std::string text =
          s.FKind == 1 ? GBK("(被动技) ") + base : GBK("范围") + std::to_string(s.FRange) + " " + base;
      const int32_t w = lines(text);
      // The slot holds the entry of its learned level; the tip names the
      // skill as the learning row does, by its first level.
      const std::string name =
          P.FHero >= 1 && P.FHero <= kArenaHeroKinds ? ArenaSkillOf(P.FHero, j, 1).FName.str() : s.FName.str();
      const std::string title = name + "( )";
      const int32_t tl = HudLen(title);
      // A title over 20 bytes wraps, so it starts one line higher and its key goes on the second
      // line. In the short case 624 + 8 * tl hits the blank between the brackets.
      if (tl > 20) {
        HudTip(640, 416 - 15 * w, kHudBlue, title);
        HudTip(472 + 8 * tl, 431 - 15 * w, kHudYellow, kSkillKeys[static_cast<size_t>(j - 1)]);
      } else {
        HudTip(640, 431 - 15 * w, kHudBlue, title);
        HudTip(624 + 8 * tl, 431 - 15 * w, kHudYellow, kSkillKeys[static_cast<size_t>(j - 1)]);
      }
      HudTip(640, 446 - 15 * w, kHudYellow,
             GBK("内力:") + std::to_string(s.FForceCost) + "  " + GBK("等级") + ":" + std::to_string(level));
      HudTip(640, 464 - 15 * w, kHudWhite, text);
    }
    return;
  }
  for (int32_t j = 1; j <= 4; ++j) {
    const THudSkill& s = FSkillSlots[static_cast<size_t>(j - 1)];
    if (s.FPicture == -1 || !Rect(605 + 38 * j, 482, 643 + 38 * j, 520).Contains(MX, MY)) continue;
    // A skill not learned yet shows the description of its first level.
    const int32_t level = s.FLevel == 0 ? 1 : s.FLevel;
    // Each hero has 20 notes, five for each of four skills. Hero 2, skill 3, level 4 gives 20 + 10
    // + 4 = 34, and hero 51's last note is 1000 + 15 + 5 = 1020.
    const int32_t note = 20 * (P.FHero - 1) + 5 * (j - 1) + level;
    const std::string text = note >= 1 && note <= kArenaNotes ? ArenaNoteText(note) : std::string();
    const int32_t w = lines(text);
    const std::string title = GBK("学习 ") + ArenaSkillOf(P.FHero, j, 1).FName.str() + "( )";
    const int32_t tl = HudLen(title);
    int32_t d = 0;
    if (P.FLevel < s.FNeedLevel) {
      HudTip(640, 431 - 15 * w, kHudYellow, GBK("需求:"));
      HudTip(640, 446 - 15 * w, kHudYellow, GBK(" - 英雄等级: ") + std::to_string(s.FNeedLevel));
      // The two requirement lines take the title's usual place, so the title moves up by 30
      // pixels.
      d = 30;
    }
    HudTip(640, (tl > 20 ? 431 : 446) - 15 * w - d, kHudBlue, title);
    HudTip((tl > 20 ? 472 : 624) + 8 * tl, 446 - 15 * w - d, kHudYellow, kSkillKeys[static_cast<size_t>(j - 1)]);
    HudTip(640, 464 - 15 * w, kHudWhite, text);
  }
  // The tip for the attribute entry appears only while there are points to spend, though its
  // button is drawn regardless.
  if (P.FSkillPoints != 0 && Rect(643, 530, 681, 568).Contains(MX, MY)) {
    HudTip(640, 446, kHudBlue, GBK("学习 属性加成( )"));
    HudTip(752, 446, kHudYellow, "I");
    HudTip(640, 464, kHudWhite, GBK("永久的全能力+2"));
  }
  if (Rect(757, 530, 795, 568).Contains(MX, MY)) {
    HudTip(640, 416, kHudBlue, GBK("取消(   )"));
    HudTip(680, 416, kHudYellow, "ESC");
    HudTip(640, 434, kHudWhite, GBK("放弃目前尚未执行的命令，并让你选择不同的命令。"));
  }
}

// Rebuilds the icon rows and the fighter's effect flags from the record's 12 status entries. Call
// it whenever those entries change, because Draw reads only these copies.
void Tsivo_Warkind_19_Form::RefreshStatusIcons(int32_t Player) {
  const TArenaPlayer& p = ArenaPlayerAt(Player);
  FStatusIcons.fill(0);
  FStatusIconCount = 0;
  FEffectIconCount = 0;
  const int32_t base = ArenaIdBase(ArenaMapSetOf(ArenaOwnMapId()));
  for (size_t k = 0; k < 12; ++k) {
    const TArenaStatus& s = p.FStatus[k];
    // Kind 1 is a skill's state. The icon keeps the entry's place k, which also keeps it clear of
    // the item effects from other entries.
    if (s.FId != 0 && s.FKind == 1) {
      FStatusIcons[k] = s.FId - base;
      ++FStatusIconCount;
    }
  }
  FEffectIcons.fill(0);
  // The item effects are the own fighter's (player entry 0): the battle
  // draws them on it and its states.
  std::array<uint8_t, 74>* flags = QMFight ? &QMFight->PlayerTable[0].ItemEffects : nullptr;
  // Old flags are cleared first, as otherwise an effect that has ended would stay on the fighter.
  // Without a battle only the icons are rebuilt.
  if (flags) flags->fill(0);
  for (size_t k = 0; k < 12; ++k) {
    const TArenaStatus& s = p.FStatus[k];
    // Four item ids are left out entirely: they get neither an icon nor a flag.
    if (s.FKind != 2 || s.FId == 0 || s.FId == 32300 || s.FId == 32301 || s.FId == 32308 || s.FId == 32309) continue;
    FEffectIcons[k] = s.FId - kArenaEffectItemBase;
    ++FEffectIconCount;
    // FIndex counts from 1, so 1..74 go to places 0..73; values outside would write past the table
    // and are ignored.
    if (flags && s.FIndex >= 1 && s.FIndex <= 74) (*flags)[s.FIndex - 1u] = 1;
  }
  if (ArenaMapSetOf(ArenaOwnMapId()) == TArenaMapSet::B)
    for (const TArenaStatus& s : p.FStatus)
      if (s.FKind == 3 && s.FIndex == 8) {
        // On set B an entry of kind 3 with index 8 sets that flag as well, without an icon. One
        // such entry is enough, hence the break.
        if (flags) (*flags)[7] = 1;
        break;
      }
}

// Copies one level of the watched hero's skill into a HUD slot. FLastUse is left alone, so a
// cooldown goes on running when the skill gains a level. The hero must be within 1..51, or
// ArenaSkillOf raises a range error.
void Tsivo_Warkind_19_Form::LoadSkillSlot(int32_t Slot, int32_t Level) {
  THudSkill& slot = FSkillSlots[static_cast<size_t>(Slot - 1)];
  const TArenaPlayer* p = WatchedRecord();
  if (!p) return;
  // The fifth slot is the attribute entry: no skill of its own.
  const int32_t skill = Slot <= 4 ? Slot : 4;
  const TArenaSkill& e = ArenaSkillOf(p->FHero, skill, Level);
  slot.FSkillId = e.FSkillId;
  slot.FName = e.FName;
  slot.FKind = e.FKind;
  slot.FForceCost = e.FForceCost;
  slot.FByte26 = e.FByte26;
  slot.FRange = e.FRange;
  slot.FCooldown = e.FCooldown;
  slot.FNeedLevel = e.FNeedLevel;
  slot.FTargetMode = e.FTargetMode;
  // The shown level comes from the player's record and not from the argument, so the record must
  // be updated before this call. The fifth slot borrows skill 4's entry but takes its level from
  // FAttrPoints.
  slot.FLevel = Slot <= 4 ? p->FSkillLevels[static_cast<size_t>(Slot - 1)] : p->FAttrPoints;
  slot.FPicture = ArenaSkillPicture(ArenaMapSetOf(ArenaOwnMapId()), e.FSkillId);
}

void Tsivo_Warkind_19_Form::LoadHeroSkills() {
  // Loads first-level entries even for skills not learned, because the learning row needs their
  // pictures and required levels. The fifth slot is filled only through SetSkillLevel.
  for (int32_t k = 1; k <= 4; ++k) LoadSkillSlot(k, 1);
}

void Tsivo_Warkind_19_Form::SetSkillLevel(int32_t Slot, int32_t Level) {
  // LoadSkillSlot indexes with the slot unchecked, so the bounds are enforced here.
  if (Slot < 1 || Slot > 5 || Level < 1 || Level > 5)
    throw vd::RangeError("arena HUD skill slot " + std::to_string(Slot) + " level " + std::to_string(Level));
  LoadSkillSlot(Slot, Level);
}

void Tsivo_Warkind_19_Form::UpdateTeamMarker(int32_t Slot) {
  if (Slot < 1 || Slot > 7) throw vd::RangeError("arena HUD team marker " + std::to_string(Slot));
  THudTeamMarker& m = FTeamMarkers[static_cast<size_t>(Slot - 1)];
  // Scales the cell to minimap pixels, multiplying before dividing to keep the fraction until the
  // end. On map 17001, column 83 gives 40 * 60 / 40 + 719 = 779 and row 87 gives 68 * 40 / 68 +
  // 119 = 159. The three maps sit one above another; on other maps the marker keeps its last
  // position.
  switch (m.FMapId) {
    case 17001:
      m.FMiniX = (m.FCol - 43) * 60 / 40 + 719;
      m.FMiniY = (m.FRow - 19) * 40 / 68 + 119;
      break;
    case 17002:
      m.FMiniX = (m.FCol - 47) * 60 / 39 + 729;
      m.FMiniY = (m.FRow - 16) * 50 / 81 + 69;
      break;
    case 17003:
      m.FMiniX = (m.FCol - 47) * 60 / 32 + 729;
      m.FMiniY = (m.FRow - 16) * 50 / 86 + 19;
      break;
    default:
      break;
  }
}

// Shows a building's condition by exchanging scene pictures. The building is recognised by the
// fighter's type id or by Kind, so either one is enough; Life comes from the caller and the
// maximum from the fighter's record.
void Tsivo_Warkind_19_Form::ShowBuildingDamage(int32_t Fighter, int32_t Life, int32_t Kind) {
  if (!QMFight || Fighter < 0 || Fighter >= TQM_Fight::kTableSize)
    throw vd::RangeError("arena building fighter " + std::to_string(Fighter));
  const Human& h = QMFight->NpcTable[static_cast<size_t>(Fighter)];
  const int32_t m = h.MaxLife, t = h.TypeId;
  static const std::array<const char*, 3> kGate6 = {"1734026", "1734027", "1734028"};
  static const std::array<const char*, 3> kGate7 = {"1734029", "1734030", "1734031"};
  static const std::array<const char*, 3> kOffice = {"1700101", "1700102", "1700103"};
  if (t == 60880 || Kind == 6) HudLoadElement(3, 0, kGate6[static_cast<size_t>(HudDamageStage(Life, m, true))]);
  if (t == 60881 || Kind == 7) HudLoadElement(3, 8, kGate7[static_cast<size_t>(HudDamageStage(Life, m, true))]);
  int32_t list = 0;
  if (t == 60328 || Kind == 1) {
    // This building is a single element and is finished here, while the four below consist of ten
    // elements each.
    HudLoadElement(3, 0, kOffice[static_cast<size_t>(HudDamageStage(Life, m, false))]);
    return;
  }
  if (t == 60329 || Kind == 2)
    list = 1;
  else if (t == 60330 || Kind == 3)
    list = 2;
  else if (t == 60331 || Kind == 4)
    list = 3;
  else if (t == 60332 || Kind == 5)
    list = 4;
  // Buildings drawn above as a single element, and types not listed, end here with list 0.
  if (list == 0 || !vr_SceneHandle) return;
  const std::array<int32_t, 10>& numbers = kHudBuildingLists[static_cast<size_t>(list - 1)];
  const int32_t stage = HudDamageStage(Life, m, false);
  for (size_t i = 0; i < 10; ++i) {
    if (Life == 0) {
      // At life 0 the ten elements get another visibility instead of a new picture, so the stage
      // has no effect.
      vr_SceneHandle->Element(kHudBuildingGroups[i], numbers[i]).Visibility = 5;
      continue;
    }
    // Ten pictures for each stage, shared by the four lists: stage 0 starts at 1700206, and stage
    // 1 with i = 0 gives 1700205 + 10 + 1 = 1700216.
    HudLoadElement(kHudBuildingGroups[i], numbers[i],
                   std::to_string(1700205 + 10 * stage + static_cast<int32_t>(i) + 1));
  }
}

void Tsivo_Warkind_19_Form::ShowItemTip(int32_t Slot) {
  const TArenaPlayer* p = WatchedRecord();
  if (!p || !vr_ItemInfoForm) return;
  // Called on each paint while the pointer rests on a slot, so an open tip for the same slot is
  // not filled again. FTipSlot is set by PaintTips after this returns.
  if (vr_ItemInfoForm->Visible && Slot == FTipSlot) return;
  const TArenaItemSlot& item = p->Item(Slot);
  vr_ItemInfoForm->ShowItem(static_cast<uint16_t>(item.FItemId), 0, 0xFF, 310, 740, item.FCount);
}
