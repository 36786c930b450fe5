#pragma once
// The window that forgets a learned martial art.
//
// Placeholder: a plain window holding what the protected-action confirmation
// sends for it: the martial art to forget (its text and value byte, empty
// text for none) and the life-skill lines to forget.
// TODO(economy and NPC services): the art list, the choice of the lines and
// the opening of the confirmation.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TVQ_DelSKillForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // The page shown and its rebuild from the own character's skills.
  // Placeholder: the rebuilds are counted.
  int32_t FPage = 1;
  void Refresh() { ++FRefreshCount; }
  int32_t FRefreshCount = 0;

  std::string FArtText;  // GBK; empty: no martial art chosen
  uint8_t FArtValue = 0;
  std::vector<std::string> FLifeSkillLines;  // GBK, in list order
};

// The art-forgetting window; none while it was never opened.
inline TVQ_DelSKillForm* vr_DelSkillForm = nullptr;
