/*
 * Sells a lottery ticket through a small modal window with three number fields. BuyClicked checks
 * the money, then that the fields hold whole numbers, then their range, and only then sends
 * request 132 and closes the window. Paint takes the modality, and CloseClicked gives it back
 * before the window is freed.
 */
#include "features/economy/lottery/lottery_handle.h"

#include <charconv>
#include <string>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace lottery_handle_detail {

constexpr uint16_t kLotteryTextColour = 0xFFE0;

std::string LotteryPicture(const std::string& Name) {
  // In simplified Chinese "flw002" becomes "flw002s", otherwise the name stays as it is.
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

void LotteryNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// A field's whole number; false when it holds none.
bool LotteryNumber(const std::string& Text, int32_t& Number) {
  const char* first = Text.data();
  const char* last = first + Text.size();
  const auto [end, ec] = std::from_chars(first, last, Number);
  // Text must be used up to its end: "7" and "07" give 7, while an empty field, "7a" or " 7"
  // fails. "-1" does parse, so the caller still needs its lower bound check.
  return ec == std::errc() && end == last;
}

}  // namespace lottery_handle_detail

using namespace lottery_handle_detail;

TVQ_LotteryHandle::TVQ_LotteryHandle() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(350, 150, 200, 100);
  Visible = 0;
  Picture = c.PictureId("flw001");
  const int32_t fieldX[3] = {33, 78, 122};
  for (size_t k = 0; k < FNumbers.size(); ++k) {
    auto* field = MakeChild<Tvr_Editor>(this);
    field->SetBounds(fieldX[k], 32, 30, 20);
    field->SetFontColor(kLotteryTextColour);
    field->Picture = c.PictureId("crt007");
    field->SetAlignment(0);
    field->SetNumberMode(0);
    // Two characters are enough for the highest number, 31.
    field->SetMaxLength(2);
    FNumbers[k] = field;
  }
  // Enter moves on to the next field, the last back to the first.
  for (size_t k = 0; k < FNumbers.size(); ++k) {
    Tvr_Editor* next = FNumbers[(k + 1) % FNumbers.size()];
    // The pointer is captured by value, because the loop variable is gone by the time the key is
    // pressed.
    FNumbers[k]->OnEnter = [next](uint16_t&, TShiftState) {
      if (MenuHandler) MenuHandler->SetFocus(next);
    };
  }
  // A second name for the first field, not another control.
  NumberEdit = FNumbers[0];
  FBuyButton = MakeChild<Tvr_Button>(this);
  FBuyButton->SetBounds(39, 70, 48, 20);
  FBuyButton->Picture = c.PictureId(LotteryPicture("flw002"));
  FBuyButton->OnClick = [this] { BuyClicked(); };
  FCloseButton = MakeChild<Tvr_Button>(this);
  FCloseButton->SetBounds(95, 70, 48, 20);
  FCloseButton->Picture = c.PictureId(LotteryPicture("flw003"));
  FCloseButton->OnClick = [this] { CloseClicked(); };
  FLabel = MakeChild<Tvr_FixedLabel>(this);
  FLabel->SetBounds(20, 55, 200, 15);
  FLabel->SetFontColor(kLotteryTextColour);
  FLabel->SetBackColor(0);
  FLabel->SetCaption(GBK("请输入介于0-31数字"));
}

TVQ_LotteryHandle::~TVQ_LotteryHandle() {
  // CloseClicked may have cleared the global long before a queued free gets here, so only a
  // pointer to this window is reset.
  if (vr_LotteryHandle == this) vr_LotteryHandle = nullptr;
}

void TVQ_LotteryHandle::BuyClicked() {
  // Without a role the same notice appears. The price is cast to match the unsigned money, so the
  // comparison does not mix signs.
  if (!vr_Role1 || vr_Role1->FMoney < static_cast<uint32_t>(kTicketPrice)) return LotteryNotice(GBK("钱不够"));
  int32_t numbers[3] = {};
  // A field that holds no whole number ends the click without a notice, and the window stays open
  // for correction.
  for (size_t k = 0; k < FNumbers.size(); ++k)
    if (!LotteryNumber(FNumbers[k]->Text, numbers[k])) return;
  for (int32_t n : numbers)
    if (n < 0 || n > kHighestNumber) return LotteryNotice(GBK("请于每个栏位输入 0 - 31 的数字"));
  if (vr_MsgSender) vr_MsgSender->SendCmd132(numbers[0], numbers[1], numbers[2]);
  // Without a window manager this deletes the window at once, so it has to be the last step.
  CloseClicked();
}

void TVQ_LotteryHandle::CloseClicked() {
  // Cleared first, so the global no longer leads to a window that is about to be freed.
  if (vr_LotteryHandle == this) vr_LotteryHandle = nullptr;
  if (!MenuHandler) {
    delete this;
    return;
  }
  // Modality is released only when this window holds it, so another modal window keeps its own.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  MenuHandler->UnregisterForm(this);
  MenuHandler->SetFormVisible(this, false);
  // The free is queued because the button's click may still be running inside this window.
  MenuHandler->QueueFree(this);
}

void TVQ_LotteryHandle::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void TVQ_LotteryHandle::Paint(Tvr_MenuHandler& Manager) {
  // Leaving before the modality step keeps a hidden window from becoming the modal one.
  if (!Visible) return;
  // The ticket keeps the modality while it is shown.
  if (Manager.FModalForm != this) Manager.SetModal(true, this);
  // The background goes down first, so that the prompt drawn next lies on top of it.
  Draw();
  WidgetCanvas().DrawText(0, Left - 2, Top + 5, 0, kLotteryTextColour, 0, 200, 30, GBK("请输入介于0-31数字"), true);
  Tvr_Form::Paint(Manager);
}
