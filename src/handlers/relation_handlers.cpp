// Short answers that each touch one feature: a failed tool use (106), failed
// escort jobs (107), the shared list window's lists (115, 121, 144), the
// bounty-hunter licence (116), begging and alms (178) and the customer
// service channel (199); and the relations between players: the pair bond
// (179), good mentors (145), intimidation (127) and the top-ten boards (57).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "data/escort_goods.h"
#include "data/item_table.h"
#include "features/activities/marn_billboard.h"
#include "features/economy/bounty/prize_hunter_handle.h"
#include "features/economy/synthesis/tool_failed.h"
#include "handlers/handler_kit.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/list_window.h"
#include "windows/social/qe_pet_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace relation_detail {

// Item id of the licence that HandleBountyLicence puts in the bag when the result is 1. The same
// id looks up the item record for its full durability.
constexpr uint16_t kHunterLicence = 40147;
// Lowest NPC code for which a failed intimidation goes on to a battle: 9999 ends with the notice
// and the cursor reset, 10000 starts the fight.
constexpr int32_t kIntimidateBattleFrom = 10000;

void RelationNotice(const std::string& Text, int32_t Colour = 0) {
  handler_kit::Notice(Text, Colour);
}

// Looks the id up in the man table. Without the table or a matching man the result is empty, so a
// notice built from it simply lacks the name.
std::string ManName(int32_t Id) {
  const Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
  return man ? man->GetName() : std::string();
}

// Same rule as ManName, but asks the player manager; the good mentor notice uses this one, the
// pair bond messages use ManName.
std::string PlayerName(int32_t Id) {
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

std::string ItemName(uint16_t Id) {
  return ItemRecordOfId(Id).Name.str();
}

// One entry of the item taken away: the bag, the belt, state 2, last the
// worn slot of the item's kind when it holds this very item (not while it is
// being put on).
void TakeAwayOne(Tvr_Role& Role, uint16_t Item, uint16_t Value, uint8_t Byte) {
  // A return of 1 means an entry was removed and ends the search, so one call takes one entry at
  // most. HandleEscortFailed therefore calls this once per unit of its count.
  for (uint8_t state : {uint8_t{0}, uint8_t{20}, uint8_t{2}})
    if (Role.RemoveBagItem(Item, Value, Byte, state) == 1) return;
  Role.UnequipByItem(Item, Value, Byte);
}

}  // namespace relation_detail

using namespace relation_detail;

void Tvr_StageCtrl::HandleToolFailed(const std::string& payload) {
  TPayloadReader r(payload);
  // The two 16-bit values and the skipped byte are read past to reach the result, the sixth byte
  // of the payload.
  r.UInt16();
  r.UInt16();
  r.Skip(1);
  const uint8_t result = r.Byte();
  // Cleared for every answer first, so the flag stays set only when the latest result is 2.
  ToolFailed = 0;
  if (result == 2) {
    RelationNotice(GBK("使用工具失败"));
    ToolFailed = 1;
  }
}

void Tvr_StageCtrl::HandleEscortFailed(const std::string& payload) {
  TPayloadReader r(payload);
  // A record is 6 bytes: item, value, byte and count. A shorter tail is ignored, so 14 bytes give
  // two records and leave 2 bytes unread.
  while (r.Left() >= 6) {
    const uint16_t item = r.UInt16();
    const uint16_t value = r.UInt16();
    const uint8_t byte = r.Byte();
    const uint8_t count = r.Byte();
    if (vr_Role1)
      for (int32_t i = 0; i < count; ++i) TakeAwayOne(*vr_Role1, item, value, byte);
    // The notice depends on the item alone: it appears even with a count of 0 or without an own
    // character, and an empty text means the item has none.
    const std::string& text = EscortFailureNotice(item);
    if (!text.empty()) RelationNotice(text, 2);
  }
  // Refreshed once after the loop, when the removals of all the records are done.
  if (vr_PetForm) vr_PetForm->RefreshFeedList();
}

void Tvr_StageCtrl::HandleBountyList(const std::string& payload) {
  FillListWindow(115, 0, payload);
}
void Tvr_StageCtrl::HandleGmOnlineList(const std::string& payload) {
  FillListWindow(121, 0, payload);
}
void Tvr_StageCtrl::HandleMentorList(const std::string& payload) {
  FillListWindow(144, 0, payload);
}

void Tvr_StageCtrl::HandleBountyLicence(const std::string& payload) {
  TPayloadReader r(payload);
  const uint8_t result = r.Byte();
  switch (result) {
    case 1: {
      RelationNotice(GBK("您已成功领取赏金猎人执照"));
      const Item3Record* record = FindItemRecord(kHunterLicence);
      // An item without a record is still added, with durability 0.
      if (vr_Role1) vr_Role1->AddBagItem(kHunterLicence, 0, record ? record->FullDurability : 0, 0);
      break;
    }
    case 2:
      RelationNotice(GBK("您身上已经有赏金猎人执照了"));
      break;
    case 3:
      RelationNotice(GBK("无法领取"));
      break;
    default:
      break;
  }
  // The licence answer ends the bounty office, its prompt with it.
  delete vr_PrizeHunterHandle;
  // The handle is deleted for every result, unknown ones included. Clearing the pointer keeps
  // later null checks from taking the deleted object for a live one.
  vr_PrizeHunterHandle = nullptr;
}

void Tvr_StageCtrl::HandleBeggingResult(const std::string& payload) {
  TPayloadReader r(payload);
  const uint8_t result = r.Byte();
  // Result 5 carries no attribute values. For the others both must be read here even without an
  // own character, because the item or money fields of results 1 and 3 follow them.
  if (result != 5) {
    const uint16_t essence = r.UInt16();
    const uint16_t spirit = r.UInt16();
    if (vr_Role1) {
      vr_Role1->SetAttribute(22, essence);
      vr_Role1->SetAttribute(26, spirit);
    }
  }
  switch (result) {
    case 1: {
      const uint16_t item = r.UInt16();
      const uint16_t value = r.UInt16();
      const uint8_t byte = r.Byte();
      if (vr_Role1) vr_Role1->AddBagItem(item, value, byte, 0);
      std::string text = GBK("乞讨成功，共获得：") + ItemName(item);
      // The first item is always read; further ones follow in records of 5 bytes. With 12 bytes
      // left, two more are added and the last 2 bytes are ignored.
      while (r.Left() >= 5) {
        const uint16_t more = r.UInt16();
        const uint16_t moreValue = r.UInt16();
        const uint8_t moreByte = r.Byte();
        if (vr_Role1) vr_Role1->AddBagItem(more, moreValue, moreByte, 0);
        text += "_" + ItemName(more);
      }
      RelationNotice(text);
      break;
    }
    case 2:
      RelationNotice(GBK("乞讨失败"));
      break;
    case 3: {
      const uint16_t gained = r.UInt16();
      // The own money is never negative on the wire: such an answer is refused.
      const int32_t money = r.Count32();
      // The message carries both the amount gained and the money itself. The attribute is set to
      // the latter, not increased by the gain, which only appears in the notice.
      if (vr_Role1) vr_Role1->SetAttribute(60, static_cast<uint32_t>(money));
      RelationNotice(GBK("化缘成功，获得银两：") + std::to_string(gained));
      break;
    }
    case 4:
      RelationNotice(GBK("化缘失败"));
      break;
    case 5:
      RelationNotice(GBK("刚刚才化缘过"));
      break;
    default:
      break;
  }
}

void HandleServiceChatLine(Tvr_StageCtrl&, const std::string& payload) {
  TPayloadReader r(payload, 1);
  const int32_t sender = r.Count32();
  const std::string text = r.Rest();
  // Sender 0 is the system. Sender 1234 with the text "hi" gives the customer prefix followed by
  // "1234: hi".
  const std::string line = sender != 0 ? GBK("<客>") + std::to_string(sender) + ": " + text : GBK("<客>系统: ") + text;
  if (vr_NoteForm) vr_NoteForm->AddLine(line, 7, sender, true);
}

// -- Relations between players ---------------------------------------------------

void Tvr_StageCtrl::HandlePairBond(const std::string& payload) {
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  switch (sub) {
    case 1: {
      const int32_t inviter = r.Count32();
      // With the pair bond option off the invitation is dropped without a prompt or an answer, and
      // the stored inviter stays as it was.
      if (!vr_GameSet || vr_GameSet->Special(TSpecialOption::PairBond) == 0) break;
      // Kept in a member because the prompt's callback passes on only the yes or no;
      // OnPairBondAnswer reads the inviter from here.
      FPairBondInviter = inviter;
      if (vr_ConfirmForm)
        vr_ConfirmForm->Confirm(0, ManName(inviter) + GBK("想要邀你成为合体对象"),
                                [this](bool Ok, int32_t) { OnPairBondAnswer(Ok); });
      break;
    }
    case 2:
      RelationNotice(ManName(r.Count32()) + GBK("对你使用感情培养指令"));
      break;
    case 3:
      RelationNotice(ManName(r.Count32()) + GBK("与你取消合体关系"));
      break;
    case 4:
      RelationNotice(GBK("使用感情培养指令成功"));
      break;
    case 5:
      RelationNotice(GBK("合体对象不在线上"));
      break;
    case 6:
      RelationNotice(GBK("配合度不足"));
      break;
    case 7:
      RelationNotice(GBK("您没有合体对象"));
      break;
    case 8:
      RelationNotice(ManName(r.Count32()) + GBK("已有其他合体对象"));
      break;
    case 9: {
      const int32_t id = r.Count32();
      if (vr_Role1) vr_Role1->FUnion1 = id;
      RelationNotice(ManName(id) + GBK("与您成为合体对象"));
      break;
    }
    case 10:
      RelationNotice(GBK("指定") + ManName(r.Count32()) + GBK("成为合体对象失败"));
      break;
    case 11: {
      const int32_t id = r.Count32();
      if (vr_Role1) vr_Role1->FUnion1 = id;
      // Both bytes are read outside the role checks, since the notice shows them even when there
      // is no own character to store them in.
      const uint8_t cooperation = r.Byte();
      const uint8_t tacit = r.Byte();
      RelationNotice(GBK("目前的配合度:") + std::to_string(cooperation) + " " + GBK("目前默契值:") +
                     std::to_string(tacit));
      // The sheet's partner page shows these two as 配合度 and 默契值.
      if (vr_Role1) {
        vr_Role1->FUnion1Favour = cooperation;
        vr_Role1->FUnion2Favour = tacit;
      }
      break;
    }
    case 12: {
      const uint8_t cooperation = r.Byte();
      RelationNotice(GBK("目前的配合度:") + std::to_string(cooperation));
      if (vr_Role1) vr_Role1->FUnion1Favour = cooperation;
      break;
    }
    default:
      break;
  }
}

void Tvr_StageCtrl::OnPairBondAnswer(bool Ok) {
  // The answer goes out as 1 for accepted and 2 for refused, not as 0 and 1.
  if (vr_MsgSender) vr_MsgSender->SendCmd144_v2(FPairBondInviter, Ok ? 1 : 2);
}

void Tvr_StageCtrl::HandleGoodMentorNotice(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t first = r.Count32();
  const int32_t second = r.Count32();
  if (vr_Role1) {
    // Counted in 64 bits so that the step of one cannot overflow before Narrow checks the range.
    // From 5, the recommending player goes to 4 and the recommended one to 6; if both ids are the
    // own one, the value is unchanged.
    int64_t mentor = vr_Role1->FCode246;
    if (first == vr_Role1->FMyId) --mentor;
    if (second == vr_Role1->FMyId) ++mentor;
    vr_Role1->FCode246 = vd::Narrow<int32_t>(mentor);
  }
  RelationNotice(PlayerName(first) + GBK("推荐") + PlayerName(second) + GBK("为优良导师"));
}

void Tvr_StageCtrl::HandleIntimidateResult(const std::string& payload) {
  TPayloadReader r(payload);
  const uint8_t result = r.Byte();
  if (result == 1) {
    const uint16_t essence = r.UInt16();
    const uint16_t spirit = r.UInt16();
    if (vr_Role1) {
      vr_Role1->SetAttribute(22, essence);
      vr_Role1->SetAttribute(26, spirit);
    }
    // The success notice needs at least one byte after the two attribute values; an answer that
    // ends there updates the attributes silently.
    if (r.Left() >= 1) RelationNotice(GBK("威吓成功"));
    while (r.Left() >= 5) {
      const uint16_t item = r.UInt16();
      const uint16_t value = r.UInt16();
      const uint8_t byte = r.Byte();
      if (vr_Role1) vr_Role1->AddBagItem(item, value, byte, 0);
      // The item is already in the bag at this point; an unknown one just gets no notice, as it
      // has no name to show.
      if (FindItemRecord(item)) {
        const std::string text = GBK("已获得") + ItemName(item);
        // Cut to at most 70 bytes at a GBK character boundary, so no half character is left at the
        // end.
        RelationNotice(text.substr(0, vd::GbkCutPoint(text, 70)));
      }
    }
    return;
  }
  // Every result other than 1 lands here as a failure, and nothing more is read from the payload.
  RelationNotice(GBK("威吓失败"));
  if (vr_Cursor) vr_Cursor->Reset();
  if (!vr_CommandForm || vr_CommandForm->FNpcCode < kIntimidateBattleFrom) return;
  if (vr_Mans && vr_Mans->MyRole) vr_Mans->MyRole->StopMove();
  int32_t target = vr_CommandForm->FNpcCode;
  // Checked before the battle origin is set, so a missing object leaves neither an origin without
  // a request nor the reverse.
  if (!QM || !vr_SceneCtrl || !vr_MsgSender) return;
  vr_SceneCtrl->SetBattleOrigin(target, 1, 1, 0, 0, 1);
  // The request fields are read from QM after SetBattleOrigin has returned; keep this order, so
  // that the request carries their values as of then.
  const TQM& q = *QM;
  SendBattleStart(target, {q.FReqAction, q.FReqOptB, q.FReqOptA, q.FReqKind, q.FReqFlagA, q.FReqFlagB}, q.FBattleMap,
                  q.FReqSeed, 0, vr_CommandForm->FMapCode);
}

void Tvr_StageCtrl::HandleTopTenList(const std::string& payload) {
  // One board at a time: while one is open, a new list is dropped unread.
  if (vr_TenBoard) return;
  TPayloadReader r(payload);
  const uint8_t kind = r.Byte();
  if (TMarn_TenBoard::TitleOfKind(kind).empty()) {
    WriteErrorLog("code 57: board kind " + std::to_string(kind) + " shows no board");
    return;
  }
  // The board stays in the local owner while the list is read, so an exception during reading
  // frees it and vr_TenBoard never points to a half-filled board.
  auto board = std::make_unique<TMarn_TenBoard>(kind);
  // A short list leaves the remaining entries empty; a name at the very end
  // keeps the value 0.
  for (size_t i = 0; i < board->FNames.size() && !r.AtEnd(); ++i) {
    board->FNames[i] = r.LText();
    // A value takes 8 bytes. If 1 to 7 remain, the list ends here: the name just read keeps its
    // default value and the board still opens with the entries so far.
    if (r.Has(8))
      board->FValues[i] = r.Int64();
    else if (!r.AtEnd()) {
      WriteErrorLog("code 57: a value cut short ends the list");
      break;
    }
  }
  vr_TenBoard = board.release();
  // Registered before ShowModal, so the menu handler knows the board by the time it is shown.
  if (MenuHandler) MenuHandler->RegisterForm(vr_TenBoard);
  vr_TenBoard->ShowModal();
}
