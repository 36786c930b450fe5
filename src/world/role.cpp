/*
 * Records each work request as text and, for step 3, resets the work area of an existing cursor.
 */
#include "world/role.h"

#include "ui/cursor.h"

Tvr_Role* vr_Role1 = nullptr;

void Tvr_Role::SendWorkRequest(int32_t Step) {
  FCalls.push_back("SendWorkRequest " + std::to_string(Step));
  if (Step == 3 && vr_Cursor) {
    vr_Cursor->WorkAreaKind = 0;
    vr_Cursor->WorkAreaNo = 0;
  }
}
