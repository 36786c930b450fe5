/*
 * Builds the four masked editors and the OK button, checks what was typed and hands it on. Enter
 * and Tab lead through the editors to ConfirmClick, which either raises an error picture or stores
 * and sends the two codes. Draw and Paint share the error flag with it: Draw ends an expired
 * error, and Paint relies on that before it decides what can be hit.
 */
#include "windows/control/dark_code_form.h"

#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "net/msg_sender.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/secret_editing.h"

namespace {

constexpr int32_t kCodeEditorBytes = 10;
constexpr size_t kShortestCode = 6;
constexpr size_t kLongestCode = 10;

std::string DarkCodePictureName(const char* Simplified, const char* Traditional) {
  return ChineseType == 0 ? Simplified : Traditional;
}

// The four typed texts while they are checked and sent, overwritten after.
struct TDarkCodeCopies {
  std::array<std::string, 4> Texts;
  // Runs on each return from ConfirmClick, so refused input is overwritten as well as input that
  // was sent.
  ~TDarkCodeCopies() {
    for (std::string& t : Texts) SecureClear(t);
  }
};

// Counts bytes, not characters: the range of 6 to 10 bytes is three to five double-byte
// characters.
bool CodeLengthFits(const std::string& Text) {
  return Text.size() >= kShortestCode && Text.size() <= kLongestCode;
}

}  // namespace

Tvr_DarkCodeForm::Tvr_DarkCodeForm() {
  Visible = 0;
  SetBounds(100, 5, 591, 588);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId(DarkCodePictureName("xchgpss", "xchgps"));
  const int32_t caret = canvas.PictureId("crt007");
  for (size_t n = 0; n < Editors.size(); ++n) {
    auto* e = MakeChild<Tvr_PasswdEditor>(this);
    e->SetFontSize(2);
    e->SetMaxLength(kCodeEditorBytes);
    e->SetFontColor(0xFFE0);
    e->SetBackColor(0);
    e->CaretPicture = caret;
    // The rows are 60 apart, so the tops are 95, 155, 215 and 275.
    e->SetBounds(260, 95 + 60 * static_cast<int32_t>(n), 146, 26);
    vd::ReserveSecretRoom(*e);
    Editors[n] = e;
  }
  // Enter and Tab walk 0 -> 1 -> 2 -> 3; in the last editor Enter is OK and
  // Tab goes back to the first.
  for (size_t n = 0; n + 1 < Editors.size(); ++n) {
    Tvr_PasswdEditor* next = Editors[n + 1];
    // The pointer is captured by value because next ends with each turn of the loop.
    Editors[n]->OnEnter = [next](uint16_t&, TShiftState) {
      if (MenuHandler) MenuHandler->SetFocus(next);
    };
    Editors[n]->OnTab = Editors[n]->OnEnter;
  }
  Editors[3]->OnEnter = [this](uint16_t&, TShiftState) { ConfirmClick(); };
  Editors[3]->OnTab = [this](uint16_t&, TShiftState) {
    if (MenuHandler) MenuHandler->SetFocus(Editors[0]);
  };

  OkButton = MakeChild<Tvr_Button>(this);
  OkButton->Picture = canvas.PictureId(DarkCodePictureName("log011s", "log011"));
  OkButton->SetBounds(482, 507, 48, 20);
  OkButton->OnClick = [this] { ConfirmClick(); };
}

Tvr_DarkCodeForm::~Tvr_DarkCodeForm() {
  // The editors are still alive here, as the base class part of the form is destroyed after this
  // body.
  for (Tvr_PasswdEditor* e : Editors) vd::WipeEditor(*e);
}

bool Tvr_DarkCodeForm::IsValidCode(const std::string& Text) {
  if (Text.empty()) return false;
  size_t i = 0;
  while (i < Text.size()) {
    const uint8_t b = static_cast<uint8_t>(Text[i]);
    if (b >= 0x80) {
      // A lead byte at the very end moves i past the size, which ends the loop without a read
      // beyond the text.
      i += 2;
      continue;
    }
    if (b <= 32) return false;
    ++i;
  }
  return true;
}

void Tvr_DarkCodeForm::ConfirmClick() {
  if (FSent) return;
  TDarkCodeCopies copies;
  std::array<std::string, 4>& t = copies.Texts;
  for (size_t n = 0; n < t.size(); ++n) {
    t[n] = Editors[n]->Text;
    // Upper case is applied before the comparison, so "abcdef" and "ABCDEF" count as the same
    // entry.
    vd::GbkUpperInPlace(t[n]);
  }
  std::string error;
  // The first failed test picks the picture. Equality comes first, so the length and character
  // tests need only one text of each pair.
  if (t[0] != t[1])
    error = DarkCodePictureName("pserrs", "pserr");
  else if (t[2] != t[3])
    error = DarkCodePictureName("dpserrs", "dpserr");
  else if (!CodeLengthFits(t[0]) || !IsValidCode(t[0]))
    error = DarkCodePictureName("psscopes", "psscope");
  else if (!CodeLengthFits(t[2]) || !IsValidCode(t[2]))
    error = DarkCodePictureName("dpsscops", "dpsscope");
  if (!error.empty()) {
    FErrorPicture = WidgetCanvas().PictureId(error);
    FErrorShown = true;
    FErrorTime = vr_NowTime;
    return;
  }
  // Set only once all checks have passed, so a refused entry can be corrected and confirmed again.
  FSent = true;
  if (vr_StageCtrl) {
    vr_StageCtrl->SetNewPassword(t[0]);
    vr_StageCtrl->SetSecondCode(t[2]);
  }
  if (vr_MsgSender) vr_MsgSender->SendFirstPasswords(t[0], t[2]);
}

void Tvr_DarkCodeForm::Draw() {
  // The picture still shows at exactly 2000 ms and goes at 2001. Unsigned subtraction keeps the
  // age right when the tick wraps.
  if (FErrorShown && vr_NowTime - FErrorTime > kErrorShowMs) FErrorShown = false;
  if (FErrorShown)
    WidgetCanvas().DrawPicture(FErrorPicture, ErrorLeft(), ErrorTop(), true);
  else
    WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tvr_DarkCodeForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // Must run before FErrorShown is read: Draw clears an expired error, and the controls then
  // return in the same frame.
  Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  if (FErrorShown) {
    if (canvas.IsOpaqueAt(FErrorPicture, Manager.FMouseX - ErrorLeft(), Manager.FMouseY - ErrorTop()))
      ClaimHover(Manager);
    return;
  }
  if (canvas.IsOpaqueAt(Picture, Manager.FMouseX - Left, Manager.FMouseY - Top)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
