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
  const std::string text = FAmount->Text;
  auto refuse = [this](const std::string& Notice) {
    if (!Notice.empty() && vr_NoteForm) vr_NoteForm->ShowNotice(Notice, 2);
    ShowModal();
  };
  if (text.empty()) return refuse(GBK("请输入正确数字"));
  if (!Tsivo_InputPriceForm::IsAllDigits(text)) {
    FAmount->Clear();
    return refuse(std::string());
  }
  const int64_t unit = text.size() > 9 ? kUnitMost + 1 : std::stoll(text);
  if (unit == 0) return;
  if (unit > kUnitMost) {
    FAmount->Clear();
    return refuse(GBK("喂养单位值不可大于 1 万"));
  }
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
