#pragma once
// The champion-team tournament's sign-up window: the 20 teams of the stage
// controller's list (captain, second member, head count, a lock for a team
// with a password); found a team, join one by click or by its captain's
// name, leave the own team or list its members. Not modal.
#include <cstdint>
#include <string>

#include "features/events/event_window_kit.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

class TZR_KingForm : public Tvr_Form {
 public:
  static constexpr int32_t kTeams = 20;
  static constexpr int32_t kMembers = 10;
  static constexpr int32_t kPasswordMost = 8;

  // At (280, 40), 500 x 450 on "cser_1" with the second frame style.
  TZR_KingForm();
  ~TZR_KingForm() override;

  // The handler shows the teams as the stage controller holds them now.
  void Refresh();
  // Nothing is sent; the window goes.
  void CloseWindow();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  // Team 1..20 has a captain.
  static bool TeamExists(int32_t Team);
  // Non-empty places of team 1..20.
  static int32_t MemberCount(int32_t Team);
  // The first team (1..20) with the own man among its names; 0 for none.
  static int32_t OwnTeam();

  void FoundTeam();
  // Team 0 asks for the captain's name.
  void JoinTeam(int32_t Team);
  void LeaveTeam();
  void ShowMyTeam();
  void FoundPasswordEntered(bool OK, const std::string& Text);
  void FoundConfirmed(bool OK, const std::string& Password);
  void JoinPasswordEntered(bool OK, const std::string& Text);
  void CaptainNameEntered(bool OK, const std::string& Text);

  // Row R (0..13) and command I (0..3) on the screen.
  TRect RowRect(int32_t R) const;
  static TRect CommandRect(int32_t I);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FTeamCount = 0;
  int32_t FJoinTeam = 0;
  TEventScroll FScroll;  // First: the first shown team minus 1
  int32_t FShownRows = 14;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;
  int32_t FPanelPicture = -1;
  int32_t FUnderlinePicture = -1;
  int32_t FLockPicture = -1;
};

// The team list window; none while it is closed.
inline TZR_KingForm* vr_ZRKingForm = nullptr;
