/*
 * Copies the shared choice window's title before closing it; an unset or hidden window yields
 * nothing.
 */
#include "support/list_menu_probe.h"

#include "windows/items/marn_form.h"

namespace vdtest {

std::vector<std::string> TakeShownListMenu() {
  if (!vr_MarnForm || !vr_MarnForm->FShown) return {};
  std::vector<std::string> shown{vr_MarnForm->FTitle};
  vr_MarnForm->CloseChoice();
  return shown;
}

}  // namespace vdtest
