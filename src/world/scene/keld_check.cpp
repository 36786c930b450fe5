// The conditions of a map event, tested before it runs.
#include "world/scene/keld_check.h"

#include <array>

#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/faction_manager.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/keld_event_table.h"
#include "world/scene/scene_ctrl.h"

namespace keld_check_detail {

const Tvr_Man* CheckOwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

// The comparison of values 1 >=, 2 <, 3 =, 4 <>; other modes give Other.
bool CompareByMode14(int64_t A, int32_t Mode, int64_t B, bool Other) {
  // The callers choose what an unknown mode means: the faction test passes true, so it does not
  // block, while the pet count and craft level tests pass false.
  switch (Mode) {
    case 1:
      return A >= B;
    case 2:
      return A < B;
    case 3:
      return A == B;
    case 4:
      return A != B;
    default:
      return Other;
  }
}

// One entry of the three lists of kinds 1..4 and 11..14 under mode M.
bool AttrHolds(const CodeValue& E, int32_t M) {
  // M runs from 0 to 3 here, not 1 to 4 as in CompareByMode14. Without a role the entry fails, and
  // the same goes for the skill and item tests.
  return vr_Role1 && vr_Role1->TestAttribute(E.Code, M, E.Value);
}
bool SkillHolds(const CodeValue2& E, int32_t M) {
  return vr_Role1 && vr_Role1->CompareSkillLevel(E.Code, M, E.Value);
}
bool ItemHolds(const CodeValue& E, int32_t M) {
  return vr_Role1 && vr_Role1->HasItemCount(E.Code, M, E.Value);
}

// Stops at the first entry that fails. A condition whose three lists are empty holds.
bool AllListsHold(const TKeld_Condition& C, int32_t M) {
  for (const CodeValue& e : C.AttrList)
    if (!AttrHolds(e, M)) return false;
  for (const CodeValue2& e : C.SkillList)
    if (!SkillHolds(e, M)) return false;
  for (const CodeValue& e : C.ItemList)
    if (!ItemHolds(e, M)) return false;
  return true;
}

// One entry from any list is enough, so, unlike AllListsHold, three empty lists do not hold.
bool AnyListHolds(const TKeld_Condition& C, int32_t M) {
  for (const CodeValue& e : C.AttrList)
    if (AttrHolds(e, M)) return true;
  for (const CodeValue2& e : C.SkillList)
    if (SkillHolds(e, M)) return true;
  for (const CodeValue& e : C.ItemList)
    if (ItemHolds(e, M)) return true;
  return false;
}

// The state slots (the nine equipment slots, by the item worn) named by the
// nine stored values, in stored order.
constexpr std::array<size_t, 9> kStateSlotOfPosition = {0, 5, 4, 2, 3, 8, 1, 7, 6};

// Writes into C, so it must be given a working copy and not the table's own condition;
// CheckConditions copies States for this.
bool StatesHold(TKeld_Condition& C) {
  for (size_t i = 0; i < C.States.size(); ++i) {
    // A stored 0 makes no demand on that position.
    if (C.States[i] == 0) continue;
    // A stored 1 asks for an empty slot (code 0).
    if (C.States[i] == 1) C.States[i] = 0;
    // Position 1 is checked against slot 5, so a value of 1200 there asks for item 1200 in slot 5.
    // Without a role every slot counts as empty.
    const uint16_t code = vr_Role1 ? vr_Role1->FEquip[kStateSlotOfPosition[i]].ItemId : 0;
    if (code != static_cast<uint16_t>(C.States[i])) return false;
  }
  return true;
}

// Each part is tested by itself, not as one date. With lower bounds of month 3 and day 10, a month
// value of 4 passes (4 >= 2) but a day value of 5 fails (5 < 9), although the date is later. A
// bound of 255 is not tested.
bool CalendarHolds(const TKeld_Condition& C) {
  const Tvr_SceneCtrl* s = vr_SceneCtrl;
  const std::array<int32_t, 5> c = {s ? s->FYear : 0, s ? s->FMonth : 0, s ? s->FDay : 0, s ? s->FHour : 0,
                                    s ? s->FQuarter : 0};
  for (size_t i = 0; i < 5; ++i) {
    // Year, month and day bounds count from 1; hour and quarter from 0.
    const int32_t shift = i < 3 ? 1 : 0;
    if (C.Lower[i] != 255 && c[i] < C.Lower[i] - shift) return false;
    if (C.Upper[i] != 255 && c[i] > C.Upper[i] - shift) return false;
  }
  return true;
}

// The gaps matter: 5506 and 5511 to 5520 do not count.
bool InMasterArtRange(uint16_t Id) {
  return (Id >= 5500 && Id <= 5505) || (Id >= 5507 && Id <= 5510) || (Id >= 5521 && Id <= 5529);
}

// Value1 chooses the test; a value without a case holds.
bool SubTest31(const TKeld_Condition& C) {
  const Tvr_Man* own = CheckOwnMan();
  switch (C.Value1) {
    case 2:
      // Exactly 50: one more or one fewer fails.
      return vr_Role1 && vr_Role1->FSkillCount == 50;
    case 13:
      if (!vr_Role1) return false;
      // A single skill of the range at level 300 or more is enough.
      for (const Tvr_Role::TLearnedSkill& s : vr_Role1->FSkills)
        if (InMasterArtRange(s.SkillId) && s.Level >= 300) return true;
      return false;
    case 14:
      return own && own->FPlayer && vr_FactionManager && vr_FactionManager->IsHead(own->FPlayer->FSchoolId, own->FId);
    case 15:
      if (!vr_ControlForm) return false;
      // All of the counters 1 to 18 must be nonzero; counter 0 is not looked at.
      for (size_t i = 1; i <= 18; ++i)
        if (vr_ControlForm->FEventCounters[i] == 0) return false;
      return true;
    case 16: {
      const uint8_t code = own ? own->GetFigureCode() : 0;
      return IsMerchantCode(code);
    }
    default:
      return true;
  }
}

bool SubTest32(const TKeld_Condition& C) {
  if (C.Value1 == 1) {
    const int32_t f = vr_Role1 ? vr_Role1->MyFactionId() : 0;
    if (!CompareByMode14(f, C.Value2, C.Value3, true)) return false;
    // Having no faction fails even when the comparison above passed: with mode 4 against faction
    // 5, 0 <> 5 is true, yet the condition is refused here.
    if (f == 0 || C.Value5 < 1 || C.Value5 > 7) return false;
    const int32_t me = vr_Role1 ? vr_Role1->FMyId : 0;
    auto post = [&](int32_t i) { return vr_FactionManager && vr_FactionManager->HasPost(f, me, i); };
    // Value4 says how Value5 is read. For Value5 = 3, mode 1 accepts any post from 3 to 7, mode 2
    // any from 1 to 3, mode 3 only post 3, and mode 4 holds when post 3 is not held.
    switch (C.Value4) {
      case 1:
        for (int32_t i = C.Value5; i <= 7; ++i)
          if (post(i)) return true;
        return false;
      case 2:
        for (int32_t i = 1; i <= C.Value5; ++i)
          if (post(i)) return true;
        return false;
      case 3:
        return post(C.Value5);
      case 4:
        return !post(C.Value5);
      default:
        return true;
    }
  }
  if (C.Value1 == 4) {
    if (C.Value3 < 20000) return false;
    // Value3 packs a group and a position: 22005 gives hundreds 220, so group 2, and rest 5, so
    // the level asked for is CraftSkillLevel(2, 6). A rest above 10 is refused.
    const int32_t hundreds = C.Value3 / 100;
    const int32_t group = hundreds == 210 ? 1 : hundreds == 220 ? 2 : hundreds == 230 ? 3 : 0;
    const int32_t rest = C.Value3 % 100;
    if (rest < 0 || rest > 10) return false;
    const uint16_t level =
        vr_Role1 ? vr_Role1->CraftSkillLevel(static_cast<uint8_t>(group), static_cast<uint8_t>(rest + 1)) : 0;
    return CompareByMode14(level, C.Value4, C.Value5, false);
  }
  return true;
}

}  // namespace keld_check_detail

bool TKeld_Check::Evaluate() const {
  return Keld_Event && Evaluate(Keld_Event->ScratchCondition);
}

// Reads only the fields that belong to C.Kind. Kinds 1 to 4 and 11 to 14 carry their comparison
// mode in the number: 3 and 13 both use mode 2, the first for all entries, the second for any. A
// kind without a case holds and so does not block an event.
bool TKeld_Check::Evaluate(TKeld_Condition& C) {
  using namespace keld_check_detail;
  const int32_t k = C.Kind;
  if (k >= 1 && k <= 4) return AllListsHold(C, k - 1);
  if (k >= 11 && k <= 14) return AnyListHolds(C, k - 11);
  switch (k) {
    case 5:
      return StatesHold(C);
    case 6:
      return CalendarHolds(C);
    case 20: {
      const int32_t kind = vr_Role1 ? CurrentQPetKind(*vr_Role1) : 0;
      // A Value1 of 1 accepts any nonzero kind; other values must match exactly.
      return C.Value1 == 1 ? kind != 0 : kind == C.Value1;
    }
    case 21: {
      // A number outside 1..20 fails, even when Value5 asks for a zero counter.
      if (C.Value3 < 1 || C.Value3 > 20) return false;
      const int32_t counter = vr_Role1 ? vr_Role1->StatusCounter(C.Value3) : 0;
      return C.Value5 == 0 ? counter == 0 : counter != 0;
    }
    case 22: {
      const int32_t n = !vr_Role1 ? 0 : C.Value1 == 1 ? CountQPets(*vr_Role1) : CountQPetsOfKind(*vr_Role1, C.Value1);
      // The mode comes from Value0 here and the limit from Value3.
      return CompareByMode14(n, C.Value0, C.Value3, false);
    }
    case 23:
    case 24:
    case 25:
    case 26:
      // Kinds 23 to 26 become modes 1 to 4. All entries must hold, and an empty list passes even
      // without a role.
      for (const CodeValue& e : C.AttrList)
        if (!vr_Role1 || !QPetMeetsCondition(*vr_Role1, e.Code, k - 22, e.Value)) return false;
      return true;
    case 29:
    case 30: {
      const Tvr_Man* own = CheckOwnMan();
      // Without an own person the switch counts as off, so kind 29 fails and kind 30 holds.
      const bool set = own && own->FNpcShowSwitch != 0;
      return k == 29 ? set : !set;
    }
    case 31:
      return SubTest31(C);
    case 32:
      return SubTest32(C);
    default:
      return true;
  }
}

// All conditions of the event must hold; testing stops at the first that fails, and an event
// without conditions passes. Each one is copied into ScratchCondition first, because Evaluate may
// change it, and the last one tested stays there afterwards.
bool TKeld_EventPack::CheckConditions(const TKeld_Event& Event) {
  ConditionIds.clear();
  if (!Event.Conditions.empty()) {
    ScratchCondition.Clear();
    HasConditions = true;
  }
  ConditionIds = Event.Conditions;
  for (int32_t c : ConditionIds) {
    // An id outside the table refuses the whole event instead of being skipped.
    const TKeld_Condition* stored = c >= 0 && c < ConditionTable.Count ? ConditionTable.At(c) : nullptr;
    if (!stored) return false;
    TKeld_Condition& s = ScratchCondition;
    // The scratch is cleared only once, before the loop, so fields of earlier conditions may
    // remain. That does no harm as long as every field Evaluate reads for a kind is copied below;
    // a new kind needs its fields added in both places.
    s.Kind = stored->Kind;
    const int32_t k = s.Kind;
    if ((k >= 1 && k <= 4) || (k >= 11 && k <= 14)) {
      s.ItemList = stored->ItemList;
      s.SkillList = stored->SkillList;
      s.AttrList = stored->AttrList;
    } else if (k == 5) {
      s.States = stored->States;
    } else if (k == 6) {
      s.Lower = stored->Lower;
      s.Upper = stored->Upper;
    } else if (k == 7 || (k >= 15 && k <= 22) || k == 27 || k == 28 || k == 31 || k == 32) {
      s.Value0 = stored->Value0;
      s.Value1 = stored->Value1;
      s.Value2 = stored->Value2;
      s.Value3 = stored->Value3;
      s.Value4 = stored->Value4;
      s.Value5 = stored->Value5;
    } else if (k >= 23 && k <= 26) {
      s.AttrList = stored->AttrList;
    }
    if (!TKeld_Check::Evaluate(s)) return false;
  }
  return true;
}
