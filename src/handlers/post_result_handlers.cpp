// The common answer of many requests (code 26): a sub-code and, for some, a
// text. Written so far: the texts alone, the mail's "no new letters" and
// the history line of sub-code 102.
#include <string>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "windows/control/bird_button.h"
#include "windows/control/control_form.h"

namespace {

// The sub-codes that show one fixed text and do nothing else; with
// AppendRest the text is followed by what follows the sub-code.
struct TPostNotice {
  uint8_t SubCode;
  const std::string* Text;
  bool AppendRest;
};

const TPostNotice* FindPostNotice(uint8_t SubCode) {
  static const std::string kNone;
  static const TPostNotice kRows[] = {
      {7, &GBK("钱不够,无法发信"), false},
      {9, &GBK("Server空间已满,寄件失败"), false},
      {10, &GBK("已有驿站信件"), false},
      {23, &GBK("没有举荐值"), false},
      {24, &GBK("创立组织失败"), false},
      {25, &GBK("非帮主"), false},
      {26, &GBK("非帮众"), false},
      {27, &GBK("组织位阶已满"), false},
      {28, &GBK("钱不够"), false},
      {29, &GBK("不在线上"), false},
      {31, &GBK("订立组规成功"), false},
      {32, &GBK("订立组规失败"), false},
      {33, &GBK("本身的组织位阶不够高"), false},
      {34, &GBK("组织人数满额"), false},
      {35, &GBK("已经是其他组织的成员"), false},
      {36, &GBK("组织领导人不能对自己下脱离"), false},
      {4, &GBK("对方信箱已满,无法寄信给："), true},
      {8, &GBK("寄件失败,查无以下玩家："), true},
      {100, &kNone, true},
  };
  for (const TPostNotice& row : kRows)
    if (row.SubCode == SubCode) return &row;
  return nullptr;
}

}  // namespace

void Tvr_StageCtrl::HandlePostResult(const std::string& payload) {
  if (payload.empty()) throw vd::RangeError("code 26 without its sub-code");
  const uint8_t sub = static_cast<uint8_t>(payload[0]);
  const std::string rest = payload.substr(1);
  if (const TPostNotice* row = FindPostNotice(sub)) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(*row->Text + (row->AppendRest ? rest : std::string()), 0);
    return;
  }
  switch (sub) {
    case 5:
      if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("没有新信件"), 0);
      if (vr_ControlForm && vr_ControlForm->FBird) vr_ControlForm->FBird->SetMailWaiting(false);
      return;
    case 102:
      if (vr_NoteForm) vr_NoteForm->AddLine(rest, 10, -1, true);
      return;
    default:
      // TODO(server messages): the escort, post-office, shop, synthesis and
      // wedding sub-codes.
      return;
  }
}
