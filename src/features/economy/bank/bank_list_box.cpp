/*
 * Draws pages of text lines, finds the line under the mouse and turns clicks into withdrawals or
 * reward claims. The base class does the layout, paging, highlighting and tooltip timing; the
 * derived lists add their clicks and, through TipItem, the item behind a line. A line is only
 * text, so its index is the sole link to the data: line i must stand for entry i of the visit's
 * items or of the rewards, or clicks and tooltips would concern another item.
 */
#include "features/economy/bank/bank_list_box.h"

#include <algorithm>

#include "data/item_table.h"
#include "features/economy/bank/back_handle.h"
#include "features/economy/bank/bank_handle.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"

namespace bank_list_box_detail {

constexpr uint16_t kListBack = 0x31E0;
constexpr uint16_t kHoverBack = 0xF800;
constexpr uint16_t kHoverFore = 0x07E0;
constexpr uint16_t kLineFore = 0xFFFF;
constexpr uint32_t kBankClickMs = 1000;
constexpr uint32_t kRewardClickMs = 2000;

}  // namespace bank_list_box_detail

using namespace bank_list_box_detail;

Tvr_Button* MakeBankListButton(Tvr_GrBasic* Owner, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                               int32_t H, TNotifyEvent OnClick) {
  auto* b = MakeChild<Tvr_Button>(Owner);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, W, H);
  b->OnClick = std::move(OnClick);
  return b;
}

TVQ_TextListBox::TVQ_TextListBox(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  Visible = 1;
  Enabled = 1;
}

std::string TVQ_TextListBox::ItemLine(uint16_t ItemId, int32_t Count) {
  std::string name = ItemRecordOfId(ItemId).Name.str();
  // The length is counted in bytes: an 8-byte name gets 7 blanks, while one of 15 bytes or more is
  // kept whole and pushes the count to the right.
  if (name.size() < 15) name.append(15 - name.size(), ' ');
  return name + " X " + std::to_string(Count);
}

void TVQ_TextListBox::AddLine(const std::string& Line) {
  FLines.push_back(Line);
  FCount = static_cast<int32_t>(FLines.size());
}

void TVQ_TextListBox::Clear() {
  // FCount and FTopLine keep their values here, which is why LineAt and Paint also limit
  // themselves by the size of FLines.
  FLines.clear();
  FSelected = -1;
}

void TVQ_TextListBox::PageUp() {
  if (FTopLine >= kPageLines) FTopLine -= kPageLines;
}

void TVQ_TextListBox::PageDown() {
  // The top moves by whole pages: with 40 lines it goes 0, 18, 36 and then stays, as 40 is less
  // than 54.
  if (FCount >= FTopLine + kPageLines) FTopLine += kPageLines;
}

TRect TVQ_TextListBox::LineRect(int32_t Line) const {
  const TPoint o = ParentOrigin();
  const int32_t left = o.X + Left + 20;
  const int32_t top = o.Y + Top + (Line - FTopLine) * FLineHeight + 10;
  const int32_t width = Line >= 0 && Line < static_cast<int32_t>(FLines.size())
                            ? static_cast<int32_t>(FLines[static_cast<size_t>(Line)].size()) * FCharWidth
                            : 0;
  return TRect{left, top, left + width, top + FLineHeight};
}

int32_t TVQ_TextListBox::LineAt(int32_t X, int32_t Y) const {
  // Only lines on the current page can be hit, and only on their text: a point to the right of a
  // short line gives -1.
  const int32_t last = std::min(FTopLine + kPageLines, std::min(FCount, static_cast<int32_t>(FLines.size())));
  for (int32_t i = std::max(FTopLine, 0); i < last; ++i)
    if (LineRect(i).Contains(X, Y)) return i;
  return -1;
}

void TVQ_TextListBox::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const TPoint o = ParentOrigin();
  c.FillRect(TRect{o.X + Left, o.Y + Top, o.X + Left + Width, o.Y + Top + Height}, kListBack);
  const int32_t under = LineAt(Manager.FMouseX, Manager.FMouseY);
  const int32_t last = std::min(FTopLine + kPageLines, std::min(FCount, static_cast<int32_t>(FLines.size())));
  for (int32_t i = std::max(FTopLine, 0); i < last; ++i) {
    const TRect r = LineRect(i);
    const bool hot = i == under;
    c.DrawText(0, r.Left, r.Top, 0, hot ? kHoverFore : kLineFore, hot ? kHoverBack : 0, Width, FLineHeight,
               FLines[static_cast<size_t>(i)], false);
  }
  // Moving to another line starts its tooltip delay anew.
  if (under < 0 || under != FHoverLine) MouseLeave();
  FHoverLine = under;
  // The lock keeps the start time from being renewed on each frame while the mouse rests on one
  // line. It stays set after the tooltip has opened, so a line shows its tooltip once per stay.
  if (under >= 0 && FHoverLock == 0) {
    FHover = 1;
    FHoverStart = vr_NowTime;
    FHoverLock = 1;
  }
  uint16_t id = 0, value = 0;
  uint8_t byte = 0;
  if (FTipsOn && FHover && vr_NowTime - FHoverStart > kHintDelayMs && FHoverLine >= 0) {
    FHover = 0;
    if (TipItem(FHoverLine, id, value, byte) && vr_ItemInfoForm)
      vr_ItemInfoForm->ShowItem(id, value, byte, o.X + 440, o.Y + 170, -1);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

// Paint calls this as well, whenever the line under the mouse changes or there is none, to close
// the old tooltip and release the lock.
void TVQ_TextListBox::MouseLeave() {
  FHover = 0;
  FHoverLock = 0;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
}

// -- The bank's list ------------------------------------------------------------------

void TVQ_BankListBox::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // The timer starts with the visit: a click in its first second is ignored.
  if (!vr_BankClickTimer || !vr_BankClickTimer->IntervalPassed(kBankClickMs)) return;
  const int32_t line = LineAt(X, Y);
  if (line >= 0) FSelected = line;
  // FSelected is -1 until a line has been hit and again after Clear, so the callback has to accept
  // -1.
  if (FOnSelect) FOnSelect(FSelected);
  // Restarted only by an accepted click; clicks refused above do not prolong the wait.
  vr_BankClickTimer->StartInterval();
}

void TVQ_BankListBox::RightButtonDown(TShiftState, int32_t X, int32_t Y) {
  // The line is fixed now because the quantity arrives later, when the mouse may be elsewhere.
  if (vr_BankHandle) vr_BankHandle->FSelected = LineAt(X, Y);
  FTipsOn = 0;
  if (vr_TextInputForm)
    vr_TextInputForm->AskNumber(GBK("请输入欲提领之数量"), 0, [](bool OK, int32_t Amount) {
      // The visit may have ended before the player answers, so the global is looked up again
      // instead of being captured.
      if (vr_BankHandle) vr_BankHandle->TakeAmountEntered(OK, Amount);
    });
}

bool TVQ_BankListBox::TipItem(int32_t Line, uint16_t& ItemId, uint16_t& Value, uint8_t& Byte) const {
  if (!vr_BankHandle || Line < 0 || Line >= vr_BankHandle->FItemCount) return false;
  const BankEntry& e = vr_BankHandle->FItems[static_cast<size_t>(Line)];
  ItemId = e.ItemId;
  Value = e.Value;
  Byte = e.Byte;
  return ItemId != 0;
}

// -- The reward list ------------------------------------------------------------------

void TVQ_ListBoxBack::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!FClickTimer.IntervalPassed(kRewardClickMs)) return;
  // Started before the hit test, so a click beside the lines uses up the interval too.
  FClickTimer.Start();
  const int32_t line = LineAt(X, Y);
  if (line >= 0) FSelected = line + 1;
  if (FSelected < 1 || FSelected > TVQ_BackHandle::kSlots || !vr_BackHandle) return;
  vr_BackHandle->SendClaim(vr_BackHandle->FRewards[static_cast<size_t>(FSelected - 1)].Key, FSelected);
}

bool TVQ_ListBoxBack::TipItem(int32_t Line, uint16_t& ItemId, uint16_t& Value, uint8_t& Byte) const {
  if (!vr_BackHandle || Line < 0 || Line >= TVQ_BackHandle::kSlots) return false;
  // Only the low 16 bits serve as the item id; if they are 0, the line has no tooltip.
  ItemId = static_cast<uint16_t>(vr_BackHandle->FRewards[static_cast<size_t>(Line)].ItemId & 0xFFFF);
  Value = 0;
  Byte = 0;
  return ItemId != 0;
}
