#include "app/form2.h"

#include <stdexcept>

#include "base/data_root.h"
#include "base/text_helpers.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/gtk_dialogs.h"
#include "platform/host.h"
#include "resources/store_keys.h"

TForm2::TForm2() {
  Button1.Width = 61;
  Button2.Width = 60;
  FormCreate();
}

void TForm2::FormCreate() {
  Button1.Caption = ToDisplayText(GBK("同意"));
  Button2.Caption = ToDisplayText(GBK("不同意"));
}

void TForm2::PlaceButtons(int32_t PanelWidth) {
  Button1.Left = PanelWidth * 27 / 80;
  Button2.Left = PanelWidth * 29 / 50;
}

std::string UnscrambleLine(std::string_view Line) {
  std::string out(Line);
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ store_keys::kTextListKey);
  return out;
}

namespace {
// What of a line the memo can show: up to a zero byte (the memo's lines end
// there), with every byte that starts no GBK character, or a lead byte
// without its trail, shown as "?". A damaged line thus shows its readable
// part instead of emptying the whole dialog.
std::string ShowableLine(std::string_view Line) {
  Line = Line.substr(0, Line.find('\0'));
  std::string out;
  out.reserve(Line.size());
  for (size_t i = 0; i < Line.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(Line[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      continue;
    }
    const uint8_t t = i + 1 < Line.size() ? static_cast<uint8_t>(Line[i + 1]) : 0;
    if (vd::IsGbkLead(b) && t >= 0x40 && t <= 0xFE && t != 0x7F) {
      out.append(Line.substr(i, 2));
      ++i;
    } else {
      out.push_back('?');
    }
  }
  return out;
}
}  // namespace

bool TForm2::LoadAgreement(const std::string& FileName) {
  if (!platform::FileExists(FileName)) return true;
  std::string bytes;
  if (!platform::ReadFile(FileName, bytes)) throw std::runtime_error("cannot read the agreement file");
  // Lines end in CR LF; a lone CR or LF ends a line too, and a last line
  // without an end still counts.
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    Memo1.push_back(ToDisplayText(ShowableLine(UnscrambleLine(std::string_view(bytes).substr(start, end - start)))));
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return true;
}

namespace {

class GtkAgreementView : public TAgreementView {
 public:
  TModalResult ShowModal(TForm2& Form) override {
    if (!platform::GtkReady()) {
      // Without a desktop the agreement cannot be read, so it is not agreed
      // to; the start-up ends, and this says why.
      platform::WriteMessageToStderr("the agreement cannot be shown without a desktop; the start-up ends",
                                     Form.Caption);
      Form.ModalResult = TModalResult::mrCancel;
      return Form.ModalResult;
    }
    platform::GtkTextDialog dialog;
    dialog.gbkCaption = Form.Caption;
    dialog.width = Form.Width;
    dialog.height = Form.Height;
    dialog.gbkLines = Form.Memo1;
    dialog.panelHeight = TForm2::kPanelHeight;
    for (const TAgreementButton* b : {&Form.Button1, &Form.Button2})
      dialog.buttons.push_back(platform::GtkDialogButton{b->Caption, b->Left, b->Width, b->Height});
    int answer = platform::RunGtkTextDialog(dialog);
    if (answer == 0)
      Form.Button1Click();
    else if (answer == 1)
      Form.Button2Click();
    else
      Form.ModalResult = TModalResult::mrCancel;
    return Form.ModalResult;
  }
};

}  // namespace

TAgreementView& DesktopAgreementView() {
  static GtkAgreementView view;
  return view;
}

std::string AgreementFileName(int32_t LanguageType) {
  return ProgramRoot + (LanguageType == 2 ? "agrees_gat.dat" : "agrees.dat");
}

TAgreementOutcome ShowAgreement(int32_t LanguageType, TAgreementView& View, bool& ShowingAgreement) {
  std::string fileName = AgreementFileName(LanguageType);
  if (!platform::FileExists(fileName)) return TAgreementOutcome::NotShown;
  TForm2 form;
  form.PlaceButtons(form.Width);
  if (!form.LoadAgreement(fileName)) return TAgreementOutcome::Refused;
  ShowingAgreement = true;
  form.ModalResult = TModalResult::mrNone;
  TModalResult result = View.ShowModal(form);
  if (result != TModalResult::mrOk) return TAgreementOutcome::Refused;
  ShowingAgreement = false;
  return TAgreementOutcome::Agreed;
}
