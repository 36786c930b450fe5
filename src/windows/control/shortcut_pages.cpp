// The shortcut pages kept in the settings and the page switching of the bar.
#include "windows/control/shortcut_pages.h"

#include "app/game_set.h"
#include "platform/range_error.h"
#include "windows/control/control_form.h"
#include "ui/cursor.h"

namespace shortcut_pages {

namespace {

// Item id, value and entry index take two bytes each, the other four fields one each: 3 * 2 + 4 =
// 10.
constexpr size_t kPageSlotBytes = 10;

// Pages count from 1 and slots from 0, so only the page is shifted: page 2, slot 3 gives (1 * 8 +
// 3) * 10 = 110. Both checks come before the arithmetic because a negative number would turn into
// a huge size_t.
size_t PageSlotOffset(int32_t Page, int32_t Slot) {
  vd::CheckIndex(Page, 1, Tvr_Role::kShortcutPages);
  vd::CheckIndex(Slot, 0, Tvr_Role::kBeltSlots - 1);
  return (static_cast<size_t>(Page - 1) * Tvr_Role::kBeltSlots + static_cast<size_t>(Slot)) * kPageSlotBytes;
}

// Low byte first, whatever the machine's own byte order: the bytes 0x34 0x12 give 0x1234.
uint16_t PageWordAt(const uint8_t* P) {
  return static_cast<uint16_t>(P[0] | (P[1] << 8));
}

void PutPageWord(uint8_t* P, uint16_t V) {
  P[0] = static_cast<uint8_t>(V & 0xFF);
  P[1] = static_cast<uint8_t>(V >> 8);
}

}  // namespace

int32_t Current() {
  if (!vr_GameSet) return 1;
  const int32_t page = vr_GameSet->ShortcutPage;
  vd::CheckIndex(page, 1, Tvr_Role::kShortcutPages);
  return page;
}

void SetCurrent(int32_t Page) {
  vd::CheckIndex(Page, 1, Tvr_Role::kShortcutPages);
  if (vr_GameSet) vr_GameSet->ShortcutPage = static_cast<uint16_t>(Page);
}

// The offset is taken before the test for settings, so a bad page or slot is a range error even
// when there are none; a valid one then yields a BeltSlot as constructed.
BeltSlot Read(int32_t Page, int32_t Slot) {
  const size_t at = PageSlotOffset(Page, Slot);
  BeltSlot s;
  if (!vr_GameSet) return s;
  const uint8_t* p = vr_GameSet->ShortcutPages.data() + at;
  s.ItemId = PageWordAt(p);
  s.Value = PageWordAt(p + 2);
  s.Durability = p[4];
  s.KindFlag = p[5];
  s.EntryIndex = PageWordAt(p + 6);
  s.ToolFlag = p[8];
  s.Page = p[9];
  return s;
}

// The offsets must match those in Read, or fields come back swapped.
void Write(int32_t Page, int32_t Slot, const BeltSlot& Value) {
  const size_t at = PageSlotOffset(Page, Slot);
  if (!vr_GameSet) return;
  uint8_t* p = vr_GameSet->ShortcutPages.data() + at;
  PutPageWord(p, Value.ItemId);
  PutPageWord(p + 2, Value.Value);
  p[4] = Value.Durability;
  p[5] = Value.KindFlag;
  PutPageWord(p + 6, Value.EntryIndex);
  p[8] = Value.ToolFlag;
  p[9] = Value.Page;
}

void SaveCurrent(const Tvr_Role& Role) {
  const int32_t page = Current();
  for (int32_t s = 0; s < Tvr_Role::kBeltSlots; ++s) Write(page, s, Role.FBelt[static_cast<size_t>(s)]);
}

void LoadCurrent(Tvr_Role& Role) {
  const int32_t page = Current();
  for (int32_t s = 0; s < Tvr_Role::kBeltSlots; ++s) Role.FBelt[static_cast<size_t>(s)] = Read(page, s);
}

namespace {

// Saves the shown page, turns to the page Turn gives for the current one and
// loads it; the cursor forgets the slot it picked, which now shows another
// item.
template <typename TTurn>
void TurnPage(Tvr_Role& Role, TTurn Turn) {
  // The save must come first: once the current page changes, SaveCurrent would write the old belt
  // over the new page, and LoadCurrent would then read it back.
  SaveCurrent(Role);
  SetCurrent(Turn(Current()));
  LoadCurrent(Role);
  if (vr_Cursor) vr_Cursor->BeltSlot = 255;
}

}  // namespace

// Looks at the settings, not the belt, so unsaved changes to the shown page do not count.
bool PageHoldsItem(int32_t Page) {
  for (int32_t s = 0; s < Tvr_Role::kBeltSlots; ++s)
    if (Read(Page, s).ItemId != 0) return true;
  return false;
}

void Next(Tvr_Role& Role) {
  TurnPage(Role, [](int32_t Page) { return Page < kLastPage ? Page + 1 : 1; });
}

void Prev(Tvr_Role& Role) {
  TurnPage(Role, [](int32_t Page) { return Page >= 2 ? Page - 1 : kLastPage; });
}

void First(Tvr_Role& Role) {
  TurnPage(Role, [](int32_t Page) { return Page == 1 ? Tvr_ControlForm::FindShortcutPage(1) : 1; });
}

void Last(Tvr_Role& Role) {
  TurnPage(Role, [](int32_t Page) { return Page == kLastPage ? Tvr_ControlForm::FindShortcutPage(2) : kLastPage; });
}

}  // namespace shortcut_pages
