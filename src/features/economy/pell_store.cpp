/*
 * Records the size of the mall catalogue and marks the window shown and modal.
 */
#include "features/economy/pell_store.h"

#include "world/role_sync_info.h"

TPell_store* vr_PellStore = nullptr;

void TPell_store::BuildPages() {
  FBrackets = static_cast<int32_t>(MallCatalogue.size());
}

void TPell_store::Open() {
  ++FOpened;
  Visible = true;
  FModal = true;
}
