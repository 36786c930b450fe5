/*
 * Takes one feeding amount from the player, checks it and queues it as a request. The free
 * functions carry the behaviour of a small amount window: building it, focusing it, reading the
 * field and refusing a bad entry. TInputEditForm adds the limit, the request bytes and the
 * closing. Enter and the OK button both lead to Submit, and a refused entry goes back through
 * ShowAmountInput so that the player can type again at once.
 */
#include "features/growth/input_edit_form.h"

#include <string>

#include "features/events/event_window_kit.h"
#include "features/growth/sivo_month_card_info_type.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/editor.h"
#include "ui/note_form.h"

Tvr_Editor* BuildAmountInput(Tvr_Form& Form, int32_t MaxLength, TNotifyEvent OnSubmit, TNotifyEvent OnCancel) {
  Form.SetBounds(300, 200, 194, 133);
  Form.SetBorder(8);
  Form.Picture = WidgetCanvas().PictureId("add004");
  Tvr_Editor* field = MakeChild<Tvr_Editor>(&Form);
  field->SetBounds(18, 45, 140, 32);
  field->Picture = WidgetCanvas().PictureId("yes003");
  field->SetMaxLength(MaxLength);
  field->SetFontColor(0xFFE0);
  field->SetBackColor(0);
  // The lambda takes its own copy of OnSubmit here, before the std::move below hands the original
  // to the OK button; built after that move it could capture an emptied handler.
  field->OnEnter = [OnSubmit](uint16_t&, TShiftState) {
    if (OnSubmit) OnSubmit();
  };
  const bool simplified = IsSimplifiedChinese(false);
  AddEventButton(&Form, simplified ? "flw002s" : "flw002", 30, 102, 48, 20, std::move(OnSubmit));
  AddEventButton(&Form, simplified ? "flw003s" : "flw003", 112, 102, 48, 20, std::move(OnCancel));
  Form.SetVisible(true);
  return field;
}

void ShowAmountInput(Tvr_Form& Form, Tvr_Editor& Field) {
  Form.SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->SetFocus(&Field);
  MenuHandler->SetModal(true, &Form);
}

bool ReadAmountInput(Tvr_Form& Form, Tvr_Editor& Field, int64_t TooLarge, int64_t& Amount) {
  const std::string text = Field.Text;
  if (text.empty()) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("请输入正确数字"), 2);
    ShowAmountInput(Form, Field);
    return false;
  }
  if (!Tsivo_InputPriceForm::IsAllDigits(text)) {
    RefuseAmountInput(Form, Field, std::string());
    return false;
  }
  // Nine digits reach at most 999999999, so std::stoll cannot overflow; a longer text becomes
  // TooLarge without being parsed and is left to the caller's own limit check.
  Amount = text.size() > 9 ? TooLarge : std::stoll(text);
  return true;
}

void RefuseAmountInput(Tvr_Form& Form, Tvr_Editor& Field, const std::string& Notice) {
  Field.Clear();
  if (!Notice.empty() && vr_NoteForm) vr_NoteForm->ShowNotice(Notice, 2);
  ShowAmountInput(Form, Field);
}

TInputEditForm::TInputEditForm() {
  FAmount = BuildAmountInput(
      *this, 5, [this] { Submit(); }, [this] { Close(); });
}

TInputEditForm::~TInputEditForm() {
  if (vr_InputEditForm == this) vr_InputEditForm = nullptr;
}

void TInputEditForm::ShowModal() {
  ShowAmountInput(*this, *FAmount);
}

void TInputEditForm::Submit() {
  int64_t unit = 0;
  // A text above nine digits would arrive as 10001 and meet the same refusal as 99999 does below.
  // Zero ends here without a notice, and the window stays open.
  if (!ReadAmountInput(*this, *FAmount, kUnitMost + 1, unit) || unit == 0) return;
  if (unit > kUnitMost) return RefuseAmountInput(*this, *FAmount, GBK("喂养单位值不可大于 1 万"));
  std::string request{static_cast<char>(0x9B), 0x20};
  request += DWordToLEStr(static_cast<uint32_t>(unit));
  if (vr_Commute) vr_Commute->QueueMessage(request);
  Close();
}

void TInputEditForm::Close() {
  CloseEventWindow(vr_InputEditForm, this);
}

void TInputEditForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  WidgetCanvas().DrawText(0, Left + 20, Top + 20, 0, 0x001F, 0, 240, 12, GBK("请输入一单位喂养金额"), true);
}

void TInputEditForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
