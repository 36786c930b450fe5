// Message 185: the dispatch, and sub-codes 12 to 30: teaching lists, the
// master and apprentice relation, warning letters, learning conditions, the
// school's arts and features, the states of men and learning results.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "battle/engine/battle_checks.h"
#include "data/kf_manager.h"
#include "features/activities/skills/study_wugon.h"
#include "features/professions/wu_gon_train.h"
#include "features/transport/cart_manager.h"
#include "handlers/handler_kit.h"
#include "handlers/status_mentor_messages.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/items/choice_master.h"
#include "world/own/role.h"
#include "world/people/faction_manager.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace mentor_detail {

// Takes message 185 apart: the first payload byte picks a handler, which reads the remaining
// fields and updates shared state or shows a notice. Most handlers meet in three places: the teach
// table of vr_KFManager, the own role vr_Role1, and the study and view flags of vr_CommandForm,
// which decide where a teaching list or a master's introduction goes. The self-made powers stored
// by sub-code 27 are read back when a teaching list is filtered for a probationer. List handlers
// check their limit before each write, so an oversized message throws with the earlier records
// already stored.
constexpr size_t kLearnEntries = Rtolv_TeachTable::kEntries;  // 65
constexpr size_t kSchoolSkills = 16;
constexpr size_t kFeatures = 10;

void MentorNotice(const std::string& Text) { handler_kit::Notice(Text, 0); }

// Known is reported apart from the name, so a caller can tell an unknown player from one whose
// name is empty.
std::string MentorKnownName(int32_t Id, bool& Known) {
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  Known = p != nullptr;
  return p ? p->GetName() : std::string();
}

// The cut goes through GbkCutPoint and not a bare byte count, because a GBK character can take two
// bytes.
std::string Cut16(const std::string& Text) { return Text.substr(0, vd::GbkCutPoint(Text, 16)); }

// The answer tables of sub-codes 13 and 14.
void AnswerNotice(uint8_t Result, bool AskedForMaster) {
  static const char* const kMaster[5] = {"对方愿意收你为徒", "对方不愿意收你为徒", "对方师徒关系未打开 不能收徒",
                                         "对方尚未达到收徒资格", "对方已经达到收徒上限"};
  static const char* const kApprentice[5] = {"对方愿意拜你为师", "对方不愿意拜你为师", "对方师徒关系未打开 不能拜师",
                                             "对方已经有门派或师承", "你已经达到收徒上限"};
  // Results count from 1 while the tables count from 0, so result 3 reads entry 2. Anything
  // outside 1 to 5 shows nothing and never reaches the index.
  if (Result < 1 || Result > 5) return;
  MentorNotice(platform::Utf8ToGbk((AskedForMaster ? kMaster : kApprentice)[Result - 1]));
}

// A probationer of a school is not taught the school's arts it holds above
// level 31.
bool OwnProbation() { return vr_FactionManager && vr_FactionManager->FOwnTrainee; }

// True only when every condition holds: the own character belongs to a school, is on probation
// there, the id is above 9999, and the art is listed with a high enough power. Without a role or
// an arts manager nothing is skipped.
bool SkippedForProbation(uint16_t SkillId) {
  if (!vr_Role1 || !vr_KFManager) return false;
  if (vr_Role1->MyFactionId() == 0 || !OwnProbation() || SkillId <= 9999) return false;
  // The limit is strict: an art of power 31 is still taught, one of power 32 is skipped.
  for (const Rtolv_SelfMadePower& s : vr_KFManager->FTeachTable.SelfMadePowers)
    if (s.SkillId == SkillId && s.Power > 31) return true;
  return false;
}

// An art's name as the teaching lists keep it: at most 18 bytes.
std::string ArtName18(uint16_t Id) {
  const std::string name = vr_KFManager ? vr_KFManager->GetSkillName(Id) : std::string();
  return name.substr(0, vd::GbkCutPoint(name, Rtolv_TeachTable::kNameBytes));
}

// For windows that are kept from one message to the next, unlike the study window, which
// HandleTeachList replaces each time.
template <class T>
T& RegisteredOnce(T*& Global) {
  return handler_kit::FormOnFirstUse(Global);
}

}  // namespace mentor_detail

using namespace mentor_detail;

void Tvr_StageCtrl::HandleStatusAndMentorMessage(const std::string& payload) {
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  if (sub <= 11) {
    // The cart manager gets the whole payload, sub-code included, since this one call serves
    // twelve sub-codes.
    if (vr_CartManager) vr_CartManager->OnCartMessage(payload);
    return;
  }
  // Handlers of a single sub-code get the payload without it. The two that serve several
  // sub-codes, 31 to 33 with 48 and 41 to 47, are given the full payload so that they can still
  // tell which one arrived.
  const std::string rest = payload.substr(1);
  switch (sub) {
    case 12: return HandleTeachList(*this, rest);
    case 13: return HandleMasterAnswer(*this, rest);
    case 14: return HandleApprenticeAnswer(*this, rest);
    case 15: return HandleMasterInfo(*this, rest);
    case 16: return HandleApprenticeRequest(*this, rest);
    case 17: return HandleMasterOffer(*this, rest);
    case 18: return HandleExpelResult(*this, rest);
    case 19: return HandleExpelledByMaster(*this, rest);
    case 20: return HandleWarningLetterResult(*this, rest);
    case 21: return HandleWarningLetterReceived(*this, rest);
    case 22: return HandleWarningCancelled(*this, rest);
    case 23: return HandleWarningCancelReceived(*this, rest);
    case 24: return HandleLearnRestriction(*this, rest);
    case 25: return HandleMasterSet(*this, rest);
    case 26: return HandleApprenticeList(*this, rest);
    case 27: return HandleSchoolSkillList(*this, rest);
    case 28: return HandleSchoolFeatures(*this, rest);
    case 29: return HandleMenStateByKind(*this, rest);
    case 30: return HandleLearnResult(*this, rest);
    case 31:
    case 32:
    case 33:
    case 48:
      return HandlePlaceMemoryAndStates(*this, payload);
    case 34: return HandleSafeBoxOffer(*this, rest);
    case 35: return HandleSafeBoxStored(*this, rest);
    case 36: return HandleSafeBoxList(*this, rest);
    case 37: return HandlePorterFee(*this, rest);
    case 38: return HandleSafeBoxWithdrawn(*this, rest);
    case 39: return HandleSafeBoxRentDue(*this, rest);
    case 40: return HandlePorterOpen(*this, rest);
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 47:
      return HandleMapObjectAndSchoolLists(*this, payload);
    default:
      return;
  }
}

// One message serves three situations, told apart by the command form's flags. Studying from a
// master fills MasterList and opens a new study window, viewing a master fills MasterList for the
// information window, and with neither flag the list is the own character's teaching table. Study
// wins when both kinds of flag are set.
void HandleTeachList(Tvr_StageCtrl&, const std::string& Rest) {
  if (!vr_KFManager) return;
  Rtolv_TeachTable& table = vr_KFManager->FTeachTable;
  TPayloadReader r(Rest);
  const bool study = vr_CommandForm && vr_CommandForm->FMasterStudy;
  const bool view = vr_CommandForm && (vr_CommandForm->FMasterView1 || vr_CommandForm->FMasterView2);
  size_t n = 0;
  if (study || view) {
    // The window has to exist before the list is read, because SetMasterRows is called on it below
    // without a null test.
    if (view && !study) RegisteredOnce(vr_WuGonTrainInfo);
    // A shorter list than the one before leaves none of the older arts behind.
    table.MasterList.fill(Rtolv_MasterArt{});
    // Each art takes four bytes, id then level. A tail shorter than that is left unread.
    while (r.Left() >= 4) {
      const uint16_t id = r.UInt16();
      const uint16_t level = r.UInt16();
      // A skipped art does not advance n, so the stored list has no gaps. The copy into the study
      // window relies on this, as it stops at the first id 0.
      if (study && SkippedForProbation(id)) continue;
      // Tested before the write: the 65th art goes to index 64, and a 66th throws instead of
      // running past the array. Skipped arts do not count.
      if (n == kLearnEntries) throw vd::RangeError("code 185/12: more than 65 arts");
      table.MasterList[n++] = {id, level, ArtName18(id)};
    }
    table.Count = static_cast<uint8_t>(n);
    if (!study) {
      vr_WuGonTrainInfo->SetMasterRows(static_cast<int32_t>(n));
      return;
    }
    // A new learning window, even while one is open: the older one goes.
    if (vr_StudyWugon) {
      TMarn_StudyWugon* old = vr_StudyWugon;
      // The global is emptied before the old window is wound up, so nothing that looks through it
      // finds a window about to be freed.
      vr_StudyWugon = nullptr;
      // Its study goes now: the new window's frame would send it as its own.
      old->EndPendingStudy();
      if (MenuHandler) {
        MenuHandler->SetFormVisible(old, false);
        MenuHandler->QueueFree(old);
      } else {
        delete old;
      }
    }
    vr_StudyWugon = new TMarn_StudyWugon();
    if (MenuHandler) MenuHandler->RegisterForm(vr_StudyWugon);
    TMarn_StudyWugon& w = *vr_StudyWugon;
    for (const Rtolv_MasterArt& e : table.MasterList) {
      // The table was cleared before reading, so id 0 marks the end of the arts. A full list of 65
      // ends with the array instead.
      if (e.Id == 0) break;
      // The window gets the full name, not the 18-byte one in the table. The three vectors grow
      // together, so one index means the same art in each.
      w.FTeachNames.push_back(vr_KFManager->GetSkillName(e.Id));
      w.FTeachIds.push_back(e.Id);
      w.FTeachMax.push_back(e.Level);
    }
    if (vr_Role1) w.FTeacherName = vr_Role1->FMasterName;
    if (vr_MsgSender) vr_MsgSender->SendClientState(5, 2);
    w.FillSkillLists(1);
    return;
  }
  // The own character teaches: the server's list becomes both halves of the
  // entries; edits waiting to be sent keep their flags.
  Ttolv_WuGonTrain& window = RegisteredOnce(vr_WuGonTrain);
  // Rows are counted and shown one by one. If a 66th art throws, the first 65 are already in
  // place, but the clean-up below and the Loaded mark are not reached.
  while (r.Left() >= 4) {
    const uint16_t id = r.UInt16();
    const uint16_t level = r.UInt16();
    if (n == kLearnEntries) throw vd::RangeError("code 185/12: more than 65 arts");
    Rtolv_TeachEntry& e = table.Entries[n++];
    e.Id = e.SavedId = id;
    e.Level = e.SavedLevel = level;
    e.Name = e.SavedName = ArtName18(id);
    table.Count = static_cast<uint8_t>(n);
    window.SetTeachRows(table.Count);
  }
  // The list is all the server holds: an acknowledged entry behind it (the
  // default list the command showed before this answer) goes, so that no
  // close counts it back in as taught; an edit not yet sent stays.
  size_t count = n;
  // Clears acknowledged entries behind the list and stretches the count to the last unsent edit.
  // With three arts received and a changed entry at index 5, entries 3 and 4, if unchanged, are
  // blanked and the count becomes 6, so blank rows can lie inside the counted range.
  for (size_t i = n; i < table.Entries.size(); ++i) {
    Rtolv_TeachEntry& e = table.Entries[i];
    if (e.Changed == 0)
      e = Rtolv_TeachEntry{};
    else
      count = i + 1;
  }
  if (count != table.Count) {
    table.Count = static_cast<uint8_t>(count);
    window.SetTeachRows(table.Count);
  }
  table.Loaded = 1;
}

void HandleMasterAnswer(Tvr_StageCtrl&, const std::string& Rest) { AnswerNotice(TPayloadReader(Rest).ByteAt(0), true); }

void HandleApprenticeAnswer(Tvr_StageCtrl&, const std::string& Rest) {
  AnswerNotice(TPayloadReader(Rest).ByteAt(0), false);
}

// Follows the same flags as the teaching list. While studying, the text is dropped; while viewing,
// it goes to the information window; otherwise it is the own introduction and is stored in the
// teach table.
void HandleMasterInfo(Tvr_StageCtrl&, const std::string& Rest) {
  if (vr_CommandForm && vr_CommandForm->FMasterStudy) return;
  if (vr_CommandForm && (vr_CommandForm->FMasterView1 || vr_CommandForm->FMasterView2)) {
    RegisteredOnce(vr_WuGonTrainInfo).ShowMasterInfo(Rest);
    return;
  }
  if (!vr_KFManager) return;
  Rtolv_TeachTable& table = vr_KFManager->FTeachTable;
  table.Introduction = Rest.substr(0, vd::GbkCutPoint(Rest, Rtolv_TeachTable::kIntroductionBytes));
  table.Loaded = 1;
  // The window gets the text as cut for the table. When no window exists, the table alone keeps
  // it.
  if (vr_WuGonTrain) vr_WuGonTrain->IntroductionArrived(table.Introduction);
}

void HandleApprenticeRequest(Tvr_StageCtrl& C, const std::string& Rest) {
  TPayloadReader r(Rest);
  const int32_t id = r.Int32();
  // Kept on the controller because the confirm callback passes on only yes or no. It is set before
  // the name lookup, so it changes even when the applicant is unknown and no question appears.
  C.FApplicantId = id;
  bool known = false;
  const std::string name = MentorKnownName(id, known);
  if (known && vr_ConfirmForm)
    vr_ConfirmForm->Confirm(0, name + GBK("要拜你为师"), [](bool Ok, int32_t) { ApplicantAnswer(Ok); });
}

void HandleMasterOffer(Tvr_StageCtrl& C, const std::string& Rest) {
  TPayloadReader r(Rest);
  const int32_t id = r.Int32();
  // From here on, a teaching list or introduction is routed to the viewing window, unless a study
  // is under way.
  if (vr_CommandForm) vr_CommandForm->FMasterView2 = 1;
  C.FPendingMasterId = id;
  bool known = false;
  const std::string name = MentorKnownName(id, known);
  if (known) C.FPendingMasterName = name;
}

void HandleExpelResult(Tvr_StageCtrl&, const std::string& Rest) {
  const uint8_t result = TPayloadReader(Rest).ByteAt(0);
  if (result == 1) MentorNotice(GBK("开除徒弟成功"));
  else if (result == 2) MentorNotice(GBK("寄给该徒弟的警告函未达3封,开除徒弟失败"));
}

void HandleExpelledByMaster(Tvr_StageCtrl&, const std::string&) {
  MentorNotice(GBK("你的师父已经把你开除了"));
  if (!vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  role.FMasterId = 0;
  role.FMasterName.clear();
  // Someone without a school, or still on probation in one, loses only the master. The skill cut
  // below is for full members.
  if (role.MyFactionId() == 0 || OwnProbation()) return;
  // Four fifths of every skill level, to the nearest whole level.
  auto scaled = [](uint16_t Level) { return static_cast<uint16_t>(std::nearbyint(Level * 0.8)); };
  for (auto& b : role.FBasicSkills) b.Level = scaled(b.Level);
  for (auto& s : role.FSkills) s.Level = scaled(s.Level);
}

void HandleWarningLetterResult(Tvr_StageCtrl&, const std::string& Rest) {
  static const char* const kTexts[5] = {"寄发警告函成功", "你今天已经寄过警告函给该徒弟了,寄发警告函失败",
                                        "你今天已经寄过3封警告函了,寄发警告函失败",
                                        "你已经寄过3封警告函给该徒弟 寄发警告函失败", "对方物品已满 寄发警告函失败"};
  const uint8_t result = TPayloadReader(Rest).ByteAt(0);
  // The same mapping as in AnswerNotice: result 1 reads entry 0, and values outside 1 to 5 are
  // silent.
  if (result >= 1 && result <= 5) MentorNotice(platform::Utf8ToGbk(kTexts[result - 1]));
}

void HandleWarningLetterReceived(Tvr_StageCtrl&, const std::string& Rest) {
  const uint8_t letters = TPayloadReader(Rest).ByteAt(0);
  MentorNotice(GBK("你的师父寄警告函给你  目前你已经收到") + std::to_string(letters) + GBK("封警告函了"));
}

void HandleWarningCancelled(Tvr_StageCtrl&, const std::string&) { MentorNotice(GBK("取消警告函成功")); }

void HandleWarningCancelReceived(Tvr_StageCtrl&, const std::string&) { MentorNotice(GBK("你的师父寄取消警告函给你")); }

void HandleLearnRestriction(Tvr_StageCtrl&, const std::string& Rest) {
  if (!vr_KFManager) return;
  TPayloadReader r(Rest);
  const uint16_t skill = r.UInt16();
  auto& table = vr_KFManager->FTeachTable.Conditions;
  // The record already holding the art, else the first free one. With all
  // sixteen taken by other arts the message is refused: record 0 keeps its own.
  auto it = std::find_if(table.begin(), table.end(),
                         [skill](const Rtolv_LearnCondition& c) { return c.SkillId == static_cast<int16_t>(skill); });
  // A free record is looked for only after the art itself was not found, so a repeated message
  // updates its record and does not take a second one.
  if (it == table.end())
    it = std::find_if(table.begin(), table.end(), [](const Rtolv_LearnCondition& c) { return c.SkillId == 0; });
  if (it == table.end()) throw vd::RangeError("code 185/24: no learning-condition record free");
  // Ids are kept signed, and the search above casts the same way, so an id above 32767 still
  // matches: 40000 is stored and sought as -25536.
  it->SkillId = static_cast<int16_t>(skill);
  // Each pair is a one-byte index and a four-byte value. Values whose index is not sent keep what
  // they had.
  while (r.Left() >= 5) {
    const uint8_t index = r.Byte();
    const int32_t value = r.Count32();
    // Indexes 0 to 25 are valid. A bad one throws before its write, but the pairs before it stay
    // stored.
    if (index > 25) throw vd::RangeError("code 185/24: value number " + std::to_string(index));
    it->Values[index] = value;
  }
}

void HandleMasterSet(Tvr_StageCtrl&, const std::string& Rest) {
  TPayloadReader r(Rest);
  const int32_t id = r.Int32();
  // The single name runs to the end of the message without a length, whereas the apprentice list
  // needs a length for each name because more records follow.
  const std::string name = r.Rest();
  if (!vr_Role1) return;
  vr_Role1->SetAttribute(66, 0);
  vr_Role1->FMasterId = id;
  vr_Role1->FMasterName = Cut16(name);
}

void HandleApprenticeList(Tvr_StageCtrl&, const std::string& Rest) {
  if (!vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  // Both arrays are emptied first, so a shorter list leaves no former apprentices behind. They
  // share one index: an id and its name sit at the same position.
  role.FApprentices.fill(0);
  role.FApprenticeNames.fill(std::string());
  TPayloadReader r(Rest);
  size_t n = 0;
  while (!r.AtEnd()) {
    const int32_t id = r.Count32();
    const std::string name = r.LText();
    if (n == Tvr_Role::kApprentices) throw vd::RangeError("code 185/26: more than 100 apprentices");
    role.FApprentices[n] = id;
    role.FApprenticeNames[n] = Cut16(name);
    ++n;
  }
}

void HandleSchoolSkillList(Tvr_StageCtrl&, const std::string& Rest) {
  if (!vr_KFManager) return;
  TPayloadReader r(Rest);
  for (size_t n = 0; r.Left() >= 3; ++n) {
    const uint16_t id = r.UInt16();
    const uint8_t level = r.Byte();
    // The check precedes the write, so a 17th record throws while the first 16 stay.
    if (n == kSchoolSkills) throw vd::RangeError("code 185/27: more than 16 self-made arts");
    vr_KFManager->FTeachTable.SelfMadePowers[n] = {id, level};
  }
}

void HandleSchoolFeatures(Tvr_StageCtrl& C, const std::string& Rest) {
  C.FSchoolFeaturesKnown = 1;
  for (size_t i = 0; i < Rest.size(); ++i) {
    if (i == kFeatures) throw vd::RangeError("code 185/28: more than ten features");
    // Features travel as bytes offset by 100: byte 100 means 0, 70 means -30 and 255 means 155.
    // The cast to unsigned comes first because a plain char may be signed, which would turn bytes
    // above 127 negative.
    C.FSchoolFeatures[i] = static_cast<int16_t>(static_cast<uint8_t>(Rest[i]) - 100);
  }
}

void HandleMenStateByKind(Tvr_StageCtrl&, const std::string& Rest) {
  TPayloadReader r(Rest);
  while (r.Left() >= 6) {
    const int32_t id = r.Count32();
    const uint8_t kind = r.Byte();
    const uint8_t value = r.Byte();
    Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(id)) : nullptr;
    // The record's six bytes are already read here, so skipping a man who is not on the map leaves
    // the reader at the next record.
    if (!man) continue;
    const bool own = vr_Role1 && id == vr_Role1->FMyId;
    man->ApplyStateFlag(kind, value);
    if (kind == 3) {
      SetFighterServerMark(id, value);
    } else if (kind >= 4 && kind <= 10 && !own) {
      // Kinds 4 to 10 become status flags 21 to 27, for other men only. Kind 3 above is passed on
      // for the own character too.
      SetFighterStatusFlag(id, value, static_cast<uint8_t>(kind + 17));
    }
  }
}

void HandleLearnResult(Tvr_StageCtrl&, const std::string& Rest) {
  TPayloadReader r(Rest);
  const uint16_t skill = r.UInt16();
  const uint16_t level = r.UInt16();
  const int32_t experience = r.Int32();
  const uint16_t points = r.UInt16();
  const uint16_t essence = r.UInt16();
  // Without a study window the result is dropped; nothing else here records it.
  if (!vr_StudyWugon) return;
  // The window takes one text of five decimal fields, each closed by "@", the last one included:
  // skill 10001, level 5, experience 1200, points 30 and essence 4 give "10001@5@1200@30@4@".
  vr_StudyWugon->ApplyLearnResult(std::to_string(skill) + "@" + std::to_string(level) + "@" +
                                  std::to_string(experience) + "@" + std::to_string(points) + "@" +
                                  std::to_string(essence) + "@");
}
