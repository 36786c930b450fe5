/*
 * Registers a callback that looks up MenuHandler afresh at each hit.
 */
#include "ui/picture_hover_binding.h"

#include "resources/plain_pic.h"
#include "ui/menu_handler.h"

void BindPictureHover() {
  SetPictureHitReceiver([](void* Owner) {
    if (MenuHandler) MenuHandler->FHoverObject = Owner;
  });
}
