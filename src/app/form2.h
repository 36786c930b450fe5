#pragma once
// The agreement dialog shown at start when the launcher asks for it: the
// agreement text from a scrambled file beside the program, and the two
// answers. The dialog's logic lives here; the desktop window that shows it is
// behind TAgreementView, so the logic runs without a desktop.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TModalResult : uint8_t { mrNone, mrOk, mrCancel };

struct TAgreementButton {
  std::string Caption;  // GBK
  int32_t Left = 0;
  int32_t Width = 0;
  int32_t Height = 20;
};

class TForm2 {
 public:
  static constexpr int32_t kPanelHeight = 89;

  TForm2();

  std::string Caption = "Vardelin Contract";
  int32_t Width = 800;
  int32_t Height = 600;
  // The agreement lines as they are shown (GBK).
  std::vector<std::string> Memo1;
  TAgreementButton Button1;  // agree
  TAgreementButton Button2;  // refuse
  TModalResult ModalResult = TModalResult::mrNone;

  void FormCreate();
  void Button1Click() { ModalResult = TModalResult::mrOk; }
  void Button2Click() { ModalResult = TModalResult::mrCancel; }
  // Places the two buttons within a button panel of that width.
  void PlaceButtons(int32_t PanelWidth);
  // Appends the unscrambled lines of FileName; a missing file adds nothing.
  // An unreadable file throws std::runtime_error. A line is shown up to a
  // zero byte, and bytes that are no GBK character are shown as "?".
  bool LoadAgreement(const std::string& FileName);
};

// Every byte of a stored line xor the text-list key; the length is kept.
std::string UnscrambleLine(std::string_view Line);

// Shows the form modally and returns its modal result; closing the window
// in any way other than the two buttons gives mrCancel.
class TAgreementView {
 public:
  virtual ~TAgreementView() = default;
  virtual TModalResult ShowModal(TForm2& Form) = 0;
};

// The desktop's window (GTK); with no desktop it answers mrCancel.
TAgreementView& DesktopAgreementView();

// ProgramRoot + "agrees_gat.dat" for language type 2, else "agrees.dat".
std::string AgreementFileName(int32_t LanguageType);

enum class TAgreementOutcome : uint8_t { NotShown, Agreed, Refused };

// The start-up's agreement step: nothing when the file is missing; otherwise
// the dialog, with ShowingAgreement set while it is open. Refused means the
// program must end before the data tables load.
TAgreementOutcome ShowAgreement(int32_t LanguageType, TAgreementView& View, bool& ShowingAgreement);
