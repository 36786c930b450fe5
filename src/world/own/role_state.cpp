// The character state messages: the full state (code 30), the bag and values
// after a restore (code 29) and the basic information with the values (code
// 159). Each body is read field by field at fixed 1-based positions; a body
// shorter than a field ends the reading with a range error at that field and
// the fields read before it stay.
#include <cstring>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "tools/form3.h"
#include "tools/qrcode_manager.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/npc_manager.h"

namespace role_state_detail {

constexpr uint16_t kFullStateWarningLetter = 58137;
constexpr uint16_t kSecondWarning = 58119;
constexpr size_t kItemRecordSize = 5;
constexpr size_t kEquipSlotCount = 9;
constexpr size_t kBasicInfoSize = 50;
// The long status block runs to position 879; shorter bodies hold the short
// block, which runs to position 559.
constexpr size_t kLongBlockSize = 879;
// First position after the short block, counted from the block's own start; ReadStatusBlock
// returns it in body terms.
constexpr size_t kShortTail = 560;
constexpr size_t kLongTail = 880;
// Signed values travel as a word raised by 2000: 1990 stands for -10 and 2000 for 0.
constexpr int32_t kOffset2000 = 2000;

// Checks that the bytes Position .. Position + Width - 1 (1-based) exist.
void Need(size_t Size, size_t Position, size_t Width) {
  // The last byte needed is Position + Width - 1. In a body of 10 bytes a word at 9 passes and a
  // word at 10 throws.
  if (Position < 1 || Position + Width - 1 > Size) throw vd::RangeError("state body too short");
}
uint8_t Byte(const uint8_t* D, size_t Size, size_t P) {
  Need(Size, P, 1);
  return D[P - 1];
}
uint16_t Word(const uint8_t* D, size_t Size, size_t P) {
  Need(Size, P, 2);
  // P is 1-based, so D[P - 1] is the low byte and D[P] the high one; Need has already checked
  // both.
  return static_cast<uint16_t>(D[P - 1] | (D[P] << 8));
}
double Double(const uint8_t* D, size_t Size, size_t P) {
  Need(Size, P, 8);
  uint64_t bits = 0;
  // The eight bytes are joined low byte first into an integer, and memcpy then carries the bit
  // pattern over to the double without a pointer cast.
  for (size_t i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(D[P - 1 + i]) << (8 * i);
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace role_state_detail

using namespace role_state_detail;

int32_t ReadIntLEAt(const uint8_t* Data, size_t Size, size_t Position) {
  uint32_t v = 0;
  // Each byte is checked as it is read, and the joining is unsigned so that the top byte can fill
  // the sign bit without a signed shift.
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte(Data, Size, Position + i)) << (8 * i);
  return static_cast<int32_t>(v);
}

int32_t PeekIntLEAt(const uint8_t* Data, size_t Size, size_t Position) {
  return ReadIntLEAt(Data, Size, Position);
}

// The braces build a string of exactly two chars, so a zero byte is kept: 5 gives 0x05, 0x00.
std::string WordToStrLE(uint16_t Value) {
  return std::string{static_cast<char>(Value & 0xFF), static_cast<char>(Value >> 8)};
}

// Low byte first, the form ReadIntLEAt reads back. Going through uint32_t makes the shifts well
// defined for negative values: -2 gives 0xFE, 0xFF, 0xFF, 0xFF.
std::string IntToStrLE(int32_t Value) {
  const auto v = static_cast<uint32_t>(Value);
  std::string s(4, '\0');
  for (size_t i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// The list is a word with the count, then 5 bytes for each item. Items are appended after the
// entries already in their bag. The result is the count in the message, skipped items included,
// because callers work out the next field's position from it. Either counter may be null.
int32_t Tvr_Role::ReadItemList(const uint8_t* Data, size_t Size, size_t Start, int32_t* Count58137,
                               int32_t* Count58119) {
  const uint16_t n = Word(Data, Size, Start);
  // The whole list must be there before any item is taken.
  Need(Size, Start, 2 + kItemRecordSize * n);
  for (size_t k = 0; k < n; ++k) {
    const size_t at = Start + 2 + kItemRecordSize * k;
    const uint16_t id = Word(Data, Size, at);
    const uint16_t value = Word(Data, Size, at + 2);
    const uint8_t durability = Byte(Data, Size, at + 4);
    // Counted before the bag is looked up, so an item that belongs to no bag still counts.
    if (id == kFullStateWarningLetter && Count58137) ++*Count58137;
    if (id == kSecondWarning && Count58119) ++*Count58119;
    const int32_t bag = BagOfItem(id);
    if (bag == 0) continue;
    TBag& b = FBags[static_cast<size_t>(bag - 1)];
    // UsedLength is the index about to be written, so it is checked before the entry is touched.
    vd::CheckIndex(b.UsedLength, 0, kBagEntries - 1);
    BagEntry& e = b.Entries[static_cast<size_t>(b.UsedLength)];
    e.ItemId = id;
    e.Value = value;
    e.Durability = durability;
    e.Written = 1;
    e.State = 0;
    // The three counters move together for each item stored: filled and used length of this bag,
    // and the filled total over the bags.
    ++b.FilledCount;
    ++b.UsedLength;
    ++FTotalFilled;
  }
  return n;
}

// Reads the block that starts at body position Start and returns the body position just after it.
// Fields are assigned as they are read, so the order of the lines decides what is already changed
// when a short body throws.
size_t Tvr_Role::ReadStatusBlock(const uint8_t* Data, size_t Size, size_t Start) {
  // Block positions (1-based) to body positions.
  const size_t base = Start - 1;
  auto u8 = [&](size_t q) { return Byte(Data, Size, base + q); };
  auto u16 = [&](size_t q) { return Word(Data, Size, base + q); };
  auto i32 = [&](size_t q) { return ReadIntLEAt(Data, Size, base + q); };
  auto u32 = [&](size_t q) { return static_cast<uint32_t>(PeekIntLEAt(Data, Size, base + q)); };
  // Checks a whole array at once, so a body cut off inside it leaves the array as it was rather
  // than half overwritten.
  auto group = [&](size_t q, size_t width) { Need(Size, base + q, width); };
  // The form is told by the bytes left alone. LoadFullState reads 22 more bytes after the block,
  // and 559 + 22 = 581 is still below 879, so a short block with that tail is not mistaken for a
  // long one. Size >= base keeps the unsigned subtraction from wrapping.
  const bool longForm = Size >= base && Size - base >= kLongBlockSize;

  FMaxEssence = u16(1);
  FEssence = u16(3);
  FMaxQi = i32(5);
  FQi = i32(9);
  FMaxSpirit = u16(13);
  FSpirit = u16(15);
  FInnerForce = i32(17);
  FMaxInnerForce = i32(21);
  FStrength = u8(25);
  FCourage = u8(26);
  FWit = u8(27);
  FFortune = u8(28);
  FComposure = u8(29);
  FAgility = u8(30);
  FConstitution = u8(31);
  FCastrated = u8(32);
  FStudyPoints = u16(33);
  FAttack = i32(35);
  FDefence = i32(39);
  FCombatExp = u32(43);
  FArtAttack = i32(47);
  FHiddenAttack = i32(51);
  FHealing = i32(55);
  FWeaponStrength = i32(59);
  FArmourStrength = i32(63);
  FLoad = u16(67);
  FMedicineTaken = u16(69);
  FSatiety = u8(71);
  // Although the value is dropped, the read still raises the range error when the body ends here.
  u16(72);  // the server's carrying limit: the client computes its own
  FThirst = u8(74);
  FKillingAura = i32(75);
  FPkValue = u8(79);
  FEntryPoints = i32(80);
  FBounty = i32(84);
  FMoney = u32(88);
  FFame = u32(92);
  // 42 bytes hold counters 0 to 20; counters 21 to 27 come from the end of the long block.
  group(96, 42);
  for (size_t i = 0; i <= 20; ++i) FStatusCounters[i] = static_cast<int16_t>(u16(96 + 2 * i));
  group(138, 8);
  for (size_t i = 0; i < FStateBytes.size(); ++i) FStateBytes[i] = u8(138 + i);
  FGender = u8(146);
  SetMyFactionId(u16(147));
  FMasterId = i32(149);
  FSpouseId = i32(153);
  FWorldExp = u32(157);
  // The subtraction is done in 32 bits, where it can go below zero, and narrowed afterwards.
  FGoodEvil = vd::Narrow<int16_t>(static_cast<int32_t>(u16(161)) - kOffset2000);
  SetMyOrgId(u16(163));
  SetMyPartyId(u16(165));
  FSectSkillLevel = u8(167);
  FSectSkillExp = i32(168);
  FSkillTendency = vd::Narrow<int16_t>(static_cast<int32_t>(u16(172)) - kOffset2000);
  FUnion1 = i32(174);
  FUnion1Favour = u8(178);
  FUnion2 = i32(179);
  FUnion2Favour = u8(183);
  group(184, 30);
  for (size_t i = 0; i < FArtSlots.size(); ++i) FArtSlots[i] = u16(184 + 2 * i);
  // Six bytes for each skill, a word and then a 32-bit value: skill 1 has its level at 220 and its
  // proficiency at 222.
  group(214, 90);
  for (size_t i = 0; i < FBasicSkills.size(); ++i) {
    FBasicSkills[i].Level = u16(214 + 6 * i);
    FBasicSkills[i].Proficiency = i32(216 + 6 * i);
  }
  FLiteracyLevel = u16(304);
  FLiteracyExp = i32(306);
  FTradingLevel = u16(310);
  FTradingExp = i32(312);
  FInnerRatio = u8(316);
  FSkillCount = u8(317);
  // Reads count records of 9 bytes from block position q into FSkills, starting at index first.
  // Each record is a byte, a word, a 32-bit value and a word, at offsets 0, 1, 3 and 7.
  auto learned = [&](size_t first, size_t count, size_t q) {
    group(q, 9 * count);
    for (size_t i = 0; i < count; ++i) {
      LearnedSkillEntry& e = FSkills[first + i];
      const size_t at = q + 9 * i;
      e.ServerByte = u8(at);
      e.Level = u16(at + 1);
      e.Proficiency = i32(at + 3);
      e.SkillId = u16(at + 7);
    }
  };
  // 16 records of 9 bytes take positions 318 to 461, right up to the next group at 462.
  learned(0, 16, 318);
  group(462, 55);
  for (size_t i = 0; i < FWorkSkillsA.size(); ++i) {
    FWorkSkillsA[i].Level = u8(462 + 5 * i);
    FWorkSkillsA[i].Value = i32(463 + 5 * i);
  }
  FFaceCode = u8(517);
  FFigureCode = u8(518);
  FRecommendation = u8(519);
  FCode251 = u8(520);
  FCode252 = u32(521);
  FCode253 = u32(525);
  FCode254 = u32(529);
  FCode255 = u32(533);
  FCode247 = u32(537);
  FCode248 = u32(541);
  FCode249 = u32(545);
  FCode238 = u8(549);
  FCode239 = u8(550);
  FCode245 = u8(551);
  FCode246 = i32(552);
  // Read as signed so that a value with the top bit set shows up as negative and is refused. The
  // fields above have been stored by then.
  const int32_t blockValue = PeekIntLEAt(Data, Size, base + 556);
  if (blockValue < 0) throw vd::RangeError("state block value above 2^31 - 1");
  FBlockValue = static_cast<uint32_t>(blockValue);
  // A short block leaves the skills from index 16 on and the counters from 21 on with the values
  // they had.
  if (!longForm) return base + kShortTail;
  // 34 records of 9 bytes take positions 560 to 865 and fill FSkills 16 to 49.
  learned(16, 34, 560);
  group(866, 14);
  for (size_t i = 0; i < 7; ++i) FStatusCounters[21 + i] = static_cast<int16_t>(u16(866 + 2 * i));
  return base + kLongTail;
}

namespace role_state_detail {

// What every state message brings the own man up to date with.
void UpdateOwnMan(Tvr_Role& Role) {
  // With no own man on the scene the role's fields stay loaded and nothing is shown.
  Tvr_Man* own = Tvr_Role::OwnMan();
  if (!own) return;
  own->SetFaceCode(Role.FFaceCode);
  own->SetFigureCode(Role.FFigureCode);
  own->FGoodEvil = Role.FGoodEvil;
  own->FKillValue = Role.FPkValue;
  // Asks the role for its bag 5 item, so the item list must have been read before this runs.
  own->FSchoolSide = Role.Bag5MarkItem();
  own->FLifeTitle = Role.LifeSkillTitle();
  Role.SyncStatusToMan();
}

// Puts the count into one fixed sentence; LoadFullState uses the same text for both counted item
// kinds.
std::string WarningNotice(int32_t Count) {
  return GBK("目前身上有") + std::to_string(Count) + GBK("封警告函，超过三封就被开除，慎思...");
}

}  // namespace role_state_detail

// The body is the item list, nine equipment records, the status block and a tail of 22 bytes, each
// found from the end of the one before. The bags must be filled before the equipment is read,
// since equipped items are taken out of them again.
void Tvr_Role::LoadFullState(const uint8_t* Data, size_t Size) {
  int32_t letters = 0, seconds = 0;
  const int32_t n = ReadItemList(Data, Size, 1, &letters, &seconds);
  if (vr_NoteForm) {
    if (letters > 0) vr_NoteForm->ShowNotice(WarningNotice(letters), 0);
    if (seconds > 0) vr_NoteForm->ShowNotice(WarningNotice(seconds), 0);
  }

  // The list takes 2 + 5 * n bytes from position 1, so with 2 items the equipment starts at 13.
  const size_t equipAt = 3 + kItemRecordSize * static_cast<size_t>(n);
  Tvr_Man* own = OwnMan();
  for (size_t j = 0; j < kEquipSlotCount; ++j) {
    const size_t at = equipAt + kItemRecordSize * j;
    EquipSlot& slot = FEquip[j];
    slot.ItemId = Word(Data, Size, at);
    slot.Value = Word(Data, Size, at + 2);
    slot.Durability = Byte(Data, Size, at + 4);
    slot.State = 0;
    if (slot.ItemId == 0) continue;
    // An equipped item is never also in a bag.
    RemoveBagItem(slot.ItemId, slot.Value, slot.Durability, 0);
    // Looks are numbered from 1 while FEquip counts from 0, hence j + 1.
    if (own) own->SetEquipLook(static_cast<int32_t>(j + 1), slot.ItemId, slot.Durability, slot.Value);
  }
  // Done once, after the last equipped item has been removed from the bags.
  CloseBagGaps();

  // The equipment takes 9 * 5 = 45 bytes: with 2 items it starts at 13 and the status block at 58.
  const size_t tail = ReadStatusBlock(Data, Size, equipAt + kItemRecordSize * kEquipSlotCount);
  FOrgFightSwitch = Byte(Data, Size, tail);
  GameMasterFlag = Byte(Data, Size, tail + 1);
  vr_GmManDisplay = GameMasterFlag;
  // The fast-timer byte: the main form's fast mode (shorter practice, a
  // quicker furnace).
  const uint8_t fastMode = Byte(Data, Size, tail + 2);
  if (Form1) Form1->FFastMode = fastMode;
  // The double fills tail + 3 to tail + 10, so the next field starts at tail + 11.
  FExpectingValue = Double(Data, Size, tail + 3);
  // The assistant's grant: non-zero enables it.
  const int32_t assistantGrant = ReadIntLEAt(Data, Size, tail + 11);
  // The stage controller keeps the server number; the payment addresses
  // below are made from it.
  const int32_t serverNumber = ReadIntLEAt(Data, Size, tail + 15);
  if (vr_StageCtrl) vr_StageCtrl->ServerNumber = serverNumber;
  FFeatureBits = Word(Data, Size, tail + 19);
  FAssistantSwitch = Byte(Data, Size, tail + 21);
  // Applied after the last read, so a body cut off in the tail leaves the assistant's setting
  // unchanged.
  PlugInEnabled = assistantGrant;
  if (Form3) Form3->ToggleShow(false);

  if (own) {
    UpdateOwnMan(*this);
    if (const uint16_t cart = EscortGoodsKind()) own->AttachCart(cart);
    if (MercenaryContractItem() != 0) own->AttachMercenary(GetCurMercenaryId(), GetCurMercenaryName());
    const uint16_t pet = QPetItemInBag();
    // FCurQPet is 1-based, and its range is tested before it is used as an index. The pet is shown
    // only when the current one is of the kind found in the bag.
    if (pet != 0 && FCurQPet >= 1 && FCurQPet <= static_cast<int32_t>(FQPets.size()) &&
        FQPets[static_cast<size_t>(FCurQPet - 1)].Kind == pet)
      SetManQPet(pet);
  }
  if (vr_HighLevelSkill) {
    vr_HighLevelSkill->SumElementBonuses(0);
    vr_HighLevelSkill->SumIceBonuses();
  }
  // This relies on the server number stored above. The pictures are loaded only when writing them
  // succeeded.
  if (FFeatureBits != 0 && vr_QRcodeManager) {
    vr_QRcodeManager->PrepareUrls();
    if (vr_QRcodeManager->WritePictures()) vr_QRcodeManager->LoadPictures();
  }
}

// This body carries no equipment, so every slot and its look on the own man is emptied, and the
// status block follows the item list directly.
void Tvr_Role::LoadBagAndStats(const uint8_t* Data, size_t Size) {
  const int32_t n = ReadItemList(Data, Size, 1);
  Tvr_Man* own = OwnMan();
  for (size_t j = 0; j < kEquipSlotCount; ++j) {
    FEquip[j] = EquipSlot{};
    if (own) own->SetEquipLook(static_cast<int32_t>(j + 1), 0, 0, 0);
  }
  // With 2 items the list ends at 12 and the block starts at 13.
  ReadStatusBlock(Data, Size, 3 + kItemRecordSize * static_cast<size_t>(n));
  UpdateOwnMan(*this);
}

// The first 50 bytes are checked as a whole before anything is applied; the status block follows
// at position 51.
void Tvr_Role::LoadNameAndStats(const uint8_t* Data, size_t Size) {
  Need(Size, 1, kBasicInfoSize);
  // The length is given explicitly because the bytes may contain zeros, which would end a plain C
  // string early.
  if (Tvr_Man* own = OwnMan()) own->ApplyBasicInfo(std::string(reinterpret_cast<const char*>(Data), kBasicInfoSize));
  ReadStatusBlock(Data, Size, kBasicInfoSize + 1);
  UpdateOwnMan(*this);
}
