/*
 * Lets the player choose between renaming and releasing the own horse, and sends the command only
 * after a second dialog has been accepted. A click on an option's text only stores it in FOption;
 * OK runs Confirm, which opens the name prompt or the release question. Their callbacks,
 * NameEntered and ReleaseConfirmed, do the sending. OptionAt serves both the hover colours and the
 * clicks, so the highlighted text is the one a click selects.
 */
#include "windows/social/horse_name_form.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"

namespace horse_naming {

Tvr_ModalButton* HorseNamingButton(Tvr_GrBasic* Parent, const char* Picture, int32_t L, int32_t T) {
  auto* b = MakeChild<Tvr_ModalButton>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(L, T, 48, 20);
  return b;
}

// An option's text rectangle from the window's corner: 16 pixels a byte.
TRect HorseOptionRect(int32_t Option) {
  // The width follows the GBK byte length. The six characters of option 0 are 12 bytes, so its
  // text spans x 40 to 232 and y 45 to 61; option 1 has 8 bytes and spans x 40 to 168 and y 65 to
  // 81.
  const int32_t w = 16 * static_cast<int32_t>(Tvr_HorseNameForm::OptionText(Option).size());
  return TRect{40, 45 + 20 * Option, 40 + w, 61 + 20 * Option};
}

}  // namespace horse_naming

using namespace horse_naming;

Tvr_HorseNameForm::Tvr_HorseNameForm() {
  SetBounds(290, 180, 238, 210);
  Picture = WidgetCanvas().PictureId("add005");
  FOk = HorseNamingButton(this, "yes001", 50, 165);
  FOk->OnClick = [this] { Confirm(); };
  FCancel = HorseNamingButton(this, "yes002", 135, 165);
}

Tvr_HorseNameForm& Tvr_HorseNameForm::Ensure() {
  if (!vr_HorseNameForm) {
    vr_HorseNameForm = new Tvr_HorseNameForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_HorseNameForm);
  }
  return *vr_HorseNameForm;
}

const std::string& Tvr_HorseNameForm::OptionText(int32_t Option) {
  // Any value other than 0 gives the release text, which matches the branch in Confirm.
  return Option == 0 ? GBK("更改马匹姓名") : GBK("丢弃马匹");
}

void Tvr_HorseNameForm::Open() {
  if (MenuHandler) MenuHandler->SetFocus(FOk);
}

void Tvr_HorseNameForm::Confirm() {
  // Both callbacks hold this window's pointer, so the window must outlive an open dialog. If the
  // needed dialog doesn't exist, nothing is asked or sent.
  if (FOption == 0) {
    if (vr_TextInputForm)
      vr_TextInputForm->AskText(GBK("请输入新名字"),
                                [this](bool OK, const std::string& Text) { NameEntered(OK, Text); });
  } else if (vr_ConfirmForm) {
    vr_ConfirmForm->Confirm(0, GBK("确定要丢弃马匹吗？"), [this](bool OK, int32_t) { ReleaseConfirmed(OK); });
  }
}

void Tvr_HorseNameForm::NameEntered(bool OK, const std::string& Text) {
  if (OK && vr_MsgSender) vr_MsgSender->SendCmd159_1(Text);
}

void Tvr_HorseNameForm::ReleaseConfirmed(bool OK) {
  if (OK && vr_MsgSender) vr_MsgSender->SendCmd159_5();
}

int32_t Tvr_HorseNameForm::OptionAt(int32_t X, int32_t Y) const {
  const TPoint o = GetClientOrigin();
  for (int32_t i = 0; i < kOptions; ++i) {
    const TRect r = HorseOptionRect(i);
    // The point is made relative to the window before the test. With the origin at (290, 180), the
    // screen point (340, 250) becomes (50, 70) and hits option 1. Right and bottom edges don't
    // count, and the 4 pixels between the rows belong to neither option.
    const int32_t x = X - o.X, y = Y - o.Y;
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return i;
  }
  return -1;
}

void Tvr_HorseNameForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(0, Left + 20, Top + 20, 0, 0x0841, 0, 320, 18, GBK("请选择项目"), true);
  const int32_t hover = MenuHandler ? OptionAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  for (int32_t i = 0; i < kOptions; ++i) {
    const std::string& text = OptionText(i);
    const int32_t wrap = 16 * static_cast<int32_t>(text.size());
    // These positions and the wrap width repeat the numbers in HorseOptionRect; change both
    // together, or clicks will miss the drawn text.
    const int32_t x = Left + 40, y = Top + 45 + 20 * i;
    // Hover goes before the chosen colour, so the chosen option loses its 0xF800 while the mouse
    // is on it.
    if (i == hover)
      canvas.DrawText(0, x, y, 0, 0x001F, 0x07E0, wrap, 18, text, false);
    else
      canvas.DrawText(0, x, y, 0, i == FOption ? 0xF800 : 0x0841, 0, wrap, 18, text, true);
  }
}

void Tvr_HorseNameForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tvr_HorseNameForm::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!MenuHandler) return;
  // The position comes from the window manager, as in Draw, and not from the event's own
  // arguments. A click beside the texts gives -1 and keeps the earlier choice.
  const int32_t hit = OptionAt(MenuHandler->FMouseX, MenuHandler->FMouseY);
  if (hit >= 0) FOption = hit;
}
