/*
 * Shows a contest account and password in a modal window and wipes them from its labels when it is
 * hidden. ShowAccount fills the labels first, then makes the window modal and queues its showing.
 * OkClick undoes this by hiding the window, ending the modality and dropping the focus. SetVisible
 * does the wiping, so hiding has to go through it for the texts to be cleared.
 */
#include "windows/social/join_race_form.h"

#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace join_race_detail {

constexpr uint16_t kTextColour = 0x0841;
constexpr int32_t kLineHeight = 18;

Tvr_FixedLabel* MakeSecretLabel(Tvr_GrBasic* Parent, int32_t Top) {
  Tvr_FixedLabel* label = MakeChild<Tvr_FixedLabel>(Parent);
  label->SetBounds(84, Top, 128, 15);
  label->SetFontColor(kTextColour);
  label->SetBackColor(0);
  return label;
}

}  // namespace join_race_detail

using namespace join_race_detail;

Tvr_JoinRaceForm::Tvr_JoinRaceForm() {
  SetBounds(300, 200, 196, 144);
  LoadFrame3();
  SetBorder(8);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("add004");
  FAccountLabel = MakeSecretLabel(this, 54);
  FPasswordLabel = MakeSecretLabel(this, 76);
  FOkButton = MakeChild<Tvr_DoCloseButton>(this);
  FOkButton->Picture = WidgetCanvas().PictureId("yes001");
  FOkButton->SetBounds(64, 100, 48, 20);
  FOkButton->OnClick = [this] { OkClick(); };
}

Tvr_JoinRaceForm::~Tvr_JoinRaceForm() {
  // The global is cleared only if it still points to this window, so destroying another instance
  // leaves it intact.
  if (vr_JoinRaceForm == this) vr_JoinRaceForm = nullptr;
}

void Tvr_JoinRaceForm::ShowAccount(const std::string& Account, const std::string& Password) {
  FAccountLabel->SetCaption(Account);
  FPasswordLabel->SetCaption(Password);
  if (MenuHandler) {
    MenuHandler->SetModal(true, this);
    MenuHandler->QueueShow(this);
  }
}

void Tvr_JoinRaceForm::OkClick() {
  // Without a window manager there is no modality or focus to undo, and hiding the window directly
  // still empties the labels.
  if (!MenuHandler) {
    SetVisible(false);
    return;
  }
  MenuHandler->SetFormVisible(this, false);
  MenuHandler->SetModal(false, this);
  MenuHandler->SetFocus(nullptr);
}

void Tvr_JoinRaceForm::SetVisible(bool Value) {
  Tvr_Form::SetVisible(Value);
  // Showing must leave the labels alone, because ShowAccount fills them before the window appears.
  if (Value) return;
  // The account and password live nowhere else; a hidden window keeps neither.
  FAccountLabel->Caption.assign(FAccountLabel->Caption.size(), '\0');
  FAccountLabel->SetCaption(std::string());
  // Zeros of the same length overwrite the characters before the caption is emptied, since
  // emptying a string alone can leave its old bytes in the buffer.
  FPasswordLabel->Caption.assign(FPasswordLabel->Caption.size(), '\0');
  FPasswordLabel->SetCaption(std::string());
}

void Tvr_JoinRaceForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(0, Left + 30, Top + 18, 0, kTextColour, 0, 142, kLineHeight, GBK("报名成功！请记好帐号密码"), true);
  // This line and the next sit 8 pixels below the tops given to their labels, 62 against 54 and 84
  // against 76, which equals the border width set in the constructor. Move each text and its label
  // together.
  canvas.DrawText(0, Left + 20, Top + 62, 0, kTextColour, 0, 160, kLineHeight, GBK("比赛帐号 "), true);
  canvas.DrawText(0, Left + 20, Top + 84, 0, kTextColour, 0, 160, kLineHeight, GBK("比赛密码 "), true);
}

void Tvr_JoinRaceForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
