#pragma once
// The martial-art practice window: the own arts with level and proficiency;
// a click on an art asks the server to practise it after a chain of checks
// that depend on the art's teaching class, the weapon in hand and the own
// values. The server reports progress with message 112. A switch at the top
// turns on the automatic refill of 精 from the shortcut bar.
//
// Opened by the command panel, by an item of effect kind 12 (which also keeps
// the item id, sent with the request; the window then serves that one
// practice and is freed after the request), by a growth dialog and, after a
// reconnection, with the first page of the self-made skill list.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

class TMarn_DrillWugon : public Tvr_Form {
 public:
  static constexpr int32_t kRows = 9;
  static constexpr int32_t kThumbTop = 78;

  // At (290, 85), 290 x 300, border 8, frame style 2, hidden, with its
  // buttons and thumb.
  TMarn_DrillWugon();
  ~TMarn_DrillWugon() override;

  // Lists the own arts (on the practice hall only those at level 200 or more
  // that may be practised there; none: a notice and the window closes), then
  // shows the window with the focus.
  void FillSkillList(int32_t Mode);
  // With Flag set: the refill switch on, the list scrolled down to the kept
  // first row, and the kept click repeated.
  void StartAutoJing(uint8_t Flag);
  // A left press at the screen point (X, Y).
  void PracticeClick(int32_t X, int32_t Y);
  // Presses the window again where the running practice was started (the
  // finished cursor step, the game hall's repeat).
  void RepeatClick();
  void Close();
  // Ends the own character's automatic 精 refill when the switch turned it on.
  static void StopRefill();

  // The checks of the teaching classes; false refuses (with a notice where
  // the rules give one).
  bool HasTranscript(int32_t Art);
  bool CheckNeeds(int32_t Class, int32_t Art);
  // Levels above the art's cap are refused; the whole 16-bit level counts.
  bool CheckLevelCap(int32_t Art, int32_t Level);
  // Art 2501, practised in pairs in the garden scenes.
  void PairPractice(int32_t Art, int32_t Level);
  static void PairPracticePicked();

  void ScrollBy(int32_t Delta);
  void ThumbMoved();
  void UpdateThumb();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The listed arts: name (GBK), id, level, proficiency.
  std::vector<std::string> FSkillNames;
  std::vector<int32_t> FSkillIds, FSkillLevelList, FSkillExp;
  int32_t FTop = 0;
  int32_t FShown = 0;
  int32_t FSelected = -1;
  // 1 when no practice was just asked for, 0 from an accepted click until a
  // refused click, the player's cancel or the window's close. While it is 0
  // the progress message re-arms the practising cursor, the finished cursor
  // step and the game hall's 5-s press repeat the click, the hall and the
  // stage games give the practising cursor back, and a reconnection takes
  // the practice up again.
  uint8_t FIdle = 1;
  uint32_t FLastStart = 0;
  int32_t FLastSkill = 0;
  uint8_t FAutoJing = 0;
  std::string FAutoText;  // GBK
  // The item that opened the window (an item of effect kind 12), 0 otherwise.
  uint16_t FItemId = 0;
  // True while the window offers practice after logging out.
  bool FOffline = false;

  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;
  int32_t FTrackPicture = -1;

 private:
  // The practice request for Art and basic-skill index Index.
  void SendPractice(int32_t Art, int32_t Index);
  // Classes other than 1 and 2.
  void WeaponPractice(int32_t Art, int32_t Level);
  int32_t Count() const { return static_cast<int32_t>(FSkillIds.size()); }
};

// The practice window; none while it is closed.
extern TMarn_DrillWugon* vr_DrillWugon;

// Closes the practice window and clears its global. The window is freed
// through the window manager's queue, as it may be inside its own click
// handler when it asks.
void CloseDrillWugon();
