#include "features/economy/items/activated_items.h"

#include "platform/code_page.h"
#include "ui/note_form.h"

namespace activated_items {

// Their state is a 10-bit number: the low two bits of the value above the byte.
constexpr uint16_t kTenBitStateItems[] = {11178, 12179, 13103, 14093, 15117, 18118, 23053, 24045, 24086};
// Their state is the value itself.
constexpr uint16_t kValueStateItems[] = {26098, 26099};
constexpr int32_t kNotActivated = 1000;

template <size_t N>
bool IsOneOf(const uint16_t (&Ids)[N], uint16_t Id) {
  for (uint16_t i : Ids)
    if (i == Id) return true;
  return false;
}

}  // namespace activated_items

bool RefuseActivatedItem(uint16_t ItemId, uint16_t Value, uint8_t Durability) {
  using namespace activated_items;
  int32_t state = 0;
  if (IsOneOf(kTenBitStateItems, ItemId))
    state = (Value & 3) * 256 + Durability;
  else if (IsOneOf(kValueStateItems, ItemId))
    state = Value;
  else
    return false;
  if (state == kNotActivated) return false;
  if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("该物品已启用，无法执行此动作"), 0);
  return true;
}
