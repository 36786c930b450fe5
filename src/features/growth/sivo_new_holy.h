#pragma once
// The organisation's holy beast in its headquarters: its city, name, level,
// feeding bar and animated figure, and the feed button that opens the item
// feeding window. The workshop menu's two holy-beast choices live here too.
// The beast's data is the stage controller's (message 169); the window
// copies the current headquarters' entry when it is made.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tsivo_NewHoly : public Tvr_Form {
 public:
  static constexpr int32_t kFullBar = 229;
  static constexpr int32_t kFullFeeding = 375000;

  // At (160, 60), 522 x 397, border 8, on "market01"; the entry of the
  // current headquarters copied.
  Tsivo_NewHoly();
  ~Tsivo_NewHoly() override;

  // The bar width in pixels for a beast level and feeding value.
  static int32_t BarWidth(int32_t Level, int32_t Feeding);
  // Where the figure of a look code stands on screen.
  static TPoint FigurePlace(int32_t Look);
  // "3. 圣兽升级": the leader asks to raise the beast (the menu stays);
  // anyone else is told and the menu closes. Returns whether it closes.
  static bool AskUpgrade();
  // "4. 圣兽养成": on a headquarters map only (else false: the menu stays).
  static bool OpenForMenu();

  void ShowModal();
  void Close();
  // The feed button: the item feeding window instead of this one.
  void OpenFeeding();
  // The frame step on the window clock.
  void StepFrame();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FHeadquarters = 0;
  std::string FCityName;  // GBK
  uint8_t FBranch = 0;
  uint8_t FLevel = 0;
  int32_t FTotalFeeding = 0;
  int32_t FLook = 0;
  int32_t FFrame = 0;
  uint32_t FFrameTick = 0;
  uint32_t FFramePeriod = 100;
};

// The holy-beast window; none while it is closed.
inline Tsivo_NewHoly* vr_NewHoly = nullptr;
