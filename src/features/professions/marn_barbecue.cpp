// The campfire grill window: grill places, the bag panel of grillable items,
// putting items on and taking them off, and closing with the campfire.
#include "features/professions/marn_barbecue.h"

#include <algorithm>

#include "data/item_table.h"
#include "features/professions/item_npc.h"
#include "features/professions/profession_window.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/items/item_info_form.h"
#include "world/own/item_kind_lists.h"
#include "world/own/role.h"

namespace barbecue_detail {

constexpr uint32_t kGrillTooltipDelayMs = 400;
constexpr int32_t kGrillIconPixels = 36;
// Grill places from the window's corner: the first at the top left, then
// clockwise.
constexpr std::array<TPoint, TMarn_Barbecue::kPlaces> kGrillPlaces = {
    {{132, 92}, {192, 92}, {237, 136}, {253, 186}, {237, 235}, {192, 280}, {132, 280}, {87, 235}, {70, 186}, {87, 136}}};
// The screen rectangle around the grill that also takes a drop.
constexpr TRect kGrillGrillArea{241, 186, 347, 329};
constexpr uint8_t kGrillMayGrill = 1, kGrillOtherState = 3, kGrillGoingOn = 2;

// Left and Top belong to the rectangle, Right and Bottom do not, so kGrillGrillArea takes X from
// 241 to 346 and touching rectangles share no point.
bool GrillInRect(int32_t X, int32_t Y, const TRect& R) {
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

void GrillNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

}  // namespace barbecue_detail

using namespace barbecue_detail;

// -- Bag cells ---------------------------------------------------------------------------------

TMarn_BarbeImage::TMarn_BarbeImage(Tvr_GrBasic* AParent, TMarn_Barbecue* Owner, int32_t Column, int32_t Row)
    : Tvr_Image(AParent), FOwner(Owner), FColumn(Column), FRow(Row) {
  // A pitch of 40 leaves 4 pixels between the 36-pixel icons. The last cell, column 4 and row 3,
  // ends at (496, 286), still inside the panel area that the window's Draw tests for the mouse.
  SetBounds(300 + 40 * Column, 130 + 40 * Row, kGrillIconPixels, kGrillIconPixels);
}

// FScrollPos counts rows, not entries: scrolled by 2, the cell at row 1 and column 3 shows entry
// (2 + 1) * 5 + 3 = 18. The result can lie past the end of the list, so Draw and PutOnGrill check
// it.
int32_t TMarn_BarbeImage::EntryNumber() const {
  return (FOwner->FScrollPos + FRow) * TMarn_Barbecue::kColumns + FColumn;
}

void TMarn_BarbeImage::Draw() {
  // Empty is set before the checks so that each early return leaves it set. LeftButtonUp ignores
  // an empty cell, so an entry whose icon is not drawn cannot be dropped on the grill.
  SetEmpty(true);
  const int32_t n = EntryNumber();
  if (n < 0 || n >= FOwner->FBagCount || static_cast<size_t>(n) >= FOwner->FBagItems.size()) return;
  const TMarn_Barbecue::TBagItem& e = FOwner->FBagItems[static_cast<size_t>(n)];
  if (e.ItemId == 0 || e.Mark != kGrillMayGrill || (e.State & 0x7F) >= 16) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItemIcon(o.X + Left, o.Y + Top, e.ItemId, true);
  SetEmpty(false);
  Picture = e.ItemId;
  if (FHover && vr_NowTime - FHoverTick > kGrillTooltipDelayMs) {
    // Clearing the flag opens the tooltip once per hover instead of again on each frame.
    FHover = 0;
    if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(e.ItemId, e.Value, e.Byte, o.X + Left, o.Y + Top, -1);
  }
}

void TMarn_BarbeImage::MouseEnter() {
  Tvr_Image::MouseEnter();
  if (FHover) return;
  FHover = 1;
  FHoverTick = vr_NowTime;
}

void TMarn_BarbeImage::MouseLeave() {
  Tvr_Image::MouseLeave();
  FHover = 0;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
}

void TMarn_BarbeImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Image::LeftButtonDown(Shift, X, Y);
  // A press cancels the pending tooltip, so it does not open during the drag.
  FHover = 0;
}

void TMarn_BarbeImage::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Image::LeftButtonUp(Shift, X, Y);
  if (Empty || !MenuHandler) return;
  const int32_t mx = MenuHandler->FMouseX, my = MenuHandler->FMouseY;
  // The ten places are tested whether taken or not, and the place hit is not passed on: the drop
  // only decides that the entry goes on the grill.
  if (FOwner->PlaceAt(mx, my, TMarn_Barbecue::kPlaces) >= 0 || GrillInRect(mx, my, kGrillGrillArea))
    FOwner->PutOnGrill(EntryNumber());
}

// -- The window ----------------------------------------------------------------------------------

TMarn_Barbecue::TMarn_Barbecue() {
  SetBounds(110, 50, 599, 422);
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("merc02");
  FPanelPicture = c.PictureId("merc08");
  FScrollPicture = c.PictureId("itmscrl");
  FPlacePicture = c.PictureId("itmcell");
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t col = 0; col < kColumns; ++col)
      FCells[static_cast<size_t>(r * kColumns + col)] = MakeChild<TMarn_BarbeImage>(this, this, col, r);
  FScrollBar = MakeChild<Tvr_ScrollBar>(this);
  FScrollBar->ApplyStandardLayout(501, 128);
  // Scrolling only changes FScrollPos; the cells work out their entry from it at their next Draw,
  // so the bag list need not be rebuilt.
  FScrollBar->OnChange = [this] { FScrollPos = FScrollBar->Position; };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(555, 28, 16, 16);
  FCloseButton->OnClick = [this] { Close(); };
  FPlaces = kGrillPlaces;
}

TMarn_Barbecue::~TMarn_Barbecue() {
  if (vr_Barbecue == this) vr_Barbecue = nullptr;
}

void TMarn_Barbecue::LoadGrill(const std::string& ItemIds) {
  FGrillItems.clear();
  FGrillNames.clear();
  // Ids come low byte first: the bytes 34 12 (hex) give item 0x1234. An id without a record still
  // gets an empty name, which keeps FGrillNames and FGrillItems on the same indices.
  for (size_t at = 0; at + 1 < ItemIds.size(); at += 2) {
    const auto item =
        static_cast<uint16_t>(static_cast<uint8_t>(ItemIds[at]) | static_cast<uint8_t>(ItemIds[at + 1]) << 8);
    const Item3Record* record = FindItemRecord(item);
    FGrillItems.push_back(item);
    FGrillNames.push_back(record ? record->Name.str() : std::string());
  }
}

void TMarn_Barbecue::AddGrillItem(uint16_t ItemId) {
  const Item3Record* record = FindItemRecord(ItemId);
  FGrillItems.push_back(ItemId);
  FGrillNames.push_back(record ? record->Name.str() : std::string());
  // The item left the bag for the grill: the panel is built again from the
  // bag, so the entry hidden while going on shows only if it is still there.
  FillBagList();
}

void TMarn_Barbecue::RemoveGrillItem(uint16_t ItemId) {
  auto it = std::find(FGrillItems.begin(), FGrillItems.end(), ItemId);
  if (it == FGrillItems.end()) return;
  // The name goes first because its index is computed from the iterator, which erasing the item
  // would invalidate. Later items move down one index and therefore one place on the grill.
  FGrillNames.erase(FGrillNames.begin() + (it - FGrillItems.begin()));
  FGrillItems.erase(it);
}

void TMarn_Barbecue::Open(const std::string& ItemIds) {
  LoadGrill(ItemIds);
  FCampfireId = vr_CommandForm ? vr_CommandForm->FChosenObject : 0;
  FCampfireSlot = vr_ItemNpcManager ? vr_ItemNpcManager->IndexOfObject(FCampfireId, TMarn_ItemNpc::kCampfire) : -1;
  // The command panel's choice is used up here, after the campfire's id and slot have been taken
  // from it.
  if (vr_CommandForm) vr_CommandForm->FChosenObject = 0;
  FillBagList();
  // Rounds up to whole rows: 23 entries give 5 rows and a last position of 4, where the fifth row
  // stands at the top of the panel. An empty list gives 0, and a position kept from before is cut
  // to the new range.
  const int32_t rows = (FBagCount + kColumns - 1) / kColumns;
  FScrollMax = rows > 0 ? rows - 1 : 0;
  FScrollPos = std::min(FScrollPos, FScrollMax);
  FScrollBar->SetRange(0, FScrollMax, FScrollPos);
  FScrollBar->UpdateThumb();
  ShowProfessionModal(this);
}

void TMarn_Barbecue::FillBagList() {
  FBagItems.clear();
  if (vr_Role1)
    for (const Tvr_Role::TBag& bag : vr_Role1->FBags)
      for (int32_t k = 0; k < bag.UsedLength && k < Tvr_Role::kBagEntries; ++k) {
        const BagEntry& e = bag.Entries[static_cast<size_t>(k)];
        if (e.ItemId == 0 || !TMarn_ItemNpcManager::IsGrillable(e.ItemId)) continue;
        // This leaves only the current bag's loop; a later bag stops here at its first grillable
        // entry, so the list stays at 310.
        if (FBagItems.size() >= kMostBagItems) break;
        // Entries in other states stay in the list and keep their number, but their cell is drawn
        // empty. Rebuilding the list also drops a kGrillGoingOn mark set by PutOnGrill.
        const uint8_t mark = e.State == 0 || e.State == 128 ? kGrillMayGrill : kGrillOtherState;
        FBagItems.push_back(TBagItem{e.ItemId, e.Value, e.Durability, e.State, mark});
      }
  FBagCount = static_cast<int16_t>(FBagItems.size());
}

void TMarn_Barbecue::PutOnGrill(int32_t Entry) {
  if (static_cast<int32_t>(FGrillItems.size()) >= kPlaces) return;
  if (Entry < 0 || Entry >= FBagCount) return;
  TBagItem& e = FBagItems[static_cast<size_t>(Entry)];
  // The mark hides the entry at the next Draw, so it cannot be dropped a second time while the
  // request is under way. The grill itself changes only through AddGrillItem or LoadGrill.
  e.Mark = kGrillGoingOn;
  const TMarn_ItemNpc* fire = vr_ItemNpcManager ? vr_ItemNpcManager->ObjectAt(FCampfireSlot) : nullptr;
  if (!fire) return;
  vr_ItemNpcManager->SendGrillItem(fire->FId, e.ItemId, e.Value, e.Byte);
}

int32_t TMarn_Barbecue::PlaceAt(int32_t X, int32_t Y, int32_t Count) const {
  for (int32_t p = 0; p < Count && p < kPlaces; ++p) {
    const TPoint& at = FPlaces[static_cast<size_t>(p)];
    if (GrillInRect(X, Y, TRect{Left + at.X, Top + at.Y, Left + at.X + kPlaceSize, Top + at.Y + kPlaceSize})) return p;
  }
  return -1;
}

void TMarn_Barbecue::LeftButtonDown(TShiftState /*Shift*/, int32_t X, int32_t Y) {
  // Passing the number of items limits the search to occupied places, so the place found is also a
  // valid index into FGrillItems.
  const int32_t place = PlaceAt(X, Y, static_cast<int32_t>(FGrillItems.size()));
  if (place < 0) return;
  FTakeSlot = place;
  FTipPlace = -1;
  const uint16_t item = FGrillItems[static_cast<size_t>(place)];
  const Item3Record* record = FindItemRecord(item);
  if (!record || !vr_Role1) return;
  // A load that exactly reaches MaxLoad is still accepted; the notice comes only above it.
  if (vr_Role1->CarriedWeight() + record->Weight > vr_Role1->MaxLoad()) {
    GrillNotice(GBK("负重不足"));
    return;
  }
  if (!IsItemKindOfList3(record->Kind)) return;
  // The request names the campfire and the item, not the place. The item stays on the grill here
  // until RemoveGrillItem takes its first entry off.
  if (vr_MsgSender)
    vr_MsgSender->SendActivityCommand(21, Tvr_MsgSender::PackDWord(FCampfireId) + Tvr_MsgSender::PackWord(item));
}

void TMarn_Barbecue::Close() {
  // A window already closed (by its campfire or its button) sends nothing more.
  if (vr_Barbecue != this) return;
  // The server is told first because the next call frees the window; no member may be used after
  // it.
  if (vr_MsgSender) vr_MsgSender->SendActivityCommand(19, std::string());
  CloseProfessionWindow(vr_Barbecue, this);
}

void TMarn_Barbecue::Draw() {
  const TMarn_ItemNpc* fire = vr_ItemNpcManager ? vr_ItemNpcManager->ObjectAt(FCampfireSlot) : nullptr;
  if (!fire) {
    Close();
    // Close has freed the window, so drawing must not go on.
    return;
  }
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // The campfire as it burns on the map, at fixed points of the screen.
  if (BackBuffer.Pixels) {
    if (fire->FState <= 2)
      if (const Tvr_Mem8bit* pic = vr_ItemNpcManager->Picture(fire->StripName()); pic && pic->Pixels)
        BackBuffer.DrawPicRect(250, fire->FState == 0 ? 210 : 258, *pic, fire->FFrameRect, 1);
    static const char* const kGrills[] = {"gempty", "gother", "gfish", "gchick", "gpig"};
    if (fire->FVariant >= 1 && fire->FVariant <= 5)
      if (const Tvr_Mem8bit* pic = vr_ItemNpcManager->Picture(kGrills[fire->FVariant - 1]); pic && pic->Pixels)
        BackBuffer.DrawPicRect(230, 180, *pic, fire->FFrameRect2, 1);
  }
  // The source piece is 204 x 168, so the panel covers exactly the rectangle tested as inPanel
  // below.
  c.DrawPictureRect(FPanelPicture, Left + 297, Top + 127, TRect{188, 32, 392, 200}, true);
  c.DrawPicture(FScrollPicture, Left + 500, Top + 127, true);
  for (const TPoint& p : FPlaces) c.DrawPicture(FPlacePicture, Left + p.X, Top + p.Y, true);
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1, my = MenuHandler ? MenuHandler->FMouseY : -1;
  const int32_t hovered = PlaceAt(mx, my, static_cast<int32_t>(FGrillItems.size()));
  for (size_t i = 0; i < FGrillItems.size() && i < FPlaces.size(); ++i)
    c.DrawItemIcon(Left + FPlaces[i].X + 3, Top + FPlaces[i].Y + 3, FGrillItems[i], true);
  // FTipPlace remembers the place already shown, so the tooltip is requested when the mouse
  // reaches another place and not on each frame.
  if (hovered >= 0 && hovered != FTipPlace) {
    FTipPlace = hovered;
    const TPoint& p = FPlaces[static_cast<size_t>(hovered)];
    if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(FGrillItems[static_cast<size_t>(hovered)], 0, 0, Left + p.X + 22, Top + p.Y + 22, -1);
  }
  // The bag cells open their tooltips in the same popup. Without the panel test, the next frame
  // would close a cell's tooltip, because no grill place is hovered then.
  const bool inPanel = GrillInRect(mx, my, TRect{Left + 297, Top + 127, Left + 501, Top + 295});
  if (hovered < 0 && MenuHandler && MenuHandler->FOpenPopup && !inPanel) {
    FTipPlace = -1;
    MenuHandler->OpenPopup(nullptr);
  }
}
