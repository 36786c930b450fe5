/*
 * Runs the shared prompt from question to answer. An Ask method opens the dialog through Prepare
 * and then stores its callback; OK, Enter, Cancel or the loss of modality later leads to Confirm
 * or Cancel, which picks the callback by the box's number mode. Because the same fields serve each
 * question, the order of opening, storing and answering matters throughout.
 */
#include "ui/text_input_form.h"

#include <charconv>

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

Tvr_TextInputForm* vr_TextInputForm = nullptr;

namespace {

constexpr uint16_t kButtonText = 0xFFE0;

Tvr_ModalButton* MakeInputButton(Tvr_GrBasic* Parent, int32_t X, int32_t Y, const char* Picture) {
  auto* b = new Tvr_ModalButton(Parent);
  b->SetBounds(X, Y, 48, 20);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetFontColor(kButtonText);
  return b;
}

void SetupBox(Tvr_Editor* Box, int32_t Height) {
  Box->SetFontColor(kButtonText);
  Box->CaretPicture = WidgetCanvas().PictureId("crt007");
  Box->Picture = WidgetCanvas().PictureId("yes003");
  Box->SetMaxLength(16);
  Box->SetBounds(20, 107, 140, Height);
}

// A decimal integer, -1 when the text is not one.
int32_t DecimalOrMinusOne(const std::string& Text) {
  // The whole text must be one integer that fits 32 bits: "", "12a" and "99999999999" all give -1.
  int32_t value = 0;
  auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (Text.empty() || error != std::errc() || end != Text.data() + Text.size()) return -1;
  return value;
}

}  // namespace

Tvr_TextInputForm::Tvr_TextInputForm() : Tvr_DialogForm(300, 200, 194, 195, "add001") {
  OkButton = MakeInputButton(this, 30, 149, "yes001");
  OkButton->OnClick = [this] { Confirm(); };
  Edit = new Tvr_Editor(this);
  SetupBox(Edit, 32);
  MaskedEdit = new Tvr_PasswdEditor(this);
  MaskedEdit->SetFontSize(2);
  MaskedEdit->SetBackColor(0);
  SetupBox(MaskedEdit, 26);
  // This must follow SetupBox, which sets the limit to 16.
  MaskedEdit->SetMaxLength(10);
  CancelButton = MakeInputButton(this, 112, 149, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
  // Enter goes through the OK button's press instead of calling Confirm directly.
  auto enter = [this](uint16_t&, TShiftState) { PressOk(); };
  Edit->OnEnter = enter;
  MaskedEdit->OnEnter = enter;
}

void Tvr_TextInputForm::Prepare(const std::string& Prompt, bool Number, int32_t MaxValue) {
  // Opening first: a request still open is cancelled with its own mode and callbacks.
  OpenModalAt(Edit);
  Edit->SetAlignment(Number ? 2 : 0);
  Edit->SetNumberMode(Number ? 1 : 0);
  Edit->MinValue = 0;
  Edit->MaxValue = Number ? MaxValue : 0;
  Edit->Clear();
  MaskedEdit->Clear();
  MaskedEdit->SetVisible(false);
  PlacePrompt(Prompt);
  FPrompt = Prompt;
  OkButton->Frame = 0;
  ++FAskCount;
}

void Tvr_TextInputForm::AskNumber(const std::string& Prompt, int32_t MaxValue, TNumberEvent OnNumber) {
  Prepare(Prompt, true, MaxValue);
  // Stored only after Prepare, since cancelling an open question reads this field; set earlier,
  // the new callback would receive the old question's cancel.
  FOnNumber = std::move(OnNumber);
  // Confirm calls both callbacks of a mode, so a tagged one left from an earlier question would be
  // answered too.
  FOnNumberTag = nullptr;
}

void Tvr_TextInputForm::AskText(const std::string& Prompt, TTextEvent OnText) {
  Prepare(Prompt, false, 0);
  FOnText = std::move(OnText);
  FOnTextTag = nullptr;
}

void Tvr_TextInputForm::Confirm() {
  EndModal();
  // The masked box counts only while the plain one is hidden. With neither visible, no callback
  // runs.
  Tvr_Editor* box = Edit->Visible ? Edit : (MaskedEdit->Visible ? static_cast<Tvr_Editor*>(MaskedEdit) : nullptr);
  if (!box) return;
  std::string text = box->Text;
  // The callbacks may ask again, which replaces them: call copies.
  if (box->NumberMode == 1) {
    // Text that is not an integer still answers as OK, with (true, -1), so callbacks have to check
    // the value as well as the flag.
    int32_t value = DecimalOrMinusOne(text);
    auto plain = FOnNumber;
    auto tagged = FOnNumberTag;
    // The tag is copied too, because the plain callback may ask a tagged question that changes it.
    int32_t tag = FTag;
    if (plain) plain(true, value);
    if (tagged) tagged(true, value, tag);
  } else {
    auto plain = FOnText;
    auto tagged = FOnTextTag;
    int32_t tag = FTag;
    if (plain) plain(true, text);
    if (tagged) tagged(true, text, tag);
  }
  // The typed text (a password in the masked box) is not kept once answered.
  std::fill(text.begin(), text.end(), '\0');
}

void Tvr_TextInputForm::Confirm(const std::string& Text) {
  // The text reaches the callback only while the plain box is visible; otherwise Confirm reads the
  // masked box.
  Edit->SetText(Text);
  Confirm();
}

void Tvr_TextInputForm::Cancel() {
  EndModal();
  // The mode is read from the plain box even when the masked one is shown.
  if (Edit->NumberMode == 1) {
    auto plain = FOnNumber;
    if (plain) plain(false, -1);
  } else {
    auto plain = FOnText;
    if (plain) plain(false, std::string());
  }
}

void Tvr_TextInputForm::PressOk() {
  OkButton->LeftButtonDown(0, 0, 0);
}

void Tvr_TextInputForm::DropQuestion() {
  // The callbacks go before the form is hidden, so nothing that hiding sets off can answer the
  // question.
  FOnNumber = nullptr;
  FOnText = nullptr;
  FOnNumberTag = nullptr;
  FOnTextTag = nullptr;
  if (Visible) HideNow();
}

void Tvr_TextInputForm::ReleaseModal() {
  // The hide is queued before Cancel runs the callback, which may itself ask a new question.
  if (MenuHandler) MenuHandler->QueueHide(this);
  Cancel();
}
