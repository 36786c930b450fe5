/*
 * Holds up to 50 rewards in slots and shows them in one modal window. Show and the refresh button
 * lead to RequestRefresh, which asks the server; the answer arrives in ReceiveList, which refills
 * the slots and the lines. SendClaim only asks for a reward, and its slot is emptied when
 * ReceiveClaim reads the confirmation. Slots in use stay packed at the front, so FillList can
 * simply read the first FCount of them.
 */
#include "features/economy/bank/back_handle.h"

#include <algorithm>

#include "base/file_log.h"
#include "data/item_table.h"
#include "features/economy/bank/bank_list_box.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/net_common_read.h"
#include "net/net_common_write.h"
#include "platform/code_page.h"
#include "platform/text_format.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/talk_form.h"

TVQ_BackHandle* vr_BackHandle = nullptr;

namespace back_handle_detail {

constexpr size_t kRewardBytes = 16;
// With 50 slots, a refresh is refused from 31 rewards up: 50 - 31 = 19 free.
constexpr int32_t kLeastFreeForRefresh = 20;
// Limits presses of the refresh button only; the wait between two requests is kRefreshMs.
constexpr uint32_t kRefreshButtonMs = 2000;
constexpr uint16_t kBackTextColour = 0x07E0;
constexpr uint16_t kBackArrowColour = 0xFFE0;

void RewardNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void RewardText(int32_t X, int32_t Y, const std::string& Text) {
  WidgetCanvas().DrawText(0, X, Y, 0, kBackTextColour, 0, 180, 18, Text, true);
}

}  // namespace back_handle_detail

using namespace back_handle_detail;

// -- The list -----------------------------------------------------------------------------

TVQ_BackHandle::TVQ_BackHandle() {
  Reset();
  delete vr_BackFormReciveObj;
  vr_BackFormReciveObj = new TVQ_BackFormReciveObj();
  if (MenuHandler) MenuHandler->RegisterForm(vr_BackFormReciveObj);
}

TVQ_BackHandle::~TVQ_BackHandle() {
  if (vr_BackFormReciveObj) {
    if (MenuHandler) {
      // The window gives up modality and leaves the manager before it is freed, so the manager
      // keeps no pointer to it.
      if (MenuHandler->FModalForm == vr_BackFormReciveObj) MenuHandler->SetModal(false, vr_BackFormReciveObj);
      MenuHandler->UnregisterForm(vr_BackFormReciveObj);
    }
    // The window's destructor empties vr_BackFormReciveObj.
    delete vr_BackFormReciveObj;
  }
  if (vr_BackHandle == this) vr_BackHandle = nullptr;
}

void TVQ_BackHandle::Reset() {
  FRefreshTimer.Clear();
  FCount = 0;
  FRewards.fill(RewardEntry{});
}

void TVQ_BackHandle::Show() {
  if (vr_TalkForm) vr_TalkForm->SetVisible(false);
  if (MenuHandler && vr_BackFormReciveObj) {
    MenuHandler->SetFormVisible(vr_BackFormReciveObj, true);
    MenuHandler->SetModal(true, vr_BackFormReciveObj);
  }
  // Later calls list the rewards already held; the first one asks the server, and its lines come
  // with ReceiveList.
  if (FFirstShow == 0) return FillList();
  RequestRefresh();
  FFirstShow = 0;
}

void TVQ_BackHandle::FillList() {
  if (!vr_BackFormReciveObj) return;
  TVQ_ListBoxBack& list = *vr_BackFormReciveObj->FList;
  list.FCount = 0;
  list.Clear();
  if (FCount == 0) return RewardNotice(GBK("您没有任何物品"));
  // Line k shows slot k + 1, which holds only while the slots are packed without gaps.
  for (int32_t k = 0; k < FCount && k < kSlots; ++k) {
    const RewardEntry& e = FRewards[static_cast<size_t>(k)];
    list.AddLine(TVQ_TextListBox::ItemLine(static_cast<uint16_t>(e.ItemId & 0xFFFF), e.Count));
  }
}

bool TVQ_BackHandle::RequestRefresh() {
  const int32_t free = FreeSlots();
  if (free < kLeastFreeForRefresh) {
    RewardNotice(GBK("背包已有物品,暂时无法刷新"));
  } else if (FRefreshTimer.IntervalPassed(kRefreshMs)) {
    SendRefresh(free);
    // Started only when a request goes out, so refused tries do not lengthen the wait.
    FRefreshTimer.Start();
  } else {
    RewardNotice(GBK("还未到刷新时间"));
  }
  return true;
}

void TVQ_BackHandle::SendRefresh(int32_t Free) {
  if (Free == 0) return;
  // The writer is shared by all messages, so whatever an earlier one left must go first.
  NetWriter.Clear();
  NetWriter.WriteHeadByte(193);
  NetWriter.WriteByte(1);
  NetWriter.WriteByte(3);
  // The server is told how many rewards still fit: 1 to 50 as they are, a larger number as 0.
  NetWriter.WriteByte(static_cast<uint8_t>(Free > kSlots ? 0 : Free));
  if (vr_Commute) vr_Commute->QueueMessage(NetWriter.GetMessage());
}

// Changes nothing in the slots; the reward stays listed until ReceiveClaim removes it.
void TVQ_BackHandle::SendClaim(int32_t Key, int32_t Slot) {
  NetWriter.Clear();
  NetWriter.WriteHeadByte(193);
  NetWriter.WriteByte(1);
  NetWriter.WriteByte(2);
  NetWriter.WriteInt(Key);
  NetWriter.WriteByte(static_cast<uint8_t>(Slot));
  if (vr_Commute) vr_Commute->QueueMessage(NetWriter.GetMessage());
}

// The rewards and the window object survive, so the next Show can list them without a new request.
void TVQ_BackHandle::Close() {
  if (MenuHandler && vr_BackFormReciveObj) {
    MenuHandler->QueueHide(vr_BackFormReciveObj);
    MenuHandler->SetModal(false, vr_BackFormReciveObj);
  }
  if (vr_TalkForm) vr_TalkForm->SetVisible(false);
}

void TVQ_BackHandle::ReceiveList(TNetCommon_Read& Reader) {
  if (Reader.AtEnd()) {
    WriteErrorLog("code 93/1/1: the reward list ends before its flag; ignored");
    return;
  }
  if (vr_BackFormReciveObj) {
    vr_BackFormReciveObj->FList->FCount = 0;
    vr_BackFormReciveObj->FList->Clear();
  }
  const uint8_t flag = Reader.ReadByte();
  // With flag 0 the held rewards stay, and FillList below puts back the lines cleared above.
  if (flag != 0) {
    FRewards.fill(RewardEntry{});
    FCount = 0;
    const uint16_t n = Reader.ReadWord();
    // A count beyond the message stops where the message ends.
    for (uint16_t i = 0; i < n && !Reader.AtEnd(); ++i) {
      std::string record = Reader.ReadString();
      // A record shorter than 16 bytes is filled with zeros so that the four substr calls stay in
      // range. One of 8 bytes gets item id 0 and is therefore skipped.
      record.resize(std::max(record.size(), kRewardBytes), '\0');
      RewardEntry e;
      e.Key = ReadDWordLE(record.substr(0, 4));
      e.Unused = ReadDWordLE(record.substr(4, 4));
      e.ItemId = ReadDWordLE(record.substr(8, 4));
      e.Count = ReadDWordLE(record.substr(12, 4));
      // A record without key or item would hold a slot that counts but is
      // never in use, and the next reward would take it over.
      if (e.InUse()) AddReward(e);
    }
  }
  // An empty list says so once, here.
  FillList();
}

void TVQ_BackHandle::ReceiveClaim(TNetCommon_Read& Reader) {
  const int32_t key = Reader.ReadInt();
  Reader.ReadByte();
  if (key <= 0) return;
  const int32_t slot = FindByKey(key);
  if (slot == 0) return;
  // Copied before RemoveByKey clears the slot, because the notice still needs the item and count.
  // FindByKey counts from 1, hence the - 1.
  const RewardEntry claimed = FRewards[static_cast<size_t>(slot - 1)];
  const Item3Record* item = FindItemRecord(static_cast<uint16_t>(claimed.ItemId & 0xFFFF));
  // An item missing from the table leaves the reward in its slot, without a notice.
  if (!item) return;
  if (!RemoveByKey(key)) return;
  RewardNotice(vd::Format(GBK("恭喜您领取了%s*%d"), item->Name.str(), claimed.Count));
  // After the last reward is claimed this also shows the notice for an empty list.
  FillList();
}

// Takes the first free slot. When all 50 are in use the reward is dropped and FCount stays as it
// is.
void TVQ_BackHandle::AddReward(const RewardEntry& Entry) {
  for (RewardEntry& slot : FRewards) {
    if (slot.InUse()) continue;
    slot = Entry;
    ++FCount;
    return;
  }
}

int32_t TVQ_BackHandle::FindByKey(int32_t Key) const {
  if (FCount == 0) return 0;
  for (int32_t k = 0; k < kSlots; ++k)
    if (FRewards[static_cast<size_t>(k)].InUse() && FRewards[static_cast<size_t>(k)].Key == Key) return k + 1;
  return 0;
}

// Clears every slot with the key, not just the first, and lowers FCount once for each.
bool TVQ_BackHandle::RemoveByKey(int32_t Key) {
  bool removed = false;
  for (RewardEntry& slot : FRewards) {
    if (!slot.InUse() || slot.Key != Key) continue;
    slot = RewardEntry{};
    --FCount;
    removed = true;
  }
  PackSlots();
  return removed;
}

// Fills each gap with the next used slot behind it, which keeps the order. From A, empty, C, D,
// the gap takes C, then C's old slot takes D.
void TVQ_BackHandle::PackSlots() {
  if (FCount == 0) return;
  for (size_t i = 0; i + 1 < FRewards.size(); ++i) {
    if (FRewards[i].InUse()) continue;
    for (size_t j = i + 1; j < FRewards.size(); ++j) {
      if (!FRewards[j].InUse()) continue;
      FRewards[i] = FRewards[j];
      FRewards[j] = RewardEntry{};
      break;
    }
  }
}

// -- The window ---------------------------------------------------------------------------

TVQ_BackFormReciveObj::TVQ_BackFormReciveObj() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(230, 80, 232, 278);
  SetBorder(4);
  Visible = 0;
  Picture = c.PictureId("get003");
  FList = MakeChild<TVQ_ListBoxBack>(this);
  FList->SetBounds(38, 44, 320, 280);
  MakeBankListButton(this, "Scr001", 357, 34, 18, 20, [this] { PageUp(); })->SetFontColor(kBackArrowColour);
  MakeBankListButton(this, "Scr002", 357, 313, 18, 20, [this] { PageDown(); })->SetFontColor(kBackArrowColour);
  // The close buttons look the list up at the time of the click, so they do nothing when there is
  // none.
  MakeBankListButton(this, "yes002", 210, 329, 48, 20, [] {
    if (vr_BackHandle) vr_BackHandle->Close();
  });
  MakeBankListButton(this, "yes001", 140, 329, 48, 20, [this] { RefreshClick(); });
  MakeBankListButton(this, "cls002", 370, 20, 16, 16, [] {
    if (vr_BackHandle) vr_BackHandle->Close();
  });
}

TVQ_BackFormReciveObj::~TVQ_BackFormReciveObj() {
  // Leaves the global alone if it already names another window.
  if (vr_BackFormReciveObj == this) vr_BackFormReciveObj = nullptr;
}

void TVQ_BackFormReciveObj::RefreshClick() {
  // A press within two seconds of the last accepted one is refused here and does not restart this
  // timer. An accepted press still has to pass the free slot and one-minute checks in
  // RequestRefresh.
  if (!FRefreshClickTimer.IntervalPassed(kRefreshButtonMs)) return RewardNotice(GBK("还未到刷新时间"));
  if (vr_BackHandle) vr_BackHandle->RequestRefresh();
  FRefreshClickTimer.Start();
}

void TVQ_BackFormReciveObj::PageUp() {
  FList->PageUp();
}

void TVQ_BackFormReciveObj::PageDown() {
  FList->PageDown();
}

std::string TVQ_BackFormReciveObj::RefreshText(int64_t SinceMs) {
  if (SinceMs < 0 || SinceMs > TVQ_BackHandle::kRefreshMs) return GBK("刷新时间:可刷新");
  // Whole seconds left, rounded down but at least 1: after 12500 ms it is 47500 / 1000 = 47, and
  // after 59700 ms the 0 becomes 1.
  const int64_t seconds = std::max<int64_t>((TVQ_BackHandle::kRefreshMs - SinceMs) / 1000, 1);
  return vd::Format(GBK("刷新时间:%d秒"), static_cast<int32_t>(seconds));
}

void TVQ_BackFormReciveObj::Draw() {
  if (!Visible) return;
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  const TPoint o = GetClientOrigin();
  const int32_t count = vr_BackHandle ? vr_BackHandle->FCount : 0;
  RewardText(o.X + 270, o.Y + 337, GBK("已存放") + std::to_string(count));
  RewardText(o.X + 340, o.Y + 337, GBK("种物品"));
  if (vr_BackHandle) RewardText(o.X + 20, o.Y + 337, RefreshText(vr_BackHandle->FRefreshTimer.ElapsedMs()));
}

void TVQ_BackFormReciveObj::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
