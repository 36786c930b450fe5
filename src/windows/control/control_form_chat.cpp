// The chat line of the control bar: the checks a typed line passes, the
// dirty-word passes, the request of the chosen channel and server mode, the
// echo in the message log, the history of the last 20 lines, the channel
// choice and the whisper partner.
#include <utility>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "features/professions/high_level_skill.h"
#include "features/sea/ctrl_boat.h"
#include "features/transport/cart_manager.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "text/dirty_word.h"
#include "ui/dlg_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/select_talker_form.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

// Nearly everything here serves SendChatLine, which runs the line in the chat box through the
// wait, faint, mute and jail checks and three dirty-word passes. It then picks one line routine by
// server mode and channel position. Each routine sends the fully filtered text, echoes the text as
// it stood after two passes, and answers with an outcome that decides whether the line leaves the
// box for the history ring. The channel and partner setters prepare the state that SendChatLine
// reads: ChatChannelPosition and FTalkTargetId. The small helpers tolerate absent global objects,
// so a line can be processed while parts of the client do not exist.
uint8_t MayChatFlag = 1;
// Tested by the world, sect, organisation and immortal lines, and by the team line except in
// special server mode. Private, nearby, friends and service lines ignore it.
uint8_t PublicChatFlag = 1;

namespace {

// The most ids a nearby line carries.
constexpr uint8_t kMaxNearbyIds = 250;

// Stop leaves the text in the box and the history untouched. Consume stores the line and empties
// the box, even when a notice refused it and nothing was sent.
enum class TChatOutcome { Stop, Consume };

// Bytes of the unit (character or item link) that starts at P: an item link
// is a zero byte and five raw bytes, a double-byte character two bytes.
size_t ChatUnitLength(const std::string& Text, size_t P) {
  const uint8_t b = static_cast<uint8_t>(Text[P]);
  // The zero byte is tested first, so the raw bytes of a link are never read as characters. A zero
  // byte too close to the end for a whole link, like a lone lead byte at the end, counts as one
  // byte; a walk by this length therefore never passes the end of the text.
  if (b == 0 && P + static_cast<size_t>(kItemLinkBytes) <= Text.size()) return kItemLinkBytes;
  if (b >= 0x81 && b <= 0xFE && P + 1 < Text.size()) return 2;
  return 1;
}

// Flags the offsets where a unit begins. The bytes 41 B0 A1 give true, true, false, true: offset 2
// is the second half of a character, and the extra last entry lets a word that ends with the text
// count as ending on a boundary.
std::vector<bool> ChatUnitStarts(const std::string& Text) {
  std::vector<bool> starts(Text.size() + 1, false);
  for (size_t p = 0; p < Text.size(); p += ChatUnitLength(Text, p)) starts[p] = true;
  starts[Text.size()] = true;
  return starts;
}

// The text without blanks at either end (blanks inside links stay).
std::string ChatTrimmed(const std::string& Text) {
  // last is one past the final non-blank unit. For two blanks, "ab" and a blank, first is 2 and
  // last is 4, so two bytes are taken. In a text of blanks only, first keeps the size and the
  // result is empty.
  size_t first = Text.size(), last = 0;
  for (size_t p = 0; p < Text.size();) {
    const size_t n = ChatUnitLength(Text, p);
    if (!(n == 1 && Text[p] == ' ')) {
      if (first == Text.size()) first = p;
      last = p + n;
    }
    p += n;
  }
  return first == Text.size() ? std::string() : Text.substr(first, last - first);
}

// Without a stage controller the answer is false, and StripDirtyWords then returns its text
// unchanged.
bool ChatHasDirtyWord(const std::string& Text) {
  return vr_StageCtrl && vr_StageCtrl->HasDirtyWord(Text);
}

void ChatNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void ChatEcho(const std::string& Text, int32_t Kind, bool LinkCheck) {
  if (vr_NoteForm) vr_NoteForm->AddLine(Text, Kind, -1, LinkCheck);
}

Tvr_Man* ChatOwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

int32_t ChatOwnMap() {
  const Tvr_Man* man = ChatOwnMan();
  return man ? man->NowMap : 0;
}

std::string ChatOwnName() {
  return vr_Role1 ? vr_Role1->MyName() : std::string();
}

Tvr_Player* ChatKnownPlayer(int32_t Id) {
  return vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
}

bool ChatThirstExempt() {
  return vr_Role1 && vr_Role1->ThirstExempt();
}

// Whatever spares the drink a chat line costs: a thirst exemption, the
// profession's waiver, or a companion beside the own man.
bool ChatDrinkSpared() {
  // These waivers spare only the payment. The minimum-drink tests in SendChatLine accept the
  // thirst exemption alone, so a man with a companion but too little drink is still refused.
  if (ChatThirstExempt()) return true;
  if (vr_HighLevelSkill && vr_HighLevelSkill->FWaterDay != 0) return true;
  const Tvr_Man* man = ChatOwnMan();
  return man && man->FMercenary != nullptr;
}

uint8_t ChatDrink() {
  return vr_Role1 ? vr_Role1->FThirst : 0;
}

void ChatTakeDrink(uint8_t Amount) {
  if (!vr_Role1) return;
  // Stops at 0: taking 5 from 3 in a byte would otherwise wrap to 254.
  vr_Role1->FThirst = vr_Role1->FThirst > Amount ? static_cast<uint8_t>(vr_Role1->FThirst - Amount) : 0;
}

// The lobby's chat requests travel as raw requests.
void ChatSendRaw(const std::string& Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

std::string ChatIdBytes(int32_t Id) {
  return Tvr_MsgSender::PackDWord(Id);
}

// The speech bubble over the own man (2,000 ms, as every man speaks).
void ChatOwnManSays(const std::string& Text) {
  Tvr_Man* man = ChatOwnMan();
  if (!man) return;
  man->Say(Text, false);
}

// One text may go to the world channel three times in a row; the fourth
// try is refused. False when refused (with its notice).
bool ChatRepeatAllowed(const std::string& Text) {
  if (!vr_GameSet) return true;
  Tvr_GameSet& set = *vr_GameSet;
  // The trimmed form is compared as well, so blanks added around the stored text do not make it a
  // new one.
  if (set.LastChatText == ChatTrimmed(Text) || set.LastChatText == Text) {
    // The first sending sets the count to 0, the second makes it 1 and the third 2; the fourth is
    // refused here. The count stays at 2, so the same text remains refused until a different one
    // resets it.
    if (set.ChatRepeatCount >= 2) {
      ChatNotice(GBK("换个话题吧"));
      return false;
    }
    ++set.ChatRepeatCount;
  } else {
    set.LastChatText = Text;
    set.ChatRepeatCount = 0;
  }
  return true;
}

// The private channel's receive switch in the settings (channel 3).
bool ChatPrivateOpen() {
  // Without settings the channel counts as open, so no warning is shown.
  return !vr_GameSet || vr_GameSet->ChannelSwitches[3] != 0;
}

bool ChatHasMarkedFriend() {
  if (!vr_GameSet) return false;
  for (const std::string& mark : vr_GameSet->FriendMarks)
    if (mark == GBK("“")) return true;
  return false;
}

}  // namespace

bool Tvr_ControlForm::SpecialServerMode() {
  return vr_Commute && vr_Commute->FAltServerMode;
}

bool Tvr_ControlForm::SecondServerMode() {
  // The alternate mode wins when both flags are set, so at most one of the two mode functions is
  // true. When both are false, SendChatLine uses its last switch.
  return vr_Commute && vr_Commute->FSecondServer && !vr_Commute->FAltServerMode;
}

std::string Tvr_ControlForm::RemoveDirtyWords(const std::string& Text, std::string MatchCopy) {
  std::string text = Text;
  // Positions of the two copies agree only while their lengths do.
  if (!DirtyWordFilter || MatchCopy.size() != text.size()) return text;
  // Both copies are cut at the same offset each time, which keeps their positions aligned for the
  // following rounds and words.
  for (const DirtyWordRecord& record : DirtyWordFilter->Words()) {
    const std::string& word = record.Word;
    if (word.empty()) continue;
    // The search starts over after each cut because a cut can join a new occurrence: for the word
    // "ab", "aabb" becomes "ab" and then nothing. The boundaries are rebuilt each round for the
    // same reason, since the offsets have moved.
    for (int32_t round = 0; round < 101; ++round) {
      // A word counts only where it covers whole characters of the text.
      const std::vector<bool> starts = ChatUnitStarts(text);
      size_t hit = MatchCopy.find(word);
      // With the bytes B0 A1 B0 A1 and the word A1 B0, the hit at offset 1 starts inside a
      // character and is passed over. Cutting there would leave halves of two characters. The end
      // index may equal the text size, which the extra entry of starts covers.
      while (hit != std::string::npos && !(starts[hit] && starts[hit + word.size()]))
        hit = MatchCopy.find(word, hit + 1);
      if (hit == std::string::npos) break;
      MatchCopy.erase(hit, word.size());
      text.erase(hit, word.size());
    }
  }
  return text;
}

std::string Tvr_ControlForm::StripDirtyWords(const std::string& Text, std::string MatchCopy) {
  return ChatHasDirtyWord(Text) ? RemoveDirtyWords(Text, std::move(MatchCopy)) : Text;
}

void Tvr_ControlForm::SendChatLine() {
  // 1. At most one line in two seconds.
  const uint32_t now = vr_NowTime;
  // The unsigned difference stays right when the tick wraps: from 0xFFFFFF00 to 0x00000100 is 512
  // ms, still too early.
  if (now - FLastSendTick < kChatIntervalMs) return;
  // 2. Dirty words of the typed line, matched without regard to case.
  if (ChatHasDirtyWord(ChatEdit.Text)) ChatEdit.SetText(StripDirtyWords(ChatEdit.Text, vd::GbkUpper(ChatEdit.Text)));
  // 3-4.
  if (vr_Role1 && vr_Role1->StatusCounter(9) > 70) {
    ChatNotice(GBK("昏迷中......"));
    return;
  }
  // Tested after the first pass, so a line that held nothing but dirty words ends here too.
  if (ChatEdit.Text.empty()) return;
  // 5-6.
  FLastSendTick = now;
  const int32_t position = ChatChannelPosition;
  if (position != 7 && MayChatFlag == 0) return;
  // 7-8.
  ChatEdit.SetText(StripDirtyWords(ChatEdit.Text, ChatEdit.Text));
  const std::string text = ChatEdit.Text;
  // With item links the copy is left empty. Its length then differs from the text's, and
  // RemoveDirtyWords returns the text whole, so the third pass cuts nothing from a line with
  // links.
  const std::string matchCopy = ChatEdit.LinkCount == 0 ? vd::GbkUpper(text) : std::string();
  // 9. The jailed speak only privately, nearby and to friends.
  if (Tvr_CommandForm::IsJailMap(ChatOwnMap()) && (position == 0 || position == 3 || position == 4 || position == 5)) {
    ChatNotice(GBK("被关在监狱内的玩家，仅能使用\"传音入密\",\"轻声细语\"和\"好友交谈\"频道"));
    return;
  }
  // 10. The log shows the conversation.
  if (vr_NoteForm) {
    vr_NoteForm->FDisplayMode = 1;
    vr_NoteForm->FFramed = 0;
    vr_NoteForm->FHistoryShown = 1;
  }
  // 11.
  const std::string sent = StripDirtyWords(text, matchCopy);
  const std::string name = ChatOwnName();
  const bool special = SpecialServerMode();
  const bool lobby = SecondServerMode();

  // The refusals consume the line, so HistoryBack can bring it back once a partner is chosen. The
  // partner is looked up at each sending because the stored id may belong to a player who is no
  // longer known.
  const auto privateLine = [&](bool Lobby) {
    if (FTalkTargetId == 0) {
      ChatNotice(GBK("未选定交谈对象"));
      return TChatOutcome::Consume;
    }
    const Tvr_Player* target = ChatKnownPlayer(FTalkTargetId);
    if (!target) {
      ChatNotice(GBK("此人不在线上"));
      return TChatOutcome::Consume;
    }
    if (Lobby)
      ChatSendRaw(std::string{0x31, 0x2F} + ChatIdBytes(FTalkTargetId) + sent);
    else if (vr_StageCtrl)
      vr_StageCtrl->SayPrivate(FTalkTargetId, sent);
    ChatEcho(GBK("<密>") + name + "->" + target->GetName() + ": " + text, 3, Lobby);
    // Only a hint: the line has already been sent and echoed.
    if (!ChatPrivateOpen()) ChatNotice(GBK("你的密频没有打开喔！"));
    return TChatOutcome::Consume;
  };
  const auto nearbyLine = [&] {
    // Inside a cart's view the line goes to the passengers on the list instead of the men nearby.
    if (vr_Role1 && vr_Role1->FGetOnCartID != 0 && vr_CartManager && vr_CartManager->FInsideView != 0) {
      if (vr_MsgSender) vr_MsgSender->SendCartTalk(vr_CartManager->PassengerList(), sent);
    } else {
      std::array<int32_t, 256> ids{};
      uint8_t count = 0;
      if (vr_Mans) vr_Mans->CollectNearbyIds(ids, count);
      // The array has 256 places, more than a byte count can reach; the cap limits what is sent,
      // so 253 collected ids become 250.
      if (count > kMaxNearbyIds) count = kMaxNearbyIds;
      if (vr_StageCtrl) vr_StageCtrl->SayNearby(count, ids, sent);
    }
    // In special mode the own echo carries a masked man's label instead of the player's name.
    ChatEcho(special ? GBK("<轻>蒙面人: ") + text : GBK("<轻>") + name + ": " + text, 7, false);
    ChatOwnManSays(text);
    return TChatOutcome::Consume;
  };
  const auto sectLine = [&] {
    // Without a sect, or with the public channels closed, the text stays in the box and no notice
    // appears.
    if (PublicChatFlag == 0 || !vr_Role1 || vr_Role1->MyFactionId() == 0) return TChatOutcome::Stop;
    // The line costs 2, so a drink value of 0 or 1 is refused. The payment follows only after the
    // sending.
    if (ChatDrink() <= 1 && !ChatThirstExempt()) {
      ChatNotice(GBK("饮水度不足"));
      return TChatOutcome::Consume;
    }
    if (vr_StageCtrl) vr_StageCtrl->SaySect(sent);
    ChatEcho(GBK("<门>") + name + ": " + text, 4, false);
    if (!ChatDrinkSpared()) ChatTakeDrink(2);
    return TChatOutcome::Consume;
  };
  const auto friendsLine = [&] {
    if (!ChatHasMarkedFriend()) {
      ChatNotice(GBK("请在好友名单设定交谈的朋友"));
      return TChatOutcome::Consume;
    }
    if (vr_MsgSender) vr_MsgSender->SendFriendsTalk(sent);
    ChatEcho(GBK("<友>") + name + ": " + text, 13, false);
    return TChatOutcome::Consume;
  };
  const auto orgLine = [&] {
    if (PublicChatFlag == 0 || !vr_Role1 || vr_Role1->MyOrgId() == 0) return TChatOutcome::Stop;
    // Only special mode asks for drink here, and even there nothing is taken afterwards.
    if (special && ChatDrink() <= 1 && !ChatThirstExempt()) {
      ChatNotice(GBK("饮水度不足"));
      return TChatOutcome::Consume;
    }
    if (vr_StageCtrl) vr_StageCtrl->SayOrg(sent);
    ChatEcho(GBK("<组>") + name + ": " + text, 5, false);
    return TChatOutcome::Consume;
  };
  // Makes no party test of its own; the last switch tests the party and the public flag before
  // calling it.
  const auto teamLine = [&] {
    if (vr_StageCtrl) vr_StageCtrl->SayTeam(sent);
    ChatEcho(GBK("<队>") + name + ": " + text, 6, false);
    return TChatOutcome::Consume;
  };

  // 12-13. By server mode and position; positions a mode does not know
  // send nothing and are consumed.
  TChatOutcome outcome = TChatOutcome::Consume;
  if (special) {
    switch (position) {
      case 0: {
        if (PublicChatFlag == 0) return;
        // Up to 100 combat experience the world channel is free of drink; above that a line needs
        // and takes 5, so 7 becomes 2.
        const bool costs = vr_Role1 && vr_Role1->FCombatExp > 100;
        if (costs && ChatDrink() < 5 && !ChatThirstExempt()) {
          ChatNotice(GBK("饮水度不足"));
          break;
        }
        // Comes after the drink test, so a line refused for thirst does not count as a repeat. A
        // refused repeat returns and keeps its text in the box.
        if (!ChatRepeatAllowed(text)) return;
        if (vr_StageCtrl) vr_StageCtrl->SayWorld(sent);
        ChatEcho(GBK("<全>") + name + ": " + text, 1, false);
        if (costs && !ChatDrinkSpared()) ChatTakeDrink(5);
        break;
      }
      case 1:
        outcome = privateLine(false);
        break;
      case 2:
        outcome = nearbyLine();
        break;
      case 3:
        outcome = sectLine();
        break;
      case 4:
        outcome = orgLine();
        break;
      case 5:
        outcome = teamLine();
        break;
      case 6:
        outcome = friendsLine();
        break;
      default:
        break;
    }
  } else if (lobby) {
    // The positions have other meanings in this mode: private talk is 3, while 1 is the table
    // channel. SelectChannel and SetTalkTarget allow for this.
    switch (position) {
      case 0:
        if (PublicChatFlag == 0 || !ChatRepeatAllowed(text)) return;
        ChatSendRaw(std::string{0x31, 0x2E, 0x01} + sent);
        ChatEcho(GBK("<全>") + name + ": " + text, 1, true);
        break;
      case 1:
        ChatSendRaw(std::string{0x31, 0x2E, 0x02} + sent);
        ChatEcho(GBK("<桌>") + name + ": " + text, 7, true);
        break;
      case 2:
        if (PublicChatFlag == 0) return;
        ChatSendRaw(std::string{0x31, 0x2E, 0x03} + sent);
        ChatEcho(GBK("<队>") + name + ": " + text, 5, true);
        break;
      case 3:
        outcome = privateLine(true);
        break;
      default:
        break;
    }
  } else {
    switch (position) {
      case 0:
        // The flag is tested first, so a try on the closed channel leaves the repeat count alone.
        if (PublicChatFlag == 0 || !ChatRepeatAllowed(text)) return;
        if (vr_StageCtrl) vr_StageCtrl->SayWorld(sent);
        ChatEcho(GBK("<全>") + name + ": " + text, 1, false);
        break;
      case 1:
        outcome = privateLine(false);
        break;
      case 2:
        outcome = nearbyLine();
        break;
      case 3:
        outcome = sectLine();
        break;
      case 4:
        outcome = orgLine();
        break;
      case 5:
        if (PublicChatFlag == 0 || !vr_Role1 || vr_Role1->MyPartyId() == 0) return;
        outcome = teamLine();
        break;
      case 6:
        outcome = friendsLine();
        break;
      case 7:
        if (vr_StageCtrl) vr_StageCtrl->SayService(sent);
        ChatEcho(GBK("<客>") + name + ": " + text, 7, false);
        break;
      case 8:
        if (PublicChatFlag == 0) return;
        if (vr_StageCtrl) vr_StageCtrl->SayImmortal(sent);
        ChatEcho(GBK("<仙>") + name + ": " + text, 0, true);
        break;
      default:
        break;
    }
  }
  if (outcome == TChatOutcome::Stop) return;
  // 14. The line goes into the history and the box is emptied.
  FHistory[static_cast<size_t>(FHistoryIndex)] = ChatEdit.Text;
  // A ring of 20 slots: after slot 19 comes 0, and the oldest line is overwritten.
  FHistoryIndex = FHistoryIndex >= kHistoryLines - 1 ? 0 : FHistoryIndex + 1;
  ChatEdit.Clear();
}

void Tvr_ControlForm::HistoryBack() {
  // After a sending the index stands one past the newest line, so the first step back shows that
  // line. From 0 it goes to 19; a slot not yet filled puts an empty text in the box.
  FHistoryIndex = FHistoryIndex <= 0 ? kHistoryLines - 1 : FHistoryIndex - 1;
  ChatEdit.SetText(FHistory[static_cast<size_t>(FHistoryIndex)]);
}

void Tvr_ControlForm::HistoryForward() {
  FHistoryIndex = FHistoryIndex >= kHistoryLines - 1 ? 0 : FHistoryIndex + 1;
  ChatEdit.SetText(FHistory[static_cast<size_t>(FHistoryIndex)]);
}

void Tvr_ControlForm::SetChannel(int32_t Position, const std::string& Caption) {
  // The position is stored unchecked, so callers must pass a valid one. The bar and its button are
  // changed together to keep the shown channel and the one used for sending the same.
  ChatChannelPosition = Position;
  ChannelCaption = Caption;
  if (FChannelButton) {
    FChannelButton->ChannelIndex = Position;
    FChannelButton->SetCaption(Caption);
  }
}

void Tvr_ControlForm::SelectChannelQuiet(int32_t Position) {
  // Positions 7 and 8 therefore cannot be chosen this way; 8 selects the world channel. A negative
  // position is not changed here and goes on to the index check.
  if (Position > 6) Position = 0;
  vd::CheckIndex(Position, 0, static_cast<int64_t>(Tvr_DlgButton::kMaxChannels) - 1);
  // Without the button there are no channel names, and the caption becomes empty.
  SetChannel(Position, FChannelButton ? FChannelButton->ChannelNames[static_cast<size_t>(Position)] : std::string());
  if (MenuHandler) MenuHandler->SetFocus(&ChatEdit);
}

void Tvr_ControlForm::SelectChannel(int32_t Position) {
  vd::CheckIndex(Position, 0, static_cast<int64_t>(Tvr_DlgButton::kMaxChannels) - 1);
  SetChannel(Position, FChannelButton ? FChannelButton->ChannelNames[static_cast<size_t>(Position)] : std::string());
  if (MenuHandler) MenuHandler->SetFocus(&ChatEdit);
  // Position 1 is private talk except in the second server mode, hence the mode test. Asking comes
  // after SetFocus so that the chat line does not take the focus back.
  if (Position == 1 && !SecondServerMode() && vr_SelectTalkerForm) vr_SelectTalkerForm->FocusInput();
}

void Tvr_ControlForm::SetTalkTarget(int32_t PlayerId) {
  const Tvr_Player* player = ChatKnownPlayer(PlayerId);
  // An unknown id changes nothing and gives no notice, unlike an unknown name in
  // SetTalkTargetByName.
  if (!player) return;
  // While the boat window is visible it takes the partner, and the bar keeps its own partner and
  // channel.
  if (vr_CtrlBoat && vr_CtrlBoat->Visible) {
    vr_CtrlBoat->SetTalkTarget(PlayerId);
    return;
  }
  FTalkTargetId = PlayerId;
  ChatEcho(GBK("交谈对象设为 ") + player->GetName(), 3, true);
  const int32_t map = ChatOwnMap();
  if (SecondServerMode() && (map < 17334 || map > 17336)) {
    SelectChannelQuiet(3);
    // Must follow SelectChannelQuiet, which writes the button's own name for position 3; in the
    // other order this special caption would be lost.
    SetChannel(3, GBK("点人密频"));
  } else {
    SelectChannelQuiet(1);
  }
}

void Tvr_ControlForm::SetTalkTargetByName(bool Apply, const std::string& Name) {
  if (!Apply) return;
  const int32_t slot = vr_PlayerManager ? vr_PlayerManager->IndexOfName(Name) : -1;
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerAt(slot) : nullptr;
  // Tested before the boat window, so that window is handed only names the player manager knows.
  if (!player) {
    ChatNotice(Name + GBK(" 不在游戏中"));
    return;
  }
  if (vr_CtrlBoat && vr_CtrlBoat->Visible) {
    vr_CtrlBoat->SetTalkTargetByName(Name);
    return;
  }
  FTalkTargetId = player->FId;
  ChatEcho(GBK("交谈对象设为 ") + Name, 2, true);
  // Selects position 1 in every server mode, without the mode and map test of SetTalkTarget.
  SelectChannelQuiet(1);
}
