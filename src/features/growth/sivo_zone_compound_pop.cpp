/*
 * Runs two event windows: a text menu and an item window that one of its entries opens. The menu
 * works out its hover and click rectangles from the entry texts, and a click leads through
 * RunChoice to a window or a holy-beast action. The item window lists fitting bag items. Drops
 * into its slots record a TChoice each, and Upgrade builds the request from those records, not
 * from the grids. Each window has a global pointer, which its destructor clears.
 */
#include "features/growth/sivo_zone_compound_pop.h"

#include <algorithm>
#include <array>

#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/events/event_window_kit.h"
#include "features/growth/headquarters_kit.h"
#include "features/growth/sivo_new_holy.h"
#include "features/professions/sivo_weap_power_add.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "ui/marn_grid.h"
#include "ui/note_form.h"
#include "world/own/role.h"

namespace zone_compound_detail {

constexpr int32_t kNecklaceBag = 2, kStoneBag = 4;

// Writes the id, the value and the byte in that order, words low byte first: id 24034 (0x5DE2)
// goes out as E2 5D.
void AppendChoice(std::string& Request, const Tsivo_ZoneCompound::TChoice& C) {
  Request += WordToLEStr(C.ItemId);
  Request += WordToLEStr(C.Value);
  Request += static_cast<char>(C.Byte);
}

// The slot emptied after its item went back to the list.
void EmptySlot(TMarn_Grid* Slot) {
  if (!Slot) return;
  if (TGridEntry* e = Slot->Entry(0, 0)) *e = TGridEntry{};
}

}  // namespace zone_compound_detail

using namespace zone_compound_detail;

// -- The workshop menu ---------------------------------------------------------------------

Tsivo_ZoneCompound_Pop::Tsivo_ZoneCompound_Pop() {
  SetBounds(300, 200, 254, 240);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("ash002");
  AddEventCloseButton(this, 223, 5, [this] { Close(); });
  SetVisible(true);
}

Tsivo_ZoneCompound_Pop::~Tsivo_ZoneCompound_Pop() {
  // The check keeps a dying window from clearing a pointer that already names another one.
  if (vr_ZoneCompoundPop == this) vr_ZoneCompoundPop = nullptr;
}

const std::string& Tsivo_ZoneCompound_Pop::EntryText(int32_t I) {
  static const std::array<std::string, kEntries> kTexts = {GBK("1. 制作武器装备"), GBK("2. 升级装备"),
                                                           GBK("3. 圣兽升级"), GBK("4. 圣兽养成"),
                                                           GBK("5. 属性提升")};
  static const std::string kNone;
  return I >= 0 && I < kEntries ? kTexts[static_cast<size_t>(I)] : kNone;
}

TRect Tsivo_ZoneCompound_Pop::EntryHoverRect(int32_t I) const {
  const int32_t length = static_cast<int32_t>(EntryText(I).size());
  // The size counts GBK bytes, two per Chinese character. Entry 0 has 15 bytes, so its right edge
  // is Left + 180.
  return Rect(Left + 18, Top + 45 + 25 * I, Left + 12 * length, Top + 61 + 25 * I);
}

TRect Tsivo_ZoneCompound_Pop::EntryClickRect(int32_t I) const {
  const int32_t length = static_cast<int32_t>(EntryText(I).size());
  // Starts 3 pixels above the hover area. Rows are 25 pixels apart and 19 high, so a click in the
  // gap between two rows hits no entry and closes the menu.
  return Rect(Left + 18, Top + 42 + 25 * I, Left + 12 * length, Top + 61 + 25 * I);
}

void Tsivo_ZoneCompound_Pop::ShowModal() {
  OpenEventWindowModal(this);
}

void Tsivo_ZoneCompound_Pop::Close() {
  CloseEventWindow(vr_ZoneCompoundPop, this);
}

void Tsivo_ZoneCompound_Pop::RunChoice(int32_t I) {
  switch (I) {
    case 0: {
      // FKind is read before Close(), and no member is touched after it, so this stays correct
      // even if closing ends the menu's life.
      TKeld_ComChooseForm2& products = OpenComChooseForm2(FKind);
      Close();
      OpenEventWindowModal(&products);
      return;
    }
    case 1:
      Close();
      // An upgrade window that already exists is left alone, with its chosen items.
      if (!vr_ZoneCompound) EventWindowOnFirstUse(vr_ZoneCompound).ShowModal();
      return;
    case 2:
      // The menu closes only when the call returns true; otherwise it stays open for another
      // choice.
      if (Tsivo_NewHoly::AskUpgrade()) Close();
      return;
    case 3:
      if (Tsivo_NewHoly::OpenForMenu()) Close();
      return;
    case 4:
      if (!vr_WeapPowerAdd) EventWindowOnFirstUse(vr_WeapPowerAdd).ShowModal();
      Close();
      return;
    default:
      return;
  }
}

void Tsivo_ZoneCompound_Pop::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Picture, Left, Top, Rect(0, 0, Width, 110), true);
  // Joins the picture's top and bottom 110 rows. At height 240, rows 110 to 129 are skipped and
  // the drawn menu is 220 pixels high.
  c.DrawPictureRect(Picture, Left, Top + 110, Rect(0, Height - 110, Width, Height), true);
}

void Tsivo_ZoneCompound_Pop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // Runs on every visible paint, not just on opening, so opening must bear being repeated.
  ShowModal();
  for (int32_t i = 0; i < kEntries; ++i) {
    const std::string& text = EntryText(i);
    const bool hover = EntryHoverRect(i).Contains(Manager.FMouseX, Manager.FMouseY);
    WidgetCanvas().DrawText(0, Left + 18, Top + 45 + 25 * i, 0, hover ? 0x001F : 0x0841, hover ? 0x07E0 : 0,
                            12 * static_cast<int32_t>(text.size()), 16, text, !hover);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tsivo_ZoneCompound_Pop::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t i = 0; i < kEntries; ++i)
    if (EntryClickRect(i).Contains(X, Y)) return RunChoice(i);
  Close();
}

// -- The necklace upgrade ------------------------------------------------------------------

Tsivo_ZoneCompound::Tsivo_ZoneCompound() {
  SetBounds(277, 24, 483, 363);
  Picture = WidgetCanvas().PictureId("psn001");
  FList = MakeChild<TMarn_Grid>(this);
  FList->SetBounds(64, 131, 272, 50);
  FList->Setup(0, 0, 0, 0);
  FList->OnDropQuery = [this](uint16_t ItemId, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
    return ItemReturned(ItemId);
  };
  auto slot = [this](int32_t X, int32_t Y) {
    auto* grid = MakeChild<TMarn_Grid>(this);
    grid->SetBounds(X, Y, 38, 38);
    grid->Setup(1, 1, 0, 2);
    return grid;
  };
  FNecklaceSlot = slot(110, 322);
  FNecklaceSlot->OnDropQuery = [this](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t,
                                      const std::string&) { return AcceptNecklace(ItemId, Value, Byte); };
  FStoneSlot = slot(204, 322);
  FStoneSlot->OnDropQuery = [this](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t,
                                   const std::string&) { return AcceptStone(ItemId, Value, Byte); };
  AddEventButton(this, "famark24", 100, 385, 70, 30, [this] { Upgrade(); });
  AddEventButton(this, "advskl01", 200, 385, 70, 30, [this] { Close(); });
  SetVisible(true);
}

Tsivo_ZoneCompound::~Tsivo_ZoneCompound() {
  if (vr_ZoneCompound == this) vr_ZoneCompound = nullptr;
}

bool Tsivo_ZoneCompound::HeadquartersItems(uint16_t Map, uint16_t& Necklace, uint16_t& Stone) {
  const int32_t hq = HeadquartersNumber(Map);
  if (hq == 0) return false;
  // Headquarters 6..8 share the items of headquarters 5.
  const int32_t k = std::min(hq, 5) - 1;
  Necklace = static_cast<uint16_t>(24034 + k);
  Stone = static_cast<uint16_t>(44037 + k);
  return true;
}

void Tsivo_ZoneCompound::ShowModal() {
  FillItems();
  SetVisible(true);
  OpenEventWindowModal(this);
}

void Tsivo_ZoneCompound::FillItems() {
  uint16_t necklace = 0, stone = 0;
  // Leaves before the list is emptied, so outside a headquarters the list keeps its entries.
  if (!FList || !HeadquartersItems(OwnHeadquartersMap(), necklace, stone)) return;
  EmptyGridTabs(*FList);
  PutBagEntries(*FList, kNecklaceBag, 2, [necklace](const BagEntry& e) { return e.ItemId == necklace; });
  PutBagEntries(*FList, kStoneBag, 4, [stone](const BagEntry& e) { return e.ItemId == stone; });
}

// Accepts the necklace of every headquarters, though the list offers just the current one's. A
// refused drop leaves the earlier choice in place.
bool Tsivo_ZoneCompound::AcceptNecklace(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!IsNecklace(ItemId)) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("属性不合"), 0);
    return false;
  }
  FNecklace = {ItemId, Value, Byte};
  return true;
}

bool Tsivo_ZoneCompound::AcceptStone(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!IsStone(ItemId)) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("属性不合"), 0);
    return false;
  }
  FStone = {ItemId, Value, Byte};
  return true;
}

// The id range alone decides which slot gives its item back. Record and grid entry are cleared
// together, so Upgrade can't send an item that the slot no longer shows.
bool Tsivo_ZoneCompound::ItemReturned(uint16_t ItemId) {
  if (IsNecklace(ItemId)) {
    FNecklace = {};
    EmptySlot(FNecklaceSlot);
  } else if (IsStone(ItemId)) {
    FStone = {};
    EmptySlot(FStoneSlot);
  }
  return true;
}

void Tsivo_ZoneCompound::Upgrade() {
  // Item id 0 marks an empty slot. With either one empty nothing is sent, yet the window still
  // closes.
  if (FNecklace.ItemId != 0 && FStone.ItemId != 0) {
    // Both values exceed 127, so where char is signed the braces would reject them without the
    // casts.
    std::string request{static_cast<char>(0x96), static_cast<char>(0xC8)};
    AppendChoice(request, FNecklace);
    AppendChoice(request, FStone);
    if (vr_Commute) vr_Commute->QueueMessage(request);
  }
  Close();
}

void Tsivo_ZoneCompound::Close() {
  CloseEventWindow(vr_ZoneCompound, this);
}

void Tsivo_ZoneCompound::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 132, Top + 58, 0, 0xFE04, 0, 180, 18, GBK("属性升级"), true);
  c.DrawText(0, Left + 115, Top + 302, 0, 0x001F, 0, 180, 18, GBK("项链"), true);
  c.DrawText(0, Left + 200, Top + 302, 0, 0x07E0, 0, 180, 18, GBK("属性石"), true);
}

void Tsivo_ZoneCompound::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
