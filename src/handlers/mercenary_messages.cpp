// Message 183, sub-codes 1..9: the own character's hired mercenaries (four
// slots and the one that follows), the mercenary window's list, and the
// mercenaries that follow men on the map.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/message_sink.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/mercenary_kind_table.h"
#include "handlers/handler_kit.h"
#include "handlers/pet_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace mercenary_msgs {

// Applies the server's answers about mercenaries to the own role, to the mercenary window and to
// the men on the map. Hiring marks a free slot, the list message then fills slots with details,
// and later messages change or remove the current mercenary. The role and the window hold separate
// copies, so the list and value handlers write both, each only if it exists. Storing a mercenary
// and an empty list that was to be shown also end the pending scene effect, so that the NPC
// command can go on.
constexpr uint8_t kPendingClaim = 2;
constexpr uint8_t kPendingDismiss = 3;

void StoreMoney(int32_t Money) {
  if (vr_Role1) vr_Role1->SetAttribute(60, Money);
}

void EndPendingEffect() {
  if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
}

Tqe_MercenaryForm* ExistingWindow() {
  // Gives null while no window has been made; only the list handler creates one, through Ensure.
  return Tqe_MercenaryForm::Instance().get();
}

}  // namespace mercenary_msgs

void HandleMercenaryHired(Tvr_StageCtrl&, const std::string& Body) {
  using namespace mercenary_msgs;
  TPayloadReader r(Body);
  r.Skip(1);
  const uint8_t result = r.Byte();
  // The money is sent with a refusal as well, so both results below store it.
  const int32_t money = r.Count32();
  const std::string name = r.Rest();
  if (result == 1) {
    StoreMoney(money);
    if (vr_Role1) {
      for (Tvr_Role::TMercenaryEntry& slot : vr_Role1->FMercenaries) {
        // Only the first free slot is marked as taken. Its id, name and values are filled in when
        // a list message arrives.
        if (slot.Taken != 0) continue;
        slot.Taken = 1;
        break;
      }
    }
    handler_kit::Message(GBK("雇用佣兵") + name + GBK("成功") + "," + GBK("欲使用佣兵请至佣兵商人处领取"));
  } else if (result == 2) {
    StoreMoney(money);
    handler_kit::Message(GBK("雇用佣兵") + name + GBK("失败") + "!");
  }
}

void HandleMercenaryStored(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const uint8_t result = r.Byte();
  if (result == 1) {
    if (vr_Role1) vr_Role1->FCurMercenary = 0;
  } else if (result == 2) {
    handler_kit::Message(GBK("存放佣兵失败"));
  }
  // The NPC command that asked goes on whatever the answer.
  mercenary_msgs::EndPendingEffect();
}

// A list with records updates the role and the window, then shows or closes the window as
// ShowWindow asks. An empty list matters only when the window was to be shown: it gives a notice
// and releases the waiting command.
void HandleMercenaryList(Tvr_StageCtrl&, const std::string& Body, bool ShowWindow) {
  using namespace mercenary_msgs;
  TPayloadReader r(Body);
  if (!Body.empty()) Tqe_MercenaryForm::Ensure();
  Tqe_MercenaryForm* form = ExistingWindow();
  // An empty body counts as a list of none, and it does not create the window either.
  const uint8_t count = Body.empty() ? 0 : r.Byte();
  if (count > 0) {
    if (form) form->FList.assign(count, MercenaryListEntry{});
    for (uint8_t i = 0; i < count; ++i) {
      // Four slots: a fifth record ends the message with the four applied.
      if (i >= 4) throw vd::RangeError("mercenary list: a fifth record");
      const uint8_t kind = r.Byte();
      // Kinds count from 1 and the table from 0, so kind 1 reads row 0. The test keeps kind 0 from
      // wrapping to a huge index.
      if (kind < 1 || kind > kMercenaryKinds) throw vd::RangeError("mercenary list: kind outside 1..10");
      const std::string fullName = r.LText();
      const uint8_t level = r.Byte();
      const int32_t exp = r.Count32();
      const int32_t qi = r.Count32();
      const int32_t qiMax = r.Count32();
      const uint8_t mode = r.Byte();
      // The full name is read first, whatever its length, and only then cut to 10 bytes, so the
      // reader stays in step with the record.
      const std::string name = fullName.substr(0, vd::GbkCutPoint(fullName, 10));
      const int32_t id = MercenaryKindTable()[kind - 1u].Id;
      if (vr_Role1) {
        Tvr_Role::TMercenaryEntry& slot = vr_Role1->FMercenaries[i];
        slot.Id = id;
        slot.Name = name;
        slot.Level = level;
        slot.Exp = exp;
        slot.Qi = qi;
        slot.QiMax = qiMax;
        slot.Mode = mode;
        slot.Taken = 1;
      }
      if (form) {
        MercenaryListEntry& e = form->FList[i];
        e.Id = id;
        e.Name = name;
        e.Level = level;
        e.Exp = exp;
        e.Qi = qi;
        e.QiMax = qiMax;
        e.Mode = mode;
      }
    }
    if (!form) return;
    if (ShowWindow) {
      form->ShowMode(form->FRequestedMode);
    } else {
      form->CloseWindow();
    }
    return;
  }
  if (!ShowWindow) return;
  // Nothing to claim or dismiss: say so (only with the window the NPC
  // command asked through) and let the command go on.
  if (form) {
    if (form->FRequestedMode == kPendingClaim)
      vd::RaiseNotice(GBK("目前无多余佣兵可供领取..."), 0);
    else if (form->FRequestedMode == kPendingDismiss)
      vd::RaiseNotice(GBK("目前无佣兵可解雇"), 0);
  }
  // Reached even when no window exists, since the command waits for an answer either way.
  EndPendingEffect();
}

void HandleCurrentMercenary(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const uint8_t current = r.Byte();
  if (vr_Role1) vr_Role1->FCurMercenary = current;
}

void HandleMercenaryDismissed(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const uint8_t slot = r.Byte();
  const uint8_t result = r.Byte();
  if (result == 1) {
    // A slot outside 1..4 would lower the current byte for a slot that does
    // not exist.
    if (slot < 1 || slot > 4) throw vd::RangeError("dismissed mercenary slot outside 1..4");
    if (vr_Role1) {
      uint8_t& cur = vr_Role1->FCurMercenary;
      // Keeps the number on the same mercenary once a slot is gone. With 3 current, dismissing 1
      // makes it 2, dismissing 3 makes it 0, and dismissing 4 leaves it at 3. A current number of
      // 0 is never lowered, as the slot is at least 1.
      if (cur == slot)
        cur = 0;
      else if (cur > slot)
        --cur;
      vr_Role1->RemoveMercenary(slot);
    }
    handler_kit::Message(GBK("解雇佣兵成功"));
  } else if (result == 2) {
    handler_kit::Message(GBK("解雇佣兵失败"));
  }
}

void HandleMercenaryChanged(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const uint8_t mode = r.Byte();
  const uint8_t result = r.Byte();
  if (result == 1) {
    // The role's record and QM are both told of the new mode, each only if present. A refusal
    // changes neither.
    if (vr_Role1) vr_Role1->SetCurMercenaryMode(mode);
    if (QM) QM->SetCompanionMode(mode);
    handler_kit::Message(GBK("更改佣兵属性成功"));
  } else if (result == 2) {
    handler_kit::Message(GBK("更改佣兵属性失败"));
  }
}

void HandleMercenaryValues(Tvr_StageCtrl&, const std::string& Body) {
  if (Body.empty()) return;
  TPayloadReader r(Body);
  const uint8_t level = r.Byte();
  const int32_t exp = r.Int32();
  const int32_t qi = r.Int32();
  const int32_t qiMax = r.Int32();
  if (vr_Role1) {
    vr_Role1->SetCurMercenaryLevel(level);
    vr_Role1->SetCurMercenaryExp(exp);
    vr_Role1->SetCurMercenaryQi(qi);
    vr_Role1->SetCurMercenaryQiMax(qiMax);
  }
  Tqe_MercenaryForm* form = mercenary_msgs::ExistingWindow();
  if (!form || form->FList.empty()) return;
  MercenaryListEntry& first = form->FList[0];
  // The entry takes its values from the getters and not from the message, so it is filled after
  // the role has been given the new ones.
  first.Level = GetCurMercenaryLevel();
  first.Exp = GetCurMercenaryExp();
  first.Qi = GetCurMercenaryQi();
  first.QiMax = GetCurMercenaryQiMax();
}

void HandleMercenaryFollowers(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  while (!r.AtEnd()) {
    const int32_t id = r.Int32();
    const uint16_t kind = r.UInt16();
    // The name field is read for every record, even with kind 0 or for a man who is not on the
    // map, because the next record begins right after it.
    const std::string name = r.Text(10);
    if (!vr_Mans) continue;
    Tvr_Man* man = vr_Mans->ManAt(vr_Mans->IndexOfId(id));
    if (!man) continue;
    // Kind 0 means that no mercenary follows this man any more.
    if (kind != 0)
      man->AttachMercenary(kind, name);
    else
      man->DetachMercenary();
  }
}
