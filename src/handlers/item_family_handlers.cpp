// Message 190: the copy book of recorded martial arts, leaving a school, the
// listening-in lists, bullets loaded into and taken out of a gun, the
// courtship between two players and the question of a child, the slot
// machine's prize, the person search, the staged fight, the lifetime NPC
// school, the timed effects that run out and items that come into the bag.
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "battle/engine/battle_checks.h"
#include "battle/engine/worn_items.h"
#include "data/kf_manager.h"
#include "data/npc_table.h"
#include "features/activities/events/marn_laba.h"
#include "features/activities/skills/study_wugon.h"
#include "features/family/marn_stop_listen.h"
#include "features/professions/high_level_skill.h"
#include "handlers/handler_kit.h"
#include "handlers/item_family.h"
#include "handlers/pet_messages.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace item_family_detail {

// These two values tell the bag calls where an item lies. InnItemUsed tries the bag first and the
// belt second.
constexpr uint8_t kInBag = 0;
constexpr uint8_t kOnBelt = 20;
// The bullet pack a loading takes and an unloading gives back.
constexpr uint16_t kBulletPack = 58214;
// Removal and return both use this value, so a pack given back by an unloading matches what the
// next loading takes out.
constexpr uint8_t kBulletPackDurability = 200;
// The courtship cursor and its two slots.
constexpr const char* kCourtshipCursor = "cursor\\Cur25_02.ani";
constexpr int32_t kCourtshipAccepted = 54;
constexpr int32_t kCourtshipPick = 61;
// Unconscious from this status-counter value on (counter 9).
constexpr int32_t kUnconsciousCounter = 9;
constexpr int16_t kUnconscious = 31;
// Both timed questions, the courtship request and the question of a child, use this limit.
constexpr int32_t kAnswerSeconds = 10;
// The inn item sub-code 19 takes.
constexpr uint16_t kInnItem = 58204;
// Items a player leaving his school gives up.
struct TIdRange {
  // Both ends belong to the range, so 33727 to 33728 means two items.
  uint16_t First = 0, Last = 0;
};
constexpr TIdRange kSchoolLeaveItems[] = {
    {58184, 58194}, {57901, 57950}, {33550, 33552}, {33620, 33622}, {33727, 33728}};
// A found person's position when it must not be shown.
constexpr int32_t kHiddenPosition = -2000;

// Gives an empty string for an unknown player or without a manager. Callers that must not show a
// nameless notice ask FamilyPlayerKnown first.
std::string FamilyPlayerName(int32_t Id) {
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

bool FamilyPlayerKnown(int32_t Id) {
  return vr_PlayerManager && vr_PlayerManager->PlayerOfId(Id) != nullptr;
}

int32_t OwnId(Tvr_StageCtrl& Controller) {
  return Controller.OwnManId();
}

// Sends the answer as a single byte, 1 for yes and 2 for no. Sub 10 answers a courtship request,
// sub 12 the question of a child.
void Answer163(int32_t Sub, uint8_t Answer) {
  if (vr_MsgSender) vr_MsgSender->SendCommand163(Sub, std::string(1, static_cast<char>(Answer)));
}

// -- Copy book ----------------------------------------------------------------------

void CopyBook(const std::string& Payload) {
  TPayloadReader in(Payload, 1);
  if (in.AtEnd()) {
    handler_kit::Notice(GBK("未记录武功无法开启抄本"));
    return;
  }
  // An open form is left as it is. The lists below are only appended to, so filling it again would
  // show every skill twice.
  if (vr_StudyWugon) return;
  // All ids are read before the form is made, so a read that throws leaves no half-filled window
  // behind.
  std::vector<uint16_t> ids;
  while (!in.AtEnd()) ids.push_back(in.UInt16());
  TMarn_StudyWugon& form = handler_kit::FormOnFirstUse(vr_StudyWugon);
  // The three lists run in parallel: the same index in each belongs to one skill, so an entry must
  // go into all of them, even when its name is empty.
  for (uint16_t id : ids) {
    form.FTeachNames.push_back(vr_KFManager ? vr_KFManager->GetSkillName(id) : std::string());
    form.FTeachIds.push_back(id);
    form.FTeachMax.push_back(100);
  }
  // The heading names the NPC the own character learned from (none: empty).
  const int32_t master = vr_Role1 ? vr_Role1->FMasterId : 0;
  // Slot 0 stands for no NPC here, both for a role without a master and in the test below, which
  // also keeps the index inside the table.
  const uint16_t slot = master != 0 ? NpcIndexOfId(vd::Narrow<uint16_t>(master)) : 0;
  form.FTeacherName = slot != 0 && slot < NpcTable.size() ? NpcTable[slot].Name.str() : std::string();
  form.FStudyMode = 2;
  if (vr_MsgSender) vr_MsgSender->SendClientState(5, 2);
  // Comes last, after the lists, the heading and the study mode have been set on the form.
  form.FillSkillLists(0);
}

// -- Guns -----------------------------------------------------------------------------

void GunBullets(uint8_t Sub, TPayloadReader& In) {
  const uint16_t id = In.UInt16();
  const uint16_t value = In.UInt16();
  const uint8_t durability = In.Byte();
  // The value packs two six-bit counts, each at most 63: the remaining bullets in bits 2 to 7 and
  // the loaded ones in bits 10 to 15. A value of 5160 gives 5160 >> 2 = 1290, masked to 10
  // remaining, and 5160 >> 10 = 5 loaded.
  const int32_t remaining = (value >> 2) & 0x3F;
  const int32_t loaded = (value >> 10) & 0x3F;
  const std::string counts = std::to_string(remaining) + GBK(" 已装过弹发") + std::to_string(loaded);
  handler_kit::Notice((Sub == 9 ? GBK("装弹成功 目前剩余弹发") : GBK("取弹成功 目前剩余弹发")) + counts);
  // The pack is booked before the chosen gun is looked at, so the bag changes even when no gun is
  // chosen in the command window.
  if (vr_Role1) {
    if (Sub == 9)
      vr_Role1->RemoveBagItems(kBulletPack, 0, kBulletPackDurability, kInBag, 1);
    else
      vr_Role1->AddBagItem(kBulletPack, 0, kBulletPackDurability, kInBag);
  }
  // FChosenGun counts from 1, and anything lower means no choice. The list itself starts at 0,
  // hence the subtraction below.
  if (!vr_CommandForm || vr_CommandForm->FChosenGun < 1) return;
  std::vector<Tvr_CommandForm::TGunEntry>& guns = vr_CommandForm->FGunList;
  if (static_cast<size_t>(vr_CommandForm->FChosenGun) > guns.size())
    throw vd::RangeError("code 190: chosen gun outside the gun list");
  Tvr_CommandForm::TGunEntry& gun = guns[static_cast<size_t>(vr_CommandForm->FChosenGun - 1)];
  // The old gun has to leave the bag while the entry still holds its old id, value and byte, since
  // these are what the removal is given. Only then is the entry overwritten and the gun added
  // again with its new value. In another order the removal would look for the new gun and the old
  // one would remain.
  if (vr_Role1) vr_Role1->RemoveBagItems(gun.ItemId, gun.Value, gun.Byte, kInBag, 1);
  gun.ItemId = id;
  gun.Value = value;
  gun.Byte = durability;
  if (vr_Role1) vr_Role1->AddBagItem(id, value, durability, kInBag);
  gun.Remaining = static_cast<uint8_t>(remaining);
  gun.LoadedBullets = loaded;
  // The room left follows from the capacity: a gun for 12 bullets with 5 loaded has 7 free.
  gun.Free = vd::Narrow<uint8_t>(int32_t{gun.Capacity} - loaded);
}

// -- Courtship ------------------------------------------------------------------------

void LoadCourtshipCursor(int32_t Kind) {
  // The picture is loaded into the slot before the cursor switches to that slot.
  if (!vr_Cursor) return;
  vr_Cursor->LoadSlotFile(Kind, kCourtshipCursor);
  vr_Cursor->SetKind(Kind);
}

bool OwnRidesCarriage() {
  return vr_Role1 && vr_Role1->FGetOnCartID != 0;
}

// Handles another player's request. If the own character can't accept, the refusal goes out at
// once without a question, and the first matching reason is the one shown. Otherwise a timed
// dialog asks, and its callback sends the answer.
void CourtshipAsked(TPayloadReader& In) {
  const int32_t asker = In.Int32();
  const std::string name = FamilyPlayerName(asker);
  std::string refusal;
  if (vr_ItemForm && vr_ItemForm->GetActionBlock(2) != 0)
    refusal = GBK("邀你恩爱，但你身边携带非相关者");
  else if (vr_Role1 && vr_Role1->StatusCounter(kUnconsciousCounter) >= kUnconscious)
    refusal = GBK("邀你恩爱，但你昏迷中");
  else if (OwnRidesCarriage())
    refusal = GBK("邀你恩爱，但你在马车上");
  if (!refusal.empty()) {
    handler_kit::Notice(name + refusal);
    Answer163(10, 2);
    return;
  }
  // Without a known asker or a dialog nothing is asked, and no answer is sent from here either.
  if (!FamilyPlayerKnown(asker) || !vr_OKCancelForm) return;
  vr_OKCancelForm->ConfirmTimed(
      asker, GBK("是否答应") + name + GBK("恩爱请求"), [](bool OK, int32_t) { Answer163(10, OK ? 1 : 2); },
      kAnswerSeconds);
}

// An answer of 1 starts the couple, and every other value counts as a refusal. A refusal from a
// player who isn't known passes without a notice.
void CourtshipAnswered(Tvr_StageCtrl& Controller, TPayloadReader& In) {
  const int32_t other = In.Int32();
  const uint8_t answer = In.Byte();
  if (answer == 1) {
    // Only the couple's end gives the cursor back: without the other man on
    // the map no couple starts, and the courtship cursor would hold every
    // click for good.
    const bool onMap = vr_Mans && vr_Mans->MyRole && vr_Mans->ManAt(vr_Mans->IndexOfId(other));
    if (!onMap) {
      WriteInfoLog("code 190/12: the courtship partner is not on the map, no couple starts");
      return;
    }
    LoadCourtshipCursor(kCourtshipAccepted);
    if (vr_Cursor) vr_Cursor->SetActionMode(true);
    // vr_Mans needs no test of its own here, because onMap can't be true without it.
    vr_Mans->StartHeartPair(OwnId(Controller), other);
    return;
  }
  if (FamilyPlayerKnown(other)) handler_kit::Notice(FamilyPlayerName(other) + GBK("感到很抱歉，无法接受你的请求"));
}

// True when the rest of the courtship states is to be dropped for man A.
bool DropCourtshipStates(int32_t A) {
  // A carriage ride drops the states whoever A is, so this comes before A is looked up.
  if (OwnRidesCarriage()) return true;
  const Tvr_Man* a = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(A)) : nullptr;
  // A man who isn't found or is no boat guest doesn't stop the states.
  if (!a || a->FBoatGuest == 0) return false;
  const Tvr_Man* own = vr_Mans->MyRole;
  const bool ownAboard = own && own->FBoatGuest != 0;
  // A boat guest is followed only from the same boat. If A is aboard and the own man is ashore or
  // on another boat, the states are dropped.
  return !ownAboard || a->FBoat != own->FBoat;
}

// Works through nine-byte entries of two ids and a state: 1 marks a man and lets him pick a
// partner, 2 starts a couple, 3 ends a request or a couple. Other states change nothing.
void CourtshipStates(Tvr_StageCtrl& Controller, TPayloadReader& In) {
  const int32_t own = OwnId(Controller);
  while (!In.AtEnd()) {
    In.Need(9);
    const int32_t a = In.Int32();
    const int32_t b = In.Int32();
    const uint8_t state = In.Byte();
    // This leaves the whole message, not just the entry: the entries behind it are not handled,
    // while those before it stay applied.
    if (DropCourtshipStates(a)) return;
    if (state == 1) {
      if (vr_Mans) {
        const int32_t slot = vr_Mans->IndexOfId(a);
        if (slot >= 0) vr_Mans->SetHeartMark(slot);
      }
      if (a == own) {
        LoadCourtshipCursor(kCourtshipPick);
        if (vr_Cursor && vr_CommandForm) {
          // The callback keeps the panel's address beyond this call, so the panel must live until
          // the pick is over.
          Tvr_CommandForm* panel = vr_CommandForm;
          vr_Cursor->StartTargetPick(
              [panel](int32_t Button, uint32_t Shift) { panel->SendLoveMessage(Button, Shift); });
        }
      }
    } else if (state == 2) {
      if (vr_Mans) vr_Mans->StartHeartPair(a, b);
      // The cursor is locked only when the own man is one of the two. Other couples on the map are
      // shown without touching it.
      if ((a == own || b == own) && vr_Cursor) vr_Cursor->Locked = Tvr_Cursor::kLockPairing;
    } else if (state == 3) {
      TMarn_OKCancelForm* dialog = vr_OKCancelForm;
      // Only a visible dialog that carries this man's id in tag mode 1 is closed, so a question
      // from someone else stays open.
      if (dialog && dialog->Visible && dialog->TagMode == 1 && dialog->IntTag == a) {
        dialog->FOpen = false;
        dialog->CancelClick();
        handler_kit::Notice(GBK("对方结束爱的请求"));
      }
      // The lock is released only if it is still the pairing lock; one set for another reason in
      // the meantime is kept.
      if ((a == own || b == own) && vr_Cursor && vr_Cursor->Locked == Tvr_Cursor::kLockPairing) vr_Cursor->Locked = 0;
      if (vr_Mans) vr_Mans->EndHeartPair(a, b);
    }
  }
}

// Any answer other than 1 is reported as a no, and an answer from an unknown player is dropped.
void ChildAnswered(TPayloadReader& In) {
  const int32_t id = In.Int32();
  const uint8_t answer = In.Byte();
  if (!FamilyPlayerKnown(id)) return;
  handler_kit::Notice(FamilyPlayerName(id) + (answer == 1 ? GBK("回答要小孩") : GBK("回答不要小孩")));
}

// -- Person search ------------------------------------------------------------------------

void PersonFound(TPayloadReader& In) {
  const int32_t id = In.Int32();
  // An id of 0 means nobody was found, and nothing more is read from the message.
  if (id == 0) {
    handler_kit::Notice(GBK("搜寻不到此人的下落"));
    return;
  }
  const uint16_t map = In.UInt16();
  int32_t x = In.Int32();
  int32_t y = In.Int32();
  // The pet's search and the own search share the one map rule.
  bool hidden = false;
  // The call also decides through its last argument whether the position may be shown, so it has
  // to run before the position is stored.
  const std::string text = PersonSearchText(GBK("你已成功找到"), FamilyPlayerName(id), map, hidden);
  if (hidden) {
    x = kHiddenPosition;
    y = kHiddenPosition;
  }
  if (vr_SceneCtrl) {
    // Time, map and position are stored together for the scene. A hidden person still gets a time
    // and a map, but with both coordinates at -2000.
    vr_SceneCtrl->FFoundTime = vr_NowTime;
    vr_SceneCtrl->FFoundMap = map;
    vr_SceneCtrl->FFoundX = x;
    vr_SceneCtrl->FFoundY = y;
  }
  handler_kit::Notice(text);
}

void InnItemUsed() {
  if (!vr_Role1) return;
  const uint8_t byte = vr_CommandForm ? vr_CommandForm->FItemByte : 0;
  // A result of 0 means that nothing was taken from the bag, and only then is the belt tried, so
  // one use doesn't cost an item in both places.
  if (vr_Role1->RemoveBagItem(kInnItem, 0, byte, kInBag) == 0) vr_Role1->RemoveBagItem(kInnItem, 0, byte, kOnBelt);
}

}  // namespace item_family_detail

void HandleLeaveSchoolItems(Tvr_StageCtrl&, const std::string&) {
  using namespace item_family_detail;
  if (!vr_Role1) return;
  vr_Role1->CloseSkillGaps();
  for (const TIdRange& r : kSchoolLeaveItems)
    for (uint32_t id = r.First; id <= r.Last; ++id) {
      // The entries are counted first so that one call can remove them all.
      const int32_t n = vr_Role1->CountItemEntries(static_cast<uint16_t>(id));
      if (n > 0) vr_Role1->RemoveItemsInState(static_cast<uint16_t>(id), 0, n);
    }
  vr_Role1->RemoveItemsByClass(211, 3, 1);
}

// Only sub-code 20 reads a result, and it sets the flag on 1 alone; a failure leaves the flag
// unchanged. Sub-codes 21 and 52 set and clear it without a notice.
void HandleLifetimeSchoolSetting(Tvr_StageCtrl&, uint8_t SubCode, const std::string& Payload) {
  using namespace item_family_detail;
  TPayloadReader in(Payload, 1);
  if (SubCode == 20) {
    const uint8_t result = in.Byte();
    if (result == 1) {
      if (vr_Role1) vr_Role1->FLifetimeNpcSchool = 1;
      handler_kit::Notice(GBK("设定终身NPC门派成功"));
    } else if (result == 2) {
      handler_kit::Notice(GBK("设定终身NPC门派失败"));
    }
  } else if (SubCode == 21) {
    if (vr_Role1) vr_Role1->FLifetimeNpcSchool = 1;
  } else if (SubCode == 52) {
    if (vr_Role1) vr_Role1->FLifetimeNpcSchool = 0;
  }
}

// Without the profession data there is neither a change nor a notice. Sub-codes 24, 25, 26 and 29
// share one bonus field, so any of them ends the bonus.
void HandleTimedEffectEnd(Tvr_StageCtrl&, uint8_t SubCode) {
  using namespace item_family_detail;
  Ttolv_HighLevelSkill* high = vr_HighLevelSkill;
  if (!high) return;
  switch (SubCode) {
    case 27:
      handler_kit::Notice(GBK("法国面包饱食度时效已过"));
      high->FFoodDay = 0;
      return;
    case 28:
      handler_kit::Notice(GBK("矿泉水饮水度时效已过"));
      high->FWaterDay = 0;
      return;
    case 24:
    case 25:
    case 26:
    case 29:
      high->FProficiencyBonus = 0;
      handler_kit::Notice(GBK("你的熟练度加倍加成状态 已经结束了"));
      return;
    default:
      return;
  }
}

// Reads five bytes: id, value and durability. Sub-code 51 has the same layout but adds its item
// without a notice.
void HandleInlayDone(Tvr_StageCtrl&, const std::string& Payload) {
  using namespace item_family_detail;
  TPayloadReader in(Payload, 1);
  const uint16_t id = in.UInt16();
  const uint16_t value = in.UInt16();
  const uint8_t durability = in.Byte();
  if (vr_Role1) vr_Role1->AddBagItem(id, value, durability, kInBag);
  handler_kit::Notice(GBK("武防镶嵌成功"));
}

// Handlers given the reader continue behind the sub-code, while those given the payload start
// their own reader at offset 1 or get the text with the sub-code cut off.
void Tvr_StageCtrl::HandleItemUseAndFamilyMessage(const std::string& payload) {
  using namespace item_family_detail;
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  switch (sub) {
    case 1:
      CopyBook(payload);
      return;
    case 2:
      HandleLeaveSchoolItems(*this, payload);
      return;
    case 3:
      if (vr_Role1) vr_Role1->ScaleSkills(4, 5);
      return;
    case 4:
      // A window that is already open keeps its list. Sub-code 5 reports to this window and is
      // dropped when there is none.
      if (vr_StopListen) return;
      vr_StopListen = new TMarn_StopListen();
      if (MenuHandler) MenuHandler->RegisterForm(vr_StopListen);
      vr_StopListen->ShowList(3, payload.substr(1));
      return;
    case 5:
      if (vr_StopListen) vr_StopListen->OnAddResult(payload.substr(1));
      return;
    case 9:
    case 10:
      GunBullets(sub, in);
      return;
    case 11:
      CourtshipAsked(in);
      return;
    case 12:
      CourtshipAnswered(*this, in);
      return;
    case 13:
      // No player id goes with this question, so 0 is passed in its place and the callback ignores
      // it.
      if (vr_OKCancelForm)
        vr_OKCancelForm->ConfirmTimed(
            0, GBK("是否要小孩？"), [](bool OK, int32_t) { Answer163(12, OK ? 1 : 2); }, kAnswerSeconds);
      return;
    case 14:
      ChildAnswered(in);
      return;
    case 15:
      CourtshipStates(*this, in);
      return;
    case 16: {
      const uint16_t prize = in.UInt16();
      if (vr_MarnLaba) vr_MarnLaba->SetPrize(prize);
      return;
    }
    case 17:
      PersonFound(in);
      return;
    case 18:
      AdvanceServerMarks();
      return;
    case 19:
      InnItemUsed();
      return;
    case 20:
    case 21:
    case 52:
      HandleLifetimeSchoolSetting(*this, sub, payload);
      return;
    case 22:
      ReplaceWornFirearm(payload.substr(1));
      return;
    case 23:
      ReplaceWornKite(payload.substr(1));
      return;
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
      HandleTimedEffectEnd(*this, sub);
      return;
    case 50:
      HandleInlayDone(*this, payload);
      return;
    case 51: {
      const uint16_t id = in.UInt16();
      const uint16_t value = in.UInt16();
      const uint8_t durability = in.Byte();
      if (vr_Role1) vr_Role1->AddBagItem(id, value, durability, kInBag);
      return;
    }
    default:
      return;
  }
}
