// The own character's Q-pets: five records, the current one and its values
// mirrored into the own man's companion, and the small tables the pet windows
// and the companion share.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "data/life_skill_names.h"
#include "platform/code_page.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace role_qpets_detail {

// The companion that mirrors the current Q-pet: the own man's, when he has one.
Tqe_Pet* OwnCompanion() {
  // The man keeps ownership; callers get a bare pointer for immediate use and must expect null,
  // either without an own man or without a pet.
  Tvr_Man* own = Tvr_Role::OwnMan();
  return own && own->FPet ? own->FPet.get() : nullptr;
}

// At most Limit bytes of a GBK text, never splitting a double-byte character.
std::string CutQPetName(const std::string& Text, size_t Limit) {
  size_t i = 0;
  while (i < Text.size()) {
    // A lead byte needs a following byte to count as a pair; a lone one at the end of the text
    // counts as a single byte.
    const size_t step = static_cast<unsigned char>(Text[i]) >= 0x81 && i + 1 < Text.size() ? 2 : 1;
    // With a limit of 10, nine ASCII bytes followed by a double-byte character are cut to nine,
    // since the pair would end at 11.
    if (i + step > Limit) break;
    i += step;
  }
  return Text.substr(0, i);
}

const QPetEntry* CurrentEntry() {
  return vr_Role1 ? vr_Role1->CurQPet() : nullptr;
}

// The life-skill names of items 50051..50061.
const std::string& QPetLifeSkillName(int32_t Index) {
  // Index is the item id less 50051, so it runs from 0 to 10.
  return LifeSkillName(Index);
}

// The item of the Q-pet storage that opens 20 more pet-bank slots.
constexpr uint16_t kBankExtensionItem = 58205;

}  // namespace role_qpets_detail

// -- The current Q-pet --------------------------------------------------------------

QPetEntry* Tvr_Role::CurQPet() {
  // FCurQPet counts from 1. Zero or a number past the array gives null, which the setters take as
  // nothing to change and the getters as 0.
  if (FCurQPet < 1 || FCurQPet > FQPets.size()) return nullptr;
  return &FQPets[static_cast<size_t>(FCurQPet - 1)];
}

const QPetEntry* Tvr_Role::CurQPet() const {
  if (FCurQPet < 1 || FCurQPet > FQPets.size()) return nullptr;
  return &FQPets[static_cast<size_t>(FCurQPet - 1)];
}

std::string GetCurQPetName() {
  const QPetEntry* p = role_qpets_detail::CurrentEntry();
  return p ? p->Name : std::string();
}

// Generates one getter per record field, each returning 0 when there is no role or no current pet.
#define VD_QPET_GETTER(Name, Field)                         \
  int32_t Name() {                                          \
    const QPetEntry* p = role_qpets_detail::CurrentEntry(); \
    return p ? static_cast<int32_t>(p->Field) : 0;          \
  }
VD_QPET_GETTER(GetCurQPetKind, Kind)
VD_QPET_GETTER(GetCurQPetLearning, Learning)
VD_QPET_GETTER(GetCurQPetStamina, Stamina)
VD_QPET_GETTER(GetCurQPetStrength, Strength)
VD_QPET_GETTER(GetCurQPetSpeed, Speed)
VD_QPET_GETTER(GetCurQPetTameness, Tameness)
VD_QPET_GETTER(GetCurQPetGrowth, Growth)
VD_QPET_GETTER(GetCurQPetSatiety, Satiety)
VD_QPET_GETTER(GetCurQPetFatigue, Fatigue)
VD_QPET_GETTER(GetCurQPetHealth, Health)
VD_QPET_GETTER(GetCurQPetMood, Mood)
VD_QPET_GETTER(GetCurQPetState, State)
VD_QPET_GETTER(GetCurQPetGrowthPoints, GrowthPoints)
VD_QPET_GETTER(GetCurQPetMoney, Money)
#undef VD_QPET_GETTER

int32_t GetCurQPetSkill(int32_t N) {
  const QPetEntry* p = role_qpets_detail::CurrentEntry();
  // Skills are numbered 1 to 7 for callers and stored at 0 to 6; a number outside that range reads
  // as 0.
  if (!p || N < 1 || N > 7) return 0;
  return p->Skills[static_cast<size_t>(N - 1)];
}

// -- Setters, mirrored into the companion ----------------------------------------------

void Tvr_Role::SetManQPet(uint16_t Kind) {
  // The leading :: is needed to reach the free function, because the member of the same name would
  // be found first.
  if (Tvr_Man* own = OwnMan()) ::SetManQPet(*own, Kind, std::string());
}

void Tvr_Role::SetCurQPetName(const std::string& Value) {
  QPetEntry* p = CurQPet();
  if (!p) return;
  // Ten bytes hold five double-byte characters. The companion is given the shortened name, so both
  // always show the same text.
  p->Name = role_qpets_detail::CutQPetName(Value, 10);
  if (Tqe_Pet* pet = role_qpets_detail::OwnCompanion()) pet->FName = p->Name;
}

void Tvr_Role::SetCurQPetKind(int32_t Value) {
  QPetEntry* p = CurQPet();
  if (!p) return;
  p->Kind = Value;
  Tvr_Man* own = OwnMan();
  if (!own) return;
  // Unlike the setters that only update an existing companion, this one has it created when
  // missing. The next line relies on that, as it uses FPet without a test.
  if (!own->FPet) ::SetManQPet(*own, Value, std::string());
  own->FPet->SetKind(Value);
}

void Tvr_Role::SetCurQPetMoney(int32_t Value) {
  QPetEntry* p = CurQPet();
  if (!p) return;
  p->Money = Value;
  Tvr_Man* own = OwnMan();
  if (!own) return;
  // A companion created here takes the kind already stored in the record, since only the money is
  // passed in.
  if (!own->FPet) ::SetManQPet(*own, p->Kind, std::string());
  own->FPet->FMoney = Value;
}

// Field names both sides: Tameness writes Tameness in the record and FTameness in the companion,
// so the two names must stay paired. Without a companion only the record changes.
#define VD_QPET_SETTER(Name, Type, Field)                                        \
  void Tvr_Role::Name(Type Value) {                                              \
    QPetEntry* p = CurQPet();                                                    \
    if (!p) return;                                                              \
    p->Field = Value;                                                            \
    if (Tqe_Pet* pet = role_qpets_detail::OwnCompanion()) pet->F##Field = Value; \
  }
VD_QPET_SETTER(SetCurQPetTameness, uint8_t, Tameness)
VD_QPET_SETTER(SetCurQPetGrowth, int32_t, Growth)
VD_QPET_SETTER(SetCurQPetSatiety, uint8_t, Satiety)
VD_QPET_SETTER(SetCurQPetFatigue, uint8_t, Fatigue)
VD_QPET_SETTER(SetCurQPetLearning, uint8_t, Learning)
VD_QPET_SETTER(SetCurQPetStrength, uint8_t, Strength)
VD_QPET_SETTER(SetCurQPetStamina, uint8_t, Stamina)
VD_QPET_SETTER(SetCurQPetSpeed, uint8_t, Speed)
VD_QPET_SETTER(SetCurQPetHealth, uint8_t, Health)
VD_QPET_SETTER(SetCurQPetMood, uint8_t, Mood)
VD_QPET_SETTER(SetCurQPetGrowthPoints, uint8_t, GrowthPoints)
#undef VD_QPET_SETTER

void Tvr_Role::SetCurQPetSkill(int32_t N, int32_t Value) {
  QPetEntry* p = CurQPet();
  // The same bounds protect both arrays, as the companion's skills are written at the same index
  // below.
  if (!p || N < 1 || N > 7) return;
  p->Skills[static_cast<size_t>(N - 1)] = Value;
  if (Tqe_Pet* pet = role_qpets_detail::OwnCompanion()) pet->FSkills[static_cast<size_t>(N - 1)] = Value;
}

// -- Slot operations ---------------------------------------------------------------------

void Tvr_Role::SetQPetMoodFromValue(int32_t Slot, int32_t Value) {
  if (Slot < 1 || Slot > 5) return;
  QPetEntry& p = FQPets[static_cast<size_t>(Slot - 1)];
  if (Value < 0) return;
  // The bands are 0 to 24, 25 to 49, 50 to 75 and 76 to 100, so 75 gives mood 0 and 76 gives mood
  // 2. A value below 0 or above 100 leaves the mood as it was. Only the record is written, not the
  // companion.
  if (Value <= 24)
    p.Mood = 3;
  else if (Value <= 49)
    p.Mood = 4;
  else if (Value <= 75)
    p.Mood = 0;
  else if (Value <= 100)
    p.Mood = 2;
}

void Tvr_Role::SetQPetState(int32_t Slot, int32_t Value) {
  if (Slot < 1 || Slot > 5) return;
  // Any value other than 0 or 1 is ignored and the old state stays.
  if (Value == 0 || Value == 1) FQPets[static_cast<size_t>(Slot - 1)].State = static_cast<uint8_t>(Value);
}

void Tvr_Role::RemoveQPet(int32_t Slot) {
  // Slot 0 means the current pet. The pets behind the removed one move down: removing 3 copies 4
  // to 3 and 5 to 4, then frees 5.
  const int32_t s = Slot == 0 ? FCurQPet : Slot;
  if (s < 1 || s > 5) return;
  for (int32_t t = s; t <= 4; ++t) {
    QPetEntry& to = FQPets[static_cast<size_t>(t - 1)];
    const QPetEntry& from = FQPets[static_cast<size_t>(t)];
    // Growth points, money and skills 2..7 belong to the slot, not the pet.
    to.Kind = from.Kind;
    to.Name = from.Name;
    to.Tameness = from.Tameness;
    to.Growth = from.Growth;
    to.Satiety = from.Satiety;
    to.Fatigue = from.Fatigue;
    to.Learning = from.Learning;
    to.Strength = from.Strength;
    to.Stamina = from.Stamina;
    to.Speed = from.Speed;
    to.Health = from.Health;
    to.Mood = from.Mood;
    to.State = from.State;
    to.Taken = from.Taken;
    to.Skills[0] = from.Skills[0];
  }
  // Clearing the taken flag is all that frees the last slot; its other values remain.
  FQPets[4].Taken = 0;
}

int32_t Tvr_Role::GetCurQPetBagCapacity() const {
  const QPetEntry* p = CurQPet();
  if (!p) return 0;
  // The division drops the remainder: strength 20 and stamina 15 give 35 / 6 = 5 places.
  int32_t n = (p->Strength + p->Stamina) / 6;
  // A flag and not a count, so the 20 extra places are added once however many of the three
  // sources show the item.
  bool found = false;
  if (vr_StageCtrl)
    for (const auto& page : vr_StageCtrl->FQPetStore)
      for (const Rqe_ItemType& e : page) found = found || e.ItemId == role_qpets_detail::kBankExtensionItem;
  // The open pet bank's own copy counts too: a backpack stored there is on
  // the pet before the server has confirmed it.
  if (vr_PetBankForm)
    for (const auto& column : vr_PetBankForm->FPetStorage)
      for (const Rqe_ItemType& e : column) found = found || e.ItemId == role_qpets_detail::kBankExtensionItem;
  // The companion's own backpack mark is the last source; without a companion the two stores
  // decide alone.
  const Tqe_Pet* pet = role_qpets_detail::OwnCompanion();
  if (pet && pet->FBackpack != 0) found = true;
  if (found) n += 20;
  return n;
}

int32_t Tvr_Role::GetCurQPetKindItem() const {
  const QPetEntry* p = CurQPet();
  if (!p) return 0;
  // Several kinds may share one item, as 52002 and 52007 do. Kinds not listed, such as 52008 and
  // 52016, give 0 just as a missing pet does. The other results lie in the range QPetItemText
  // accepts.
  switch (p->Kind) {
    case 52001:
      return 50057;
    case 52002:
    case 52007:
      return 50056;
    case 52003:
      return 50061;
    case 52004:
    case 52011:
      return 50054;
    case 52005:
    case 52013:
      return 50055;
    case 52006:
      return 50058;
    case 52012:
      return 50051;
    case 52014:
      return 50060;
    case 52015:
      return 50052;
    case 52017:
      return 50059;
    case 52018:
    case 52019:
      return 50053;
    default:
      return 0;
  }
}

// -- Tables ---------------------------------------------------------------------------------

int32_t QPetLevelFromExp(int64_t X) {
  if (X <= 0) return 0;
  // Level n starts at 150 * (n - 1)² experience: 149 gives level 1, 150 gives 2 and 600 gives 3.
  // The result is capped at 255 before it is narrowed.
  const int64_t level = static_cast<int64_t>(std::floor(std::sqrt(static_cast<double>(X) / 150.0))) + 1;
  return level > 255 ? 255 : static_cast<int32_t>(level);
}

int32_t QPetSkillLevel(int64_t V) {
  if (V <= 0) return 0;
  int64_t previous = 0;
  for (int64_t i = 1; i <= 20; ++i) {
    // Each step i covers five levels costing i points apiece, so the running totals are 5, 15, 30
    // and so on up to 1050 at step 20.
    const int64_t total = 5 * i * (i + 1) / 2;
    // For V = 11 the second step applies: 5 levels from the first, plus (11 - 5) / 2 = 3, makes 8.
    // Points short of a full level are dropped.
    if (total >= V) return static_cast<int32_t>(V == total ? 5 * i : 5 * (i - 1) + (V - previous) / i);
    previous = total;
  }
  // Past the table the pet has every level there is.
  return 100;
}

void QPetItemText(int32_t ItemId, std::string& Text) {
  // Outside the range Text is left untouched, so the caller keeps whatever it held before.
  if (ItemId < 50051 || ItemId > 50061) return;
  Text = role_qpets_detail::QPetLifeSkillName(ItemId - 50051);
}

int32_t QPetKindPicture(int32_t Kind) {
  // The position in the table is the kind less 52001, and the pictures are not in numerical order,
  // so entries must not be sorted: 52001 gives 20504 and 52008 gives 20511.
  static constexpr std::array<int32_t, 19> kPictures = {20504, 20502, 20500, 20501, 20503, 20505, 20506,
                                                        20511, 20507, 20508, 20509, 20510, 20512, 20513,
                                                        20514, 20515, 20516, 20517, 20518};
  // An unknown kind gives -1, and the test also keeps the index within the 19 entries.
  if (Kind < 52001 || Kind > 52019) return -1;
  return kPictures[static_cast<size_t>(Kind - 52001)];
}
