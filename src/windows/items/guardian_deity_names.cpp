#include "windows/items/guardian_deity_names.h"

#include "platform/code_page.h"

const std::array<std::string, kGuardianDeityKinds>& GuardianDeityNames() {
  // Stand-ins: the deities' own names are game text the client does not know;
  // numbered names keep the guardian menus readable.
  static const std::array<std::string, kGuardianDeityKinds> kStandInDeityNames = {
      GBK("守护神1"), GBK("守护神2"), GBK("守护神3"), GBK("守护神4"), GBK("守护神5"), GBK("守护神6")};
  return kStandInDeityNames;
}

const std::string& GuardianDeityName(int32_t Kind) {
  static const std::string kNoDeity;
  if (Kind < 1 || Kind > kGuardianDeityKinds) return kNoDeity;
  return GuardianDeityNames()[static_cast<size_t>(Kind - 1)];
}
