#pragma once
// The practice window of a craft profession: the tiers the own character has
// learnt, each opening the synthesis product window on its practice
// category, where the practice itself is done as a synthesis.
#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"

class TB_PracticeSKillForm : public Tvr_Form {
 public:
  // The command panel's practice commands 2028..2032 (sword casting,
  // tailoring, artisan, weaving, smithing): refused with "职业不符" without
  // that craft skill, else the window opens modally.
  static void OpenForCommand(int32_t Command);

  // At (250, 100), 238 x 150; one row per learnt tier of the profession.
  explicit TB_PracticeSKillForm(int32_t Profession);
  ~TB_PracticeSKillForm() override;

  // Creates the window when none exists and registers it.
  static TB_PracticeSKillForm& Open(int32_t Profession);
  void ShowModal();
  void Close();

  // The first row under the mouse: the tier's practice, or the maximum-level
  // notice (the window stays).
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  struct TRow {
    std::string Text;  // GBK; empty for a tier not learnt
    TRect Rect{};
  };
  std::array<TRow, 3> FRows{};
};

// The practice window; none while it is closed.
inline TB_PracticeSKillForm* vr_PracticeSKillForm = nullptr;
