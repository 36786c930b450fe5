#pragma once
// The window that forgets a learned martial art.
//
// Placeholder: a plain window.
// TODO(economy and NPC services): the art list, the confirmation and its request.
#include "ui/form.h"

class TVQ_DelSKillForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The art-forgetting window; none while it was never opened.
inline TVQ_DelSKillForm* vr_DelSkillForm = nullptr;
