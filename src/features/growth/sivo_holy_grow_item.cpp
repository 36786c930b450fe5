/*
 * Offers the bag items that the headquarters' beast eats and sends a feeding request for the
 * chosen item and amount. A right click in the grid stores the item and the number held, then
 * opens the shared number prompt, whose answer is checked against that number. While the prompt is
 * open FAsking stops painting, so the window does not take modality back. The grid is refilled on
 * each draw and thus follows the bag.
 */
#include "features/growth/sivo_holy_grow_item.h"

#include <string>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "features/events/event_window_kit.h"
#include "features/growth/headquarters_kit.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "ui/marn_grid.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"

namespace holy_grow_detail {

constexpr uint16_t kFeedForEveryBeast = 8004;
constexpr int32_t kFeedTab = 4;
constexpr int32_t kFeedBag = 4;

}  // namespace holy_grow_detail

using namespace holy_grow_detail;

Tsivo_HolyGrowItem::Tsivo_HolyGrowItem() {
  SetBounds(277, 24, 483, 363);
  Picture = WidgetCanvas().PictureId("psn001");
  AddEventButton(this, "advskl01", 200, 385, 70, 30, [this] { Close(); });
  FGrid = MakeChild<TMarn_Grid>(this);
  FGrid->SetBounds(64, 131, 272, 50);
  FGrid->Setup(0, 0, 0, 0);
  FGrid->OnCellRightClick = [this](uint16_t ItemId, uint16_t Value, uint8_t, uint8_t, int32_t, int32_t) {
    AskFeedAmount(ItemId, Value);
  };
  SetVisible(true);
}

Tsivo_HolyGrowItem::~Tsivo_HolyGrowItem() {
  if (vr_HolyGrowItem == this) vr_HolyGrowItem = nullptr;
}

// The item's first attribute code is its food code. With a slot Level of 2 the beast accepts 8002,
// and 8004 as well; without a headquarters the branch is 0, leaving 8000 and 8004.
bool Tsivo_HolyGrowItem::IsFeedItem(uint16_t ItemId) {
  const Item3Record* r = FindItemRecord(ItemId);
  if (!r) return false;
  const int32_t hq = HeadquartersNumber(OwnHeadquartersMap());
  const int32_t branch = hq > 0 && vr_StageCtrl ? vr_StageCtrl->HolyBeastSlots[static_cast<size_t>(hq - 1)].Level : 0;
  const int32_t food = r->Attrs[0].Code;
  return food == 8000 + branch || food == kFeedForEveryBeast;
}

// Counts matching entries, one each, and adds up no quantity within an entry. Value must match
// too, so entries of the same item with another value are not counted; id 0 gives 0.
int32_t Tsivo_HolyGrowItem::CountBagEntries(uint16_t ItemId, uint16_t Value) {
  if (!vr_Role1) return 0;
  int32_t n = 0;
  for (const BagEntry& e : vr_Role1->FBags[kFeedBag - 1].Entries)
    if (e.ItemId != 0 && e.ItemId == ItemId && e.Value == Value) ++n;
  return n;
}

void Tsivo_HolyGrowItem::FillFeedItems() {
  if (!FGrid || !IsHeadquartersMap(OwnHeadquartersMap())) return;
  // Emptied before each fill, or the repeated calls from Draw would leave items that are no longer
  // in the bag. Off a headquarters map the grid is left as it was.
  EmptyGridTabs(*FGrid);
  PutBagEntries(*FGrid, kFeedBag, kFeedTab, [](const BagEntry& e) { return IsFeedItem(e.ItemId); });
}

void Tsivo_HolyGrowItem::AskFeedAmount(uint16_t ItemId, uint16_t Value) {
  if (!vr_TextInputForm) return;
  // Item and count are stored before the prompt opens, because FeedAmountEntered takes both from
  // the fields.
  FHeld = CountBagEntries(ItemId, Value);
  FItemId = ItemId;
  FAsking = 1;
  const Item3Record* r = FindItemRecord(ItemId);
  const std::string name = r ? r->Name.str() : std::string();
  vr_TextInputForm->AskNumber(
      GBK("请输入要喂养「") + name + GBK("」物品的数量(1..") + std::to_string(FHeld) + ")", 0,
      [this](bool Ok, int32_t Amount) { FeedAmountEntered(Ok, Amount); });
  // Five digits cover a 16-bit amount. The edit field is shared with other prompts, so the answer
  // sets its length to 16 again.
  if (vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(5);
}

void Tsivo_HolyGrowItem::FeedAmountEntered(bool Ok, int32_t Amount) {
  if (vr_TextInputForm && vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(16);
  // Cleared before any return; left set, it would keep Paint from drawing the window again.
  FAsking = 0;
  if (Amount <= 0 || Amount > FHeld) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("请输入正确数量"), 0);
    return;
  }
  if (!Ok) return;
  // After the two leading bytes come the item id and the amount, each as a 16-bit word.
  std::string request{static_cast<char>(0x9B), 0x22};
  request += WordToLEStr(FItemId);
  request += WordToLEStr(static_cast<uint16_t>(Amount));
  if (vr_Commute) vr_Commute->QueueMessage(request);
  Close();
}

void Tsivo_HolyGrowItem::Close() {
  CloseEventWindow(vr_HolyGrowItem, this);
}

void Tsivo_HolyGrowItem::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  // Filled before the grid is painted by the base class in Paint, so the grid shows the bag as it
  // is now.
  FillFeedItems();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(Picture, 374, 344, Rect(100, 34, 260, 130), true);
  c.DrawText(2, Left + 132, Top + 58, 0, 0xFE04, 0, 250, 30, GBK("圣兽喂养"), true);
}

void Tsivo_HolyGrowItem::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible || FAsking) return;
  Draw();
  OpenEventWindowModal(this);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
