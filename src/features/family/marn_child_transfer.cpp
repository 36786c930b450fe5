// The child window's moving layouts: putting the own character's items on the
// child (5) and taking the child's items (6). The left grid holds the giving
// side's items, the right grid what is to move; OK sends the right grid in
// one request. The child's capacity follows the bag items it holds.
#include <algorithm>

#include "app/game_set.h"
#include "data/item_table.h"
#include "features/economy/items/activated_items.h"
#include "features/family/marn_child_menu.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/marn_grid.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace {

// The number prompt shares its editor with other prompts. It is cut to three digits while a
// quantity is asked for, and RestoreQuantityEditor sets it back to 16.
constexpr int32_t kChildQuantityDigits = 3, kPromptEditorLength = 16;
constexpr int32_t kOwnSpaceForSingle = 300, kOwnSpaceForStack = 500;

void ChildMoveNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// An id without a record weighs nothing in the load sums.
int32_t ChildMoveWeight(uint16_t ItemId) {
  const Item3Record* record = FindItemRecord(ItemId);
  return record ? record->Weight : 0;
}

std::string ChildMoveItemName(uint16_t ItemId) {
  const Item3Record* record = FindItemRecord(ItemId);
  return record ? record->Name.str() : std::string();
}

// Head + name + "」物品的数量" + "(1..N)"; with a Limit the text before the
// number stays within Limit bytes by cutting the name on a character edge.
std::string ChildQuantityPrompt(const std::string& Head, uint16_t ItemId, int32_t N, size_t Limit) {
  const std::string tail = GBK("」") + GBK("物品的数量");
  std::string name = ChildMoveItemName(ItemId);
  if (Limit != 0 && Head.size() + name.size() + tail.size() > Limit) {
    // The comparison comes before the subtraction because the sizes are unsigned and would wrap.
    // With a head of 24 bytes, a tail of 12 and a limit of 104, 68 bytes remain for the name; the
    // "(1..N)" part is not counted.
    const size_t room = Limit > Head.size() + tail.size() ? Limit - Head.size() - tail.size() : 0;
    name.resize(vd::GbkCutPoint(name, room));
  }
  return Head + name + tail + "(1.." + std::to_string(N) + ")";
}

// Items 58404..58406 stay with the child on these maps.
bool ChildItemsStayOnMap(uint16_t ItemId) {
  if (ItemId < 58404 || ItemId > 58406 || !vr_SceneCtrl) return false;
  const uint16_t map = vr_SceneCtrl->FMapId;
  return map == 1744 || map == 1755 || (map >= 1706 && map <= 1721);
}

// The length is set after the prompt is opened. Both answer handlers start with
// RestoreQuantityEditor, so each prompt opened here must lead to one of them.
void AskChildQuantity(const std::string& Prompt, Tvr_TextInputForm::TNumberEvent OnNumber) {
  if (!vr_TextInputForm) return;
  vr_TextInputForm->AskNumber(Prompt, 0, std::move(OnNumber));
  if (vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(kChildQuantityDigits);
}

}  // namespace

void TMarn_ChildMenu::CreateTransferLayout() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  FScrollFrame = canvas.PictureId("itmscrl");
  FBagGrid = MakeChild<TMarn_Grid>(this);
  FBagGrid->SetBounds(77, 121, 202, 185);
  // The left grid shows the giver: the own bag in layout 5, the child's in layout 6. The rest of
  // the layout is the same for both directions.
  if (FLayout == 5)
    FBagGrid->Setup(0, 0, 0, 0);
  else
    FBagGrid->SetupChildBag();
  FBagGrid->NoDragOut = 1;
  FBagGrid->OnCellRightClick = [this](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t Index,
                                      int32_t) { MoveToRight(ItemId, Value, Index, Byte); };
  FOtherGrid = MakeChild<TMarn_Grid>(this);
  FOtherGrid->SetBounds(330, 121, 202, 185);
  FOtherGrid->Setup(5, 4, 0, 2);
  FOtherGrid->NoDragOut = 1;
  FOtherGrid->OnCellRightClick = [this](uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t, int32_t Index,
                                        int32_t) { MoveToLeft(ItemId, Value, Index, Byte); };
  FOtherGrid->AttachScrollBar(Bounds(208, 0, 27, 168), "scr001", Bounds(213, 4, 18, 20), "scr002",
                              Bounds(213, 144, 18, 20), "scr003", Bounds(209, 27, 24, 20), 120, 5);
  FOKButton = MakeChild<Tvr_Button>(this);
  FOKButton->Picture = canvas.PictureId("pad020");
  FOKButton->SetBounds(170, 332, 74, 32);
  FOKButton->OnClick = [this] { SendTransfer(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = canvas.PictureId("pad021");
  FCancelButton->SetBounds(377, 332, 74, 32);
  // This puts the chosen items back on the left and keeps the window open; nothing is sent.
  FCancelButton->OnClick = [this] { FOtherGrid->MoveAllItems(1, FBagGrid); };
}

void TMarn_ChildMenu::DrawTransfer() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const bool put = FLayout == 5;
  canvas.DrawText(2, Left + 265, Top + 43, 0, put ? 21 : 0xA815, 0, 250, 30, put ? GBK("放置物品") : GBK("取出物品"),
                  true);
  const uint16_t side = put ? 31 : 0xF81F;
  canvas.DrawText(2, Left + 123, Top + 75, 0, side, 0, 250, 30, put ? GBK("本身物品") : GBK("小孩物品"), true);
  canvas.DrawText(2, Left + 407, Top + 75, 0, side, 0, 250, 30, put ? GBK("小孩") : GBK("本身"), true);
  canvas.DrawPicture(FScrollFrame, Left + 282, Top + 120, true);
  canvas.DrawPicture(FScrollFrame, Left + 538, Top + 120, true);
  if (FBagGrid) FBagGrid->Draw();
  if (FOtherGrid) FOtherGrid->Draw();
}

// The number of items allowed is the capacity plus 8: 58, 208 or 308.
int32_t TMarn_ChildMenu::SpaceLimit() const {
  return ChildCapacity() + 8;
}

bool TMarn_ChildMenu::LoadExceeded(int32_t Extra) const {
  // Putting items on the child allows 50 over the capacity it shows.
  const int32_t capacity = ChildCapacity();
  // A child without a bag gets no allowance, so the limits are 50, 250 and 350. At capacity 200, a
  // load of 180 with 40 already on the right and 30 extra makes exactly 250 and still passes; 31
  // extra does not.
  const int32_t limit = capacity == 50 ? 50 : capacity + 50;
  int32_t load = FLoad + Extra;
  if (FOtherGrid && !FOtherGrid->Lists.empty())
    for (const TGridEntry& e : FOtherGrid->Lists[0])
      if (e.ItemId != 0) load += ChildMoveWeight(e.ItemId);
  return load > limit;
}

// Entries count as equal when id and Byte match; Value may differ. All tabs are searched, but only
// up to each tab's item count, and id 0 gives 0.
int32_t TMarn_ChildMenu::CountInGrid(const TMarn_Grid* Grid, uint16_t ItemId, uint8_t Byte) const {
  if (!Grid) return 0;
  int32_t n = 0;
  for (size_t t = 0; t < Grid->Lists.size() && t < Grid->Counts.size(); ++t) {
    const auto& list = Grid->Lists[t];
    const size_t count = std::min<size_t>(Grid->Counts[t], list.size());
    for (size_t j = 0; j < count; ++j)
      if (list[j].ItemId == ItemId && list[j].Durability == Byte && ItemId != 0) ++n;
  }
  return n;
}

// In layout 6 this is what the child would still carry: items already moved to the right have left
// this grid and no longer count.
int32_t TMarn_ChildMenu::GridWeight() const {
  int32_t sum = 0;
  if (!FBagGrid) return 0;
  for (const auto& list : FBagGrid->Lists)
    for (const TGridEntry& e : list)
      if (e.ItemId != 0) sum += ChildMoveWeight(e.ItemId);
  return sum;
}

// Only the third tab is searched. The bag rule in MoveToRight depends on this count.
int32_t TMarn_ChildMenu::CountInLeft(uint16_t ItemId) const {
  if (!FBagGrid || FBagGrid->Lists.size() < 3) return 0;
  const auto& list = FBagGrid->Lists[2];
  return static_cast<int32_t>(
      std::count_if(list.begin(), list.end(), [ItemId](const TGridEntry& e) { return e.ItemId == ItemId; }));
}

bool TMarn_ChildMenu::TakeFromLeft(int32_t Tab, uint16_t ItemId, uint16_t Value, uint8_t Byte, uint16_t& Taken) {
  if (!FBagGrid || Tab < 1 || Tab > static_cast<int32_t>(FBagGrid->Lists.size())) return false;
  auto& list = FBagGrid->Lists[static_cast<size_t>(Tab - 1)];
  const auto same = [&](const TGridEntry& e) { return e.ItemId == ItemId && e.Durability == Byte; };
  // The exact entry is tried first, then any entry with the same id and Byte, so a stack whose
  // entries differ in Value can be moved as one. Taken reports the Value really removed, which the
  // caller must place on the other side.
  auto it = std::find_if(list.begin(), list.end(), [&](const TGridEntry& e) { return same(e) && e.Value == Value; });
  if (it == list.end()) it = std::find_if(list.begin(), list.end(), same);
  if (it == list.end()) return false;
  // The value is copied before the removal, since the iterator may no longer be valid afterwards.
  Taken = it->Value;
  FBagGrid->RemoveItem(ItemId, Taken, Byte, Tab, static_cast<int32_t>(it - list.begin()));
  return true;
}

// Returns true only when a single item was moved at once. False covers both a refusal and an
// opened quantity prompt, whose move is made later by OnQuantityRight.
bool TMarn_ChildMenu::MoveToRight(uint16_t ItemId, uint16_t Value, int32_t Cell, uint8_t Byte) {
  if (!FBagGrid || !FOtherGrid) return false;
  const int32_t tab = FBagGrid->CurrentTab() + 1;
  const int32_t weight = ChildMoveWeight(ItemId);
  const auto moveOne = [&] {
    FBagGrid->RemoveItem(ItemId, Value, Byte, tab, Cell);
    FOtherGrid->PlaceItemAt(ItemId, Value, Byte, 0, 1, -1, false);
    return true;
  };
  const auto askQuantity = [&](const std::string& Head) {
    // The prompt is answered after this call has returned, so the clicked entry is kept in
    // FPending and its upper bound in FAvailable.
    FPending = TPendingEntry{ItemId, Value, Byte, tab, static_cast<int16_t>(Cell)};
    AskChildQuantity(ChildQuantityPrompt(Head, ItemId, FAvailable, 0), [](bool OK, int32_t Count) {
      if (vr_ChildMenu) vr_ChildMenu->OnQuantityRight(OK, Count);
    });
    return false;
  };
  if (FLayout == 5) {
    if (RefuseActivatedItem(ItemId, Value, Byte)) return false;
    FAvailable = vr_Role1 ? vr_Role1->CountItemWithDurability(ItemId, Byte) : 0;
    if (FAvailable == 1) {
      if (RefuseUnstorable(ItemId)) return false;
      if (LoadExceeded(weight)) return ChildMoveNotice(GBK("负重不足")), false;
      if (SpaceLimit() < FItemCount + 1) return ChildMoveNotice(GBK("空间不足")), false;
      return moveOne();
    }
    // The role's count still includes what lies on the right, because nothing has been sent yet.
    // Of five owned with two already on the right, the prompt offers 1..3.
    FAvailable -= CountInGrid(FOtherGrid, ItemId, Byte);
    const int32_t capacity = ChildCapacity();
    if (capacity > 50 && vr_ChildManager && vr_NoteForm)
      vr_NoteForm->ShowNotice(GBK("小孩剩余负重:") + std::to_string(capacity - vr_ChildManager->ChildCarriedWeight()),
                              2);
    return askQuantity(GBK("请输入要存放於小孩身上「"));
  }
  if (ChildItemsStayOnMap(ItemId)) return ChildMoveNotice(GBK("特殊场景,不能取出此物品")), false;
  FAvailable = CountInGrid(FBagGrid, ItemId, Byte);
  // Bags leave one at a time. The bag rule below is tested only on the single-item path, so a
  // quantity prompt would pass it by.
  if ((ItemId == kLargeBag || ItemId == kSmallBag) && FAvailable > 0) FAvailable = 1;
  if (FAvailable != 1) return askQuantity(GBK("请输入要取出「"));
  const int32_t large = CountInLeft(kLargeBag), small = CountInLeft(kSmallBag), carried = GridWeight();
  // A bag may not go while the remaining load needs it. One large bag and no small one is refused
  // above 50 carried; with a small bag beside it, above 150. A small bag is held back above 50
  // only if it is the only small one and there is no large one.
  const bool bagNeeded = (ItemId == kLargeBag && large < 2 && ((small < 1 && carried > 50) || carried > 150)) ||
                         (ItemId == kSmallBag && small < 2 && carried > 50 && large < 1);
  if (bagNeeded) return ChildMoveNotice(GBK("取出后负重将不足,请先取出其它物品")), false;
  if (vr_Role1 && vr_Role1->MaxLoad() < weight + FLoad) return ChildMoveNotice(GBK("负重不足")), false;
  if (vr_Role1 && vr_Role1->TotalItemCount() + 1 > kOwnSpaceForSingle) return ChildMoveNotice(GBK("空间不足")), false;
  return moveOne();
}

// Runs before the answer is examined, so a cancelled prompt also gives the editor its normal
// length back. FAccepted becomes true again only when a handler reaches its end.
void TMarn_ChildMenu::RestoreQuantityEditor() {
  if (vr_TextInputForm && vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(kPromptEditorLength);
  FAccepted = false;
}

void TMarn_ChildMenu::OnQuantityRight(bool OK, int32_t Count) {
  RestoreQuantityEditor();
  // A cancelled prompt moves nothing and says nothing.
  if (!OK) return;
  if (Count <= 0 || Count > FAvailable) return ChildMoveNotice(GBK("请输入正确数量"));
  const TPendingEntry p = FPending;
  if (FLayout == 5) {
    if (RefuseUnstorable(p.ItemId)) return;
    // The whole quantity is weighed at once: four items of weight 15 are tested as 60 on top of
    // the load and of what already lies on the right.
    if (LoadExceeded(Count * ChildMoveWeight(p.ItemId))) return ChildMoveNotice(GBK("负重不足"));
    if (SpaceLimit() < Count + FItemCount) return ChildMoveNotice(GBK("空间不足"));
  } else if (FItemCount + 1 > kOwnSpaceForStack) {
    return ChildMoveNotice(GBK("空间不足"));
  }
  // Each round takes one entry with its own Value, and the loop ends early when the clicked tab
  // has no match left.
  for (int32_t k = 0; k < Count; ++k) {
    uint16_t value = 0;
    if (!TakeFromLeft(p.Tab, p.ItemId, p.Value, p.Byte, value)) break;
    FOtherGrid->PlaceItemAt(p.ItemId, value, p.Byte, 0, 1, -1, false);
  }
  FAccepted = true;
}

// The way back has no load or space test, as the items return to the side they came from. The
// right grid has one tab, so the tab is fixed at 1. A single item moves at once, several go
// through the prompt and OnQuantityLeft.
void TMarn_ChildMenu::MoveToLeft(uint16_t ItemId, uint16_t Value, int32_t Cell, uint8_t Byte) {
  if (!FBagGrid || !FOtherGrid) return;
  if (RefuseUnstorable(ItemId)) return;
  FAvailable2 = CountInGrid(FOtherGrid, ItemId, Byte);
  if (FAvailable2 == 1) {
    FOtherGrid->RemoveItem(ItemId, Value, Byte, 1, Cell);
    FBagGrid->AddItemByKind(ItemId, Value, Byte, 0, 1);
    return;
  }
  FPending = TPendingEntry{ItemId, Value, Byte, 1, static_cast<int16_t>(Cell)};
  const bool toChild = FLayout == 6;
  AskChildQuantity(
      ChildQuantityPrompt(toChild ? GBK("请输入要存放於小孩身上「") : GBK("请输入要取出「"), ItemId, FAvailable2,
                          toChild ? 104 : 94),
      [](bool OK, int32_t Count) {
        if (vr_ChildMenu) vr_ChildMenu->OnQuantityLeft(OK, Count);
      });
}

void TMarn_ChildMenu::OnQuantityLeft(bool OK, int32_t Count) {
  RestoreQuantityEditor();
  if (!OK) return;
  if (Count <= 0 || Count > FAvailable2) return ChildMoveNotice(GBK("请输入正确数量"));
  const TPendingEntry p = FPending;
  auto& list = FOtherGrid->Lists[0];
  for (int32_t k = 0; k < Count; ++k) {
    // The search starts anew in each round because a removal can shift the entries. It goes by id
    // and Byte alone, so the entry clicked is not necessarily the first to go back.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const TGridEntry& e) { return e.ItemId == p.ItemId && e.Durability == p.Byte; });
    if (it == list.end()) break;
    const uint16_t value = it->Value;
    FOtherGrid->RemoveItem(p.ItemId, value, p.Byte, 1, static_cast<int32_t>(it - list.begin()));
    FBagGrid->AddItemByKind(p.ItemId, value, p.Byte, 0, 1);
  }
  FAccepted = true;
}

// Until this point the moves changed only the two grids. Each item takes five bytes, two for the
// id, two for Value and one for the durability, so three items make 15. Command 8 puts them on the
// child, 9 takes them from it; with an empty right grid nothing is sent and the window just
// closes.
void TMarn_ChildMenu::SendTransfer() {
  std::string entries;
  if (FOtherGrid && !FOtherGrid->Lists.empty()) {
    for (const TGridEntry& e : FOtherGrid->Lists[0]) {
      if (e.ItemId == 0) continue;
      entries += Tvr_MsgSender::PackWord(e.ItemId) + Tvr_MsgSender::PackWord(e.Value);
      entries.push_back(static_cast<char>(e.Durability));
    }
  }
  if (!entries.empty() && vr_MsgSender) vr_MsgSender->SendChildCommand(FLayout == 5 ? 8 : 9, entries);
  Close();
}
