#pragma once
// The offline-study window: what the character studies while logged out.
//
// Placeholder: how often it was opened.
// TODO(economy and NPC services): the study choices and their requests.
#include <cstdint>

#include "features/growth/sivo_drill_wugon.h"
#include "ui/form.h"

class TPell_LogoutStudy : public Tvr_Form {
 public:
  TPell_LogoutStudy() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void Open() {
    ++FOpenCount;
    Visible = 1;
  }
  int32_t FOpenCount = 0;
  // Fills the list of arts to practise offline (placeholder: counted).
  void FillSkillList() { ++FFillCount; }
  int32_t FFillCount = 0;
  // The server's practice caps, while the practice window is absent.
  TPracticeCaps FCaps{};
};

// The offline-study window; none before it is first opened.
inline TPell_LogoutStudy* vr_PellLogoutStudy = nullptr;
