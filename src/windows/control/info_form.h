#pragma once
// The character sheet.
//
// Placeholder: an empty window the game stage registers (hidden) in its
// place among the game windows, so the window order and the tear-down are
// already those of the finished game.
// TODO(character sheet): the window itself.
#include <string>

#include "ui/form.h"

class Tvr_InfoForm : public Tvr_Form {
 public:
  Tvr_InfoForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // The two status texts of the sheet ("抗一般毒", "抗" + level + "等级物品毒"),
  // which the control bar's status hint also lists; empty while not in effect.
  std::string PoisonResistText;      // GBK
  std::string ItemPoisonResistText;  // GBK
  // The page shown; entering the arena maps clears it.
  int32_t FPage = 0;
};

// The character sheet; none outside the game stage.
inline Tvr_InfoForm* vr_InfoForm = nullptr;
