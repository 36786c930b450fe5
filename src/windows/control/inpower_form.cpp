/*
 * Lets the player choose one of ten power levels and hands a changed choice to the server.
 * OpenDialog creates the dialog if there is none and copies the role's current level into FLevel.
 * Clicks then change only FLevel, and Apply, run by OK, compares it with the role, sends it,
 * announces it and stores it. Drawing and clicking share ChoiceArea, so the text a player sees and
 * the spot that reacts stay together.
 */
#include "windows/control/inpower_form.h"

#include <array>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace inpower_form_detail {

constexpr uint16_t kDarkText = 2113;
constexpr uint16_t kHoverBack = 2016;
constexpr uint16_t kHoverText = 31;
constexpr uint16_t kChosenText = 0xF800;

const std::array<const char*, Tvr_InpowerForm::kChoices> kChoiceTexts = {"一成功力", "二成功力", "三成功力", "四成功力",
                                                                         "五成功力", "六成功力", "七成功力", "八成功力",
                                                                         "九成功力", "十成功力"};

// Area is in screen coordinates, like the mouse position it is compared with. Without a menu
// handler nothing counts as hovered.
bool MouseIn(const TRect& Area) {
  return MenuHandler && Area.Contains(MenuHandler->FMouseX, MenuHandler->FMouseY);
}

}  // namespace inpower_form_detail

Tvr_InpowerForm::Tvr_InpowerForm() {
  Visible = 0;
  SetBounds(290, 220, 238, 200);
  SetBorder(8);
  LoadFrame3();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("add003");
  FOkButton = MakeChild<Tvr_ModalButton>(this);
  FOkButton->Picture = canvas.PictureId("yes001");
  FOkButton->SetBounds(50, 155, 48, 20);
  FOkButton->OnClick = [this] { Apply(); };
  FCancelButton = MakeChild<Tvr_ModalButton>(this);
  FCancelButton->Picture = canvas.PictureId("yes002");
  FCancelButton->SetBounds(135, 155, 48, 20);
}

Tvr_InpowerForm::~Tvr_InpowerForm() {
  if (vr_InpowerForm == this) vr_InpowerForm = nullptr;
}

void Tvr_InpowerForm::OpenDialog() {
  if (!vr_InpowerForm) {
    vr_InpowerForm = new Tvr_InpowerForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_InpowerForm);
  }
  // Loading on every opening throws away a choice that was clicked earlier but not confirmed with
  // OK.
  vr_InpowerForm->Load();
  if (MenuHandler) MenuHandler->QueueShow(vr_InpowerForm);
}

void Tvr_InpowerForm::Load() {
  // Without a role the level is 0, which matches no choice, so none is drawn as chosen.
  FLevel = vr_Role1 ? vr_Role1->FInnerRatio : 0;
}

TRect Tvr_InpowerForm::ChoiceArea(int32_t I) {
  // Odd choices stand on the left and even ones on the right; the integer division gives both of a
  // pair the same row. Choices 3 and 4 both get 45 + 20 * 1 = 65, and choice 10 ends up at (130,
  // 125).
  const int32_t x = I % 2 == 1 ? 20 : 130;
  const int32_t y = 45 + 20 * ((I - 1) / 2);
  return Bounds(x, y, 96, 16);
}

std::string Tvr_InpowerForm::ChoiceText(int32_t Level) {
  // This test also guards the array index below: 10 gives index 0 and 100 gives 9, while 0 would
  // fall outside the table.
  if (Level < 10 || Level > 100 || Level % 10 != 0) return {};
  return platform::Utf8ToGbk(inpower_form_detail::kChoiceTexts[static_cast<size_t>(Level / 10 - 1)]);
}

void Tvr_InpowerForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t i = 1; i <= kChoices; ++i) {
    if (ChoiceArea(i).Contains(X - Left, Y - Top)) {
      // The largest value, 10 * 10 = 100, fits the byte.
      FLevel = static_cast<uint8_t>(10 * i);
      return;
    }
  }
}

void Tvr_InpowerForm::Apply() {
  if (!vr_Role1 || FLevel == vr_Role1->FInnerRatio) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd83(FLevel);
  if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("设定内力为") + ChoiceText(FLevel), 0);
  vr_Role1->FInnerRatio = FLevel;
}

void Tvr_InpowerForm::Draw() {
  using namespace inpower_form_detail;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(0, Left + 20, Top + 25, 0, kDarkText, 0, 96, 18, GBK("设定内力成数"), true);
  for (int32_t i = 1; i <= kChoices; ++i) {
    const TRect area = ChoiceArea(i);
    // ChoiceArea is relative to the window, so it is moved by Left and Top before it is compared
    // with the mouse.
    const TRect screen = Bounds(Left + area.Left, Top + area.Top, area.Right - area.Left, area.Bottom - area.Top);
    const std::string text = ChoiceText(10 * i);
    // Hovering goes before the chosen colour: the chosen line shows it only while the mouse is
    // elsewhere.
    if (MouseIn(screen)) {
      canvas.DrawText(0, screen.Left, screen.Top, 0, kHoverText, kHoverBack, 128, 18, text, false);
    } else {
      const uint16_t colour = FLevel == 10 * i ? kChosenText : kDarkText;
      canvas.DrawText(0, screen.Left, screen.Top, 0, colour, 0, 128, 18, text, true);
    }
  }
}
