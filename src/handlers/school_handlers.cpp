// The school messages (code 191, sub-codes 1 to 51): founding a school and
// the vote of the founder's apprentices, punishments, school notices and
// command rights, the school windows, membership, heads, officers and
// titles, school money and school items. Sub-codes 61 to 103 (children)
// are handed on to the children's handler.
#include <array>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "data/school_texts.h"
#include "features/family/marn_my_faction.h"
#include "handlers/org_family_kit.h"
#include "handlers/sect_message.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/editor.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/list_window.h"
#include "world/own/role.h"

namespace {

using org_family::KnownName;
using org_family::KnownPlayer;
using org_family::ManOfId;
using org_family::NameOrEmpty;
using org_family::Num;
using org_family::Say;
using org_family::SchoolOfId;

// Taken off the own man's money in SchoolFounded when the founding notice names him as the
// founder.
constexpr uint32_t kSchoolFoundingCost = 5'000'000;
// The bag item that sub-code 37 removes when the head withdraws his warnings.
constexpr uint16_t kWarningLetterItem = 58137;

// Command names of sub-code 5, numbers 1..4.
const std::string& SchoolCommandName(uint8_t N) {
  // The array starts at 0, so command 1 is entry 0. There is no range check here: N = 0 would
  // index far past the end, so callers must test 1..4 first, as sub-code 5 does.
  return SchoolDutyNames()[static_cast<size_t>(N - 1)];
}

// Offence names of sub-code 23, numbers 1..5.
const std::string& SchoolOffenceName(uint8_t N) {
  // Offence 1 is entry 0. Sub-code 23 rejects numbers outside 1..5 before it calls this.
  return SchoolOffenceNames()[static_cast<size_t>(N - 1)];
}

// Without an own player record the result is 0, the same value that stands for no school, so
// callers need no null test of their own.
uint16_t OwnSchoolId() {
  const Tvr_Player* own = Tvr_Role::OwnPlayer();
  return own ? own->FSchoolId : 0;
}

// Returns a copy of the name, empty for a school that is not in the table, so texts can be built
// from it without a check.
std::string SchoolNameOf(int32_t Id) {
  const Tvr_Faction* school = SchoolOfId(Id);
  return school ? school->FName : std::string();
}

// Decides between the head's and the member's variant of the rule and status windows, and whether
// the notice of sub-code 11 is shown. False without a faction manager.
bool OwnManHeadsOwnSchool(int32_t OwnId) {
  return vr_FactionManager && vr_FactionManager->IsHead(OwnSchoolId(), OwnId);
}

// The player record of the man with that id, when he is on the map.
Tvr_Player* ManRecordOf(int32_t Id) {
  Tvr_Man* man = ManOfId(Id);
  return man ? man->FPlayer : nullptr;
}

// Writes id and name together so that a record does not show one school's name under another's id.
// A null record is accepted, which lets callers pass a lookup result straight in; 0 with an empty
// name clears the school.
void SetSchoolOfRecord(Tvr_Player* Record, uint16_t School, const std::string& Name) {
  if (!Record) return;
  Record->FSchoolId = School;
  Record->SetSchoolName(Name);
}

// The item's name from the item table (records 1..30,000 only).
bool ItemNameOf(uint16_t ItemId, std::string& Name) {
  // The slot is tested before the record is fetched. On false, Name is left as it was and the
  // caller must not use it.
  const uint16_t slot = ItemSlotOfId(ItemId);
  if (slot < 1 || slot > 30000) return false;
  Name = ItemRecordOfId(ItemId).Name.str();
  return true;
}

// Writes to the note window instead of showing a message with Say; without that window the line is
// dropped.
void SchoolLogLine(const std::string& Text, int32_t Kind) {
  if (vr_NoteForm) vr_NoteForm->AddLine(Text, Kind, -1, true);
}

// Serves two callers: a founding passes its mode with empty values, sub-code 20 passes mode 0 with
// the values from the server. While a features window is open the call does nothing, so new values
// do not reach the open one.
void ShowSchoolFeatures(int32_t Mode, const std::string& Values) {
  if (vr_MyFactionFeature) return;
  vr_MyFactionFeature = new TMarn_MyFactionFeature();
  if (MenuHandler) MenuHandler->RegisterForm(vr_MyFactionFeature);
  // A founding kind without start values opens nothing.
  if (!vr_MyFactionFeature->LoadFeatures(Mode, Values)) vr_MyFactionFeature->Close();
}

// Packs the number low byte first, as the server messages carry it: 258 becomes 02 01 00 00. The
// unsigned copy keeps the shifts well defined for negative numbers, and the character list keeps
// zero bytes, so the result is 4 bytes long for every value.
std::string Int32Bytes(int32_t Value) {
  const auto v = static_cast<uint32_t>(Value);
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
          static_cast<char>((v >> 24) & 0xFF)};
}

// Sub-code 7: the school window's merge check, else the status window.
void SchoolStatus(int32_t OwnId, const std::string& Rest) {
  // One reply serves two purposes. If the faction window has a merge check pending, the reply is
  // used up by that check; otherwise it fills the status window.
  TMarn_MyFactionForm* form = vr_MyFactionForm;
  if (form && form->FMergeCheckPending) {
    // The check answers this one reply: a window left open after "无并派状态"
    // takes its next status reply (权责分配, 门派状况) as the status again.
    form->FMergeCheckPending = false;
    // Lays the reply over the front of the kept status block without changing the block's length:
    // a shorter reply leaves the old tail in place, a longer one is cut.
    if (!Rest.empty())
      form->FSectStatus.replace(0, std::min(Rest.size(), form->FSectStatus.size()), Rest, 0,
                                std::min(Rest.size(), form->FSectStatus.size()));
    // The fields are read from the combined block and not from Rest, so those beyond the end of a
    // short reply keep their earlier values.
    const TPayloadReader block(form->FSectStatus);
    const uint16_t mergeState = block.UInt16At(100);
    const uint16_t agree = block.UInt16At(96);
    const uint16_t members = block.UInt16At(65);
    // Without a merger under way the check ends here and the window stays open, unlike the two
    // outcomes below, which close it.
    if (mergeState == 0) {
      Say(GBK("无并派状态"));
      return;
    }
    // Half the members or more must agree; a school without members never
    // reaches that (no division by a zero count).
    if (members > 0 && 2 * static_cast<int32_t>(agree) >= members) {
      // Doubling the votes avoids rounding for odd counts: of 7 members, 4 in favour pass (8 >= 7)
      // and 3 do not (6 < 7).
      if (vr_MsgSender) vr_MsgSender->SendCmd158_61();
      Say(GBK("并派审核中..."));
    } else {
      Say(GBK("同意票未达半数 无法并派"));
    }
    form->Close();
    return;
  }
  // A status window that is already open keeps its contents; this reply is dropped.
  if (vr_MyFactionMember) return;
  // Page 1 needs both: the own man heads the school and the command window last recorded page 1.
  // In every other case page 2 is opened.
  const bool headPage = OwnManHeadsOwnSchool(OwnId) && vr_CommandForm && vr_CommandForm->FLastSectPage == 1;
  vr_MyFactionMember = new TMarn_MyFactionMember(headPage ? 1 : 2);
  if (MenuHandler) MenuHandler->RegisterForm(vr_MyFactionMember);
  vr_MyFactionMember->ShowStatus(Rest);
}

// Brings up to date the man's record on the map, the entry in the player table and, for the own
// man, the role and the trainee flag. School 0 means that the player has left.
void SchoolMemberChanged(Tvr_StageCtrl& Ctrl, int32_t PlayerId, uint16_t School) {
  const int32_t own = Ctrl.OwnManId();
  const Tvr_Faction* known = SchoolOfId(School);
  if (Tvr_Player* manRecord = ManRecordOf(PlayerId)) {
    // The map record changes only when the school is 0 or in the table; an unknown school leaves
    // it as it was. The player table entry below takes the new id in every case, with an empty
    // name if the school is unknown.
    if (School == 0)
      SetSchoolOfRecord(manRecord, 0, {});
    else if (known)
      SetSchoolOfRecord(manRecord, School, known->FName);
  }
  SetSchoolOfRecord(KnownPlayer(PlayerId), School, known ? known->FName : std::string());
  if (PlayerId != own) return;
  if (School != 0) {
    if (vr_Role1) vr_Role1->SetMyFactionId(School);
    // A new member starts as a trainee; sub-code 35, the formal admission, clears the flag again.
    if (vr_FactionManager) vr_FactionManager->FOwnTrainee = true;
    Say((vr_Role1 ? vr_Role1->MyName() : std::string()) + GBK("已经成为") + SchoolNameOf(School) + GBK("门派"));
  } else {
    if (vr_FactionManager) vr_FactionManager->FOwnTrainee = false;
    if (vr_Role1) vr_Role1->SetMyFactionId(0);
  }
}

// Results 1 and 6 take away the head but keep the school. Any other result dissolves it, and its
// table entry is removed at the end.
void SchoolHeadRemoved(uint16_t School, uint8_t Result) {
  const bool kept = Result == 1 || Result == 6;
  if (vr_FactionManager) {
    // The head's id has to be read before ClearHead below drops it, otherwise ClearSchool would
    // not get the man who was removed.
    if (Result == 6 && vr_PlayerManager) vr_PlayerManager->ClearSchool(vr_FactionManager->HeadOf(School), 0);
    if (kept) vr_FactionManager->ClearHead(School);
  }
  if (School == OwnSchoolId()) {
    static const std::array<std::string, 5> texts = {
        GBK("掌门人被罢免成功"), GBK("门派被解散，因为门派缴不出钱"), GBK("门派被解散，因为门下无弟子"),
        GBK("门派被解散，因为门派持续现实1个月未满10人"), GBK("门派解散(server)")};
    // Result 1 is text 0 and result 5 is text 4. Result 6 has no text, so the own school's members
    // see no message for it.
    if (Result >= 1 && Result <= 5) Say(texts[static_cast<size_t>(Result - 1)]);
    if (!kept) {
      if (Tvr_Player* own = Tvr_Role::OwnPlayer()) own->FSchoolId = 0;
      if (vr_Role1) vr_Role1->SetMyFactionId(0);
    }
  }
  // Runs for other schools as well as the own one, so that the table does not keep a dissolved
  // school.
  if (!kept && vr_FactionManager) vr_FactionManager->RemoveFaction(School);
}

void OwnSchoolSet(Tvr_StageCtrl& Ctrl, uint16_t School) {
  Tvr_Player* ownRecord = Tvr_Role::OwnPlayer();
  if (const Tvr_Faction* known = SchoolOfId(School)) {
    SetSchoolOfRecord(ownRecord, School, known->FName);
    if (vr_Role1) vr_Role1->SetMyFactionId(School);
  }
  // The name comes from the own record, which the block above has just filled for a known school,
  // so this line must stay after it.
  SetSchoolOfRecord(KnownPlayer(Ctrl.OwnManId()), School, ownRecord ? ownRecord->FSchoolName : std::string());
}

void SchoolFounded(Tvr_StageCtrl& Ctrl, int32_t Founder, uint16_t School, uint8_t Mode, const std::string& Name) {
  // The school enters the table first, so that lookups made by id afterwards find it.
  if (vr_FactionManager) vr_FactionManager->SetFaction(Founder, School, Name);
  SetSchoolOfRecord(ManRecordOf(Founder), School, Name);
  SetSchoolOfRecord(KnownPlayer(Founder), School, Name);
  if (Founder == Ctrl.OwnManId()) {
    if (vr_Role1) {
      const uint32_t money = vr_Role1->FMoney;
      // The test guards the unsigned subtraction, which would wrap to a huge sum: 6,200,000 leaves
      // 1,200,000, while 3,000,000 gives 0.
      vr_Role1->SetAttribute(60, money < kSchoolFoundingCost ? 0 : money - kSchoolFoundingCost);
    }
    // The founder goes on to choose the school's features and gets no congratulation; the line
    // below is for everyone else.
    ShowSchoolFeatures(Mode, {});
    return;
  }
  Say(GBK("恭贺") + NameOrEmpty(Founder) + GBK("创立了「") + Name + GBK("」门派"));
}

// Sub-codes 1 to 25.
void SchoolMessageLow(Tvr_StageCtrl& Ctrl, uint8_t Sub, TPayloadReader& r) {
  const int32_t own = Ctrl.OwnManId();
  switch (Sub) {
    case 1: {
      // The reader moves forward with each call, so fields are read into locals in message order.
      // Reading several inside one argument list would leave their order to the compiler.
      const int32_t founder = r.Count32();
      const uint16_t school = r.UInt16();
      const uint8_t mode = r.Byte();
      SchoolFounded(Ctrl, founder, school, mode, r.Rest());
      return;
    }
    case 2:
      Say(GBK("系统已经处罚") + Num(r.UInt16()) + GBK("人"));
      return;
    case 3: {
      const uint8_t kind = r.Byte();
      const uint8_t minutes = r.Byte();
      std::string text;
      if (kind == 1) text = GBK("掌门人处罚你「闽菏夯」，处罚") + Num(minutes) + GBK("分");
      if (kind == 2) text = GBK("掌门人处罚你「无法学习武功」，处罚") + Num(minutes) + GBK("分");
      if (kind == 3) text = GBK("掌门人处罚你「无法使用门频」，处罚") + Num(minutes) + GBK("分");
      SchoolLogLine(GBK("门派公告: ") + text, 11);
      return;
    }
    case 4: {
      const int32_t oldHead = r.Int32();
      const int32_t newHead = r.Int32();
      const uint16_t school = r.UInt16();
      // The table gets the new head for any known school; only the message is limited to the own
      // school.
      if (Tvr_Faction* known = SchoolOfId(school)) known->FHead = newHead;
      if (school != OwnSchoolId()) return;
      std::string oldName, text;
      if (KnownName(oldHead, oldName)) text = oldName + GBK("将掌门位置让给");
      Say(text + NameOrEmpty(newHead));
      return;
    }
    case 5: {
      const int32_t player = r.Count32();
      const uint8_t command = r.Byte();
      const uint8_t granted = r.Byte();
      std::string name;
      // The range test protects the unchecked lookup in SchoolCommandName. Below it, any granted
      // value other than 1 counts as withdrawn.
      if (command < 1 || command > 4 || !KnownName(player, name)) return;
      Say(name + (granted == 1 ? GBK("被授权使用指令「") : GBK("被取消使用指令「")) + SchoolCommandName(command) + "_");
      return;
    }
    case 6: {
      // A new rule window every time; the window manager owns the older ones.
      const std::string block = r.Rest();
      // Left before the window is created, since without the window manager nothing would own it.
      if (!MenuHandler) return;
      auto* rules = new TMarn_FactionRule(OwnManHeadsOwnSchool(own) ? 1 : 2);
      MenuHandler->RegisterForm(rules);
      vr_FactionRule = rules;
      rules->LoadRules(block);
      return;
    }
    case 7:
      SchoolStatus(own, r.Rest());
      return;
    case 8:
    case 17:
    case 24:
      // These lists go on unparsed; the message code and sub-code tell the list window which list
      // it is.
      FillListWindow(191, Sub, r.Rest());
      return;
    case 10: {
      const int32_t player = r.Int32();
      const uint16_t school = r.UInt16();
      SchoolMemberChanged(Ctrl, player, school);
      return;
    }
    case 11: {
      const int32_t player = r.Int32();
      const std::string title = r.Rest();
      Tvr_Player* known = KnownPlayer(player);
      if (!known) return;
      known->SetSchoolTitle(title);
      // The title is stored for any known player, but the confirmation is shown only to the head
      // of that player's school.
      if (known->FSchoolId == OwnSchoolId() && OwnManHeadsOwnSchool(own))
        Say(known->GetName() + GBK("的门派封号已成功改变成") + title);
      return;
    }
    case 12: {
      const int32_t player = r.Int32();
      const std::string title = r.Rest();
      std::string name;
      if (KnownName(player, name)) Say(name + GBK("改掉你的门派封号为") + title);
      return;
    }
    case 13: {
      std::string name;
      if (KnownName(r.Int32(), name)) Say(name + GBK("特赦你的门派处罚"));
      return;
    }
    case 14: {
      const int32_t money = r.Int32();
      const uint16_t letters = r.UInt16();
      Say(GBK("门派尚余金钱：") + Num(money) + GBK("，成功寄发") + Num(letters) + GBK("封"));
      return;
    }
    case 15: {
      const uint16_t item = r.UInt16();
      const uint16_t value = r.UInt16();
      const uint8_t itemByte = r.Byte();
      const uint16_t count = r.UInt16();
      const int32_t money = r.Count32();
      // The bag is reduced whether or not the item has a name in the table; an unnamed item only
      // loses its log line.
      if (vr_Role1) vr_Role1->RemoveBagItems(item, value, itemByte, 0, count);
      std::string name;
      if (ItemNameOf(item, name))
        SchoolLogLine(GBK("你的") + name + GBK("成功存入") + "_" + GBK("门派尚余金钱：") + Num(money), 10);
      return;
    }
    case 16: {
      const uint16_t item = r.UInt16();
      const uint16_t value = r.UInt16();
      const uint8_t itemByte = r.Byte();
      const uint16_t count = r.UInt16();
      if (!vr_Role1) return;
      // The reverse of sub-code 15: the items come back into the bag one by one, and a count of 0
      // adds none.
      for (uint16_t i = 0; i < count; ++i) vr_Role1->AddBagItem(item, value, itemByte, 0);
      return;
    }
    case 18:
      Say(r.Byte() == 1 ? GBK("设定门派特色值成功") : GBK("设定门派特色值失败"));
      return;
    case 19: {
      // The vote count comes before the result in the message, so it is read even when the result
      // does not show it.
      const uint16_t votes = r.UInt16();
      const uint8_t result = r.Byte();
      if (result == 1) Say(GBK("投票成功，目前掌门的罢免票数：") + Num(votes));
      if (result == 2) Say(GBK("已经投过"));
      return;
    }
    case 20:
      ShowSchoolFeatures(0, r.Rest());
      return;
    case 21: {
      const uint16_t school = r.UInt16();
      SchoolHeadRemoved(school, r.Byte());
      return;
    }
    case 22:
      OwnSchoolSet(Ctrl, r.UInt16());
      return;
    case 23: {
      const uint8_t offence = r.Byte();
      const uint8_t minutes = r.Byte();
      // Keeps the number inside the table that SchoolOffenceName indexes without a check.
      if (offence < 1 || offence > 5) return;
      Say(GBK("你被门派以违反规定处罚") + SchoolOffenceName(offence) + GBK("，尚余") + Num(minutes) + GBK("分钟"));
      return;
    }
    case 25:
      Say(GBK("门派尚余金钱：") + Num(r.Int32()));
      return;
    default:
      return;
  }
}

// Sub-code 45: expelled members, each an id, a length byte and the name.
void SchoolMembersExpelled(TPayloadReader& r) {
  // The message has no entry count; entries are read until the payload is used up.
  while (!r.AtEnd()) {
    const int32_t player = r.Int32();
    // The name travels in the message, so the notice can name a player who is in neither of the
    // two places cleared below.
    const std::string name = r.LText();
    SetSchoolOfRecord(ManRecordOf(player), 0, {});
    SetSchoolOfRecord(KnownPlayer(player), 0, {});
    Say(name + GBK("已经被门派开除"));
  }
}

// Sub-codes 26 to 51.
void SchoolMessageHigh(Tvr_StageCtrl& Ctrl, uint8_t Sub, TPayloadReader& r) {
  const int32_t own = Ctrl.OwnManId();
  switch (Sub) {
    case 26: {
      // A message without a result byte is ignored. The missing amount follows only result 2, so
      // it is read in that branch alone.
      if (r.AtEnd()) return;
      const uint8_t result = r.Byte();
      if (result == 1) Say(GBK("扣缴门派费成功"));
      if (result == 2) Say(GBK("目前门派经费不足扣缴，请尽快汇款") + Num(r.Int32()) + GBK("钱补足"));
      return;
    }
    case 27:
      // While a record window is open, a further reply is dropped and does not refresh it.
      if (vr_MyFactionRecord) return;
      vr_MyFactionRecord = new TMarn_MyFactionRecord();
      if (MenuHandler) MenuHandler->RegisterForm(vr_MyFactionRecord);
      vr_MyFactionRecord->LoadNotes(r.Rest());
      return;
    case 28: {
      // Must be read before Rest, which takes everything that remains as the player's name.
      const uint8_t letters = r.Byte();
      Say(r.Rest() + GBK("已经收到") + Num(letters) + GBK("封警告函"));
      return;
    }
    case 29:
      // The id is not used, but its four bytes must be stepped over so that Rest begins at the
      // name.
      r.Count32();
      Say(r.Rest() + GBK("已经被门派师辈们公投开除"));
      return;
    case 30:
      Say(GBK("刚刚警告") + r.Rest() + GBK("失败，因为一天内不能同时发二封警告函给同一人"));
      return;
    case 31: {
      const int32_t candidate = r.Count32();
      const uint8_t votes = r.Byte();
      const uint8_t result = r.Byte();
      std::string name;
      if (result != 1)
        Say(GBK("推举失败"));
      else if (KnownName(candidate, name))
        Say(GBK("推举") + name + GBK("当掌门，其得票数：") + Num(votes));
      return;
    }
    case 32: {
      const int32_t proposer = r.Count32();
      const uint8_t votes = r.Byte();
      std::string name;
      if (KnownName(proposer, name)) Say(name + GBK("推举你当掌门，目前得票数：") + Num(votes));
      return;
    }
    case 33:
      Say(GBK("目前推举票数：") + Num(r.Byte()));
      return;
    case 34: {
      const int32_t head = r.Int32();
      const uint16_t school = r.UInt16();
      // The new head is recorded even when his name is unknown; the name is needed only for the
      // congratulation.
      if (Tvr_Faction* known = SchoolOfId(school)) known->FHead = head;
      std::string name;
      if (KnownName(head, name)) Say(GBK("恭贺") + name + GBK("接掌") + SchoolNameOf(school) + GBK("门派"));
      return;
    }
    case 35: {
      const int32_t player = r.Int32();
      const uint16_t school = r.UInt16();
      std::string name;
      if (KnownName(player, name) && SchoolOfId(school))
        Say(name + GBK("正式加入") + SchoolNameOf(school) + GBK("门派"));
      // Ends the trainee state set by sub-code 10. It stands outside the name test, so an unknown
      // name or school does not hold it back.
      if (player == own && vr_FactionManager) vr_FactionManager->FOwnTrainee = false;
      return;
    }
    case 36: {
      // All four bytes are read before the manager is tested, so the last one is right even
      // without a faction manager.
      const uint8_t probation = r.Byte();
      const uint8_t founded = r.Byte();
      const uint8_t third = r.Byte();
      const uint8_t schoolByte = r.Byte();
      if (vr_FactionManager) {
        vr_FactionManager->FOwnTrainee = probation != 0;
        vr_FactionManager->FFounded = founded != 0;
        vr_FactionManager->FFoundedHead = third != 0;
      }
      if (vr_Role1) vr_Role1->FOwnSchoolByte = schoolByte;
      return;
    }
    case 37: {
      const uint8_t letters = r.Byte();
      if (vr_Role1) vr_Role1->RemoveItemsInState(kWarningLetterItem, 0, letters);
      Say(GBK("掌门已经取消对你的警告"));
      return;
    }
    case 38: {
      const int32_t proposer = r.Int32();
      std::string name;
      // If the proposer's name is unknown or the form is missing, no question is asked and no
      // answer is sent.
      if (!KnownName(proposer, name) || !vr_OKCancelForm) return;
      // The proposer's id travels as the form's tag and comes back to OnFoundingSupportAnswer,
      // which needs it for the reply. The callback holds the controller by reference, so the
      // controller must outlive the open question.
      vr_OKCancelForm->ConfirmTimed(proposer, name + GBK("要求你要不要支持创派"), 60,
                                    [&Ctrl](bool OK, int32_t Tag) { Ctrl.OnFoundingSupportAnswer(OK, Tag); });
      return;
    }
    case 39: {
      const uint16_t votes = r.UInt16();
      // Ten votes are the minimum: 9 end the founding here, 10 lead on to the question for the
      // school's name.
      if (votes < 10) {
        Say(GBK("同意你的票数不足，无法创派"));
        return;
      }
      Say(GBK("同意你的票数有") + Num(votes) + GBK("票，恭喜你可以创派了"));
      if (!vr_TextInputForm) return;
      vr_TextInputForm->AskText(GBK("请输入要创立门派的名字"),
                                [&Ctrl](bool OK, const std::string& Text) { Ctrl.OnSchoolNameAnswer(OK, Text); });
      // A school name holds at most 8 bytes (the answer sets 16 again).
      if (vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(8);
      return;
    }
    case 40: {
      const int32_t voter = r.Count32();
      const uint16_t votes = r.UInt16();
      std::string name;
      if (KnownName(voter, name)) Say(name + GBK("目前累积票数：") + Num(votes));
      return;
    }
    case 41: {
      const int32_t voter = r.Count32();
      // The byte between the voter and the count tells a vote against (0)
      // from a vote for.
      const uint8_t agreed = r.Byte();
      const uint16_t votes = r.UInt16();
      std::string name;
      if (!KnownName(voter, name)) return;
      Say(name + (agreed == 0 ? GBK("不") : std::string()) + GBK("同意你创派，目前累积票数：") + Num(votes));
      return;
    }
    case 42: {
      const int32_t player = r.Int32();
      const std::string title = r.Rest();
      // The title is kept in two places, the man's record on the map and the player table, and
      // either may be absent. Unlike sub-code 11, this shows no message.
      if (Tvr_Player* record = ManRecordOf(player)) record->SetSchoolTitle(title);
      if (Tvr_Player* known = KnownPlayer(player)) known->SetSchoolTitle(title);
      return;
    }
    case 43:
    case 49:
      FillListWindow(191, Sub, r.Rest());
      return;
    case 44:
      // Skips the player's id so that the next byte read is the result.
      r.Count32();
      Say(r.Byte() == 1 ? GBK("投同意开除票成功") : GBK("投同意开除票失败"));
      return;
    case 45:
      SchoolMembersExpelled(r);
      return;
    case 46: {
      // The officers in place order; places above 8 do not exist.
      for (int32_t place = 1; !r.AtEnd(); ++place) {
        // Read for places above 8 too: the reader has to move on for the loop to reach the end.
        const int32_t player = r.Int32();
        if (place <= 8 && vr_FactionManager) vr_FactionManager->SetOfficer(place, player);
      }
      return;
    }
    case 47: {
      const int32_t donor = r.Int32();
      const int32_t amount = r.Int32();
      std::string name;
      if (KnownName(donor, name)) Say(name + GBK("捐给门派") + Num(amount) + GBK("钱两"));
      return;
    }
    case 48:
      // This list is filed under 255 and 107, not under its own message numbers as the other lists
      // here are.
      FillListWindow(255, 107, r.Rest());
      return;
    case 50:
      if (vr_PlayerManager) vr_PlayerManager->ParseSchoolTitles(r.Rest());
      return;
    case 51: {
      // The same value as the last byte of sub-code 36, sent here on its own.
      const uint8_t schoolByte = r.Byte();
      if (vr_Role1) vr_Role1->FOwnSchoolByte = schoolByte;
      return;
    }
    default:
      return;
  }
}

}  // namespace

void Tvr_StageCtrl::HandleSectMessage(const std::string& payload) {
  // Must come before payload[0], which an empty payload does not have as a message byte.
  if (payload.empty()) throw vd::RangeError("code 191 without its sub-code");
  // The cast to unsigned keeps bytes above 127 from turning negative where char is signed.
  const uint8_t sub = static_cast<uint8_t>(payload[0]);
  if (sub >= 61 && sub <= 103) {
    // The whole payload is passed on with its sub-code still in front, so the receiving handler
    // reads that byte again, as HandleSchoolMessage does.
    HandleChildMessage(*this, payload);
    return;
  }
  // Sub-codes 0, 52 to 60 and those above 103 are dropped without a message.
  if (sub >= 1 && sub <= 51) HandleSchoolMessage(*this, payload);
}

void HandleSchoolMessage(Tvr_StageCtrl& Ctrl, const std::string& Payload) {
  TPayloadReader r(Payload);
  // Moves the reader past the sub-code, so that each case starts at its first field. Called
  // directly with a number that has no case, the two halves ignore it through their defaults.
  const uint8_t sub = r.Byte();
  if (sub <= 25)
    SchoolMessageLow(Ctrl, sub, r);
  else
    SchoolMessageHigh(Ctrl, sub, r);
}

// Answers the question of sub-code 38. The reply is the proposer's id in four bytes and one byte
// for the answer, 1 for yes and 0 for no; it is built with a length of 1 because a plain "\0" text
// would add nothing.
void Tvr_StageCtrl::OnFoundingSupportAnswer(bool OK, int32_t Tag) {
  // The countdown running out presses Cancel: the support is refused.
  if (vr_MsgSender) vr_MsgSender->SendSectCommand(32, Int32Bytes(Tag) + std::string(1, OK ? '\1' : '\0'));
}
