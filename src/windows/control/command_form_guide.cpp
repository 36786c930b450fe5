// The guide pages before the master's, the apprentice's and the sect's
// commands (3012, 3014, 3017) and what the guide's closing message leads to.
#include "features/family/marn_my_faction.h"
#include "features/family/marn_simulate.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/items/choice_master.h"

void OpenGuidePages() {
  if (!vr_Simulate) {
    vr_Simulate = new TMarn_Simulate();
    if (MenuHandler) MenuHandler->RegisterForm(vr_Simulate);
  }
  vr_Simulate->LoadAndShow();
}

void Tvr_CommandForm::OpenGuide(uint8_t Kind) {
  FGuideFollowUp = Kind;
  OpenGuidePages();
}

void Tvr_CommandForm::OpenGuideFollowUp() {
  switch (FGuideFollowUp) {
    case 1:
      choice_master_detail::StartApprenticePick();
      return;
    case 2:
      MasterPickStart();
      return;
    case 3:
      if (!vr_MyFactionForm) {
        vr_MyFactionForm = new TMarn_MyFactionForm();
        if (MenuHandler) MenuHandler->RegisterForm(vr_MyFactionForm);
      }
      vr_MyFactionForm->ShowModal();
      return;
    default:
      return;
  }
}
