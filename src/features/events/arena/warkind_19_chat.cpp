// The arena HUD's chat line: the checks a typed line passes, the nine
// channels with their drink costs and rights, the echo in the message log,
// the history of the last 20 lines, the channel choice and the whisper
// partner.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "features/events/arena/warkind_19_form.h"
#include "features/professions/high_level_skill.h"
#include "features/transport/cart_manager.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/dlg_button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/select_talker_form.h"
#include "windows/control/channel_pop.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace warkind_chat_detail {

// How a channel's branch ended: the line was dealt with (history), or it
// stopped at a missing right, membership or the repeat guard (no history).
enum class HudChatEnd { Done, Stopped };

void HudChatNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void HudChatEcho(const std::string& Text, int32_t Kind, bool Link) {
  if (vr_NoteForm) vr_NoteForm->AddLine(Text, Kind, -1, Link);
}

Tvr_Man* HudChatOwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

// Either privilege flag lets the own character chat without drink.
bool HudChatPrivileged() {
  return vr_Role1 && vr_Role1->ThirstExempt();
}

// The own man's exemption from the drink a line costs: the profession's
// waiver or a companion beside him, as on the control bar.
bool HudChatExempt() {
  // This waiver only spares the deduction: SendChat still asks for the needed drink first, and
  // only HudChatPrivileged lifts that demand.
  if (vr_HighLevelSkill && vr_HighLevelSkill->FWaterDay != 0) return true;
  const Tvr_Man* man = HudChatOwnMan();
  return man && man->FMercenary != nullptr;
}

uint8_t HudChatDrink() {
  return vr_Role1 ? vr_Role1->FThirst : 0;
}

void HudChatTakeDrink(uint8_t Amount) {
  // Stops at 0, since the counter is an unsigned byte: 3 less 5 would otherwise wrap to 254.
  if (vr_Role1) vr_Role1->FThirst = vr_Role1->FThirst > Amount ? static_cast<uint8_t>(vr_Role1->FThirst - Amount) : 0;
}

// The text without blanks at either end.
std::string HudChatTrimmed(const std::string& Text) {
  const size_t first = Text.find_first_not_of(' ');
  // A text of blanks alone has no first character, and substr with npos as its start would throw.
  if (first == std::string::npos) return std::string();
  return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

// The same world text may go out three times in a row; the fourth is
// refused. False when refused (with its notice).
bool HudChatRepeatAllowed(const std::string& Text) {
  if (!vr_GameSet) return true;
  Tvr_GameSet& set = *vr_GameSet;
  const std::string trimmed = HudChatTrimmed(Text);
  // Both sides are compared trimmed, so added blanks do not make a text new. A different text
  // resets the count, which allows the old one again afterwards.
  if (set.LastChatText != trimmed) {
    set.LastChatText = trimmed;
    set.ChatRepeatCount = 0;
    return true;
  }
  // The first sending sets the count to 0, the second raises it to 1 and the third to 2, so the
  // fourth is refused. A refusal does not raise it further.
  if (set.ChatRepeatCount > 1) {
    HudChatNotice(GBK("换个话题吧"));
    return false;
  }
  ++set.ChatRepeatCount;
  return true;
}

bool HudChatFriendsMarked() {
  if (!vr_GameSet) return false;
  // One marked friend is enough for the friends channel to accept a line.
  for (const std::string& mark : vr_GameSet->FriendMarks)
    if (mark == GBK("“")) return true;
  return false;
}

}  // namespace warkind_chat_detail

using namespace warkind_chat_detail;

int32_t Tsivo_Warkind_19_Form::Channel() const {
  return FChannelButton ? FChannelButton->ChannelIndex : 0;
}

std::string Tsivo_Warkind_19_Form::StripDirtyWords(const std::string& Text, std::string UpperText) {
  return Tvr_ControlForm::RemoveDirtyWords(Text, std::move(UpperText));
}

// Takes the typed line through the numbered checks, sends it on the chosen channel, echoes it and
// files it in the history. A return before step 6, or an end of Stopped, leaves the line in the
// edit field; a branch that ends as Done clears the field even when it only showed a notice.
void Tsivo_Warkind_19_Form::SendChat() {
  // 1. At most one line in two seconds.
  const uint32_t now = vr_NowTime;
  // Unsigned subtraction keeps the interval right when the clock wraps past its 32-bit limit.
  if (now - FLastChatTime <= 1999) return;
  // 2.
  if (vr_StageCtrl && vr_StageCtrl->HasDirtyWord(FChatEdit->Text))
    FChatEdit->SetText(Tvr_ControlForm::StripDirtyWords(FChatEdit->Text, vd::GbkUpper(FChatEdit->Text)));
  // 3.
  if (vr_Role1 && vr_Role1->StatusCounter(9) >= 71) {
    HudChatNotice(GBK("昏迷中......"));
    return;
  }
  // 4.
  const std::string text = FChatEdit->Text;
  if (text.empty()) return;
  // The interval starts here, after the checks for unconsciousness and empty text, so those do not
  // delay the next try; the channel rights below are tested after it and do.
  FLastChatTime = now;
  const int32_t channel = Channel();
  // Channel 7 stays open even when MayChatFlag forbids the others.
  if (channel != 7 && MayChatFlag == 0) return;
  if (vr_NoteForm) {
    vr_NoteForm->FDisplayMode = 1;
    vr_NoteForm->FHistoryShown = 1;
  }
  // 5.
  const std::string sent = StripDirtyWords(text, vd::GbkUpper(text));
  // From here on sent is the filtered copy for the server, while text is what the own echo and the
  // repeat guard use.
  const std::string name = vr_Role1 ? vr_Role1->MyName() : std::string();
  HudChatEnd end = HudChatEnd::Done;
  // Shared by channels 3 to 5, which differ in cost, tag, echo kind and the StageCtrl method they
  // call. Too little drink leaves end at Done, so the refused line still goes into the history.
  const auto drinkLine = [&](uint8_t Need, const std::string& Tag, int32_t Kind,
                             void (Tvr_StageCtrl::*Say)(const std::string&)) {
    if (HudChatDrink() < Need && !HudChatPrivileged()) {
      HudChatNotice(GBK("饮水度不足"));
      return;
    }
    if (vr_StageCtrl) (vr_StageCtrl->*Say)(sent);
    HudChatEcho(Tag + name + ": " + text, Kind, false);
    if (!HudChatPrivileged() && !HudChatExempt()) HudChatTakeDrink(Need);
  };
  switch (channel) {
    case 0: {
      if (PublicChatFlag == 0) {
        end = HudChatEnd::Stopped;
        break;
      }
      // World chat costs 5 drink only above 100 combat experience; at 100 or less the drink is
      // neither tested nor taken.
      const bool costs = vr_Role1 && vr_Role1->FCombatExp > 100;
      if (costs && HudChatDrink() <= 4 && !HudChatPrivileged()) {
        HudChatNotice(GBK("饮水度不足"));
        break;
      }
      // Tested after the drink, so a line refused for thirst does not count as a repetition.
      if (!HudChatRepeatAllowed(text)) {
        end = HudChatEnd::Stopped;
        break;
      }
      if (vr_StageCtrl) vr_StageCtrl->SayWorld(sent);
      HudChatEcho(GBK("<全>") + name + ": " + text, 1, false);
      if (costs && !HudChatPrivileged() && !HudChatExempt()) HudChatTakeDrink(5);
      break;
    }
    case 1: {
      if (FTalkTargetId == 0) {
        HudChatNotice(GBK("未选定交谈对象"));
        break;
      }
      // The partner is looked up again for each line, since the stored id may belong to someone
      // who has left.
      const Tvr_Player* target = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(FTalkTargetId) : nullptr;
      if (!target) {
        HudChatNotice(GBK("此人不在线上"));
        break;
      }
      if (vr_StageCtrl) vr_StageCtrl->SayPrivate(FTalkTargetId, sent);
      HudChatEcho(GBK("<密>") + name + "->" + target->GetName() + ": " + text, 3, true);
      // Only a reminder: the whisper has already gone out when the own switch for that channel is
      // found closed.
      if (vr_GameSet && vr_GameSet->ChannelSwitches[3] == 0) HudChatNotice(GBK("你的密频没有打开喔！"));
      break;
    }
    case 2: {
      // On a cart the line goes to the passengers; otherwise the ids of the people nearby are
      // collected and sent along with it.
      if (vr_Role1 && vr_Role1->FGetOnCartID != 0 && vr_CartManager) {
        if (vr_MsgSender) vr_MsgSender->SendCartTalk(vr_CartManager->PassengerList(), sent);
      } else {
        std::array<int32_t, 256> ids{};
        uint8_t count = 0;
        if (vr_Mans) vr_Mans->CollectNearbyIds(ids, count);
        if (vr_StageCtrl) vr_StageCtrl->SayNearby(count, ids, sent);
      }
      HudChatEcho(GBK("<轻>") + name + ": " + text, 7, false);
      if (Tvr_Man* man = HudChatOwnMan()) man->Say(text, false);
      break;
    }
    case 3:
      if (PublicChatFlag == 0 || !vr_Role1 || vr_Role1->MyFactionId() == 0)
        end = HudChatEnd::Stopped;
      else
        drinkLine(2, GBK("<门>"), 4, &Tvr_StageCtrl::SaySect);
      break;
    case 4:
      if (PublicChatFlag == 0 || !vr_Role1 || vr_Role1->MyOrgId() == 0)
        end = HudChatEnd::Stopped;
      else
        drinkLine(2, GBK("<组>"), 5, &Tvr_StageCtrl::SayOrg);
      break;
    case 5:
      if (PublicChatFlag == 0 || !vr_Role1 || vr_Role1->MyPartyId() == 0)
        end = HudChatEnd::Stopped;
      else
        drinkLine(1, GBK("<队>"), 6, &Tvr_StageCtrl::SayTeam);
      break;
    case 6:
      if (!HudChatFriendsMarked()) {
        HudChatNotice(GBK("请在好友名单设定交谈的朋友"));
        break;
      }
      if (vr_MsgSender) vr_MsgSender->SendFriendsTalk(sent);
      HudChatEcho(GBK("<友>") + name + ": " + text, 13, false);
      break;
    case 7:
      if (vr_StageCtrl) vr_StageCtrl->SayService(sent);
      HudChatEcho(GBK("<客>") + name + ": " + text, 7, false);
      break;
    case 8:
      if (PublicChatFlag == 0) {
        end = HudChatEnd::Stopped;
        break;
      }
      if (vr_StageCtrl) vr_StageCtrl->SayImmortal(sent);
      HudChatEcho(GBK("<仙>") + name + ": " + text, 0, false);
      break;
    default:
      break;
  }
  // A missing right, a missing membership or the repeat guard keeps the line in the edit field for
  // another try or another channel.
  if (end == HudChatEnd::Stopped) return;
  // 6.
  FChatHistory[static_cast<size_t>(FHistoryIndex)] = FChatEdit->Text;
  // The index points at the slot written next, and the ring wraps from 19 to 0, overwriting the
  // oldest line.
  FHistoryIndex = FHistoryIndex >= kHistoryLines - 1 ? 0 : FHistoryIndex + 1;
  FChatEdit->Clear();
}

void Tsivo_Warkind_19_Form::HistoryBack() {
  // With the index at 3 the newest line is in slot 2, so one step back shows it; from 0 the step
  // goes to slot 19. The found line replaces what was being typed.
  FHistoryIndex = FHistoryIndex <= 0 ? kHistoryLines - 1 : FHistoryIndex - 1;
  FChatEdit->SetText(FChatHistory[static_cast<size_t>(FHistoryIndex)]);
}

void Tsivo_Warkind_19_Form::HistoryForward() {
  // Moves the same index that SendChat writes at, so a line sent after browsing is stored where
  // the browsing stopped.
  FHistoryIndex = FHistoryIndex >= kHistoryLines - 1 ? 0 : FHistoryIndex + 1;
  FChatEdit->SetText(FChatHistory[static_cast<size_t>(FHistoryIndex)]);
}

void Tsivo_Warkind_19_Form::ChannelPopClick() {
  if (MenuHandler && vr_ChannelPop) MenuHandler->OpenPopup(vr_ChannelPop);
}

void Tsivo_Warkind_19_Form::SetChannel(int32_t Index) {
  if (FChannelButton && Index >= 0 && Index < static_cast<int32_t>(Tvr_DlgButton::kMaxChannels)) {
    FChannelButton->ChannelIndex = Index;
    FChannelButton->SetCaption(FChannelButton->ChannelNames[static_cast<size_t>(Index)]);
  }
  // The focus returns to the edit line even when the index was out of range and the channel stayed
  // as it was.
  if (MenuHandler) MenuHandler->SetFocus(FChatEdit);
}

void Tsivo_Warkind_19_Form::PickChannel(int32_t Index) {
  SetChannel(Index);
  const bool secondServer = vr_Commute && vr_Commute->FSecondServer;
  // The whisper channel needs a partner, so the name input gets the focus at once, except on the
  // second server.
  if (Index == 1 && !secondServer && vr_SelectTalkerForm) vr_SelectTalkerForm->FocusInput();
}

void Tsivo_Warkind_19_Form::SetTalkTarget(int32_t PlayerId) {
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(PlayerId) : nullptr;
  if (!player) return;
  FTalkTargetId = PlayerId;
  HudChatEcho(GBK("交谈对象设为 ") + player->GetName(), 3, true);
  // Calls SetChannel, not PickChannel, because the partner is known and the name input must not
  // open again.
  SetChannel(1);
}

void Tsivo_Warkind_19_Form::SetTalkTargetByName(bool OK, const std::string& Name) {
  if (!OK) return;
  const int32_t index = vr_PlayerManager ? vr_PlayerManager->IndexOfName(Name) : -1;
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerAt(index) : nullptr;
  // An unknown name is recognised by the null record; the former partner and channel then stay as
  // they are.
  if (!player) {
    HudChatNotice(Name + GBK(" 不在游戏中"));
    return;
  }
  FTalkTargetId = player->FId;
  HudChatEcho(GBK("交谈对象设为 ") + player->GetName(), 2, true);
  SetChannel(1);
}
