// The organisation commands of the command panel (actions 5000..5028):
// elections and founding, the head's decisions, membership and the
// organisation queries. Most only ask for a name, an amount or a
// confirmation; the answer handlers of the organisation table or of the
// panel send the request. The queries share one tick on the panel: a query
// refused by its own interval leaves it where it was.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "features/growth/input_edit_form.h"
#include "features/growth/sivo_expel_gang.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/sea/vlt_inquire_depot_form.h"
#include "platform/gbk_text.h"
#include "ui/editor.h"
#include "ui/marn_text_input_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "windows/control/secret_editing.h"
#include "windows/social/org_man_on_line.h"
#include "windows/social/org_merge_dissolve.h"
#include "windows/social/org_rank_form.h"
#include "windows/social/org_rule_form.h"
#include "windows/social/qe_text_input_form.h"
#include "windows/social/view_org_rank_form.h"
#include "world/people/org_manager.h"

namespace cmd_org_rows {

using namespace cmd_targets;

// The three gaps are measured against the same panel tick. After a member query at tick 10000,
// another query is due at 11000, arranging at 12000 and the rules at 15000.
constexpr uint32_t kRulesQueryGapMs = 5000;
constexpr uint32_t kQueryGapMs = 1000;
constexpr uint32_t kArrangeGapMs = 2000;
constexpr uint32_t kNominateFame = 20;
constexpr uint32_t kFoundFame = 150;
constexpr int32_t kFoundRecommendation = 30;
// 200 hours in the stage controller's 75-second units.
constexpr int32_t kRecallOnlineUnits = 9600;
constexpr int32_t kSeaDepotMap = 2885;
constexpr uint8_t kHeadquartersScene = 6;

// The constant false lets the helpers below write a condition followed by || Say(Text), so the
// notice appears only when the condition fails.
bool Say(const char* Text) {
  Notice(platform::Utf8ToGbk(Text));
  return false;
}

// Without a manager the post is -1, which is neither the head's post 1 nor one of the officers'
// posts.
int32_t Post() {
  return vr_OrgManager ? vr_OrgManager->GetMyPost() : -1;
}

// Id 0 means no organisation. It also stands for a missing character or a character without player
// data.
int32_t OwnOrgId() {
  const Tvr_Man* own = OwnMan();
  return own && own->FPlayer ? own->FPlayer->FOrgId : 0;
}

// Shows the notice as a side effect of failing, so its place in a condition matters. With
// !IsStaffMan() in front, staff are dropped silently; the other way round they could see the
// notice.
bool HeadOnly(const char* Text) {
  return Post() == 1 || Say(Text);
}

// Like HeadOnly, this speaks when it fails. Silent conditions such as the query interval are
// therefore put before it.
bool InOrg(const char* Text) {
  return OwnOrgId() != 0 || Say(Text);
}

// Officers of posts 1..4 recruit, expel and list the members.
bool Officer() {
  return Post() >= 1 && Post() <= 4;
}

// The exact gap is enough: with 1000 and a last tick of 5000, tick 5999 is refused and 6000
// passes. Callers stamp the tick themselves.
bool QueryDue(uint32_t Last, uint32_t Gap) {
  return vr_NowTime - Last >= Gap;
}

// The answer comes later through the handler, so a case that calls this has finished before any
// name is known. Without the prompt window the handler is dropped and nothing is asked.
void AskText(const char* Prompt, Tvr_TextInputForm::TTextEvent OnText) {
  if (vr_TextInputForm) vr_TextInputForm->AskText(platform::Utf8ToGbk(Prompt), std::move(OnText));
}

void AskNumber(const char* Prompt, Tvr_TextInputForm::TNumberEvent OnNumber) {
  if (vr_TextInputForm) vr_TextInputForm->AskNumber(platform::Utf8ToGbk(Prompt), 0, std::move(OnNumber));
}

// 5007 and 5008 ask through the prompt that suggests the organisations.
void AskOrgName(const char* Prompt, TMarn_TextInputForm::TTextEvent OnText) {
  // A prompt that is still open wins: the second command is ignored and its handler is never
  // stored. The global pointer must be null again before another can open.
  if (vr_MarnTextInputForm) return;
  vr_MarnTextInputForm = new TMarn_TextInputForm(1);
  Tvr_CommandForm::RegisterWindow(vr_MarnTextInputForm);
  vr_MarnTextInputForm->AskText(platform::Utf8ToGbk(Prompt), std::move(OnText));
}

// 5009 and 5012: a new rank entry each time (the one before goes with it).
void OpenRankEntry(uint8_t Mode, org_windows::TOrgAnswer OnAnswer) {
  if (Tvr_OrgRankForm* old = vr_OrgRankForm) {
    // The global pointer is cleared first, so code that runs during the removal does not find the
    // dying form. Unregistering comes before the delete, because the menu handler must not keep a
    // freed form.
    vr_OrgRankForm = nullptr;
    if (MenuHandler) MenuHandler->UnregisterForm(old);
    delete old;
  }
  vr_OrgRankForm = new Tvr_OrgRankForm();
  Tvr_CommandForm::RegisterWindow(vr_OrgRankForm);
  // The mode is set before opening and tells the two uses apart: 2 for the rank entry of 5009 and
  // 1 for the title entry of 5012.
  vr_OrgRankForm->SetMode(Mode);
  vr_OrgRankForm->Open(std::move(OnAnswer));
}

}  // namespace cmd_org_rows

// Sites are numbered from 1 and slots from 0, so owning site 3 gives slot 2. The lowest owned site
// wins, and -1 means no organisation, no manager or no site.
int32_t Tvr_CommandForm::OwnHeadquartersSlot() {
  const int32_t org = cmd_org_rows::OwnOrgId();
  if (org == 0 || !vr_OrgManager) return -1;
  for (int32_t site = 1; site <= Tvr_OrgManager::kLandSites; ++site)
    if (vr_OrgManager->SiteOwner(site) != 0 && vr_OrgManager->SiteOwner(site) == org) return site - 1;
  return -1;
}

// The answer arrives as a constant, so a local copy is put into upper case and handed on; letters
// typed in either case reach the handler alike. The same steps run when the prompt was cancelled,
// with OK telling the handler which it was.
void Tvr_CommandForm::DissolvePasswordEntered(bool OK, const std::string& Password) {
  std::string copy = Password;
  vd::GbkUpperInPlace(copy);
  // The masked editor and every copy are emptied once the answer is handed on.
  if (vr_TextInputForm && vr_TextInputForm->MaskedEdit) vd::WipeEditor(*vr_TextInputForm->MaskedEdit);
  OnDissolvePassword(OK, copy);
  // This must come after OnDissolvePassword, which reads the copy; clearing it sooner would hand
  // on an emptied password.
  SecureClear(copy);
}

// A case checks rights and state in order, and its first failure ends the command. What passes
// either sends a request at once or opens a prompt whose handler carries on later.
void Tvr_CommandForm::DoOrganisationAction(int32_t A) {
  using namespace cmd_org_rows;
  // Fame and recommendation are read straight from the role below, so no case may run without one.
  if (!vr_Role1) return;
  Tvr_OrgManager* orgs = vr_OrgManager;
  // Adapts a manager method to the prompt's callback. The closure keeps the manager pointer taken
  // when the command began: a null one makes the answer do nothing, and a valid one must outlive
  // the open prompt.
  const auto text = [orgs](void (Tvr_OrgManager::*Handler)(bool, const std::string&)) {
    return [orgs, Handler](bool OK, const std::string& Name) {
      if (orgs) (orgs->*Handler)(OK, Name);
    };
  };
  const auto number = [orgs](void (Tvr_OrgManager::*Handler)(bool, int32_t)) {
    return [orgs, Handler](bool OK, int32_t Value) {
      if (orgs) (orgs->*Handler)(OK, Value);
    };
  };
  // The same adapter for the panel's own handlers. It captures this, so the panel must still exist
  // when the answer arrives.
  const auto own = [this](void (Tvr_CommandForm::*Handler)(bool, const std::string&)) {
    return [this, Handler](bool OK, const std::string& Name) { (this->*Handler)(OK, Name); };
  };
  switch (A) {
    case 5000:
      if (IsStaffMan()) break;
      if (vr_Role1->FFame < kNominateFame) {
        Say("名声要20以上才能推举");
        break;
      }
      AskText("请输入你要推举的人名字", text(&Tvr_OrgManager::OnRecommendName));
      break;
    case 5001:
      if (IsStaffMan()) break;
      // The head's post is taken as proof that an organisation was already founded, so this comes
      // before the fame and recommendation tests.
      if (Post() == 1) {
        Say("你已经创立过");
        break;
      }
      if (vr_Role1->FFame < kFoundFame) {
        Say("名声要150以上");
        break;
      }
      if (vr_Role1->FRecommendation < kFoundRecommendation) {
        // The notice ends with the points still missing: a recommendation of 22 against the needed
        // 30 shows 8.
        Notice(GBK("举荐值尚少") + std::to_string(kFoundRecommendation - vr_Role1->FRecommendation));
        break;
      }
      AskText("请输入组织的名称", text(&Tvr_OrgManager::OnFoundName));
      break;
    case 5002:
      // The interval and an open rules window refuse silently, before the head's right is tested,
      // so quick repeated clicks do not bring up the notice again.
      if (!QueryDue(FOrgQueryTick, kRulesQueryGapMs) || vr_OrgRuleForm) break;
      if (!HeadOnly("第一位阶才能订立")) break;
      if (vr_MsgSender) {
        // The client state is sent ahead of the query, as in 5021, where the numbers are 1 and 2
        // instead of 2 and 3. Keep each pair together and in this order.
        vr_MsgSender->SendClientState(5, 2);
        vr_MsgSender->SendGangQuery(3);
      }
      FOrgQueryTick = vr_NowTime;
      break;
    case 5003:
      if (HeadOnly("组织位阶是帮主才能让位")) AskText("请输入让位给谁的名字", text(&Tvr_OrgManager::OnHandOverName));
      break;
    case 5004:
      if (!IsStaffMan() && HeadOnly("非帮主"))
        AskText("请输入欲宣战的组织名字(对方若接战，会扣掉组织金钱20万元，不接战则扣一万元)",
                own(&Tvr_CommandForm::DeclareWarEntered));
      break;
    case 5005:
      if (HeadOnly("非帮主")) AskText("请输入欲求援的组织名字(对方)", own(&Tvr_CommandForm::AskAidEntered));
      break;
    case 5006:
      if (HeadOnly("非帮主")) AskText("请输入欲谈和的组织名字", own(&Tvr_CommandForm::ProposePeaceEntered));
      break;
    case 5007:
      if (!IsStaffMan() && HeadOnly("非帮主"))
        AskOrgName("请输入欲结盟的组织名字", own(&Tvr_CommandForm::ProposeAllianceEntered));
      break;
    case 5008:
      if (HeadOnly("非帮主")) AskOrgName("请输入欲解除结盟的组织名字", own(&Tvr_CommandForm::EndAllianceEntered));
      break;
    case 5009:
      if (!IsStaffMan() && HeadOnly("第一位阶才能指定")) OpenRankEntry(2, text(&Tvr_OrgManager::OnRankEntry));
      break;
    case 5010:
      if (!IsStaffMan() && HeadOnly("第一位阶才能领钱"))
        AskNumber("请输入要提钱的数目", number(&Tvr_OrgManager::OnWithdrawAmount));
      break;
    case 5011:
      // The right is tested when the question is asked; ConfirmMailAll gets the answer, and
      // nothing is sent from here.
      if (HeadOnly("非帮主") && vr_ConfirmForm)
        vr_ConfirmForm->Confirm(0, GBK("寄信给全组织人员，每人每封信需花费组织的钱一百两，确定要寄给全组织人员吗？"),
                                [this](bool OK, int32_t Tag) { ConfirmMailAll(OK, Tag); });
      break;
    case 5012:
      if (!IsStaffMan() && HeadOnly("第一位阶才能赠与封号")) OpenRankEntry(1, text(&Tvr_OrgManager::OnTitleEntry));
      break;
    case 5013:
      if (IsStaffMan()) break;
      if (!Officer()) {
        Say("无权招收帮众");
        break;
      }
      AskText("请输入要招收的帮众名字", text(&Tvr_OrgManager::OnRecruitName));
      break;
    case 5014:
      // Staff are not stopped here as they are in 5013; the post alone decides whether the window
      // opens.
      if (!Officer()) {
        Say("无权开除帮众");
        break;
      }
      OpenExpelGang();
      break;
    case 5015:
      if (!IsStaffMan() && InOrg("你不是组织成员"))
        AskNumber("请输入要捐钱的数目", number(&Tvr_OrgManager::OnDonateAmount));
      break;
    case 5016:
      if (IsStaffMan()) break;
      // The head is refused before membership is looked at, so he gets the notice meant for him.
      // Others need an organisation before the request goes out.
      if (Post() == 1) {
        Say("帮主不能脱离组织");
        break;
      }
      if (InOrg("你未加入组织") && vr_MsgSender) vr_MsgSender->SendGangQuery(1);
      break;
    case 5017:
      // The limit is 200 hours times 3600 seconds divided by 75, which is 9600 units; 9599 is
      // refused. A missing stage controller counts as no play time and is refused too.
      if ((vr_StageCtrl ? vr_StageCtrl->FPlayTime : 0) < kRecallOnlineUnits) {
        Say("上线时间未满200小时...");
        break;
      }
      if (IsStaffMan() || !InOrg("你未加入组织")) break;
      if (Post() == 1) {
        Say("帮主无罢免权");
        break;
      }
      if (vr_ConfirmForm)
        vr_ConfirmForm->Confirm(0, GBK("你确定要罢免帮主？"),
                                [this](bool OK, int32_t Tag) { ConfirmDismissLeader(OK, Tag); });
      break;
    case 5018:
      if (!InOrg("你未加入组织")) break;
      if (Post() == 1) {
        Say("帮主无罢免权");
        break;
      }
      if (vr_MsgSender) vr_MsgSender->SendCmd82(2);
      break;
    case 5019:
      // An already open member list also refuses, without a notice. The order keeps the membership
      // notice for calls that are due and would otherwise be sent.
      if (!QueryDue(FOrgQueryTick, kQueryGapMs) || vr_OrgManOnLine || !InOrg("你未加入组织")) break;
      if (vr_MsgSender) vr_MsgSender->SendGangQuery(4);
      FOrgQueryTick = vr_NowTime;
      break;
    case 5020:
      // Membership is tested before the post, so someone outside any organisation is told that,
      // rather than that his post is too low.
      if (!InOrg("你不属于任何组织,无法使用此功能")) break;
      if (!Officer()) {
        Say("你在组织里的位阶不够,无法使用此指令");
        break;
      }
      if (vr_MsgSender) vr_MsgSender->SendOrgCommand7();
      break;
    case 5021:
      if (!QueryDue(FOrgQueryTick, kQueryGapMs) || vr_ViewOrgRankForm || !InOrg("你未加入组织")) break;
      if (vr_MsgSender) {
        vr_MsgSender->SendClientState(5, 1);
        vr_MsgSender->SendGangQuery(2);
      }
      // The tick is stamped only after all the checks have passed, and also when there is no
      // sender. It holds back the other timed queries as well.
      FOrgQueryTick = vr_NowTime;
      break;
    case 5022:
      if (!QueryDue(FOrgQueryTick, kQueryGapMs) || !InOrg("你未加入组织")) break;
      if (vr_MsgSender) vr_MsgSender->SendCmd140();
      FOrgQueryTick = vr_NowTime;
      break;
    case 5023:
      if (InOrg("你未加入组织") && vr_MsgSender) vr_MsgSender->SendCommand147(1, 0, std::string());
      break;
    case 5024:
      if (IsStaffMan() || !QueryDue(FOrgQueryTick, kArrangeGapMs) || !InOrg("你未加入组织")) break;
      // Only the head and the second post arrange; a member without a post
      // is refused as well (the server decides again).
      if (Post() < 1 || Post() > 2) {
        Say("二阶以上才能布置");
        break;
      }
      // The scene decides, not the map number. A missing scene controller is treated like being
      // outside the headquarters.
      if (!vr_SceneCtrl || vr_SceneCtrl->FSceneKind != kHeadquartersScene) {
        Say("必须在总坛内才可布置");
        break;
      }
      CursorFromFile("cursor\\cur40_02.ani", 65);
      ArmActionMode();
      // The flag is set before the request goes out, so it already stands whatever the request
      // leads to.
      FHqArrangeAsked = 1;
      RequestHQArrangeMode();
      FOrgQueryTick = vr_NowTime;
      break;
    case 5025: {
      const Tvr_Man* man = OwnMan();
      const int32_t map = man ? man->NowMap : 0;
      // Whole-number division tests blocks of a hundred maps: 9650 / 100 is 96 and passes, as do
      // 9700 to 9799, while 9800 is refused. The sea depot lies outside both blocks and is named
      // separately. A missing character gives map 0 and is refused.
      if (map / 100 != 96 && map / 100 != 97 && map != kSeaDepotMap) {
        Say("在总坛内才能查询");
        break;
      }
      if (map == kSeaDepotMap) {
        // The depot window is created and registered before the query is sent, and it is reused on
        // later calls.
        if (!vr_InquireDepotForm) {
          vr_InquireDepotForm = new TVLT_InquireDepotForm();
          if (MenuHandler) MenuHandler->RegisterForm(vr_InquireDepotForm);
        }
        if (vr_MsgSender) vr_MsgSender->SendSeaZoneCommand(6, std::string());
      } else if (vr_MsgSender) {
        vr_MsgSender->SendCommand147(6, map, std::string());
      }
      break;
    }
    case 5026:
      if (IsStaffMan() || !InOrg("你不属于任何组织,无法使用此功能")) break;
      if (Post() != 1) {
        Say("非帮主无法使用此指令");
        break;
      }
      if (vr_QeTextInputForm)
        vr_QeTextInputForm->Ask(GBK("请输入欲合并组织的名称(可点选下拉按钮看组织清单)"), 2,
                                [](bool OK, const std::string& Name) { OnMergeName(OK, Name); });
      break;
    case 5027:
      if (!InOrg("你不属于任何组织,无法使用此功能")) break;
      if (Post() != 1) {
        Say("非帮主无法使用此指令");
        break;
      }
      // AskText tolerates a missing prompt, but the lines after it read the window directly, so
      // the case has to stop here.
      if (!vr_TextInputForm) break;
      // The prompt is opened first and the editors are swapped afterwards, because opening and
      // focusing decide what is visible.
      AskText("欲解散组织请输入密码", own(&Tvr_CommandForm::DissolvePasswordEntered));
      // The password is typed into the masked editor, never shown in clear.
      if (vr_TextInputForm->Edit && vr_TextInputForm->MaskedEdit) {
        // Focusing shows the whole prompt again: the plain editor is hidden after.
        if (MenuHandler) MenuHandler->SetFocus(vr_TextInputForm->MaskedEdit);
        vr_TextInputForm->MaskedEdit->SetVisible(true);
        vr_TextInputForm->Edit->SetVisible(false);
      }
      break;
    case 5028: {
      // The headquarters is tested before the post, so a member whose organisation owns no site
      // reads that notice even when he is not the head.
      const int32_t slot = OwnHeadquartersSlot();
      if (slot < 0) {
        Say("未拥有总坛,或未升级,不能使用此指令");
        break;
      }
      if (Post() != 1) {
        Say("您不是帮主,无法使用此指令");
        break;
      }
      if (vr_InputEditForm) break;
      // A headquarters whose holy beast has grown a branch is upgraded.
      if (vr_StageCtrl && vr_StageCtrl->HolyBeastSlots[static_cast<size_t>(slot)].Level != 0) {
        vr_InputEditForm = new TInputEditForm();
        RegisterWindow(vr_InputEditForm);
        vr_InputEditForm->ShowModal();
      }
      break;
    }
    default:
      break;
  }
}
