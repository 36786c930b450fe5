#include "features/family/marn_my_faction.h"

TMarn_MyFactionForm::~TMarn_MyFactionForm() {
  if (vr_MyFactionForm == this) vr_MyFactionForm = nullptr;
}

void TMarn_MyFactionForm::Close() {
  if (vr_MyFactionForm == this) vr_MyFactionForm = nullptr;
  if (!MenuHandler) return;
  MenuHandler->SetFormVisible(this, false);
  MenuHandler->UnregisterForm(this);
  MenuHandler->QueueFree(this);
}
