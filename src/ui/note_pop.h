#pragma once
// The context menu of a message log row: ignore the row's writer, befriend
// them, open the channel colour window, invite them to spar, copy the row.
// The log sets the target before it opens the menu at the click point.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/pop_form.h"

class TMarn_NotePop : public Tvr_PopForm {
 public:
  TMarn_NotePop();

  // Click rectangle of item i (1..5), screen pixels.
  TRect ItemRect(int32_t I) const;
  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The actions (also reachable from the log itself).
  void BlockTarget();
  void BefriendTarget();
  // The row's text, cut to the message store's 90 bytes, as UTF-8 on the
  // clipboard. The text is GBK already, so no code conversion is applied.
  void CopyLine();
  // Takes the target from the message log when the log owns this menu.
  void SyncTargetFromLog();

  // Target of the menu. Opened by the log, it takes the log's target (set by
  // the right click) at the click; otherwise the opener sets these: the row's writer (-1
  // or 0 none), the row's message text and the own character's id.
  int32_t TargetId = -1;
  std::string TargetText;
  int32_t OwnId = 0;

  // Open the channel colour window (set at creation).
  std::function<void()> OnOpenColours;
};

extern TMarn_NotePop* vr_NotePop;
