#pragma once
// The internal-force window: a small modal list of the uses of inner force
// (内力) the own character can make. A click on a row runs its checks, sends
// the internal-force request (or hands over to the healing pick) and closes
// the window. The command panel's inner-force command opens it and calls
// CountUses.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_CloseButton;

class TMarn_UseForce : public Tvr_Form {
 public:
  static constexpr int32_t kAbsent = 100;

  // At (300, 95), 295 x 326, border 8, frame style 2, hidden.
  TMarn_UseForce();
  ~TMarn_UseForce() override;

  // The optional rows by the learned arts; then focus and modality.
  void CountUses();
  // The row under the point, -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  // A click on row Row (0 .. FRowCount).
  void UseRow(int32_t Row);
  // The pick of the acupoint row: request 10 at the man under the mouse.
  void HealPicked();
  // Unregisters and frees the window (queued) and clears its global.
  void Close();
  // The inner force the scripture row needs at level Level of its art.
  static int32_t ScriptureNeed(int32_t Level);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FRowCount = 7;
  int32_t FScriptureRow = kAbsent;
  int32_t FAcupointRow = kAbsent;
  Tvr_CloseButton* FCloseButton = nullptr;

 private:
  std::string RowLabel(int32_t Row) const;
  int32_t RowLabelX(int32_t Row) const;
};

// The internal-force window; none while closed.
inline TMarn_UseForce* vr_UseForce = nullptr;
