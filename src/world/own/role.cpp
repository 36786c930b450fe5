/*
 * Stores attribute values into the own character's record by numeric code, compares them for
 * conditions, and copies the results to the man and player objects that show them. A code is
 * resolved to a typed reference to one field, and shared load and store helpers then read or write
 * it with a width test. SetAttribute and SetSlotValue also flag a running battle that values
 * changed, while SetAttributeByCondition only stores. School, organisation and party ids bypass
 * the field lookup because they live in the own player object. The remaining operations rebuild
 * the man's state bits from the status counters, test item requirements, limit the action rate and
 * pick drop points.
 */
#include "world/own/role.h"

#include <algorithm>

#include "app/game_set.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "net/msg_sender.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/items/item_form.h"
#include "world/own/child_manager.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

Tvr_Role* vr_Role1 = nullptr;

void Tvr_Role::SendWorkRequest(int32_t Step) {
  // The cursor's and the menu handler's name for the tool work request.
  SendToolWork(Step);
}

// -- Shared small operations --------------------------------------------------------

void ClampAddInt(int32_t& Value, int32_t Delta) {
  // Adding in 64 bits keeps two large 32-bit operands from overflowing before the range is tested.
  // With Value 5 and Delta -8 the sum is -3 and 0 is stored.
  const int64_t sum = static_cast<int64_t>(Value) + Delta;
  Value = sum < 0 ? 0 : vd::Narrow<int32_t>(sum);
}

void ClampAddWord(uint16_t& Value, int32_t Delta) {
  const int64_t sum = static_cast<int64_t>(Value) + Delta;
  // Unlike ClampAddInt, a sum that is too large wraps: 65530 plus 10 gives 65540, which is stored
  // as 4. Only the lower end is clamped.
  Value = sum < 0 ? 0 : static_cast<uint16_t>(sum & 0xFFFF);
}

// A maximum of 0 matches neither band and falls through to the last line, so it is judged like a
// maximum above 1200. With a maximum of 600, 79 is low and 80 is not.
bool EssenceLow(uint16_t MaxEssence, uint16_t Essence) {
  if (MaxEssence >= 1 && MaxEssence <= 600) return Essence < 80;
  if (MaxEssence >= 601 && MaxEssence <= 1200) return Essence < 300;
  return Essence < 600;
}

bool CompareSigned64(int64_t Value, int32_t Mode, int64_t Operand) {
  switch (Mode) {
    case 0:
      return Value >= Operand;
    case 1:
      return Value < Operand;
    case 2:
      return Value == Operand;
    case 3:
      return Value != Operand;
    default:
      return false;
  }
}

// Kept apart from the signed form because a negative operand cast to unsigned becomes huge: for
// mode 0, any value of 32 bits is below an operand of -1, where the signed form would call it
// greater.
bool CompareUnsigned64(uint64_t Value, int32_t Mode, uint64_t Operand) {
  switch (Mode) {
    case 0:
      return Value >= Operand;
    case 1:
      return Value < Operand;
    case 2:
      return Value == Operand;
    case 3:
      return Value != Operand;
    default:
      return false;
  }
}

// -- The attribute table ----------------------------------------------------------------

namespace role_attr_detail {

// The pointer in TField has no type, so this tag alone tells Store and Load which cast is right.
enum class TWidth : uint8_t { U8, U16, I16, I32, U32 };

// One field named by an attribute code: its width and where it lives.
struct TField {
  TWidth Width = TWidth::U8;
  // Points into the role record itself, so a TField must not outlive the record it was looked up
  // in.
  void* Ptr = nullptr;
};

// The overload is picked by the declared type of the field, which keeps width and pointer in
// agreement. If a field changes to another of the five types, the code table follows by itself; a
// type without an overload does not compile.
TField F(uint8_t& v) {
  return {TWidth::U8, &v};
}
TField F(uint16_t& v) {
  return {TWidth::U16, &v};
}
TField F(int16_t& v) {
  return {TWidth::I16, &v};
}
TField F(int32_t& v) {
  return {TWidth::I32, &v};
}
TField F(uint32_t& v) {
  return {TWidth::U32, &v};
}

// The fields of the codes SetAttribute stores in the record itself (the
// school, organisation and party ids live in the own player record).
bool RecordField(Tvr_Role& r, int32_t Code, TField& Out) {
  switch (Code) {
    case 21:
      Out = F(r.FMaxEssence);
      return true;
    case 22:
      Out = F(r.FEssence);
      return true;
    case 23:
      Out = F(r.FMaxQi);
      return true;
    case 24:
      Out = F(r.FQi);
      return true;
    case 25:
      Out = F(r.FMaxSpirit);
      return true;
    case 26:
      Out = F(r.FSpirit);
      return true;
    case 27:
      Out = F(r.FInnerForce);
      return true;
    case 28:
      Out = F(r.FMaxInnerForce);
      return true;
    case 30:
      Out = F(r.FStrength);
      return true;
    case 31:
      Out = F(r.FCourage);
      return true;
    case 32:
      Out = F(r.FWit);
      return true;
    case 33:
      Out = F(r.FFortune);
      return true;
    case 34:
      Out = F(r.FComposure);
      return true;
    case 35:
      Out = F(r.FAgility);
      return true;
    case 36:
      Out = F(r.FConstitution);
      return true;
    case 37:
      Out = F(r.FCastrated);
      return true;
    case 40:
      Out = F(r.FStudyPoints);
      return true;
    case 41:
      Out = F(r.FAttack);
      return true;
    case 42:
      Out = F(r.FDefence);
      return true;
    case 43:
      Out = F(r.FCombatExp);
      return true;
    case 44:
      Out = F(r.FArtAttack);
      return true;
    case 45:
      Out = F(r.FHiddenAttack);
      return true;
    case 46:
      Out = F(r.FHealing);
      return true;
    case 47:
      Out = F(r.FWeaponStrength);
      return true;
    case 48:
      Out = F(r.FArmourStrength);
      return true;
    case 50:
      Out = F(r.FLoad);
      return true;
    case 51:
      Out = F(r.FMedicineTaken);
      return true;
    case 52:
      Out = F(r.FSatiety);
      return true;
    case 54:
      Out = F(r.FThirst);
      return true;
    case 55:
      Out = F(r.FKillingAura);
      return true;
    case 56:
      Out = F(r.FPkValue);
      return true;
    case 57:
      Out = F(r.FEntryPoints);
      return true;
    case 58:
      Out = F(r.FBounty);
      return true;
    case 60:
      Out = F(r.FMoney);
      return true;
    case 61:
      Out = F(r.FFame);
      return true;
    case 64:
      Out = F(r.FGender);
      return true;
    case 66:
      Out = F(r.FMasterId);
      return true;
    case 67:
      Out = F(r.FSpouseId);
      return true;
    case 68:
      Out = F(r.FWorldExp);
      return true;
    case 69:
      Out = F(r.FGoodEvil);
      return true;
    case 73:
      Out = F(r.FSectSkillLevel);
      return true;
    case 74:
      Out = F(r.FSectSkillExp);
      return true;
    case 80:
      Out = F(r.FSkillTendency);
      return true;
    case 81:
      Out = F(r.FUnion1);
      return true;
    case 82:
      Out = F(r.FUnion1Favour);
      return true;
    case 83:
      Out = F(r.FUnion2);
      return true;
    case 84:
      Out = F(r.FUnion2Favour);
      return true;
    case 170:
      Out = F(r.FLiteracyLevel);
      return true;
    case 171:
      Out = F(r.FLiteracyExp);
      return true;
    case 172:
      Out = F(r.FTradingLevel);
      return true;
    case 173:
      Out = F(r.FTradingExp);
      return true;
    case 175:
      Out = F(r.FInnerRatio);
      return true;
    case 180:
      Out = F(r.FSkillCount);
      return true;
    case 230:
      Out = F(r.FFaceCode);
      return true;
    case 231:
      Out = F(r.FFigureCode);
      return true;
    case 238:
      Out = F(r.FCode238);
      return true;
    case 239:
      Out = F(r.FCode239);
      return true;
    case 245:
      Out = F(r.FCode245);
      return true;
    case 246:
      Out = F(r.FCode246);
      return true;
    case 247:
      Out = F(r.FCode247);
      return true;
    case 248:
      Out = F(r.FCode248);
      return true;
    case 249:
      Out = F(r.FCode249);
      return true;
    case 250:
      Out = F(r.FRecommendation);
      return true;
    case 251:
      Out = F(r.FCode251);
      return true;
    case 252:
      Out = F(r.FCode252);
      return true;
    case 253:
      Out = F(r.FCode253);
      return true;
    case 254:
      Out = F(r.FCode254);
      return true;
    case 255:
      Out = F(r.FCode255);
      return true;
    default:
      return false;
  }
}

// The record fields a condition code reaches besides those of RecordField:
// the base load, the art slots, the basic skills and the life skills.
bool ConditionField(Tvr_Role& r, int32_t Code, TField& Out) {
  if (RecordField(r, Code, Out)) return true;
  if (Code == 53) {
    Out = F(r.FBaseLoad);
    return true;
  }
  if (Code >= 85 && Code <= 99) {
    Out = F(r.FArtSlots[static_cast<size_t>(Code - 85)]);
    return true;
  }
  // Two codes per skill, even for the level and odd for the proficiency. Code 113 gives 13 / 2 = 6
  // with remainder 1, the proficiency of FBasicSkills[6]. The upper bound 129 gives index 14, the
  // last of the 15 entries.
  if (Code >= 100 && Code <= 129) {
    Tvr_Role::TBasicSkill& skill = r.FBasicSkills[static_cast<size_t>((Code - 100) / 2)];
    Out = (Code - 100) % 2 == 0 ? F(skill.Level) : F(skill.Proficiency);
    return true;
  }
  // The same pairing over 11 entries: code 195 gives 5 / 2 = 2 with remainder 1, the Value of
  // FWorkSkillsA[2].
  if (Code >= 190 && Code <= 211) {
    Tvr_Role::TWorkLevel& skill = r.FWorkSkillsA[static_cast<size_t>((Code - 190) / 2)];
    Out = (Code - 190) % 2 == 0 ? F(skill.Level) : F(skill.Value);
    return true;
  }
  return false;
}

// Stores Value after testing it against the field's width.
void Store(const TField& f, int64_t Value) {
  switch (f.Width) {
    case TWidth::U8:
      *static_cast<uint8_t*>(f.Ptr) = vd::Narrow<uint8_t>(Value);
      break;
    case TWidth::U16:
      *static_cast<uint16_t*>(f.Ptr) = vd::Narrow<uint16_t>(Value);
      break;
    case TWidth::I16:
      *static_cast<int16_t*>(f.Ptr) = vd::Narrow<int16_t>(Value);
      break;
    case TWidth::I32:
      *static_cast<int32_t*>(f.Ptr) = vd::Narrow<int32_t>(Value);
      break;
    case TWidth::U32:
      *static_cast<uint32_t*>(f.Ptr) = vd::Narrow<uint32_t>(Value);
      break;
  }
}

// Everything widens to 64 signed bits, so an I16 keeps its sign and a U32 of 4,000,000,000 stays
// positive. That lets one comparison serve all widths.
int64_t Load(const TField& f) {
  switch (f.Width) {
    case TWidth::U8:
      return *static_cast<const uint8_t*>(f.Ptr);
    case TWidth::U16:
      return *static_cast<const uint16_t*>(f.Ptr);
    case TWidth::I16:
      return *static_cast<const int16_t*>(f.Ptr);
    case TWidth::I32:
      return *static_cast<const int32_t*>(f.Ptr);
    case TWidth::U32:
      return *static_cast<const uint32_t*>(f.Ptr);
  }
  // Reached only if Width holds none of the five enumerators.
  return 0;
}

// The ids kept in the own player record: school, organisation, party.
bool IsPlayerRecordCode(int32_t Code) {
  return Code == 65 || Code == 70 || Code == 75;
}

// The 32-bit unsigned fields that a condition may only test below 2^31.
bool IsTestedBelow2To31(int32_t Code) {
  // Code 43 is also a 32-bit unsigned field but is missing here on purpose of the comparison:
  // TestAttribute compares it unsigned over its full range.
  return Code == 60 || Code == 61 || Code == 68 || (Code >= 247 && Code <= 249) || (Code >= 252 && Code <= 255);
}

// Battle kinds in which the own child does not use items for 内力.
bool IsChildlessBattleKind(uint8_t Kind) {
  switch (Kind) {
    case 6:
    case 10:
    case 11:
    case 13:
    case 15:
    case 18:
    case 19:
    case 32:
      return true;
    default:
      return false;
  }
}

// The study-point conversions, tried in order: points needed, item, cost.
struct TStudyConversion {
  uint16_t Points;
  uint16_t ItemId;
};
constexpr std::array<TStudyConversion, 4> kStudyConversions = {{
    {10000, 58264},
    {25000, 63523},
    {65200, 58181},
    {65200, 48026},
}};
constexpr uint32_t kStudyConvertSpacingMs = 7000;
constexpr uint32_t kActionWindowMs = 1000;
constexpr int32_t kActionsPerWindow = 5;

}  // namespace role_attr_detail

// -- Tvr_Role -----------------------------------------------------------------------------

Tvr_Role::Tvr_Role()
    : FAuraPillTimer(std::make_unique<KTime>(kAuraPillSeconds)),
      FTrainingPillTimer(std::make_unique<KTime>(kTrainingPillSeconds)),
      FInnerPillTimer(std::make_unique<KTime>(kTrainingPillSeconds)),
      FStatusTimer(std::make_unique<KTime>(kStatusTimerSeconds)) {
  // A timer starts running when it is made; these run only once an item or
  // the server starts them. Running from the start they told of a pill that
  // was never taken at the first frame and refused the first aura pill for
  // twenty minutes.
  for (KTime* timer : {FAuraPillTimer.get(), FTrainingPillTimer.get(), FInnerPillTimer.get(), FStatusTimer.get()})
    timer->FRunning = 0;
  FSyncInfo.ResetFlags();
}

Tvr_Role::~Tvr_Role() {
  FreeRoleTimers(*this);
}

// Looked up afresh on each call and not cached, so callers must be ready for null whenever the man
// table or its own entry is absent.
Tvr_Man* Tvr_Role::OwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

Tvr_Player* Tvr_Role::OwnPlayer() {
  Tvr_Man* own = OwnMan();
  return own ? own->FPlayer : nullptr;
}

void Tvr_Role::RestoreAll() {
  FEssence = FMaxEssence;
  FQi = FMaxQi;
  FSpirit = FMaxSpirit;
  FInnerForce = FMaxInnerForce;
  // The fill clears the whole array, so counter 17 has to be saved before it and put back after
  // it. Only the record changes here; the man's state bits are rebuilt by SyncStatusToMan.
  const int16_t kept = FStatusCounters[kKeptStatusCounter];
  FStatusCounters.fill(0);
  FStatusCounters[kKeptStatusCounter] = kept;
}

std::string Tvr_Role::MyName() const {
  const Tvr_Man* own = OwnMan();
  return own ? own->GetName() : std::string();
}

uint16_t Tvr_Role::MyFactionId() const {
  const Tvr_Player* p = OwnPlayer();
  return p ? p->FSchoolId : 0;
}

uint16_t Tvr_Role::MyOrgId() const {
  const Tvr_Player* p = OwnPlayer();
  return p ? p->FOrgId : 0;
}

uint16_t Tvr_Role::MyPartyId() const {
  const Tvr_Player* p = OwnPlayer();
  return p ? p->FPartyId : 0;
}

// Without an own player record the id is dropped, as there is no other place to keep it. The two
// setters below behave the same way.
void Tvr_Role::SetMyFactionId(uint16_t Id) {
  if (Tvr_Player* p = OwnPlayer()) p->FSchoolId = Id;
}

void Tvr_Role::SetMyOrgId(uint16_t Id) {
  if (Tvr_Player* p = OwnPlayer()) p->FOrgId = Id;
}

void Tvr_Role::SetMyPartyId(uint16_t Id) {
  if (Tvr_Player* p = OwnPlayer()) p->FPartyId = Id;
}

// Works in three stages: store the value, run the side effect of codes 22, 27 and 40, then flag
// the battle. The store must come first because the side effects read the fields and not Value. A
// range error in the store therefore skips everything after it.
void Tvr_Role::SetAttribute(uint16_t Code, int64_t Value) {
  using namespace role_attr_detail;
  TField field;
  if (IsPlayerRecordCode(Code)) {
    const uint16_t id = vd::Narrow<uint16_t>(Value);
    if (Code == 65) SetMyFactionId(id);
    if (Code == 70) SetMyOrgId(id);
    if (Code == 75) SetMyPartyId(id);
  } else if (RecordField(*this, Code, field)) {
    Store(field, Value);
    if (Code == 56) {
      // The man carries his own copy of this value, so it is refreshed here from the byte just
      // stored. SetAttributeByCondition leaves that copy alone.
      if (Tvr_Man* own = OwnMan()) own->FKillValue = FPkValue;
    }
  } else {
    // An unknown code leaves before the battle flag is set, so it causes no needless status sync.
    return;
  }

  if (Code == 22) {
    // Each setting of code 22 uses up one skip, whether or not the value is low. With a skip of 2,
    // the next two settings only count down and the third is the first to be tested for a refill.
    if (FEssenceRefillSkip > 0) {
      --FEssenceRefillSkip;
    } else if ((FEssenceRefillMode == 1 || FEssenceRefillMode == 2) && EssenceLow(FMaxEssence, FEssence)) {
      AutoRefillEssence();
    }
  } else if (Code == 27) {
    // The battle test comes first, and the pointers are tested before they are followed. A limit
    // equal to the current value already triggers the use of items.
    if (QMFight && !IsChildlessBattleKind(QMFight->BattleKind) && vr_ChildManager && vr_ChildManager->FOwnChild &&
        vr_ChildManager->FAutoUseLimit >= FInnerForce)
      vr_ChildManager->UseItemsForAttribute(27, FInnerForce, vr_ChildManager->FAutoUseLimit);
  } else if (Code == 40) {
    const bool optionOn = vr_GameSet && vr_GameSet->Special(TSpecialOption::AutoHeavenBook) != 0;
    // Conversions need the option, a running battle and more than 7000 ms since the last one;
    // exactly 7000 is still too soon.
    if (optionOn && QMFight && vr_NowTime - FStudyConvertTime > kStudyConvertSpacingMs) {
      for (const TStudyConversion& row : kStudyConversions) {
        // The points are tested before the item is searched because FindWorkItem can mark the
        // entry it finds as in use. Swapping the two tests could mark an item that is then not
        // sent.
        if (FStudyPoints < row.Points) continue;
        uint16_t value = 0;
        uint8_t durability = 0;
        if (!FindWorkItem(row.ItemId, value, durability)) continue;
        if (vr_MsgSender) vr_MsgSender->SendUseItem({row.ItemId, value, durability}, 1, 0);
        // Cannot go below 0, since the row was skipped when the points were too few. With 30000
        // points, no item 58264 but an item 63523, the second row applies and 5000 remain.
        FStudyPoints = static_cast<uint16_t>(FStudyPoints - row.Points);
        FStudyConvertTime = vr_NowTime;
        // At most one conversion per call; the time stored above holds back the next.
        break;
      }
    }
  }
  if (QMFight) QMFight->StatusSyncWanted = 1;
}

void Tvr_Role::SetSlotValue(uint16_t Table, uint8_t Index, int64_t Value) {
  if (Table == 62) {
    // The index comes in as a full byte, so it is tested before it touches the array: 27 is the
    // last valid counter.
    vd::CheckIndex(Index, 0, kStatusCounterCount - 1);
    FStatusCounters[Index] = vd::Narrow<int16_t>(Value);
    // The man's state bits derive from these counters and must be rebuilt after each change. The
    // art slots in the other branch have no such mirror.
    SyncStatusToMan();
  } else if (Table == 85) {
    vd::CheckIndex(Index, 0, kArtSlotCount - 1);
    FArtSlots[Index] = vd::Narrow<uint16_t>(Value);
  } else {
    return;
  }
  if (QMFight) QMFight->StatusSyncWanted = 1;
}

// Must be applied exactly once to a condition code, because its results overlap its inputs: 144
// becomes 120, and a second pass would turn that into 110. Code 160 becomes 127, which
// ConditionField resolves to the proficiency of FBasicSkills[13].
int32_t Tvr_Role::ConditionAttributeCode(int32_t Code) {
  if (Code >= 120 && Code <= 125) return Code - 10;
  if (Code >= 130 && Code <= 133) return Code - 14;
  if (Code == 144 || Code == 145) return Code - 24;
  if (Code >= 155 && Code <= 162) return Code - 33;
  return Code;
}

void Tvr_Role::SetAttributeByCondition(int32_t Code, int64_t Value) {
  using namespace role_attr_detail;
  const int32_t code = ConditionAttributeCode(Code);
  if (IsPlayerRecordCode(code)) {
    const uint16_t id = vd::Narrow<uint16_t>(Value);
    if (code == 65) SetMyFactionId(id);
    if (code == 70) SetMyOrgId(id);
    if (code == 75) SetMyPartyId(id);
    return;
  }
  TField field;
  // A code that names no field is ignored silently, while a value too wide for its field is still
  // a range error.
  if (ConditionField(*this, code, field)) Store(field, Value);
}

bool Tvr_Role::TestAttribute(int32_t Code, int32_t Mode, int64_t Value) const {
  using namespace role_attr_detail;
  const int32_t code = ConditionAttributeCode(Code);
  // RecordField does know these two codes, so without this line they would be compared like any
  // other field.
  if (code == 230 || code == 231) return false;
  int64_t attribute = 0;
  if (code == 53) {
    // The test uses the computed carrying limit, whereas SetAttributeByCondition stores code 53
    // into the base term only. A value set there need not compare equal here.
    attribute = MaxLoad();
  } else if (code == 65) {
    attribute = MyFactionId();
  } else if (code == 70) {
    attribute = MyOrgId();
  } else if (code == 75) {
    attribute = MyPartyId();
  } else {
    TField field;
    // The lookup only reads through the field; the record is not changed.
    if (!ConditionField(const_cast<Tvr_Role&>(*this), code, field)) return false;
    attribute = Load(field);
  }
  if (IsTestedBelow2To31(code) && attribute > INT32_MAX) throw vd::RangeError("attribute above 2^31 - 1");
  // A negative Value turns into a very large number here, so mode 0 against -1 is false for code
  // 43, while the signed comparison below would give true.
  if (code == 43) return CompareUnsigned64(static_cast<uint64_t>(attribute), Mode, static_cast<uint64_t>(Value));
  return CompareSigned64(attribute, Mode, Value);
}

void Tvr_Role::SyncStatusToMan() {
  Tvr_Man* own = OwnMan();
  if (!own) return;
  const auto& c = FStatusCounters;
  // Works in one direction: a counter at 0 clears the man's extra state, counter 21 for entry 0 up
  // to counter 27 for entry 6, but a counter above 0 sets nothing. The two poses below follow the
  // same rule.
  for (size_t i = 21; i <= 27; ++i)
    if (c[i] == 0) own->FExtraStates[i - 21] = 0;
  if (c[15] == 0) own->FPose21 = 0;
  if (c[19] == 0) own->FPose22 = 0;

  // Built from nothing each time, so a bit whose counters have all returned to 0 disappears
  // without an explicit clear. Bit 0x40 is the exception in its source: it comes from
  // FGuardianSmoke and not from a counter.
  uint8_t states = 0;
  if (c[5] != 0) states |= 0x01;
  if (c[9] != 0 || c[3] != 0 || c[6] != 0) states |= 0x02;
  if (c[7] != 0) states |= 0x04;
  if (c[4] != 0) states |= 0x08;
  if (c[1] != 0) states |= 0x10;
  if (c[8] != 0) states |= 0x20;
  if (FGuardianSmoke != 0) states |= 0x40;
  for (size_t i = 11; i <= 20; ++i)
    if (i != 15 && i != 17 && i != 19 && c[i] != 0) states |= 0x80;
  own->FStates = states;

  // Only the two top bits belong to the counters; the low six are kept as they are. A mode of 0xC5
  // with counter 2 set and counter 10 at 0 becomes 0x45.
  uint8_t mode = own->FMode & 0x3F;
  if (c[2] != 0) mode |= 0x40;
  if (c[10] != 0) mode |= 0x80;
  own->FMode = mode;
  // Held fast (counter 10), the character cannot handle its items.
  // The window manager's hide: the window's slots and the focus go with it.
  if (c[10] != 0 && vr_ItemForm && vr_ItemForm->Visible) {
    if (MenuHandler)
      MenuHandler->SetFormVisible(vr_ItemForm, false);
    else
      vr_ItemForm->SetVisible(false);
    // Runs after the form has been hidden by either path. The test of Visible above keeps later
    // syncs from closing a form that is already hidden.
    vr_ItemForm->CloseClicked();
  }
}

bool Tvr_Role::MeetsEquipRequirement(uint16_t ItemId) const {
  const Item3Record& r = ItemRecordOfId(ItemId);
  if (r.NeedRoleType != 0 && r.NeedRoleType != FGender) return false;
  if (r.NeedArt != 0) {
    // FSkillCount is a byte that SetAttribute can fill with up to 255, so it is capped at the 50
    // entries of the array.
    const size_t learned = std::min<size_t>(FSkillCount, FSkills.size());
    for (size_t k = 0; k < learned; ++k) {
      if (FSkills[k].SkillId != r.NeedArt) continue;
      if (FSkills[k].Level < r.NeedArtLevel) return false;
      break;
    }
  }
  const int32_t code = r.NeedKind;
  if (code == 0) return true;
  if (code < 0) throw vd::RangeError("item requirement code negative");
  // The last decimal digit picks what is tested, 1 the level and 2 the proficiency; other digits
  // demand nothing. The two digits before it are the skill index: 132 asks for the proficiency of
  // skill 13.
  const int32_t k = code % 10;
  if (k != 1 && k != 2) return true;
  const int32_t s = (code / 10) % 100;
  // Two digits can name up to 99 but only 0 to 14 exist, so a code such as 152 is a range error
  // and not a read past the array.
  vd::CheckIndex(s, 0, kArtSlotCount - 1);
  const TBasicSkill& skill = FBasicSkills[static_cast<size_t>(s)];
  return k == 1 ? skill.Level >= r.NeedValue : skill.Proficiency >= r.NeedValue;
}

bool Tvr_Role::ActionRateOk() {
  using namespace role_attr_detail;
  const uint32_t now = vr_NowTime;
  // The unsigned difference stays right when the millisecond count wraps around. The window is
  // fixed and starts with the first action after the last one ran out; an action at exactly 1000
  // ms still belongs to the old window.
  if (now - FActionWindowStart > kActionWindowMs) {
    FActionWindowStart = now;
    FActionCount = 1;
    return true;
  }
  // The sixth action in a window is refused. Refusals neither count nor move the window start, so
  // repeated attempts do not lengthen the wait.
  if (FActionCount >= kActionsPerWindow) return false;
  ++FActionCount;
  return true;
}

void Tvr_Role::RandomPointNearMe(int16_t& X, int16_t& Y) const {
  const Tvr_Man* own = OwnMan();
  const int64_t x = own ? own->GetX() : 0;
  const int64_t y = own ? own->GetY() : 0;
  // The offset runs from -10 to 9. The draws stand in separate statements so that x always takes
  // the first number from the shared generator.
  const int64_t dx = static_cast<int64_t>(vd::Rng().Next(20)) - 10;
  const int64_t dy = static_cast<int64_t>(vd::Rng().Next(20)) - 10;
  // A 16-bit field: it keeps the low 16 bits, it never throws.
  X = static_cast<int16_t>(static_cast<uint16_t>(x + dx));
  // Going through the unsigned type keeps the low 16 bits: a y of 4 with a draw of 0 gives -6,
  // which passes through as 65530 and is stored as -6.
  Y = static_cast<int16_t>(static_cast<uint16_t>(y + dy));
}
