#pragma once
// The faction battle ("名门之战"): the battle window of one match, with its
// three camps of eight places, the camp choice, the countdown to the start
// and the battlefield. The opener sees the start button and the battlefield
// arrows and always stands in camp 1; a joiner chooses a camp and joins.
// The event receiver opens it and writes the members, the battlefield and
// the match's closing into it.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;

class Tsivo_FamousFight : public Tvr_Form {
 public:
  static constexpr int32_t kCamps = 3;
  static constexpr int32_t kPlaces = 8;
  static constexpr uint16_t kBattlefieldMaps[2] = {1750, 1751};

  struct TPlace {
    int32_t ManId = 0;  // 0 = free
    std::string Name;   // GBK, at most 30 bytes
  };

  // At (0, 0), 500 x 400 (its drawing covers the top 800 x 500 pixels); no
  // camp, battlefield 1, places free, the blink cycle starting now.
  Tsivo_FamousFight();
  // The global empties with the window (the battle entry frees it too).
  ~Tsivo_FamousFight() override;

  // Focus and modality; Paint renews them every frame.
  void Open();
  void ChooseCamp(uint8_t Camp) { FCamp = Camp; }
  // Request 0x31 0x18 with the match and the chosen camp (0 for none).
  void Join();
  void Leave() { CloseWindow(); }
  // The opener's start, 0x31 0x1B match 2, once camp 2 or 3 holds a member.
  void StartBattle();
  // The opener's choice of battlefield 1 or 2 (1750, 1751); nothing for the
  // one already chosen.
  void PickBattlefield(uint8_t Field);
  // The opener cancels the match (0x31 0x1B match 1), a joiner with a camp
  // leaves it (0x31 0x19 match); then the window goes.
  void CloseWindow();
  // "离开战时间剩余:" M "分" S "秒".
  static std::string CountdownText(int32_t Seconds);

  // The first free place (1..8) of Camp (1..3) gets the man; false when the
  // camp is full or outside 1..3.
  bool AddMember(uint8_t Camp, int32_t ManId, const std::string& Name, std::string* PlaceName = nullptr);
  // After the own join to Camp: the join button and the other camps'
  // buttons go.
  void HideOtherCamps(uint8_t Camp);
  // The own man's id (slot 0 of the man table); 0 without one.
  static int32_t OwnManId();
  bool IsOpener() const;
  // Camp 2 or 3 holds a member.
  bool OtherCampsManned() const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // Clicks reach only the buttons.
  void LeftButtonDown(TShiftState, int32_t, int32_t) override {}

  int32_t FOpenerId = 0;
  uint8_t FMatch = 0;
  int32_t FSecondsLeft = 0;
  uint32_t FLastTick = 0;
  // The chosen camp, 1..3; 0 none. The opener's is always 1.
  uint8_t FCamp = 0;
  uint8_t FBattlefield = 1;
  std::array<std::array<TPlace, kPlaces>, kCamps> FCamps{};
  uint32_t FBlinkTick = 0;
  // Camp buttons 1..3 (pointing cursor) and the join button.
  std::array<Tvr_Button*, kCamps> FCampButtons{};
  Tvr_Button* FJoinButton = nullptr;
  Tvr_Button* FLeaveButton = nullptr;
  Tvr_Button* FStartButton = nullptr;
  std::array<Tvr_Button*, 2> FBattlefieldButtons{};
  Tvr_Button* FMarker = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  bool FClosed = false;

 private:
  void ApplyView();
  void DrawBackground();
  void DrawMembers();
  void DrawCampChoice();
  void DrawCountdown();
  void DrawBattlefield();
  int32_t FPlaceFrame = -1, FBackground = -1;
  std::array<int32_t, 4> FCorners{};
  std::array<int32_t, 3> FEmblems{};
  std::array<int32_t, 4> FTitles{};
  std::array<int32_t, 2> FScenes{};
};

// The faction-battle window; none while it is closed (the command panel
// runs no command while it is open).
extern Tsivo_FamousFight* vr_FamousFight;
