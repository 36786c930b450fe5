// Code 174, marriage: the wedding hall's bookings and gifts, invitations,
// the proposal, the wedding itself, divorce, the spouse's and the pair-bond
// partner's names and the introducer bonus.
#include <cstdint>
#include <string>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "features/activities/marn_bonus.h"
#include "features/family/marn_wedding_forms.h"
#include "base/file_log.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"

namespace wedding_detail {

constexpr uint32_t kBookingDeposit = 2000;
// If either partner has a pet of this kind at the wedding, WedWedding also sets FWeddingOn.
constexpr int32_t kBirdPetKind = 52016;

void WedNotice(const std::string& Text) {
  handler_kit::Notice(Text, 0);
}

// The name of a known player; false when the id is not in the player table.
bool WedKnownName(int32_t Id, std::string& Name) {
  // Name is left untouched on failure, so callers must test the result before they use it.
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  if (!p) return false;
  Name = p->GetName();
  return true;
}

std::string WedOwnName() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->GetName() : std::string();
}

// A name text cut to 16 bytes without splitting a character.
std::string WedCutName(const std::string& Text) {
  // Example: one ASCII letter followed by eight two-byte characters is 17 bytes, and the cut falls
  // at 15, before the last character.
  return Text.substr(0, vd::GbkCutPoint(Text, 16));
}
// An empty text counts as blank. The cast matters: GBK lead bytes are negative in a signed char
// and would otherwise compare as below the space.
bool WedIsBlank(const std::string& Text) {
  for (char c : Text)
    if (static_cast<uint8_t>(c) > ' ') return false;
  return true;
}

// Returns the new form, or null when one is already open, so a caller's "if" skips the filling and
// the open window stays as it is. Reopening depends on the global being null again.
template <class T>
T* WedOpenOnce(T*& Global) {
  if (Global) return nullptr;
  Global = new T();
  if (MenuHandler) MenuHandler->RegisterForm(Global);
  return Global;
}

// Zero means failure; any other value counts as a booking.
void WedBookingResult(uint16_t Result) {
  if (Result == 0) {
    WedNotice(GBK("预约失败"));
    return;
  }
  WedNotice(GBK("预约成功"));
  // With the gift window open or the booking flag at 1, neither the deposit nor the gift window
  // follows, so a repeated success message does not charge twice in those states.
  if (vr_WedGift || (vr_CommandForm && vr_CommandForm->FWeddingBooked == 1)) return;
  if (!vr_Role1) return;
  // The deposit never wraps the money: less than it leaves none, and the
  // booked couple still chooses the gifts.
  const uint32_t left = vr_Role1->FMoney > kBookingDeposit ? vr_Role1->FMoney - kBookingDeposit : 0;
  // Money 5000 leaves 3000; exactly 2000 leaves 0 without a log line; 1500 leaves 0 and is logged.
  if (vr_Role1->FMoney < kBookingDeposit)
    WriteInfoLog("code 174/2: money " + std::to_string(vr_Role1->FMoney) + " below the booking deposit");
  vr_Role1->SetAttribute(60, left);
  WedNotice(GBK("请提供三样礼品给婚礼当天的来宾抽奖(身上有喜帖才能抽奖)"));
  // Mode 1 starts with an empty text, while sub-code 9 opens the same form in mode 2 with the
  // server's text.
  if (TMarn_WedGift* gift = WedOpenOnce(vr_WedGift)) gift->ShowGifts(1, std::string());
}

void WedProposal(int32_t ProposerId) {
  std::string name, question;
  // For an unknown proposer the question stays empty, yet the form still opens and carries the id.
  if (WedKnownName(ProposerId, name))
    question = WedOwnName() + GBK("，你愿意和") + name + GBK("白头偕老，不离不弃，携手共渡一辈子吗？");
  TMarn_AskMarry* ask = WedOpenOnce(vr_AskMarry);
  if (!ask) return;
  ask->FProposerId = ProposerId;
  ask->AskFrom(question);
}

bool WedHasBirdPet(int32_t ManId) {
  const Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(ManId)) : nullptr;
  return man && man->FPet && man->FPet->FKind == kBirdPetKind;
}

// Both names must be known, otherwise there is neither show nor notice. The show restarts from
// counter 0, whereas sub-code 13 enters it at 65.
void WedWedding(int32_t First, int32_t Second) {
  std::string a, b;
  if (!WedKnownName(First, a) || !WedKnownName(Second, b)) return;
  if (vr_MapCtrl) {
    vr_MapCtrl->FShowCounter = 0;
    vr_MapCtrl->FShowActive = true;
    vr_MapCtrl->FFirstShot = true;
  }
  WedNotice(GBK("恭喜") + a + GBK("与") + b + GBK("结婚"));
  if (vr_MapCtrl && (WedHasBirdPet(First) || WedHasBirdPet(Second))) vr_MapCtrl->FWeddingOn = true;
}

void WedIntroducerResult(uint8_t Result, int32_t NewId, int32_t IntroducerId) {
  std::string text, name;
  // The line is built in two halves. An unknown newcomer leaves out the first half; an unknown
  // introducer replaces the whole text, first half included, with the general sentence.
  if (WedKnownName(NewId, name)) text = name + GBK("推荐优质玩家");
  if (WedKnownName(IntroducerId, name))
    text += name + GBK("，获得回馈红利 1 点");
  else
    text = GBK("推荐介绍人成功，对方获得回馈红利 1 点");
  if (Result == 1) {
    if (vr_NoteForm) vr_NoteForm->AddLine(text, 11, -1, true);
  } else if (vr_Role1 && NewId == vr_Role1->FMyId) {
    WedNotice(GBK("你不是新玩家或尚未储值或已推荐过"));
  }
}

// The two-letter account prefix of the running edition: the first edition
// switch that is set chooses, none the fifth.
std::string WedEditionPrefix() {
  // Index 4 is the fifth prefix, used when no switch is set or there is no main form. With B and D
  // both set the loop stops at B, index 1.
  size_t edition = 4;
  if (Form1) {
    const uint8_t flags[4] = {Form1->EditionSwitchA, Form1->EditionSwitchB, Form1->EditionSwitchC,
                              Form1->EditionSwitchD};
    for (size_t i = 0; i < 4; ++i)
      if (flags[i]) {
        edition = i;
        break;
      }
  }
  return protocol::ReferralPrefixes()[edition];
}

// The bonus form is created hidden, to receive the answer of the text input form. With a bonus
// form already present, or no input form, nothing is asked.
void WedIntroducerPrompt(bool Account) {
  if (vr_MarnBonus || !vr_TextInputForm) return;
  vr_MarnBonus = new TMarn_Bonus();
  if (MenuHandler) MenuHandler->RegisterForm(vr_MarnBonus);
  vr_MarnBonus->ShowMode(1, std::string());
  vr_MarnBonus->SetVisible(false);
  if (Account) {
    vr_TextInputForm->AskText(GBK("请输入介绍人游戏帐号(※请填完整十码)"), [](bool Ok, const std::string& Text) {
      // The answer comes later, when the bonus form may be gone, so the global is tested again
      // instead of capturing the pointer.
      if (vr_MarnBonus) vr_MarnBonus->EnterAccount(Ok, Text);
    });
    // The prefix fills the first two of the ten characters the prompt asks for.
    if (vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetText(WedEditionPrefix());
  } else {
    vr_TextInputForm->AskText(GBK("请输入介绍人游戏中「名称」"), [](bool Ok, const std::string& Text) {
      if (vr_MarnBonus) vr_MarnBonus->EnterName(Ok, Text);
    });
  }
  if (MenuHandler) MenuHandler->SetModal(false, vr_TextInputForm);
}

}  // namespace wedding_detail

using namespace wedding_detail;

// The first byte picks the sub-code and the reader then stands behind it, so a case reads its own
// fields in wire order. Unknown sub-codes are ignored.
void Tvr_StageCtrl::HandleWeddingMessage(const std::string& payload) {
  TPayloadReader r(payload);
  switch (r.Byte()) {
    case 1:
      if (TMarn_BookWedding* book = WedOpenOnce(vr_BookWedding)) book->ShowBookings(1, r.Rest());
      break;
    case 16:
      // The view always opens; one open before is closed and freed first.
      if (vr_BookWedding) vr_BookWedding->Close();
      // This opens a view only if Close has left the global null.
      if (TMarn_BookWedding* book = WedOpenOnce(vr_BookWedding)) book->ShowBookings(2, r.Rest());
      break;
    case 2:
      WedBookingResult(r.UInt16());
      break;
    case 3: {
      static const char* const kTexts[4] = {"设定抽奖礼品成功", "设定抽奖礼品失败", "没预约", "婚礼已经结束"};
      const uint8_t result = r.Byte();
      // Results 1 to 4 pick texts 0 to 3; another value shows nothing. The table is UTF-8 and is
      // converted here, unlike the GBK literals elsewhere.
      if (result >= 1 && result <= 4) WedNotice(platform::Utf8ToGbk(kTexts[result - 1]));
      break;
    }
    case 4: {
      const uint8_t result = r.Byte();
      const std::string names = r.Rest();
      if (result == 1) {
        // A new list every time; one open before is closed and freed first.
        if (vr_RcvInvit) vr_RcvInvit->Close();
        if (TMarn_RcvInvit* list = WedOpenOnce(vr_RcvInvit)) list->ShowDelivered(names);
      } else if (vr_RcvInvit) {
        // Failed names join the delivery list if it is open; without one a plain notice has to do.
        vr_RcvInvit->AddFailed(names);
      } else {
        WedNotice(GBK("发送喜帖失败"));
      }
      break;
    }
    case 5:
      WedProposal(r.Count32());
      break;
    case 6: {
      // The ids are read in separate statements because C++ leaves the order of evaluating call
      // arguments open; reading them inside the call could swap them.
      const int32_t first = r.Count32();
      const int32_t second = r.Count32();
      WedWedding(first, second);
      break;
    }
    case 7: {
      const int32_t first = r.Count32();
      const int32_t second = r.Count32();
      const std::string text = r.Rest();
      std::string a, b;
      if (WedKnownName(first, a) && WedKnownName(second, b))
        WedNotice(a + GBK("与") + b + GBK("拒绝结成连理，") + text);
      break;
    }
    case 8: {
      const int32_t sender = r.Count32();
      r.Skip(4);
      std::string name;
      if (WedKnownName(sender, name)) WedNotice(name + GBK("寄喜帖给你"));
      break;
    }
    case 9:
      if (TMarn_WedGift* gift = WedOpenOnce(vr_WedGift)) gift->ShowGifts(2, r.Rest());
      break;
    case 10:
      if (TMarn_ReadInvit* view = WedOpenOnce(vr_ReadInvit)) view->ShowInvitation(r.Rest());
      break;
    case 11: {
      const int32_t id = r.Count32();
      std::string name;
      // The asker's id travels as the tag and comes back to the callback, which therefore needs no
      // capture.
      if (WedKnownName(id, name) && vr_ConfirmForm)
        vr_ConfirmForm->Confirm(id, name + GBK("提出离婚的要求，你答应吗？"), [](bool Ok, int32_t Tag) {
          if (vr_CommandForm) vr_CommandForm->AnswerDivorceRequest(Ok, Tag);
        });
      break;
    }
    case 12: {
      const int32_t first = r.Count32();
      const int32_t second = r.Count32();
      const uint8_t result = r.Byte();
      // Divorced: no spouse any more, as a blank spouse name (sub-code 14)
      // also clears the spouse id.
      if (result == 1 && vr_Role1) {
        vr_Role1->FSpouseName.clear();
        vr_Role1->FSpouseId = 0;
      }
      std::string a, b;
      if (WedKnownName(first, a) && WedKnownName(second, b))
        WedNotice(result == 1 ? a + GBK("与") + b + GBK("同意离婚") : GBK("不同意离婚"));
      break;
    }
    case 13:
      if (vr_MapCtrl) {
        vr_MapCtrl->FShowCounter = 65;
        vr_MapCtrl->FShowActive = true;
      }
      break;
    case 14:
    case 15: {
      // The reader has already passed the sub-code, so it is taken from the payload again to
      // choose between the spouse's fields and the partner's.
      const bool spouse = static_cast<uint8_t>(payload[0]) == 14;
      const std::string name = WedCutName(r.Rest());
      if (!vr_Role1) break;
      (spouse ? vr_Role1->FSpouseName : vr_Role1->FPartnerName) = name;
      // A blank name drops the matching id as well; a real name leaves the id as it was.
      if (WedIsBlank(name)) (spouse ? vr_Role1->FSpouseId : vr_Role1->FUnion1) = 0;
      break;
    }
    case 17: {
      const int32_t id = r.Count32();
      std::string name;
      // Here the id merely decides whether to ask: the player must be known, but the tag handed on
      // is 0.
      if (WedKnownName(id, name) && vr_ConfirmForm)
        vr_ConfirmForm->Confirm(0, GBK("你是否肯为了爱你眼前的人而死？"), [](bool Ok, int32_t Tag) {
          if (vr_CommandForm) vr_CommandForm->DieForLoveAnswer(Ok, Tag);
        });
      break;
    }
    case 18: {
      const uint8_t result = r.Byte();
      const int32_t newId = r.Count32();
      const int32_t introducer = r.Count32();
      WedIntroducerResult(result, newId, introducer);
      break;
    }
    case 19: {
      const uint8_t result = r.Byte();
      const uint16_t points = r.UInt16();
      if (result == 1) {
        WedNotice(GBK("兑换成功，剩余红利点数：") + std::to_string(points));
        WedNotice(GBK("玩家可至灯笼中的装备，点选”其它”查看及核对物品"));
      } else {
        // Any result other than 1 is reported as too few points, with the balance sent along.
        WedNotice(GBK("红利点数不足，剩余红利点数：") + std::to_string(points));
      }
      break;
    }
    case 20:
      WedIntroducerPrompt(true);
      break;
    case 21:
      WedIntroducerPrompt(false);
      break;
    default:
      break;
  }
}
