// The stage controller's tests of typed names and texts, and the answers of
// the rename, school-name and child-name prompts.
#include <string>

#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "data/const_tables.h"
#include "data/school_names.h"
#include "handlers/handler_kit.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "text/dirty_word.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"

namespace name_test_detail {

// Blanks and control characters off both ends.
std::string TrimBlanks(const std::string& Text) {
  size_t from = 0;
  size_t to = Text.size();
  while (from < to && static_cast<uint8_t>(Text[from]) <= 32) ++from;
  while (to > from && static_cast<uint8_t>(Text[to - 1]) <= 32) --to;
  return Text.substr(from, to - from);
}

bool IsReservedName(const std::string& Text) {
  return TrimBlanks(Text) == GBK("系统");
}

void SetCancelShown(bool Shown) {
  if (vr_TextInputForm && vr_TextInputForm->CancelButton) vr_TextInputForm->CancelButton->SetVisible(Shown);
}

}  // namespace name_test_detail

bool Tvr_StageCtrl::HasDirtyWord(const std::string& Text) const {
  // The servers of bands 3 and 4 keep no dirty-word list.
  const int32_t band = ServerBand(ServerNumber);
  if (band == 3 || band == 4) return false;
  return DirtyWordFilter && DirtyWordFilter->ContainsDirtyWord(Text);
}

bool Tvr_StageCtrl::IsValidName(const std::string& Name) const {
  using namespace name_test_detail;
  // The prompt hands over the text as typed, in GBK, so the reserved word and
  // the dirty words are compared with it as it is; the character test reads
  // its characters in the Big5 codes they are drawn with.
  if (!Tvr_CommandForm::HasNoBlanks(Name)) return false;
  if (IsReservedName(Name)) return false;
  if (!HasOnlyAllowedChars(Name)) return false;
  return !HasDirtyWord(Name);
}

void Tvr_StageCtrl::OnRenameAnswer(bool OK, const std::string& Text) {
  using namespace name_test_detail;
  if (!OK) {
    SetCancelShown(true);
    return;
  }
  const std::string name = Text.substr(0, 16);
  const bool accepted =
      Tvr_CommandForm::HasNoBlanks(name) && !IsReservedName(name) && HasOnlyAllowedChars(name) && !HasDirtyWord(name);
  if (accepted) {
    if (vr_MsgSender) vr_MsgSender->SendCommand148(18, 0, 0, name);
    SetCancelShown(true);
    return;
  }
  handler_kit::Notice(GBK("请输入正确玩家姓名"), 0);
  if (vr_TextInputForm)
    vr_TextInputForm->AskText(GBK("您的姓名跟其他的玩家重复，必须更名"),
                              [this](bool Ok, const std::string& Typed) { OnRenameAnswer(Ok, Typed); });
  // The player may not leave the prompt without a name.
  SetCancelShown(false);
}

void Tvr_StageCtrl::OnSchoolNameAnswer(bool OK, const std::string& Text) {
  using namespace name_test_detail;
  // The school-name question lowered the box to 8 bytes.
  if (vr_TextInputForm && vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(16);
  if (!OK) return;
  auto askAgain = [this] {
    if (vr_TextInputForm)
      vr_TextInputForm->AskText(GBK("请输入要创立门派的名字"),
                                [this](bool Ok, const std::string& Typed) { OnSchoolNameAnswer(Ok, Typed); });
  };
  if (Text.empty()) {
    handler_kit::Notice(GBK("门派名称不能空白"), 0);
    askAgain();
    return;
  }
  // The dirty words are looked for in the whole text, before the cut.
  if (HasDirtyWord(Text)) {
    handler_kit::Notice(GBK("请输入正确名称"), 0);
    askAgain();
    return;
  }
  const std::string name = Text.substr(0, 8);
  const std::string trimmed = TrimBlanks(name);
  bool builtIn = false;
  for (const std::string& school : BuiltInSchoolNames())
    if (trimmed == school) builtIn = true;
  if (builtIn || !IsValidName(name)) {
    handler_kit::Notice(GBK("请输入适用名称"), 0);
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendSectCommand(1, name);
}

void Tvr_StageCtrl::OnChildNameAnswer(bool OK, const std::string& Text) {
  using namespace name_test_detail;
  if (!OK) {
    SetCancelShown(true);
    return;
  }
  if (!Text.empty() && IsValidName(Text)) {
    const uint16_t value = static_cast<uint16_t>(FPendingChildValue);
    std::string request;
    request.push_back(static_cast<char>(value & 0xFF));
    request.push_back(static_cast<char>(value >> 8));
    if (vr_MsgSender) vr_MsgSender->SendChildCommand(23, request + Text);
    SetCancelShown(true);
    return;
  }
  handler_kit::Notice(GBK("请输入适当的名字"), 0);
  if (vr_TextInputForm)
    vr_TextInputForm->AskText(GBK("请为小孩取名"),
                              [this](bool Ok, const std::string& Typed) { OnChildNameAnswer(Ok, Typed); });
  SetCancelShown(false);
}
