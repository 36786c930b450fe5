#pragma once
// The NPC contest's role choice: before a match each team member picks one
// of 36 hero roles, nine to a page over four pages, within 45 seconds. Every
// click tells the server the current choice; the window closes itself, with
// the end of the choice, once the countdown has run out.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;

class Tsivo_SelectNpcRole : public Tvr_Form {
 public:
  static constexpr int32_t kPages = 4;
  static constexpr int32_t kRowsPerPage = 9;
  static constexpr int32_t kCountdownSeconds = 45;
  static constexpr uint32_t kFigureStepMs = 150;
  static constexpr int32_t kFigureFrames = 7;
  // Roster entries 1..5 are the own team.
  static constexpr int32_t kTeamEntries = 5;

  // The countdown starts now.
  Tsivo_SelectNpcRole();
  ~Tsivo_SelectNpcRole() override;

  // Solo 1 marks a one-player contest (kept until the window goes); the
  // window takes the focus and becomes modal.
  void Open(uint8_t Solo);
  // Request 155, 19; the modality ends and the window is freed after the
  // running handler. Only the first call does anything.
  void Finish();
  void OkClick() { Finish(); }

  void Draw() override;
  // Every frame, shown or not: Draw, DrawCountdown, the children.
  void Paint(Tvr_MenuHandler& Manager) override;
  void DrawCountdown();
  void DrawRoles();
  // X, Y: screen point. Arrows turn the page, a row picks its role, and
  // every click sends the current choice.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The screen rectangle of row I (1..9) of the shown page.
  TRect RowRect(int32_t I) const;
  // Seconds left, 45 down to 0.
  int32_t RemainingSeconds() const;

  uint32_t FCreateTick = 0;
  uint8_t FChosen = 0;  // role 1..36, 0 none
  uint8_t FPage = 1;
  uint8_t FSolo = 0;
  uint8_t FFrame = 0;
  uint32_t FFrameTick = 0;
  bool FFinished = false;
  // Roles the other members of the own team hold, as decimal text.
  std::vector<std::string> FInUse;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  int32_t FUpPicture = -1;
  int32_t FDownPicture = -1;

 private:
  uint32_t ElapsedSeconds() const;
  bool InUse(uint8_t Role) const;
};

// The open role choice; none between two choices.
inline Tsivo_SelectNpcRole* vr_SelectNpcRole = nullptr;
