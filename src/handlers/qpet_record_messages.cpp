// Message 183, sub-codes 10..26: the own character's five Q-pet slots kept in
// step with the server (bought, renamed, listed, boarded out, taken out,
// abandoned, grown, cared for, all values), and the pet companions of men.
#include <array>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/message_sink.h"
#include "handlers/handler_kit.h"
#include "handlers/pet_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "windows/social/qe_pet_list_form.h"
#include "windows/social/qe_pet_trade_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace qpet_record_msgs {

// True (and the flag cleared) when a pet trade settled in the window is what
// the message reports.
bool TakeTradeInProgress() {
  // Reading the flag also clears it, so a handler may call this only once per message; a second
  // call would answer false and pick the wrong notice.
  if (!vr_PetTradeForm || vr_PetTradeForm->FTradeInProgress == 0) return false;
  vr_PetTradeForm->FTradeInProgress = 0;
  return true;
}

// One Q-pet record of the list, read whole before its slot changes.
struct TQPetRecord {
  int32_t Kind = 0;
  std::string Name;
  uint8_t Tameness = 0;
  int32_t Growth = 0;
  uint8_t Satiety = 0, Fatigue = 0, Learning = 0, Strength = 0, Stamina = 0, Speed = 0;
  // FillSlot stores Condition as the health and also derives the mood from it, since the record
  // carries no mood of its own.
  uint8_t Condition = 0, State = 0, GrowthPoints = 0;
  uint32_t Stamp = 0;
  std::array<int32_t, 7> Skills{};
};

// The order of the reads is the layout of the record, so no read can be moved, added or dropped
// alone without shifting every field behind it.
TQPetRecord ReadQPetRecord(TPayloadReader& R) {
  TQPetRecord q;
  R.Skip(1);
  q.Kind = R.UInt16();
  const std::string name = R.LText();
  // The reader has already passed the full name, so cutting it to at most 10 bytes does not
  // disturb the fields that follow. GbkCutPoint picks the place for the cut.
  q.Name = name.substr(0, vd::GbkCutPoint(name, 10));
  q.Tameness = R.Byte();
  q.Growth = R.Count32();
  q.Satiety = R.Byte();
  q.Fatigue = R.Byte();
  q.Learning = R.Byte();
  q.Strength = R.Byte();
  q.Stamina = R.Byte();
  q.Speed = R.Byte();
  q.Condition = R.Byte();
  q.State = R.Byte();
  q.GrowthPoints = R.Byte();
  q.Stamp = R.UInt32();
  for (int32_t& s : q.Skills) s = R.Count32();
  return q;
}

void FillSlot(Tvr_Role& Role, int32_t Slot, const TQPetRecord& Q) {
  // Slot counts from 1, so slot 1 is FQPets[0]. There is no range check here; HandlePetList keeps
  // the number within 1 to 5.
  QPetEntry& e = Role.FQPets[static_cast<size_t>(Slot - 1)];
  e.Name = Q.Name;
  e.Kind = Q.Kind;
  e.Tameness = Q.Tameness;
  e.Growth = Q.Growth;
  e.Satiety = Q.Satiety;
  e.Fatigue = Q.Fatigue;
  e.Learning = Q.Learning;
  e.Strength = Q.Strength;
  e.Stamina = Q.Stamina;
  e.Speed = Q.Speed;
  e.Health = Q.Condition;
  e.GrowthPoints = Q.GrowthPoints;
  e.BoardDate = Q.Stamp;
  e.Skills = Q.Skills;
  // Marks the slot as occupied, so that HandlePetBought passes over it when it looks for a free
  // one.
  e.Taken = 1;
  Role.SetQPetMoodFromValue(Slot, Q.Condition);
  Role.SetQPetState(Slot, Q.State);
}

Tvr_Man* ManOfId(int32_t Id) {
  return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
}

}  // namespace qpet_record_msgs

void HandlePetBought(Tvr_StageCtrl&, const std::string& Body) {
  using namespace qpet_record_msgs;
  TPayloadReader r(Body);
  r.Skip(1);
  const uint8_t result = r.Byte();
  const int32_t money = r.Count32();
  if (result == 1) {
    if (vr_Role1) {
      // The first free slot becomes the current pet: with slots 1 and 2 taken, index 2 is marked
      // and FCurQPet becomes 3. When all are taken, FCurQPet stays as it was.
      for (size_t i = 0; i < vr_Role1->FQPets.size(); ++i) {
        if (vr_Role1->FQPets[i].Taken != 0) continue;
        vr_Role1->FQPets[i].Taken = 1;
        vr_Role1->FCurQPet = static_cast<uint8_t>(i + 1);
        break;
      }
      // The message carries the new amount of money, not a difference, so it is set on success and
      // on failure alike.
      vr_Role1->SetAttribute(60, money);
    }
    // The flag tells a trade from a plain purchase. It is taken only for results 1 and 2; any
    // other result leaves it set.
    vd::RaiseNotice(TakeTradeInProgress() ? GBK("完成Q宝交易!") : GBK("购买Q宝成功!"), 2);
  } else if (result == 2) {
    if (vr_Role1) vr_Role1->SetAttribute(60, money);
    vd::RaiseNotice(TakeTradeInProgress() ? GBK("Q宝交易失败!") : GBK("购买Q宝失败!"), 1);
  }
}

void HandlePetRenamed(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const uint8_t result = r.Byte();
  // At most 10 bytes are taken, or all that is left when there are fewer, so a short name does not
  // ask for more than the body holds.
  const std::string name = r.Text(r.Left() < 10 ? r.Left() : 10);
  if (result == 1) {
    if (vr_Role1) vr_Role1->SetCurQPetName(name);
    vd::RaiseNotice(GBK("更改Q宝名称成功!"), 0);
  } else if (result == 2) {
    vd::RaiseNotice(GBK("更改Q宝名称失败!"), 0);
  }
}

void HandlePetList(Tvr_StageCtrl&, const std::string& Body, bool ShowWindow) {
  using namespace qpet_record_msgs;
  TPayloadReader r(Body);
  const uint8_t count = r.Byte();
  // An empty list leaves the slots alone and opens no window, even when ShowWindow is set.
  if (count == 0) return;
  for (int32_t i = 1; i <= count; ++i) {
    // A list that ends early leaves the missing records out.
    if (r.AtEnd()) break;
    // The loop number is also the slot, so a sixth record would fall outside the five. It is
    // refused only when its data is really there, and the first five are stored by then.
    if (i > 5) throw vd::RangeError("Q-pet list: a sixth record");
    const TQPetRecord q = ReadQPetRecord(r);
    // Without a role the records are still read, which keeps the reader in step, but nothing is
    // stored.
    if (vr_Role1) FillSlot(*vr_Role1, i, q);
  }
  if (!ShowWindow) return;
  handler_kit::FormOnFirstUse(vr_PetListForm).Open();
}

void HandlePetBoarded(Tvr_StageCtrl&, const std::string& Body) {
  if (Body.empty()) return;
  const uint8_t result = static_cast<uint8_t>(Body[0]);
  if (result == 1) {
    handler_kit::Message(GBK("寄养Q宝成功!"));
    // FCurQPet 0 means that no pet is out. The slot itself stays taken, so the boarded pet keeps
    // its place.
    if (vr_Role1) vr_Role1->FCurQPet = 0;
  } else if (result == 2) {
    handler_kit::Message(GBK("寄养Q宝失败!"));
  }
  // The pending effect is popped for every result, because the request is answered even when
  // boarding failed.
  if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
}

void HandlePetTakenOut(Tvr_StageCtrl&, const std::string& Body) {
  if (Body.empty()) return;
  const uint8_t slot = static_cast<uint8_t>(Body[0]);
  // The slot is checked before the role, so a bad number is reported in either case and slot - 1
  // stays within 0 to 4.
  if (slot < 1 || slot > 5) throw vd::RangeError("Q-pet slot outside 1..5");
  if (!vr_Role1) return;
  // The current slot is set before the own man is looked up, so it holds even when he is missing
  // and no companion can be filled.
  vr_Role1->FCurQPet = slot;
  const QPetEntry& e = vr_Role1->FQPets[static_cast<size_t>(slot - 1)];
  Tvr_Man* own = Tvr_Role::OwnMan();
  if (!own) return;
  // This must come before FPet is used below, which relies on the man having a companion.
  SetManQPet(*own, e.Kind, e.Name);
  Tqe_Pet& pet = *own->FPet;
  // SetManQPet is given only the kind and the name, so the other values are copied over from the
  // slot one by one. A value added to the slot needs its own line here.
  pet.FTameness = e.Tameness;
  pet.FGrowth = e.Growth;
  pet.FSatiety = e.Satiety;
  pet.FFatigue = e.Fatigue;
  pet.FLearning = e.Learning;
  pet.FStrength = e.Strength;
  pet.FStamina = e.Stamina;
  pet.FSpeed = e.Speed;
  pet.FHealth = e.Health;
  pet.FMood = e.Mood;
  pet.FState = e.State;
  pet.FGrowthPoints = e.GrowthPoints;
  pet.FSkills = e.Skills;
}

void HandlePetAbandoned(Tvr_StageCtrl& Stage, const std::string& Body) {
  using namespace qpet_record_msgs;
  if (Body.empty()) return;
  const uint8_t result = static_cast<uint8_t>(Body[0]);
  if (result == 1) {
    if (vr_Role1) {
      vr_Role1->RemoveQPet(0);
      // Cleared only after RemoveQPet, so the removal still runs with the old current slot in
      // place.
      vr_Role1->FCurQPet = 0;
    }
    // What the pet carried went with it.
    for (auto& page : Stage.FQPetStore) page.fill(Rqe_ItemType{});
    for (auto& page : Stage.FQPetCarried) page.fill(Rqe_ItemType{});
    // The weight has to go to 0 together with the carried pages, or it would count items that are
    // gone. All of this belongs to the stage and is cleared without a role too.
    Stage.FQPetCarriedWeight = 0;
    Stage.ClearPetPending();
    Stage.FPetBankSelection.clear();
    handler_kit::Message(TakeTradeInProgress() ? GBK("完成Q宝交易!") : GBK("抛弃Q宝成功!"));
  } else if (result == 2) {
    handler_kit::Message(TakeTradeInProgress() ? GBK("Q宝交易失败!") : GBK("抛弃Q宝失败!"));
  }
}

void HandlePetGrowth(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const uint8_t result = r.Byte();
  // Pairs of stat and value to the end; a lone byte at the end ends the
  // message after the complete pairs.
  while (!r.AtEnd()) {
    // Stat and value are both read before the role is tested, so the loop moves on even without
    // one. An unknown stat skips its value in the same way.
    const uint8_t stat = r.Byte();
    const uint8_t value = r.Byte();
    if (!vr_Role1) continue;
    switch (stat) {
      case 1:
        vr_Role1->SetCurQPetLearning(value);
        break;
      case 2:
        vr_Role1->SetCurQPetStrength(value);
        break;
      case 3:
        vr_Role1->SetCurQPetStamina(value);
        break;
      case 4:
        vr_Role1->SetCurQPetSpeed(value);
        break;
      default:
        break;
    }
  }
  // The values are applied whatever the result is; result 2 only adds the failure message after
  // them.
  if (result == 2) handler_kit::Message(GBK("Q宝成长失败!"));
}

void HandlePetCareResult(Tvr_StageCtrl&, uint8_t SubCode, const std::string& Body) {
  TPayloadReader r(Body);
  const uint8_t result = r.Byte();
  // A result other than 1 shows nothing. The cared-for values are not in this message, so no slot
  // changes here.
  if (result != 1) return;
  std::string text;
  switch (SubCode) {
    case 17:
      text = GBK("吃完食物后,一脸满足的样子");
      break;
    case 18:
      text = GBK("经过训练后,变得更加聪明乖巧了");
      break;
    case 19:
      text = GBK("收到礼物后,一脸很兴奋的样子");
      break;
    case 20:
      text = GBK("经过处罚后,更乖巧了,但一脸闷闷不乐的样子");
      break;
    case 21:
      text = GBK("经过责骂后,稍微听话了点,但看来不是很高兴");
      break;
    case 25:
      text = GBK("经过一番治疗后,恢复健康了");
      break;
    case 26:
      text = GBK("经过一夜的休息,精神饱满,活泼乱跳的");
      break;
    default:
      return;
  }
  // The texts have no subject of their own; the current pet's name is put in front to complete the
  // sentence.
  vd::RaiseNotice(GetCurQPetName() + text, 2);
}

void HandleManPet(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const int32_t id = r.Int32();
  const uint16_t kind = r.UInt16();
  // The name has no length of its own and takes all the remaining bytes, so it must be read last.
  const std::string name = r.Rest();
  Tvr_Man* man = qpet_record_msgs::ManOfId(id);
  if (!man) return;
  // Kind 0 takes the companion away; any other kind gives the man one with this name.
  if (kind != 0)
    SetManQPet(*man, kind, name);
  else
    FreeManQPet(*man);
}

void HandlePetValues(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const uint8_t tameness = r.Byte();
  const int32_t growth = r.Count32();
  const uint8_t satiety = r.Byte();
  const uint8_t fatigue = r.Byte();
  const uint8_t learning = r.Byte();
  const uint8_t strength = r.Byte();
  const uint8_t stamina = r.Byte();
  const uint8_t speed = r.Byte();
  const uint8_t condition = r.Byte();
  const uint8_t state = r.Byte();
  const uint8_t growthPoints = r.Byte();
  const uint16_t kind = r.UInt16();
  std::array<int32_t, 7> skills{};
  for (int32_t& s : skills) s = r.Count32();
  // The name takes whatever is left, so it comes after the seven skills. All fields are read
  // before the first setter runs.
  const std::string name = r.Rest();
  Tvr_Role* role = vr_Role1;
  // The setters below work on the current pet, so without one the values are dropped.
  if (!role || !role->CurQPet()) return;
  role->SetCurQPetTameness(tameness);
  role->SetCurQPetGrowth(growth);
  role->SetCurQPetSatiety(satiety);
  role->SetCurQPetFatigue(fatigue);
  role->SetCurQPetLearning(learning);
  role->SetCurQPetStrength(strength);
  role->SetCurQPetStamina(stamina);
  role->SetCurQPetSpeed(speed);
  role->SetCurQPetHealth(condition);
  // The mood is derived from the same value as the health and must be set along with it, or the
  // two would drift apart.
  role->SetQPetMoodFromValue(role->FCurQPet, condition);
  role->SetQPetState(role->FCurQPet, state);
  role->SetCurQPetGrowthPoints(growthPoints);
  // The kind comes before the skills, as on the wire: it makes the own
  // man's companion when he has none (a pet just bought or traded), and the
  // skills that follow then reach the companion too.
  role->SetCurQPetKind(kind);
  // Skills are numbered 1 to 7 for the setter but stored from 0, so skill 7 takes index 6.
  for (int32_t n = 1; n <= 7; ++n) role->SetCurQPetSkill(n, skills[static_cast<size_t>(n - 1)]);
  role->SetCurQPetName(name);
}
