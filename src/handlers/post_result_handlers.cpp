// The common answer of many requests (code 26): a sub-code and, for some, a
// text. Most only tell the player; the escort and post-office failures end
// the visit, and a few touch the bag, the money, the shop, the synthesis
// windows or the battle.
#include <string>

#include "app/stage_ctrl.h"
#include "base/text_helpers.h"
#include "battle/engine/qm_fight.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "features/economy/jobs/post_office_handle.h"
#include "features/economy/shop/keld_store.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "handlers/economy_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "tools/form3.h"
#include "ui/note_form.h"
#include "windows/control/bird_button.h"
#include "windows/control/control_form.h"
#include "windows/items/talk_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

// The text of a failed listing; one global, never changed.
std::string vr_ListingFailedText = GBK("刊登失败");

namespace {

using economy_kit::Notice;

constexpr uint16_t kLotteryTicket = 40322;

// Stand-ins: the server's string table holds the real texts of these two
// notices (the rescue's destination NPC and the merchant's realm), which are
// not known here.
const std::string& RescueSuccessText() {
  static const std::string text = GBK("营救成功,被救的玩家将被送到指定的NPC处");
  return text;
}
const std::string& SaleLimitText() {
  static const std::string text = GBK("每位玩家最多只能卖十件物品,请稍后再来");
  return text;
}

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
      {3, &GBK("信件已成功寄给："), true},
      {4, &GBK("对方信箱已满,无法寄信给："), true},
      {7, &GBK("钱不够,无法发信"), false},
      {8, &GBK("寄件失败,查无以下玩家："), true},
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
      {37, &GBK("已经撤销罢免权"), false},
      {38, &GBK("7日内不能加入任何组织"), false},
      {40, &GBK("对方未开启参战开关"), false},
      {42, &GBK("可以学习的特殊武功已经满了"), false},
      {43, &GBK("无法学习"), false},
      {44, &GBK("此内功无特殊附属能力"), false},
      {46, &GBK("对方无PK值"), false},
      {47, &GBK("没有这个玩家"), false},
      {48, &GBK("条件不合无法修练内力"), false},
      {49, &GBK("参战人数已满"), false},
      {50, &GBK("导师人数满"), false},
      {51, &GBK("推举导师失败"), false},
      {52, &GBK("设定成为导师"), false},
      {53, &GBK("不再当导师"), false},
      {54, &GBK("此人目前未担任导师"), false},
      {55, &GBK("组织名称已经有人用过"), false},
      {56, &GBK("字花张数已达最大值"), false},
      {57, &GBK("此时刻不可买字花"), false},
      {59, &GBK("此期字花尚未开奖"), false},
      {60, &GBK("本字花摊尚在筹备中"), false},
      {61, &RescueSuccessText(), false},
      {63, &GBK("掷骰中,没有办法删人"), false},
      {64, &GBK("没有这个组织"), false},
      {65, &GBK("宣战的条件不足"), false},
      {66, &GBK("求援的条件不足"), false},
      {67, &GBK("一日游戏时间只能宣战一次"), false},
      {69, &GBK("被宣战的组织或在战争中才能求援"), false},
      {70, &GBK("组织战中的宣战者不能求援"), false},
      {71, &GBK("已经设定求援的对象"), false},
      {72, &GBK("双方非同盟的组织"), false},
      {73, &GBK("组织帮主不在线上"), false},
      {74, &GBK("战争中的组织不能向其他组织要求同盟"), false},
      {75, &GBK("只能预约一场婚礼"), false},
      {76, &GBK("已婚者不能预约婚礼"), false},
      {77, &GBK("没有预约任何婚礼或婚礼已经结束,所以就没有礼品"), false},
      {78, &GBK("要有二枚结婚戒指才能预约时间"), false},
      {80, &SaleLimitText(), false},
      {100, &kNone, true},
      {103, &vr_ListingFailedText, false},
  };
  for (const TPostNotice& row : kRows)
    if (row.SubCode == SubCode) return &row;
  return nullptr;
}

// The escort and post-office failures: the notice, whether the talk window
// hides (2: only when it is visible) and the escort visit ends.
struct TEscortFailure {
  uint8_t SubCode;
  const std::string* Text;
  uint8_t HideTalk;
};

const TEscortFailure* FindEscortFailure(uint8_t SubCode) {
  static const TEscortFailure kRows[] = {
      {12, &GBK("无法领取"), 0},
      {15, &GBK("托镖失败,对方镖物满"), 2},
      {17, &GBK("托镖失败,您的钱不够"), 1},
      {18, &GBK("托镖失败,没有这个玩家"), 1},
      {19, &GBK("托镖失败,Server储存槽已满"), 1},
      {20, &GBK("您的身上已经有打工物品"), 0},
      {21, &GBK("您送错镖局了"), 0},
      {22, &GBK("您的押金不够喔"), 1},
  };
  for (const TEscortFailure& row : kRows)
    if (row.SubCode == SubCode) return &row;
  return nullptr;
}

bool AutoSynthesisRuns() {
  return Form3 && Form3->FAutoSynthProduct != 0;
}

void StopAutoSynthesis() {
  if (AutoSynthesisRuns()) Form3->FChk1Checked = false;
}

// The lottery tickets of the third bag go, by index, over the places used
// so far (read once: clearing leaves the places and the used length).
void RemoveLotteryTickets() {
  if (!vr_Role1) return;
  const int32_t used = vr_Role1->FBags[2].UsedLength;
  for (int32_t i = 0; i < used && i < Tvr_Role::kBagEntries; ++i)
    if (vr_Role1->FBags[2].Entries[static_cast<size_t>(i)].ItemId == kLotteryTicket) vr_Role1->RemoveBagEntry(3, i);
}

}  // namespace

void MarkEscortRobber(Tvr_StageCtrl& /*Ctrl*/, const std::string& /*Payload*/) {
  if (QMFight) QMFight->RobberMark = 1;
}

void Tvr_StageCtrl::HandlePostResult(const std::string& payload) {
  if (payload.empty()) throw vd::RangeError("code 26 without its sub-code");
  const uint8_t sub = static_cast<uint8_t>(payload[0]);
  const std::string rest = payload.substr(1);
  if (const TPostNotice* row = FindPostNotice(sub)) {
    Notice(*row->Text + (row->AppendRest ? rest : std::string()));
    return;
  }
  if (const TEscortFailure* row = FindEscortFailure(sub)) {
    Notice(*row->Text);
    if (row->HideTalk == 1 || (row->HideTalk == 2 && vr_TalkForm && vr_TalkForm->Visible))
      economy_kit::HideTalkWindow();
    economy_kit::EndEscortVisit();
    return;
  }
  switch (sub) {
    case 5:
      Notice(GBK("没有新信件"));
      if (vr_ControlForm && vr_ControlForm->FBird) vr_ControlForm->FBird->SetMailWaiting(false);
      return;
    case 11:
      Notice(GBK("您送错地方了"));
      economy_kit::HideTalkWindow();
      if (vr_BodyGaurdHandle)
        economy_kit::EndEscortVisit();
      else
        economy_kit::EndPostVisit();
      return;
    case 14: {
      // With the sub-code alone the count reads as 0.
      TNetCommon_Read in;
      in.SetMessage(payload, 2);  // 1-based: the byte after the sub-code
      const uint8_t count = in.ReadByte();
      const uint16_t id = in.ReadWord();
      const uint16_t value = in.ReadWord();
      const uint8_t durability = in.ReadByte();
      if (vr_Role1) vr_Role1->RemoveBagItems(id, value, durability, 0, count);
      Notice(GBK("托镖成功"));
      return;
    }
    case 16:
      // Only an escort visit gets this answer.
      if (!vr_BodyGaurdHandle) return;
      Notice(GBK("您没有任何物品"));
      economy_kit::HideTalkWindow();
      economy_kit::EndEscortVisit();
      return;
    case 39:
      Notice(GBK("空间或负重不足"));
      if (vr_KeldStore) vr_KeldStore->FListsCurrent = 1;
      if (vr_Role1 && vr_Role1->FAutoWorkState == 1) vr_Role1->CheckAutoWork(1);
      return;
    case 41:
      Notice(GBK("等级或原料不够,无法合成"));
      if (vr_ComChooseForm2 && vr_ComChooseForm2->FAutoRepeat) vr_ComChooseForm2->FAutoRepeat = 0;
      StopAutoSynthesis();
      return;
    case 58:
      Notice(GBK("字花已过期"));
      RemoveLotteryTickets();
      return;
    case 62:
      Notice(GBK("离商人太远"));
      if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
      return;
    case 68:
      Notice(GBK("组织钱不够"));
      StopAutoSynthesis();
      return;
    case 79:
      if (vr_Role1) vr_Role1->FMoney = vr_Role1->FMoney > 200u ? vr_Role1->FMoney - 200u : 0u;
      Notice(GBK("进入结婚礼堂缴交礼金200元"));
      return;
    case 101:
      MarkEscortRobber(*this, payload);
      return;
    case 102:
      if (vr_NoteForm) vr_NoteForm->AddLine(rest, 10, -1, true);
      return;
    case 104:
      Notice(rest);
      if (AutoSynthesisRuns()) {
        ++Form3->FSynthSuccess;
        Form3->FLbl10Caption = ToDisplayText(GBK("成功：") + std::to_string(Form3->FSynthSuccess));
      }
      return;
    case 105:
    case 106:
      Notice(rest);
      StopAutoSynthesis();
      return;
    default:
      // 0, 1, 2, 6, 13, 30, 45, 81..99 and 107..255 answer nothing.
      return;
  }
}
