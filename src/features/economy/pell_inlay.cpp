/*
 * Closes the inlay window, leaving its deletion to the window manager when one exists.
 */
#include "features/economy/pell_inlay.h"

#include "ui/menu_handler.h"

void TPell_Inlay::CloseWindow() {
  Visible = 0;
  if (vr_PellInlay == this) vr_PellInlay = nullptr;
  if (!MenuHandler) {
    delete this;
    return;
  }
  MenuHandler->UnregisterForm(this);
  MenuHandler->QueueFree(this);
}
