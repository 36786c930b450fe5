// The master's, the apprentice's and the sect's commands (3012..3018): the
// guide pages before some of them and what the guide's closing message
// leads to, the master's menus, the learning pick and the merge list.
#include "features/family/marn_my_faction.h"
#include "features/family/marn_simulate.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/items/choice_master.h"
#include "windows/items/choice_tools.h"
#include "windows/items/marn_form.h"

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

void Tvr_CommandForm::DoMasterAction(int32_t A) {
  switch (A) {
    case 3012:
    case 3014:
    case 3017:
      OpenGuide(A == 3012 ? 1 : A == 3014 ? 2 : 3);
      return;
    case 3013:
      if (vr_MarnForm) OpenMasterMenu(*vr_MarnForm);
      return;
    case 3015:
      StartLearnFromMasterPick();
      return;
    case 3016:
      if (vr_MarnForm) OpenQueryMenu(*vr_MarnForm);
      return;
    case 3018:
      if (vr_MarnForm) OpenSectMergeList(*vr_MarnForm);
      return;
    default:
      return;
  }
}
