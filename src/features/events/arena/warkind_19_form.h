#pragma once
// The arena battleground's head-up display, in place of the control bar
// while the own character is on an arena map: the watched player's hero
// (name, level, damage, armour, attributes, gold, gauges, status icons, item
// slots), for the own player the order buttons, the skills with their
// cooldowns and the learning row, the zone overview or the minimap with the
// team-mates, and a chat line.
//
// Orders are not sent: the HUD arms the own fighter's command in the battle
// state and lets the battle engine run it, re-arming a pending attack or
// skill every frame until the order changes (warkind_19_orders.cpp). The
// chat line is in warkind_19_chat.cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/short_string.h"
#include "features/events/arena/arena_players.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_DlgButton;
class Tvr_Editor;

// One of the hero's skill slots.
struct THudSkill {
  int32_t FSkillId = 0;
  ShortString<18> FName;
  uint8_t FKind = 0;  // 1 passive, 2 active
  uint16_t FForceCost = 0;
  uint8_t FByte26 = 0;
  uint8_t FRange = 0;
  uint16_t FCooldown = 0;  // seconds
  uint8_t FNeedLevel = 0;
  uint8_t FTargetMode = 0;
  uint8_t FLevel = 0;
  int32_t FPicture = -1;
  uint32_t FLastUse = 0;  // tick; 0 never
};

// A team-mate on the minimap.
struct THudTeamMarker {
  int32_t FPlayerId = 0;  // 0 free
  int32_t FRow = 0;
  int32_t FCol = 0;
  int32_t FMapId = 0;
  int32_t FMiniY = 0;
  int32_t FMiniX = 0;
};

class Tsivo_Warkind_19_Form : public Tvr_Form {
 public:
  enum TOrderMode : uint8_t { OrderMove = 0, OrderAttack = 1, OrderNone = 2, OrderSkill = 3 };
  static constexpr int32_t kHistoryLines = 20;
  static constexpr uint32_t kChatIntervalMs = 2000;
  // The item slots' area, where the item tooltip stays and a drop is asked.
  static constexpr TRect kItemArea = {516, 484, 621, 559};

  Tsivo_Warkind_19_Form();
  ~Tsivo_Warkind_19_Form() override;

  // -- Display (warkind_19_form.cpp) ---------------------------------------------
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void RefreshStatusIcons(int32_t Player);
  void LoadHeroSkills();
  void SetSkillLevel(int32_t Slot, int32_t Level);
  void UpdateTeamMarker(int32_t Slot);
  void ShowBuildingDamage(int32_t Fighter, int32_t Life, int32_t Kind);
  void ShowItemTip(int32_t Slot);

  // -- Orders, skills and items (warkind_19_orders.cpp) ----------------------------
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The keys A, B, D, F, G, I, O, S and W of the arena battle.
  void HandleKey(uint16_t Key);
  void CancelLearning();
  void StartSkillCooldown(int32_t SkillId);
  bool HasForceFor(int32_t Slot);
  bool SkillReady(int32_t Slot) const;
  void ClearReachMarks();
  void DropConfirmed(bool OK, int32_t ItemId);
  // The per-frame order step (Draw runs it for the own player).
  void RunOrderStep();

  // -- Chat (warkind_19_chat.cpp) -----------------------------------------------------
  void SendChat();
  void HistoryBack();
  void HistoryForward();
  void ChannelPopClick();
  void PickChannel(int32_t Index);
  void SetChannel(int32_t Index);
  void SetTalkTarget(int32_t PlayerId);
  void SetTalkTargetByName(bool OK, const std::string& Name);
  static std::string StripDirtyWords(const std::string& Text, std::string UpperText);

  // The own arena player is the one watched (and the HUD watches someone).
  bool WatchingOwnPlayer() const;
  // The watched player's record; null while none is watched.
  const TArenaPlayer* WatchedRecord() const;
  // The current chat channel (the channel button's).
  int32_t Channel() const;

  Tvr_Button* FChannelPopButton = nullptr;
  uint32_t FLastChatTime = 0;
  int32_t FHistoryIndex = 0;
  std::array<std::string, kHistoryLines> FChatHistory;
  uint8_t FLearnMode = 0;
  int16_t FTipSlot = -1;
  std::function<void(int32_t)> FOnItemHover;
  uint8_t FDropCount = 0;
  int32_t FTalkTargetId = 0;
  Tvr_Editor* FChatEdit = nullptr;
  Tvr_DlgButton* FChannelButton = nullptr;
  uint8_t FOrderMode = OrderNone;
  uint8_t FWatchedPlayer = 0;
  uint8_t FOwnPlayer = 0;
  uint8_t FSelectedSkill = 0;
  // What the battle engine reads of the HUD besides the pending order
  // (OrderNone: a left click on the field chooses whom to watch; OrderSkill:
  // a strike is being chosen) and the watched player: the chosen art, its
  // action id (0 none), whether it may only be cast on others, its shape,
  // reach and area, its cool-down and when it started.
  int32_t FArtActionId = 0;
  uint8_t FArtNotOnSelf = 0;
  int32_t FArtEffectKind = 0;
  uint8_t FArtReach = 0;
  uint8_t FArtArea = 0;
  int32_t FArtCooldownSeconds = 0;
  uint32_t FArtStartTick = 0;
  uint8_t FArtUsed = 0;  // the cool-down runs
  // Fixed pictures, looked up once.
  int32_t FAttackKindPics[3] = {-1, -1, -1};
  int32_t FDamagePic = -1, FArmourPic = -1;
  int32_t FExpGauge = -1, FLifeGauge = -1, FForceGauge = -1;
  int32_t FOrderPics[4] = {-1, -1, -1, -1};  // attack, move, stop, hero abilities
  int32_t FAttrPic = -1, FCancelPic = -1;
  int32_t FCooldownPic = -1, FReadyPic = -1;
  int32_t FMiniFramePic = -1, FMiniMapPic = -1;
  int32_t FZonePic = -1;
  std::array<int32_t, 11> FZoneMarkerPics{};
  std::array<int32_t, 12> FStatusIcons{};  // positions 1..12 at 0..11
  uint8_t FStatusIconCount = 0;
  std::array<int32_t, 12> FEffectIcons{};
  uint8_t FEffectIconCount = 0;
  std::array<THudSkill, 5> FSkillSlots{};  // slots 1..5 at 0..4
  std::array<THudTeamMarker, 7> FTeamMarkers{};  // slots 1..7 at 0..6
  int32_t FGroupPic = -1;
  // The item slot 1..6 whose item waits for a click on the minimap (0 none):
  // the battle view's next click sends the item's use with the minimap strike
  // and clears it; a right click drops it.
  uint8_t FItemTargetSlot = 0;
  // The id of the item in that slot of the own player's record; 0 when none
  // waits or the slot is empty.
  uint16_t ItemTargetId() const;

 private:
  void LoadSkillSlot(int32_t Slot, int32_t Level);
  void DrawOwnPart(const TArenaPlayer& P);
  void PaintTips(Tvr_MenuHandler& Manager, const TArenaPlayer& P);
  void PaintOwnTips(int32_t MouseX, int32_t MouseY, const TArenaPlayer& P);
  // Order helpers.
  void ArmAttack(int32_t X, int32_t Y);
  void ArmSkill(int32_t Slot);
  void OrderMoveClick();
  void OrderStopClick();
  void EnterLearning(const TArenaPlayer& P);
  void LearnSkill(int32_t Slot);
  void TakeAttributePoints(const TArenaPlayer& P);
  void UseItemSlot(int32_t Slot);
  void CancelSelection(int32_t X, int32_t Y);
  void SetFightOrder(int32_t Code, uint8_t TargetMode, uint8_t Reach, uint8_t Area);
  // The target mode, reach and area of skill slot Slot's order; Mode keeps
  // its value for a target byte the order does not map.
  void SkillOrderOf(int32_t Slot, uint8_t& Mode, uint8_t& Reach, uint8_t& Area) const;
  // The art the battle engine reads: the armed skill, or none.
  void ChooseArt(int32_t Slot);
  void ClearArt();
};

// The HUD; none outside the arena maps.
extern Tsivo_Warkind_19_Form* vr_Warkind19Form;

// Where an item slot (1..6) of the HUD lies on the screen.
TRect ArenaItemSlotRect(int32_t Slot);
// The own man's id and map id (0 without him).
int32_t ArenaOwnManId();
int32_t ArenaOwnMapId();
// The picture of a skill id or a status icon number on a map set; -1 when
// the set has none.
int32_t ArenaSkillPicture(TArenaMapSet Set, int32_t SkillId);
int32_t ArenaStatusPicture(TArenaMapSet Set, int32_t Icon);
