#pragma once
// The own character: the attributes the server sets by attribute code, the
// status counters, skills, timers of timed items and the values mirrored into
// the own man (slot 0 of the man table) and the own player record.
//
// One record exists while the game stage runs (vr_Role1). Values from the
// server are tested against the width of their field: a value that does not
// fit is a range error that ends the handling of that message.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/engine/k_time.h"
#include "world/role_sync_info.h"

class Tvr_Man;
class Tvr_Player;
class Tvr_Mem8bit;

// One learned martial art (nine bytes of the state block).
struct LearnedSkillEntry {
  uint8_t ServerByte = 0;  // set by the server, read by no rule here
  uint16_t Level = 0;
  int32_t Proficiency = 0;
  uint16_t SkillId = 0;  // 0 = empty entry
};

// One entry of a bag. The low 7 bits of State are the entry state; bit 7
// tells that the extra value is present.
struct BagEntry {
  uint16_t ItemId = 0;  // 0 = empty
  uint16_t Value = 0;
  uint8_t Durability = 0;
  uint8_t Written = 0;  // 1 once written
  uint8_t State = 0;
  int32_t Extra = 0;
};
// Equipment slots 1..9: state 18 while a change awaits the server.
struct EquipSlot {
  uint16_t ItemId = 0;  // 0 = empty
  uint16_t Value = 0;
  uint8_t Durability = 0;
  uint8_t State = 0;
};
// Belt slots 0..7 (the layout of a shortcut-page slot).
struct BeltSlot {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Durability = 0;
  uint8_t KindFlag = 0;     // 1 when filled from a bag entry
  uint16_t EntryIndex = 0;  // of the bag entry
  uint8_t ToolFlag = 0;     // a tool: its entry is found again by EntryIndex
  uint8_t Page = 0;
};
// Waist-pack slots 0..6: state 22 while a put awaits the server.
struct WaistSlot {
  uint16_t ItemId = 0;  // 0 = empty
  uint16_t Value = 0;
  uint8_t Durability = 0;
  uint8_t State = 0;
  uint8_t SourceBag = 0;  // 1..4
};

// Entry states (the low 7 bits of a state byte).
namespace entry_state {
constexpr uint8_t kFree = 0;
constexpr uint8_t kUnequipped = 2;   // taken off an equipment slot, awaiting the server
constexpr uint8_t kPickedUp = 3;     // awaiting the server's confirmation
constexpr uint8_t kBag3Free = 4;     // bag 3: counted like a free entry
constexpr uint8_t kWaistLent = 5;    // lent to the waist pack
constexpr uint8_t kCarried16 = 16;   // counted as carried
constexpr uint8_t kUseSent = 17;     // item-use request sent
constexpr uint8_t kEquipSent = 18;   // equipment change awaiting the server
constexpr uint8_t kDropSent = 19;    // drop awaiting the server
constexpr uint8_t kOnBelt = 20;      // on the belt or a shortcut page
constexpr uint8_t kCarried21 = 21;   // counted as carried, removed last
constexpr uint8_t kExtraBit = 0x80;  // the extra value is present
inline uint8_t Of(uint8_t StateByte) {
  return StateByte & 0x7F;
}
// Carried: an entry with an item whose state is below 16, 20 or 21.
inline bool IsCarried(const BagEntry& E) {
  const uint8_t s = Of(E.State);
  return E.ItemId != 0 && (s < 16 || s == kOnBelt || s == kCarried21);
}
}  // namespace entry_state

// The signed 32-bit value of the four bytes at the 1-based Position (low
// byte first); every byte position is tested against the data: one past the
// end is a range error. PeekIntLEAt is the same read for unsigned fields.
int32_t ReadIntLEAt(const uint8_t* Data, size_t Size, size_t Position);
int32_t PeekIntLEAt(const uint8_t* Data, size_t Size, size_t Position);
// The two-byte (four-byte) text of a value, low byte first.
std::string WordToStrLE(uint16_t Value);
std::string IntToStrLE(int32_t Value);

// value := value + delta, 0 when the sum is negative; a sum above the 32-bit
// range is a range error.
void ClampAddInt(int32_t& Value, int32_t Delta);
// The same on a 16-bit value: 0 when negative, else the sum's low 16 bits.
void ClampAddWord(uint16_t& Value, int32_t Delta);
// Whether a 精 value is low for the automatic refill, by Max精: 1..600 below
// 80, 601..1200 below 300, otherwise below 600.
bool EssenceLow(uint16_t MaxEssence, uint16_t Essence);
// Value against Operand by mode: 0 >=, 1 <, 2 =, 3 <>; other modes false.
bool CompareSigned64(int64_t Value, int32_t Mode, int64_t Operand);
bool CompareUnsigned64(uint64_t Value, int32_t Mode, uint64_t Operand);

// One Q-pet of the own character (slots 1..5).
struct QPetEntry {
  std::string Name;          // GBK, at most 10 bytes
  int32_t Kind = 0;          // 52001..52019
  uint8_t Learning = 0;      // "学习力"
  uint8_t Stamina = 0;       // "体能"
  uint8_t Strength = 0;      // "力量"
  uint8_t Speed = 0;         // "速度"
  uint8_t Tameness = 0;      // "驯服度"
  int32_t Growth = 0;        // "成长值"
  uint8_t Satiety = 0;       // "饱食度"
  uint8_t Fatigue = 0;       // "疲劳值"
  uint8_t Health = 0;        // condition; several pet actions need 50
  uint8_t Mood = 0;          // "情绪": 0 正常, 2 高兴, 3 愤怒, 4 伤心
  uint8_t State = 0;         // "状态": 1 ill
  uint8_t GrowthPoints = 0;  // "成长点数"
  uint8_t Taken = 0;         // 1: the slot holds a Q-pet
  int32_t Money = 0;
  uint32_t BoardDate = 0;  // game calendar count of the day it was left in board
  std::array<int32_t, 7> Skills{};
};

// One entry of the personal stall (the 15 bytes of the stall messages, read
// field by field): item id (0 = free), value, durability, count (at most
// 1000) and three price fields carried as they come.
struct StallEntry {
  static constexpr size_t kBytes = 15;
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Durability = 0;
  uint16_t Count = 0;
  uint16_t Price1 = 0;
  uint16_t Price2 = 0;
  int32_t Price3 = 0;
  // The 15 bytes, low byte first; fewer bytes than 15 is a range error.
  static StallEntry FromBytes(const std::string& Bytes);
  std::string ToBytes() const;
  bool Priced() const { return Price1 != 0 || Price2 != 0 || Price3 != 0; }
};
// One cell of a server-filled prize machine.
struct TSlotPrize {
  uint8_t Tag = 0;
  uint16_t ItemId = 0;
  uint8_t Count = 0;
};

// A price sent for a kind of the stall and not yet answered: item id, value,
// price item id, price item count and money.
struct StallPriceRecord {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint16_t Price1 = 0;
  uint16_t Price2 = 0;
  int32_t Price3 = 0;
};

class Tvr_Role {
 public:
  // Timer lengths in seconds.
  static constexpr int32_t kAuraPillSeconds = 1200;      // item 28202
  static constexpr int32_t kTrainingPillSeconds = 7200;  // items 28203, 28204
  static constexpr int32_t kStatusTimerSeconds = 300;
  static constexpr int32_t kStatusCounterCount = 28;
  static constexpr int32_t kArtSlotCount = 15;
  static constexpr int32_t kLearnedSkillCount = 50;
  static constexpr int32_t kLifeSkillCount = 11;
  // The counter that RestoreAll keeps.
  static constexpr int32_t kKeptStatusCounter = 17;

  // Create: everything zero except the faction-battle choice (1); the four
  // timers started and the list flags cleared.
  Tvr_Role();
  ~Tvr_Role();
  Tvr_Role(const Tvr_Role&) = delete;
  Tvr_Role& operator=(const Tvr_Role&) = delete;
  Tvr_Role(Tvr_Role&&) = default;
  Tvr_Role& operator=(Tvr_Role&&) = default;

  // -- Record operations ---------------------------------------------------------
  // 精, 气, 神 and 内力 to their maxima; the status counters to 0 but counter 17.
  void RestoreAll();
  // The own man's name, and the school, organisation and party ids of the own
  // player record (the record keeps no copy; 0 and empty without own man).
  std::string MyName() const;
  uint16_t MyFactionId() const;
  uint16_t MyOrgId() const;
  uint16_t MyPartyId() const;
  void SetMyFactionId(uint16_t Id);
  void SetMyOrgId(uint16_t Id);
  void SetMyPartyId(uint16_t Id);
  void SetMyId(int32_t Id) { FMyId = Id; }
  // Stores one attribute by code (codes naming no field change nothing) and
  // runs the side effects of 22 (精 refill), 27 (the own child's items in a
  // battle) and 40 (study-point conversion); in a battle the battle learns
  // that the own values changed.
  void SetAttribute(uint16_t Code, int64_t Value);
  // Table 62: status counter Index (0..27); table 85: equipped martial-art
  // slot Index (0..14). Other tables change nothing.
  void SetSlotValue(uint16_t Table, uint8_t Index, int64_t Value);
  // Stores the attribute a condition code names, with no side effect: also
  // 53 (base load), 85..99 (art slots), 100..129 (basic skills) and 190..211
  // (life skills); 56 sets only the PK byte.
  void SetAttributeByCondition(int32_t Code, int64_t Value);
  // Compares the attribute a condition code names with Value: mode 0 >=,
  // 1 <, 2 =, 3 <>; other modes, 230, 231 and codes naming no field: false.
  bool TestAttribute(int32_t Code, int32_t Mode, int64_t Value) const;
  // The extended condition codes onto attribute codes: 120..125 -> 110..115,
  // 130..133 -> 116..119, 144, 145 -> 120, 121, 155..162 -> 122..129.
  static int32_t ConditionAttributeCode(int32_t Code);
  // The own man's status bytes from the status counters.
  void SyncStatusToMan();
  // Whether the own character meets the item's requirements of sex, martial
  // art and basic skill.
  bool MeetsEquipRequirement(uint16_t ItemId) const;
  // At most five actions per 1,000 ms window.
  bool ActionRateOk();
  // A point beside the own man where an item laid on the ground lands: his
  // x and y each plus a number drawn from 0..19, minus 10 (x first); around
  // (0, 0) without him. A signed 16-bit point, so it lies up to ten pixels
  // before the map's top or left edge when he stands there; the ground item
  // and the request carry its 16 bits as they are.
  void RandomPointNearMe(int16_t& X, int16_t& Y) const;
  // The carrying limit (16-bit).
  uint16_t MaxLoad() const;
  // The first entry of the item in bag 3 or 4 (by its kind), any state, with
  // its value and durability; a bag-4 entry is marked in use (state 17).
  bool FindWorkItem(uint16_t ItemId, uint16_t& Value, uint8_t& Durability);
  // -- The bags and what is worn ---------------------------------------------------
  // The bag (1..5) of an item by the kind code of its record, 0 for none; an
  // id whose table slot lies above 30,000 is a range error.
  static int32_t BagOfItem(uint16_t ItemId);
  // Filled equipment slots plus the filled counts of the five bags (of bags
  // 1..4).
  int32_t TotalItemCount() const;
  int32_t ItemCountNoBag5() const;
  // Entries of the item in its bag, any state.
  int32_t CountItemEntries(uint16_t ItemId) const;
  // Free entries of the item in its bag (state 0, bit 7 ignored; in bag 3 also
  // the state byte 4); 0 for bag-5 items. The exact counts match value and
  // durability (or durability only); a count past 65,535 is a range error.
  int32_t CountFreeItemEntries(uint16_t ItemId) const;
  int32_t CountItemExact(uint16_t ItemId, uint16_t Value, uint8_t Durability) const;
  int32_t CountItemWithDurability(uint16_t ItemId, uint8_t Durability) const;
  // The durability of the first bag-5 entry of the item; 0 when absent.
  uint8_t Bag5ItemByte(uint16_t ItemId) const;
  // Carried entries of bags 1..4, of bag 5 unless WithoutBag5, and the filled
  // equipment slots.
  int32_t CountCarriedItems(bool WithoutBag5) const;
  // Weights (record byte 183) of the carried entries and the filled slots.
  int32_t CarriedWeight() const;
  // Moves the filled entries of each bag to its front (belt entries of bags 1
  // and 3 are repointed); the filled counts stay.
  void CloseBagGaps();
  // Empties the five bags, their counts, the belt and the equipment slots.
  void ClearBags();
  // Clears bit 7 of every used entry's state.
  void ClearExtraMarks();
  // Single-item queries for the own man's display.
  uint16_t EscortGoodsKind() const;
  uint16_t MercenaryContractItem() const;
  uint16_t QPetItemInBag() const;
  uint8_t Bag5MarkItem() const;
  bool HasReadyItem40333() const;

  // -- Adding, finding and removing entries -----------------------------------------
  // Counts the usable entries of the item (state 0 or 20, 2 in bags 1 and 2, 4
  // in bag 3; with the durability filter only at full durability) and every
  // equipment slot holding it; compares with N: mode 0 >=, 1 <, 2 =, 3 <>.
  bool HasItemCount(int32_t ItemId, int32_t Mode, int32_t N) const { return HasItemCountEx(ItemId, Mode, N, false); }
  bool HasItemCountEx(int32_t ItemId, int32_t Mode, int32_t N, bool FullDurabilityOnly) const;
  // Adds Delta entries (value Value, full durability) or removes -Delta
  // entries of any value: state 0 and belt entries first, then state 21.
  void ChangeItemCount(uint16_t ItemId, int32_t Delta, uint16_t Value);
  // 1 when stored (first hole below the used length, else appended), 0 when
  // refused: all 515 entries filled, no bag, or a group-1 item while an
  // equipment change is under way.
  int32_t AddBagItem(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State);
  int32_t AddPendingPickUp(uint16_t ItemId, uint16_t Value, uint8_t Durability) {
    return AddBagItem(ItemId, Value, Durability, entry_state::kPickedUp);
  }
  // Clears the item id of the first matching entry; 1 when one was removed.
  int32_t RemoveBagItem(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State);
  int32_t RemovePendingPickUp(uint16_t ItemId, uint16_t Value, uint8_t Durability) {
    return RemoveBagItem(ItemId, Value, Durability, entry_state::kPickedUp);
  }
  void RemoveBagItems(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State, int32_t N);
  void RemoveItemsInState(uint16_t ItemId, uint8_t State, int32_t N);
  // Empties every slot of the places in PlaceMask whose item has the class
  // byte (record byte 467); option bit 1: of the own school only.
  void RemoveItemsByClass(uint8_t PlaceMask, uint8_t ClassByte, uint8_t Options);
  // Bag 1..4, index 0..514: empties the entry when it holds an item in state 0.
  void RemoveBagEntry(int32_t Bag, int32_t Index);
  // Returns the first matching entry in State to state 0 (bit 7 kept).
  int32_t ClearEntryState(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State);
  void EndItemState3(uint16_t ItemId, uint16_t Value, uint8_t Durability, bool Accepted);
  void EndItemState19(uint16_t ItemId, uint16_t Value, uint8_t Durability, bool Accepted);
  // Every matching entry (any state) gets bit 7 and the extra value.
  void SetEntryExtraValue(uint16_t ItemId, uint16_t Value, uint8_t Durability, int32_t Extra);
  // The first matching entry on the belt (state 20) in bags 1..4.
  bool FindBagItem(uint16_t ItemId, uint16_t Value, uint8_t Durability, int32_t& Bag, int32_t& Index) const;
  bool IsBagEntryUsable(int32_t Bag, int32_t Index) const;
  bool IsBagEntryWithExtra(int32_t Bag, int32_t Index) const;
  bool IsEscorting() const;
  // True when the own man has a horse that may not go along to map Map: it
  // is left in the stable.
  bool MustStableHorse(int32_t Map) const;

  // -- What the server's state messages fill ---------------------------------------------
  // Code 30 (the handler has cut its head field and the 50-byte man record):
  // item list, equipment list, status block and tail. Code 29 (bags emptied by
  // the handler, the man record cut): item list and status block. Code 159:
  // the 50-byte man record and the status block. A body shorter than a field
  // ends the reading with a range error at that field; what was read stays.
  void LoadFullState(const uint8_t* Data, size_t Size);
  void LoadBagAndStats(const uint8_t* Data, size_t Size);
  void LoadNameAndStats(const uint8_t* Data, size_t Size);
  // The status block starting at the 1-based position Start of the data;
  // gives the position just after it (where the full state's tail starts).
  size_t ReadStatusBlock(const uint8_t* Data, size_t Size, size_t Start);
  // Reads an item list at the 1-based position Start into the bags; gives N.
  int32_t ReadItemList(const uint8_t* Data, size_t Size, size_t Start, int32_t* Count58137 = nullptr,
                       int32_t* Count58119 = nullptr);
  // The own man's companion pet of the kind (created when he has none, at
  // his position); nothing without own man.
  void SetManQPet(uint16_t Kind);

  // The automatic 精 refill from the shortcut pages (role_refills.cpp).
  bool AutoRefillEssence();
  // The own man (slot 0 of the man table) and his player record; null
  // without them.
  static Tvr_Man* OwnMan();
  static Tvr_Player* OwnPlayer();

  // -- The record, by groups --------------------------------------------------------
  uint16_t FBaseLoad = 0;          // [53] base term of MaxLoad
  uint32_t FStudyConvertTime = 0;  // vr_NowTime of the last study-point conversion
  uint8_t FTargetDurability = 0;   // of the kept target item
  // Stats [35], [30], [31], [32], [33], [34], [36], [37].
  uint8_t FAgility = 0;         // "机敏"
  uint8_t FStrength = 0;        // "臂力"
  uint8_t FCourage = 0;         // "胆识"
  uint8_t FWit = 0;             // "悟性"
  uint8_t FFortune = 0;         // "福缘"
  uint8_t FComposure = 0;       // "定力"
  uint8_t FConstitution = 0;    // "根骨"
  uint8_t FCastrated = 0;       // "自宫"
  uint8_t FSatiety = 0;         // [52] "饱食度"
  uint8_t FThirst = 0;          // [54] "饮水度"
  uint8_t FPkValue = 0;         // [56] "PK值"
  uint8_t FGender = 0;          // [64] "性别"
  uint8_t FSectSkillLevel = 0;  // [73] "门派技能等级"
  uint8_t FUnion1Favour = 0;    // [82] "合体对象1好感度": the pair bond's cooperation (配合度)
  uint8_t FUnion2Favour = 0;    // [84] "合体对象2好感度": the pair bond's tacit value (默契值)
  uint8_t FInnerRatio = 0;      // [175] "内力成数"
  uint8_t FSkillCount = 0;      // [180] learned martial arts, 0..50
  uint8_t FFaceCode = 0;        // [230] portrait code
  uint8_t FFigureCode = 0;      // [231] figure code
  // The word lottery's current draw number, shown on its tickets.
  int32_t FWordLotteryDraw = 0;
  uint8_t FRecommendation = 0;  // [250] an organisation can be founded from 30
  uint8_t FCode251 = 0, FCode238 = 0, FCode239 = 0, FCode245 = 0;
  uint8_t FEssenceRefillMode = 0;    // 1 or 2: automatic 精 refill on
  uint8_t FEssenceRefillSkip = 0;    // settings of 精 that skip the refill test
  uint8_t FChosenPlace = 0;          // 0 none, 1..75
  uint8_t FTravelFlag = 0;           // the travel-art show's travel request was sent
  uint8_t FFactionBattleChoice = 1;  // 1..3
  int16_t FTargetValue = 0;          // of the kept target item
  uint16_t FEssence = 0;             // [22] "精"
  uint16_t FMaxSpirit = 0;           // [25] "Max神"
  uint16_t FSpirit = 0;              // [26] "神"
  uint16_t FMaxEssence = 0;          // [21] "Max精"
  uint16_t FStudyPoints = 0;         // [40] "学习点数"
  int32_t FWeaponStrength = 0;       // [47] "武器强度"
  int32_t FArmourStrength = 0;       // [48] "防具强度"
  uint16_t FLoad = 0;                // [50] "负重", the carried weight last computed
  uint16_t FMedicineTaken = 0;       // [51] "累计用药量"
  uint16_t FLiteracyLevel = 0;       // [170] reading level
  uint16_t FTradingLevel = 0;        // [172]
  uint32_t FCombatExp = 0;           // [43] "实战经验"
  uint32_t FMoney = 0;               // [60] taels
  uint32_t FFame = 0;                // [61] "名声"
  uint32_t FWorldExp = 0;            // [68] "江湖历练"
  uint32_t FCode252 = 0, FCode253 = 0, FCode254 = 0, FCode255 = 0;
  uint32_t FCode247 = 0, FCode248 = 0, FCode249 = 0;
  uint32_t FActionWindowStart = 0;  // ActionRateOk
  int16_t FGoodEvil = 0;            // [69] "善恶度"
  int16_t FSkillTendency = 0;       // [80] "武功倾向"
  int32_t FMyId = 0;                // the own man's id
  int32_t FTargetItemId = 0;        // the kept target item (a 16-bit item id)
  int32_t FAttack = 0;              // [41] "一般攻击力"
  int32_t FMaxQi = 0;               // [23] "Max气"
  int32_t FQi = 0;                  // [24] "气"
  int32_t FInnerForce = 0;          // [27] "内力"
  int32_t FMaxInnerForce = 0;       // [28] "Max内力"
  int32_t FDefence = 0;             // [42] "防御力"
  int32_t FArtAttack = 0;           // [44] "武术攻击力"
  int32_t FHiddenAttack = 0;        // [45] "暗器攻击力"
  int32_t FHealing = 0;             // [46] "医术力"
  int32_t FKillingAura = 0;         // [55] "煞气"
  int32_t FEntryPoints = 0;         // [57] "进入点"
  int32_t FBounty = 0;              // [58] "悬赏金额"
  int32_t FMasterId = 0;            // [66] "师承"
  int32_t FSpouseId = 0;            // [67] "配偶"
  // The contest group (1..3) whose hero board the player last asked for; 0
  // when none. A history query names it.
  uint8_t FContestGroup = 0;
  // The spouse's name (GBK, may carry padding blanks).
  std::string FSpouseName;
  int32_t FSectSkillExp = 0;  // [74] "门派技能经验值"
  int32_t FUnion1 = 0;        // [81] "合体对象1"
  int32_t FUnion2 = 0;        // [83] "合体对象2"
  int32_t FLiteracyExp = 0;   // [171] reading proficiency
  int32_t FTradingExp = 0;    // [173]
  int32_t FCode246 = 0;
  uint32_t FBlockValue = 0;  // the state block's value without a code
  int32_t FActionCount = 0;  // ActionRateOk
  uint8_t FGuardianSmoke = 0;
  std::array<uint8_t, 8> FStateBytes{};  // state block positions 138..145
  // The own horse: level 0 none (kind = level - 1).
  uint8_t FHorseLevel = 0;
  std::string FHorseName;  // GBK, at most 10 bytes
  uint32_t FHorseExp = 0;
  uint16_t FHorseFood = 0, FHorseFoodMax = 0;
  // The horse's attack value: byte 21 of the own horse record (horse
  // message sub-codes 9 and 13), kept over a map change to or from map 8119.
  uint8_t FHorseAttack = 0;
  // The date-time the own character's pregnancy began, not 0 while she
  // expects a child: the full state and 191/95 bring it, the birth (191/61)
  // and the next-pregnancy date (191/62) set it back to 0.
  double FExpectingValue = 0;
  // Timers of timed items and the status timer, which runs the 300 seconds
  // of the school-skill effect (messages 50/7 and 50/8).
  std::unique_ptr<KTime> FAuraPillTimer, FTrainingPillTimer, FInnerPillTimer, FStatusTimer;
  // Status counters 0..27; c[9] above 30: unconscious; c[17] survives RestoreAll.
  std::array<int16_t, kStatusCounterCount> FStatusCounters{};
  int16_t StatusCounter(int32_t N) const {
    return N >= 0 && N < kStatusCounterCount ? FStatusCounters[static_cast<size_t>(N)] : 0;
  }
  // Equipped martial arts [85..99] and basic skills [100..129], one per
  // category ("刀法", "枪法", "剑法", "鞭法", "杖法", "内功", "刺术", "轻功",
  // "毒术", "医术", "阵法", "搏击格斗", "闪躲踪跃", "拆招卸力", "暗器").
  std::array<uint16_t, kArtSlotCount> FArtSlots{};
  struct TBasicSkill {
    uint16_t Level = 0;
    int32_t Proficiency = 0;
  };
  std::array<TBasicSkill, kArtSlotCount> FBasicSkills{};
  // Learned martial arts; the first FSkillCount entries are searched.
  using TLearnedSkill = LearnedSkillEntry;
  std::array<LearnedSkillEntry, kLearnedSkillCount> FSkills{};
  // Bags 1..5 (index 0 is bag 1) of 515 entries, each with its filled count
  // and used length (entries filled since the last gap closing), the total
  // filled count, equipment slots 1..9 (index 0 is slot 1) and the belt.
  static constexpr int32_t kBagEntries = 515;
  struct TBag {
    int32_t FilledCount = 0;
    int32_t UsedLength = 0;
    std::array<BagEntry, kBagEntries> Entries{};
  };
  using TBagEntry = BagEntry;
  using TEquipSlot = EquipSlot;
  using TBeltEntry = BeltSlot;
  std::array<TBag, 5> FBags{};
  int32_t FTotalFilled = 0;
  uint8_t FLastBag = 0;  // bag 1..4 of the last successful AddBagItem
  std::array<EquipSlot, 9> FEquip{};
  std::array<BeltSlot, 8> FBelt{};
  // Full-state tail values: the organisation-fight schedule switch (the
  // headquarters guard shows the siege time table only while it is above 0),
  // the assistant's switch and the feature bits of the payment pictures.
  // The tail's server number goes to the stage controller
  // (Tvr_StageCtrl::ServerNumber), the assistant's grant to PlugInEnabled.
  uint8_t FOrgFightSwitch = 0;
  uint16_t FFeatureBits = 0;
  uint8_t FAssistantSwitch = 0;
  // The list flags of the coin exchange table and the mall catalogue.
  TRole_SyncInfo FSyncInfo;
  // Life skills [190..211] are FWorkSkillsA (below).

  // Bits of running effects, as the server last sent them.
  uint32_t FEffectBits = 0;

  // Daily login: the day and value the server last sent, and the flag that
  // lets only the first such message after entering the game open the daily
  // reward window.
  uint16_t FDayLoginDay = 0;
  uint16_t FDayLoginValue = 0;
  uint8_t FDayLoginFlag = 0;

  // The slayer value and the two rankings of rows 1..5 (index 0 is row 1)
  // that the control bar shows in the slaying event.
  struct TSlayerRank {
    std::string Name;  // GBK
    uint16_t Value = 0;
  };
  struct TSecondRank {
    uint8_t Kind = 0;
    uint16_t Value = 0;
  };
  uint16_t FSlayerValue = 0;
  std::array<TSlayerRank, 5> FSlayerRanks{};
  std::array<TSecondRank, 5> FSecondRanks{};
  // -- Battle cell marks, own effect and kill tally (message 169) ---------------
  // 151 x 151 cells of two marks (A, B), cell (x, y) at [x * 151 + y]; the own
  // effect kind 1..12 with its start tick; the kill tally of battle kind 13.
  static constexpr int32_t kCellMarkSide = 151;
  struct TCellMarks {
    uint8_t A = 0;
    uint8_t B = 0;
  };
  std::vector<TCellMarks> CellMarkGrid = std::vector<TCellMarks>(static_cast<size_t>(kCellMarkSide) * kCellMarkSide);
  TCellMarks& CellMarkAt(int32_t X, int32_t Y) {
    return CellMarkGrid[static_cast<size_t>(X) * kCellMarkSide + static_cast<size_t>(Y)];
  }
  // The own effect of a special battle (code 169/70) and its start tick; kind 8
  // is the wider move range of battle kind 15, which the battle step ends
  // after 90 s.
  uint8_t FOwnEffectKind = 0;
  uint32_t FOwnEffectTick = 0;
  uint16_t FKillTally13 = 0;
  // -- Message 169's own values: kill tallies of battle kinds 15 and 26, the
  //    ring worn (23045 and 23046 the pair rings) and the true-martial values
  //    1..7 (index 0 is value 1), which the effect items 48044..48103 raise up
  //    to their caps. (Its reputation message also brings the
  //    official rank and the 学识点数, FOfficialRank and FLorePoints.)
  uint16_t FKillTally15 = 0;
  uint16_t FKillTally26 = 0;
  uint16_t FRingItemId = 0;
  uint16_t FRingValue = 0;
  uint8_t FRingByte = 0;
  std::array<uint16_t, 7> TrueMartialValues{};

  // Remaining game points, shown by the command panel's points line.
  int32_t FRemainPoints = 0;

  // Route race on map 6457: the route walked (1..4), the number of its next
  // point (1..75) and the race flag: set on entering the race track and by
  // the race start (169/83), cleared on every other map and at the finish.
  uint8_t FRaceRoute = 0;
  uint8_t FRacePoint = 0;
  bool FRaceRunning = false;

  // The waist pack's 7 slots.
  std::array<WaistSlot, 7> FWaistPack{};
  bool WaistPackInUse() const {
    for (const WaistSlot& s : FWaistPack)
      if (s.ItemId != 0) return true;
    return false;
  }

  // The remembered place whose travel is under way (0 = none): the place
  // memory requests name it until the travel lands.
  uint8_t FPendingPlace = 0;

  // The money lock (1 = locked: the money bank stays closed until the phone
  // lock is opened).
  uint8_t FMoneyLock = 0;

  // -- What item use reads and sets --------------------------------------------------
  // The meridians are opened (the 舒精活脉 state; the server's character
  // mark sets it; items 31706..31708 need it).
  uint8_t FMeridiansOpened = 0;
  // The training points (188/92): the exchange choices and the player trade
  // offer them, the merchant sheet shows them as "修练点数".
  uint16_t FExchangePoints = 0;
  // Item 58641 is in use: the furnace refines 144 times without asking, and
  // 58641, 63065 and 58593 are refused as already in use. The refining
  // result that ends a run of the furnace ends the use (no other message
  // tells the client that the tool is spent).
  uint8_t FMerchantTool = 0;
  uint8_t FSecretBookFlag = 0;  // cleared when a secret book is offered
  // The practice counters of the pills 28203 and 28204, cleared when one is
  // taken in battle.
  uint8_t FTrainingPillBonus = 0;
  uint8_t FInnerPillBonus = 0;
  // Equips entry Index of bag 1 or 2 at Position (RequestEquip).
  void EquipFromBag(int32_t Position, int32_t Bag, int32_t Index) { RequestEquip(Position, Bag, Index); }

  // The two hammer counters (1 while the hammer's effect runs); the server's
  // messages set them back. The effect items 48044..48103 are capped by
  // TrueMartialValues above.
  std::array<uint8_t, 2> FHammerCounters{};
  // The key item in use at a treasure box: 37333 while the golden key opens
  // one, 37509 while the box item 37509 is used (its list menu and the
  // prize result read it), 0 otherwise.
  uint16_t FTreasureKeyItem = 0;
  // The running-light machine's prizes: entry i is the item of cell i + 1
  // (0 = empty), laid out when the player confirms the prize lists.
  std::array<uint16_t, 22> FLabaPrizes{};
  // The prize lists of the online slot machine (22 cells) and of the key
  // boxes (18 cells), as the event messages send them.
  std::array<TSlotPrize, 22> OnlineSlotPrizes{};
  std::array<TSlotPrize, 18> KeyBoxPrizes{};

  // -- What the cursor's actions and the window manager use ------------------
  uint8_t FPendingUse = 0;  // an item use waits for its target
  // The working flag: 0 idle, 2 an advanced-profession work runs, 5 a
  // gathering work runs; a refused start of work clears it.
  uint8_t FWorkState = 0;
  // (ResumeAutoWork and CheckAutoWork are with the tool work below.)
  // The tool in hand: the item taken up to act on a clicked target (recorded
  // when the hold request is sent), or the crafting tool whose windows are
  // open (the product lists read it).
  uint16_t FToolId = 0, FToolValue = 0;
  uint8_t FToolByte = 0;
  // Route race: a sprint is available, and one is running.
  uint8_t FSprintCount = 0;
  uint8_t FSprinting = 0;
  // The own character has passed the third rebirth: set by the marks of
  // message 188/96 when they name the own character, and by the third-turn
  // treasure's choice just before the face window opens; that window's
  // Cancel in its third-turn mode clears it.
  uint8_t FThirdRebirth = 0;
  // Kept for the answer of the hunt prompt: the pursuit item.
  uint16_t FPursuitItemId = 0, FPursuitValue = 0;
  uint8_t FPursuitByte = 0;
  // The answer of the tool-fits test and the values it gives.
  bool FToolFits = true;

  // Applies the cursor's item (its record byte 173 is Item) to the man ManId
  // (request 152/150; Kind 11 or 18).
  void UseItemOn(int32_t ManId, int32_t Kind, int32_t Item);
  // The perishable items age by Amount (the server's daily notice): the
  // spoilage step.
  void AgeItems(int32_t Amount) { SpoilItems(Amount); }
  // The automatic work type: 0 none, 1 work with a material item (farming),
  // 2..4 tool work by tool family.
  uint8_t FAutoWorkState = 0;
  // The byte after the automatic-work state (cleared by the world-ready step).
  uint8_t FAutoWorkNext = 0;
  // The equipment check of a new map (the work kind is FWorkKind below).
  // The school gear rules run.
  void CheckMapEquipment() { CheckSchoolEquipment(); }
  // Code 147: the equipment durability (ChangeEquipDurability).
  void SetDurability(uint16_t ItemId, uint16_t Value, uint8_t NewDurability, uint8_t OldDurability) {
    ChangeEquipDurability(ItemId, Value, NewDurability, OldDurability);
  }
  // The work request (1 start, 2 continue, 3 end): SendToolWork, which also
  // clears the cursor's work-area fields at the end.
  void SendWorkRequest(int32_t Step);
  // True when the tool fits the cursor's work area; gives its value and byte.
  bool ToolFitsWorkArea(uint16_t& Value, uint8_t& Byte) {
    Value = FToolValue;
    Byte = FToolByte;
    return FToolFits;
  }

  // The material store (the medicine box): 65 entries of item id (0 = empty)
  // and count; the store operations keep every count below 65,536.
  struct TMedicineEntry {
    uint16_t ItemId = 0;
    uint16_t Count = 0;
  };
  static constexpr int kMedicineSlots = 65;
  std::array<TMedicineEntry, kMedicineSlots> FMedicineBox{};
  // Slot of the first entry holding the item, -1 when absent.
  int32_t MedicineSlotOf(uint16_t ItemId) const {
    if (ItemId == 0) return -1;
    for (int32_t i = 0; i < kMedicineSlots; ++i)
      if (FMedicineBox[static_cast<size_t>(i)].ItemId == ItemId) return i;
    return -1;
  }
  bool MedicineBoxEmpty() const {
    for (const TMedicineEntry& e : FMedicineBox)
      if (e.ItemId != 0) return false;
    return true;
  }

  // -- Work skills, as the message log's work-skill line shows them -----------
  // The entry shown: 0 none; 1..11 table A, 100..115 table B, 201..211 table C.
  uint8_t FWorkSkillSelector = 0;
  struct TWorkLevel {
    uint8_t Level = 0;
    int32_t Value = 0;
  };
  struct TCraftSkill {
    uint8_t Group = 0;
    uint8_t Code = 0;
    uint16_t Level = 0;
    int32_t Experience = 0;
  };
  // Life skills [190..211] in the order "伐木", "工匠", "织布", "裁缝",
  // "猎人", "采矿", "打铁", "铸剑", "农夫", "捕鱼", "厨师".
  std::array<TWorkLevel, 11> FWorkSkillsA{};
  std::array<TCraftSkill, 16> FWorkSkillsB{};
  std::array<TWorkLevel, 11> FWorkSkillsC{};

  // -- Hired mercenaries (role_mercenaries.cpp) -------------------------------
  // (The life-skill title is LifeSkillTitle, from the life skills.)
  // Slots 1..4 are FMercenaries[0..3]; FCurMercenary 0 = none follows. The
  // taken flag alone marks a slot in use.
  struct TMercenaryEntry {
    std::string Name;  // GBK, at most 10 bytes
    int32_t Id = 0;
    uint16_t Level = 0;
    int32_t Exp = 0;
    int32_t Qi = 0, QiMax = 0;
    uint8_t Mode = 0;
    uint8_t Taken = 0;
  };
  uint8_t FCurMercenary = 0;
  std::array<TMercenaryEntry, 4> FMercenaries{};
  // The current mercenary's values: 0 or empty when the slot is 0 or above 4.
  const TMercenaryEntry* CurMercenary() const;
  // A mercenary follows: the current slot is one of 1..4.
  bool MercenaryFollows() const { return CurMercenary() != nullptr; }
  // Each stores into the current slot and the own player record's mirror;
  // nothing without a current mercenary.
  void SetCurMercenaryLevel(uint16_t Value);
  void SetCurMercenaryExp(int32_t Value);
  void SetCurMercenaryQi(int32_t Value);
  void SetCurMercenaryQiMax(int32_t Value);
  void SetCurMercenaryMode(uint8_t Value);
  bool MercenarySlotsFull() const;
  // Slot 1..3: the later slots move up one; slot 4: freed; others: nothing.
  void RemoveMercenary(int32_t Slot);

  // -- Arrival, mount and work rules (role_arrival.cpp) -----------------------
  // School equipment handed out or taken back on arriving on a map.
  void CheckSchoolEquipment();
  // The own man gets the record's horse, or loses his.
  void SyncMountToMan();
  // Whether the own man may take his horse onto map M.
  bool MountAllowedHere(int32_t M) const;
  // The work request of phase P with the cursor's work mode and value.
  void SendToolWork(int32_t Phase);
  // Whether the kept target item suits the NPC under the mouse.
  bool KeptItemFitsTargetNpc() const;

  // -- What the scene triggers read and clear ----------------------------------
  // (The teacher of an NPC-school member is his master, FMasterId: an NPC
  // number.)
  // Cleared when a map event asks for a battle.
  uint8_t FEventBattleFlag = 0;
  int32_t FEventBattleValue = 0;
  // What the activity NPCs test: the advanced-profession level. (The
  // special-skill points used are SpecialArtPointTotal, their higher limit
  // comes with FThirdRebirth.)
  // The first of the two current martial arts (the second is the inner
  // force, InnerForceArt); the element defences read it. No message the
  // client receives names it, so it stays 0.
  uint16_t FCurrentArt = 0;
  uint16_t FAdvancedLevel = 0;
  // Reputation (never negative); some NPC commands need at least 2.
  int32_t FReputation = 0;

  // -- What the map objects, conditions and encounter roll read ---------------
  // (The nine state slots are the equipment slots FEquip: the code heading
  // each is the item worn there.)
  // The encounter roll's own state: 0 fresh, 1 after a refusal; the walked distance; the mode. Leaving a battle
  // clears the state and the distance. (The guardian smoke is FGuardianSmoke, attribute 180 the learned count
  // FSkillCount.)
  uint8_t EncounterState = 0;
  float EncounterDistance = 0;
  uint8_t EncounterMode = 0;
  int32_t FShip = 0;                // the ship aboard, 0 none
  uint16_t FActiveSpecialItem = 0;  // the special item in use, 0 none
  uint16_t ActiveSpecialItem() const { return FActiveSpecialItem; }
  // (The item counts are TotalItemCount and ItemCountNoBag5 above.)
  // (The attribute test is TestAttribute above.)
  // Compares the level of a learned art with Value (modes as TestAttribute);
  // an art not learned satisfies modes 1 and 3.
  bool CompareSkillLevel(int32_t SkillId, int32_t Mode, int32_t Value) const {
    const int32_t used = FSkillCount > 50 ? 50 : FSkillCount;
    for (int32_t i = 0; i < used; ++i) {
      const TLearnedSkill& s = FSkills[static_cast<size_t>(i)];
      if (s.SkillId == 0 || s.SkillId != SkillId) continue;
      switch (Mode) {
        case 0:
          return s.Level >= Value;
        case 1:
          return s.Level < Value;
        case 2:
          return s.Level == Value;
        case 3:
          return s.Level != Value;
        default:
          return false;
      }
    }
    return Mode == 1 || Mode == 3;
  }
  // Q-pet slots 1..5 (index 0 is slot 1) and the current one (0 none out)
  // are FQPets and FCurQPet (role_qpets.cpp).

  // -- What a change of map sets and clears --------------------------------------
  // The values as fields, kept by the own character's messages.
  // Set while the player takes part in the quiz event (the command panel then
  // refuses every command); leaving the four quiz towns clears it.
  uint8_t FQuizEvent = 0;
  // The server's event counter (event message 25); from 10000 on, the end of
  // every battle fought with item 58494 carried sends request 49/15.
  uint16_t FEventCounter = 0;

  // -- The faction battle and the special skills (event messages 38..44) -------
  // One line of the faction battle's kill board: man id (0 = free line), his
  // kills and his name as the man table last knew it.
  struct TKillBoardEntry {
    int32_t ManId = 0;
    uint16_t Kills = 0;
    std::string Name;
  };
  std::array<TKillBoardEntry, 8> KillBoard{};
  // The faction battle's spoils money ("战利金"), a u16 the server sends.
  int32_t FSpoilsMoney = 0;
  // The five special-skill point values (the resistances "抗流血", "抗混乱",
  // "抗麻痹", "抗内伤", "抗一般毒": the sheet's page 4 and the exchange window)
  // and the remaining points.
  std::array<uint8_t, 5> FSpecialSkillPoints{};
  uint16_t FSpecialSkillRemaining = 0;
  // A battle flag the server sets for certain martial arts.
  uint8_t FEventBattleMark = 0;
  // The state byte of a pending own action; it ends when the own
  // character's pending actions are cancelled.
  uint8_t FPendingStateByte = 0;
  // The number of the public vehicle (cart or boat) the character is on, 0 on
  // foot; numbers above 500 are the boats of the water routes. The cart
  // manager sets it when the own character boards and clears it when he
  // gets off.
  int32_t FGetOnCartID = 0;
  // The arena server reported the own hero choice; entering an arena map
  // clears it.
  uint8_t FHeroChosen = 0;
  uint8_t FWorkKind = 0;
  // Entering the race map: the race markers are loaded (role_rules.cpp).
  void EnterAspectMap();

  // -- What the gathering work and the scene's frame read ------------------------
  // The automatic-work mode itself is FAutoWorkState (1 = automatic farming);
  // the tool work and the resumption after a reconnection keep the plot.
  int32_t FAutoWorkSlot = 0;  // the plot of the automatic farming
  // The man a work is aimed at (0 none), the hired study boy and the owl
  // sent out; the study-boy and owl messages set the last two. No message
  // names the work's target man, so a resumed kind-4 work is never taken as
  // aimed at the own man; nor is the event lock or the busy word ever set:
  // the hand cursor and the step-on events are never held back by them.
  int32_t FWorkTargetId = 0;
  uint8_t FBookBoy = 0;
  uint8_t FOwlOut = 0;
  uint8_t FEventLock = 0;  // set: no hand cursor over map objects
  uint16_t FBusyWord = 0;  // non-zero: no step-on map events

  // -- Skills (role_skills.cpp, role_learned_skills.cpp) ------------------------
  // One entry of the skill-value message: table 100 basic skills, 181 learned
  // entries, 190 life skills; an index outside its table is a range error.
  void SetSkillValue(uint16_t Table, int32_t Index, int64_t Value, uint8_t Field);
  uint16_t SkillLevel(uint16_t SkillId) const;
  bool TestSkillLevel(uint16_t SkillId, int32_t Mode, int32_t Value) const;
  bool HasFiveDigitSkill() const;
  void CloseSkillGaps();
  // Five numbers each followed by "@": skill id, level, proficiency, study
  // points, 精.
  void ApplyStudyResult(const std::string& Text, bool Quiet);
  void UseSkillBook(uint16_t ItemId, uint16_t Value, uint8_t Durability);
  void BeginHealTarget();
  uint8_t LifeSkillTitle() const;
  // Replaces the 50 learned martial arts with 450 raw bytes, 9 per entry in
  // the layout of the character body (byte, level, proficiency, skill id); a
  // shorter block is a range error and changes nothing.
  void ReplaceLearnedSkills(const std::string& Raw);
  void SetSkill(uint16_t SkillId, int32_t Level, int32_t Proficiency);
  void RemoveSkill(uint16_t SkillId);
  void AddSkillValues(uint16_t SkillId, int32_t LevelChange, int32_t ProficiencyChange);
  void SetSkillValues(uint16_t SkillId, int32_t Level, int32_t Proficiency);
  bool HasSkillLevel(uint16_t SkillId, int32_t Level, int32_t Mode) const;
  bool KnowsSkill(uint16_t SkillId) const;
  int32_t CountHighIdSkills(int32_t Level) const;
  // Leaving a school: every skill scaled by Numerator / Denominator; a zero
  // denominator is an arithmetic error before anything changes.
  void ScaleSkills(int32_t Numerator, int32_t Denominator);
  // -- Leaving a school, the turn-grant battle and the school-skill effect -----
  // The three school values, the sect flag and the battle records as plain
  // fields.
  std::array<int32_t, 3> FSchoolValues{};
  uint8_t FOwnSectFlag = 0;
  // -- Player-founded schools: the school byte the school windows read (the
  //    founding needs 150 or more); set by the school messages.
  uint8_t FOwnSchoolByte = 0;
  // Set by the server's sect merger proposal while the merger is put to
  // the vote; cleared when the merger ends.
  uint8_t FMergeVoteFlag = 0;
  uint8_t FTurnGrantBattle = 0;  // the next battle waits for the server's turn grant
  uint8_t FTurnGrantLock = 0;    // the flag stays as the server set it
  // The school-skill effect of messages 50/7 and 50/8; its 300 seconds run
  // on the status timer (FStatusTimer).
  struct TSchoolSkillEffect {
    uint8_t Active = 0;
    int32_t KeptAction = 1;  // the own fighter's action value while the effect runs
  };
  TSchoolSkillEffect FSchoolSkillEffect;
  // The battle-effect values and battle tables the battle entry clears.
  // The client keeps such values only in the battle state, which every
  // battle makes anew, so both have nothing to clear.
  void ClearBattleEffectValues() {}
  void ClearBattleTables() {}
  void ClearOtherSchoolShortcuts();
  bool SkillAllowedInSchoolContest(uint16_t SkillId) const;

  // -- Periodic recovery (role_recovery.cpp) --------------------------------------
  void RecoveryStep();
  // The two keep flags: the first from server message 157, the second from
  // eating item 31142. Either keeps the drink level full (the second also
  // the food level), and chat then costs no drink.
  uint8_t FKeepFlag1 = 0;
  uint8_t FKeepFlag2 = 0;
  bool ThirstExempt() const { return FKeepFlag1 != 0 || FKeepFlag2 != 0; }

  // -- Item wear and durability (role_wear.cpp) --------------------------------------
  void WearItems();
  void SpoilItems(int32_t Amount);
  void ChangeEquipDurability(uint16_t ItemId, uint16_t Value, uint8_t NewDurability, uint8_t OldDurability);
  void ChangeItemDurability(uint16_t ItemId, uint16_t Value, uint8_t NewDurability, uint8_t OldDurability);
  void ChangeBeltDurability(uint16_t ItemId, uint16_t Value, uint8_t NewDurability, uint8_t OldDurability);
  void ChangeItemValue(uint16_t ItemId, uint16_t OldValue, uint16_t NewValue, uint8_t Durability);
  void UseBeltCharge(uint16_t ItemId, uint16_t Value, uint8_t Count);
  // Slot 255 does nothing; 8..254 or an entry index above 514 is a range
  // error.
  void RefreshBeltSlot(uint8_t Slot);
  // The entry (ItemId, Value, Durability) moved from OldIndex to NewIndex:
  // the shortcut pages and, when the last page that held it is current, the
  // belt follow.
  void RepointBeltSlot(uint16_t ItemId, uint16_t Value, uint16_t NewIndex, uint16_t OldIndex, uint8_t Durability);
  // The last shortcut page (1..50) that held the entry, -1 for none.
  int32_t RepointShortcutPages(uint16_t ItemId, uint16_t Value, uint16_t NewIndex, uint16_t OldIndex,
                               uint8_t Durability);
  int32_t ToolWearClass(uint16_t ItemId) const;

  // -- Tool work and automatic work (role_tool_work.cpp) ---------------------------
  static uint8_t WorkKindOfTool(uint16_t ItemId);
  void SetWorkKindByTool(uint16_t ItemId);
  // The work kind again from the kept tool (a resumed pick).
  void SetWorkKindByTool() { SetWorkKindByTool(FToolId); }
  void BeginToolWork(uint16_t ItemId, uint16_t Value, uint8_t Durability);
  void ArmTool(uint16_t ItemId, uint16_t Value, uint8_t Durability);
  void BeginItemTarget(uint16_t ItemId, uint16_t Value, uint8_t Durability);
  void OnWorkClick();
  // Type 1 or 2; true when the next cycle started.
  bool ResumeAutoWork(int32_t Mode);
  void ContinueWork();
  void CheckAutoWork(int32_t GoOn);
  void CancelToolWork();
  void OnItemTargetClick();
  void CancelItemTarget();
  uint16_t FWorkToolId = 0;  // the armed tool while the work kind is not 0
  uint16_t FWorkPointX = 0;  // map point of the automatic work
  uint16_t FWorkPointY = 0;
  uint16_t FMaterialItemId = 0;  // type 1: the material each cycle uses
  uint16_t FAutoToolId = 0;      // the tool each cycle uses
  uint8_t FWorkTarget = 0;       // the map drawer's work target, kept

  // -- Automatic refills (role_refills.cpp) ----------------------------------------
  bool AutoRefillSpirit();

  // -- Training pills (role_pills.cpp) ---------------------------------------------
  void AutoUseTrainingPill();
  void AutoUseTrainingPill2();
  uint8_t FAutoTrainingPill = 0;  // automatic use of item 28203
  uint8_t FAutoInnerPill = 0;     // automatic use of item 28204

  // -- Items in hand: use, drop, belt, equipment, waist pack and store --------
  // (role_item_use.cpp, role_belt.cpp, role_equipment.cpp, role_waist_pack.cpp)
  static constexpr int32_t kShortcutPages = 50;
  static constexpr int32_t kBeltSlots = 8;
  static constexpr uint32_t kEquipSpacingMs = 500;
  uint32_t FLastEquipTime = 0;  // the last equip or pack put that passed the spacing test
  uint8_t FReturnPage = 0;      // the page of the page slot cleared last
  uint8_t FStoreArrived = 0;    // the full material store list has arrived
  // The waist bag (item 58276) holds stored items; the game-hall value.
  uint8_t FWaistBagUsed = 0;
  int32_t FHallValue = 0;
  int32_t FVisitedStallOwner = 0;  // the stall keeper last visited
  uint8_t FVisitedStallGood = 0;   // and the good number pressed
  // Sends the use request of entry Index (0..514) by Mode (1, 3, 4, 5, 7, 8).
  void UseBagEntry(int32_t Mode, int32_t Index, int32_t TargetId = 0);
  // Throws entry Index of Bag (1..4) onto the ground beside the own man.
  void DropBagEntry(int32_t Bag, int32_t Index);
  // The pair-ring and summon items may be used here (else a notice).
  bool CanUseRingItem() const;
  // The belt and the bar's pages.
  int32_t PutOnBelt(int32_t Bag, int32_t Index);
  void PutOnBeltSlot(int32_t Slot, int32_t Bag, int32_t Index);
  void ClearBeltSlot(int32_t Slot);
  void ClearBeltSlotRecord(int32_t Slot);
  bool BeltIsEmpty() const;
  void SwapBeltSlots(int32_t A, int32_t B);
  bool FindFreeShortcutSlot(int32_t& Page, int32_t& Slot) const;
  void ClearPageSlot(int32_t Page, int32_t Slot);
  int32_t ClearShortcutOfEntry(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint16_t EntryIndex);
  void RemoveEntryShortcut(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint16_t EntryIndex);
  void RemoveShortcutsOfItem(uint16_t ItemId, int32_t Count);
  // What is worn.
  void RequestEquip(int32_t Slot, int32_t Bag, int32_t Index);
  void RequestUnequip(int32_t Slot);
  void ConfirmEquip(int32_t Slot, uint16_t ItemId, uint16_t Value, uint8_t Durability);
  void SetEquipSlot(uint16_t ItemId, uint16_t Value, int32_t Slot, uint8_t Durability);
  void ReturnEquippedItem(uint16_t ItemId, uint16_t Value, uint8_t Durability);
  void ConfirmUnequip(int32_t Slot);
  void ClearEquipByCode(int32_t Code);
  int32_t UnequipByItem(uint16_t ItemId, uint16_t Value, uint8_t Durability);
  static int32_t EquipSlotOfItem(uint16_t ItemId);
  static bool IsSchoolItem(uint16_t ItemId);
  static bool IsContestForbiddenItem(uint16_t ItemId);
  bool RestrictedInSchoolContest(uint16_t ItemId) const;
  void RemoveAllSchoolItems();
  void RemoveOldSchoolItems();
  void ClearSwappedState(int32_t Slot, uint8_t State);
  bool WearsFullSet(int32_t Set) const;
  // The waist pack and the material store.
  void PutOnWaistPack(int32_t PackSlot, int32_t Bag, int32_t Index);
  void TakeFromWaistPack(int32_t PackSlot);
  void SetBagEntry(int32_t Bag, uint16_t ItemId, uint16_t Value, uint8_t Durability, int32_t Index);
  void SetWaistSlot(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State, int32_t PackSlot);
  void ClearWaistPending(uint16_t ItemId, uint16_t Value, uint8_t Durability);
  void ClearExchangeState(uint16_t ItemId, uint16_t Value, uint8_t Durability);
  int32_t StoreIndexOf(uint16_t ItemId) const { return MedicineSlotOf(ItemId); }
  void AddToStore(uint16_t ItemId, uint16_t Quantity);
  void TakeFromStore(uint16_t ItemId, uint16_t Quantity);
  int32_t StoreQuantity(uint16_t ItemId) const;
  bool StoreIsEmpty() const { return MedicineBoxEmpty(); }
  void ClearStore() { FMedicineBox.fill(TMedicineEntry{}); }
  // The pack and store parts of server message 184 (Body: what follows the
  // sub-code): 17 the pack's list, 18 and 19 the confirmations, 151..154 the
  // store's changes. Only whole entries are read, at most 7 pack and 65
  // store entries.
  void ReadPackOrStoreMessage(uint8_t SubCode, const std::string& Body);

  // -- Q-pets (role_qpets.cpp) ---------------------------------------------------
  std::array<QPetEntry, 5> FQPets{};
  uint8_t FCurQPet = 0;  // 0 none out, 1..5 the slot that follows
  // The current Q-pet; null when the slot is 0 or above 5.
  QPetEntry* CurQPet();
  const QPetEntry* CurQPet() const;
  // Each stores into the current slot and, when the own man has a companion,
  // into its copy; nothing without a current Q-pet. The kind and the money
  // create the companion first when the own man has none.
  void SetCurQPetName(const std::string& Value);
  void SetCurQPetKind(int32_t Value);
  void SetCurQPetMoney(int32_t Value);
  void SetCurQPetTameness(uint8_t Value);
  void SetCurQPetGrowth(int32_t Value);
  void SetCurQPetSatiety(uint8_t Value);
  void SetCurQPetFatigue(uint8_t Value);
  void SetCurQPetLearning(uint8_t Value);
  void SetCurQPetStrength(uint8_t Value);
  void SetCurQPetStamina(uint8_t Value);
  void SetCurQPetSpeed(uint8_t Value);
  void SetCurQPetHealth(uint8_t Value);
  void SetCurQPetMood(uint8_t Value);
  void SetCurQPetGrowthPoints(uint8_t Value);
  // Skill N = 1..7 (others change nothing).
  void SetCurQPetSkill(int32_t N, int32_t Value);
  void SetCurQPetSkill1(int32_t Value) { SetCurQPetSkill(1, Value); }
  void SetCurQPetSkill2(int32_t Value) { SetCurQPetSkill(2, Value); }
  void SetCurQPetSkill3(int32_t Value) { SetCurQPetSkill(3, Value); }
  void SetCurQPetSkill4(int32_t Value) { SetCurQPetSkill(4, Value); }
  void SetCurQPetSkill5(int32_t Value) { SetCurQPetSkill(5, Value); }
  void SetCurQPetSkill6(int32_t Value) { SetCurQPetSkill(6, Value); }
  void SetCurQPetSkill7(int32_t Value) { SetCurQPetSkill(7, Value); }
  // Slot operations (slot 0 or above 5 does nothing): the mood from a
  // condition value, the state byte (0 or 1 only), and the removal that moves
  // the later Q-pets down (growth points, money and skills 2..7 stay).
  void SetQPetMoodFromValue(int32_t Slot, int32_t Value);
  void SetQPetState(int32_t Slot, int32_t Value);
  void RemoveQPet(int32_t Slot);
  // Pet-bank slots of the current Q-pet: (力量 + 体能) div 6, 20 more with
  // item 58205 in the Q-pet storage or in the open pet bank's copy of it, or
  // while the own companion carries the backpack; 0 without a current Q-pet.
  int32_t GetCurQPetBagCapacity() const;
  // The life-skill item (50051..50061) of the current Q-pet's kind; 0 none.
  int32_t GetCurQPetKindItem() const;

  // -- Other own-character rules (role_rules.cpp) ----------------------------------
  // Apprentice records: filled when the first value is not 0.
  static constexpr int32_t kApprentices = 100;
  std::array<int32_t, kApprentices> FApprentices{};
  // The apprentices' names beside their ids (GBK, at most 16 bytes).
  std::array<std::string, kApprentices> FApprenticeNames{};
  int32_t CountCraftSkills() const;
  // Clears the first entry (Group, Code) with "删除成功", then packs the
  // entries with a code to the front in their order.
  void DeleteCraftSkill(uint8_t Group, uint8_t Code);
  // The race markers (13 palette sprites) and their animation.
  static constexpr int32_t kAspectPictures = 13;
  std::array<std::unique_ptr<Tvr_Mem8bit>, kAspectPictures> FAspectPics;
  uint8_t FAspectFrame4 = 0, FAspectFrame2 = 0;
  uint32_t FAspectStepTime = 0;
  // The seven racers of the race table (above 100,000,000: drawn from the
  // figure code id - 100,000,000), the race-start flag and the spread.
  std::array<int32_t, 7> FRacers{};
  uint8_t FRaceStart = 0;
  uint8_t FRaceSpread = 0;
  // -- The horse race's line-up (message 169): entry k at index k - 1, racer
  //    id, speed level and 0-based lane; FRacers mirrors the ids for the start
  //    line, FRaceSpread is the race progress, FRaceStart the race signal,
  //    FSprintCount the sprint readiness.
  struct THorseRacer {
    int32_t Id = 0;
    uint8_t Speed = 0;
    uint8_t Lane = 0;
  };
  std::array<THorseRacer, 7> HorseRaceTable{};
  uint8_t FRacePhase = 0;
  uint8_t FRaceShown = 0;

  // -- Craft skills and own-character queries (role_queries.cpp) --------------------
  uint16_t CraftSkillLevel(uint8_t Group, uint8_t Code) const;
  // 0..15; 255 when absent.
  uint8_t CraftSkillIndex(uint8_t Group, uint8_t Code) const;
  uint16_t CountBeltStateItems(uint16_t ItemId) const;
  uint16_t CountBeltStateEntries(uint16_t ItemId, uint16_t Value, uint8_t Durability) const;
  uint16_t SpecialArtPointTotal() const;
  // Overflow count x 2,000,000,000 + 实战经验 (unsigned).
  int64_t RoleTotalCombatExp() const;
  // Bags 1..4 ascending by item id, empty entries last; belt and page slots
  // follow the entries they name.
  void SortItemLists();
  // Mode 1 bag 3, 2 bag 4, 3 bag 3 then bag 4: uses the first entry of the id.
  void UseItemById(int32_t Mode, uint16_t ItemId);
  void SetMaxLoadBase(uint16_t Value);
  uint8_t CountFilledItemRecords() const;
  void OfferWornItemChoice() const;

  // -- Personal stall (role_stall.cpp) ------------------------------------------------
  static constexpr int32_t kStallSlots = 50;
  static constexpr uint16_t kStallMaxCount = 1000;
  std::array<std::unique_ptr<StallEntry>, kStallSlots> FStall;
  int32_t FindStallEntry(uint16_t ItemId, uint16_t Value) const;
  int32_t FreeStallSlot() const;
  void AddStallEntry(const StallEntry& Entry);
  // Lowers the kind's count (freeing the slot at 0); BagReturn (not 0) when
  // the goods went back into the bags, which the owner windows show.
  void RemoveStallCount(uint16_t ItemId, uint16_t Value, int32_t BagReturn, int32_t Count);
  void SetStallPrice(const StallEntry& Entry);
  // The first pending price of the kind (from the stall's pending list)
  // becomes its price; nothing when the kind or a pending price is missing.
  void SetStallPriceFromList(const std::vector<StallPriceRecord>& Pending, uint16_t ItemId, uint16_t Value);
  uint8_t CountStallEntries() const;
  uint8_t CountPricedStallEntries() const;

  // -- Kept by the service, self-made art and item-family messages ------------------
  // The stall skill level and experience (189/33; the character sheet shows
  // them as "经商之道" and they raise the merchant withdrawal limit), and the
  // own stall's hawking lines (at most 20 bytes each);
  // the alchemy furnace (servant kind 1 or 2 while one is hired, level,
  // experience); the resource area the own character may work (0 none); the
  // free spin of the slot machine of event kind 5; a value the server keeps
  // here and nothing reads; the creating, practising and lifetime-NPC-school
  // flags.
  uint16_t FStallSkillLevel = 0;
  int32_t FStallSkillExp = 0;
  uint8_t FStallChatCount = 0;
  std::array<std::string, 5> FStallChat;
  // The alchemy mode (0 none, 1 tools, 2 pills), level and experience.
  uint8_t FServantKind = 0;
  uint8_t FAlchemyLevel = 0;
  int32_t FAlchemyExp = 0;
  uint16_t FWorkAreaId = 0;
  // The slot-machine bonus of event kind 5: set by the server (189/62), it
  // makes the lever close and claim instead of spending a ticket; the event's
  // NPC (command 207) clears it before it asks the server.
  uint8_t FSlotBonus = 0;
  int32_t FServiceKeptValue = 0;
  uint8_t FWugonBusy = 0;
  // A life-long member of an NPC sect ("终身弟子": the sect-art practice
  // needs it, the character sheet names it).
  uint8_t FLifetimeNpcSchool = 0;

  // -- What the character sheets and the reincarnation window read ---------------
  // The birthday goes to the server with the new character, but no message
  // brings it back: the sheet shows "0月0日".
  int8_t FBirthMonth = 0;  // signed, shown as they come
  int8_t FBirthDay = 0;
  // The player master's name (185/25; 185/19 empties it): a stored name is
  // the master the character sheet shows.
  std::string FMasterName;    // GBK
  std::string FPartnerName;   // GBK, may carry padding blanks
  uint32_t FPlayCoins = 0;    // entertainment coins
  int32_t FOfficialRank = 0;  // 1..10 a rank title, else none
  int32_t FLorePoints = 0;    // "学识点数" (169/150)
  double FNextPregnancy = 0;  // date-time; 0 unset
  // (The alchemy level and experience of the sheet are FAlchemyLevel and
  // FAlchemyExp above, kept by the furnace message.)
  // (The five resistance points of the sheet are the special-skill points
  // FSpecialSkillPoints, their remaining points FSpecialSkillRemaining.)
  // (The growth weapons' proficiency, free points and attribute slots of the
  // sheet's weapon page are the stage controller's AttributeWeaponTable.)
  // The high-rank flag of a character the server lists among its marked
  // players (flat unique-art costs above level 250): the list of code 47
  // sub-code 11, whose men are drawn with a mark, sets it while it names the
  // own character.
  uint8_t FHighRank = 0;

  // -- Read by the battle's speed setup and escape answer ------------------------
  // While the school-skill effect runs (FSchoolSkillEffect.Active) the
  // battle's speed setup holds the own fighter's speed at 1 and keeps the
  // speed it was given here; the effect's end gives it back, 0 included, and
  // empties it. Empty: no speed was held, the effect's end leaves the speed.
  std::optional<int32_t> FSavedSpeed;
  // The light-foot art set in its art slot ("轻功"); 0 none.
  uint16_t LightFootArt() const { return FArtSlots[7]; }
  // The inner force set in its art slot ("内功"), the art the martial-arts
  // lantern marks for use; 0 none.
  uint16_t InnerForceArt() const { return FArtSlots[5]; }

  // -- The treasure box (聚宝盒) ------------------------------------------------------
  // Up to 30 kinds of gems kept outside the bag, at most 5 of each; filled
  // from the box window's contents message, an entry claimed for storing
  // keeps its item id with count 0 until the next contents arrive.
  struct TJewelBoxEntry {
    uint16_t ItemId = 0;  // 0 = empty entry
    uint8_t Count = 0;
    std::string Name;    // GBK, from the item table
    int32_t Weight = 0;  // the item's weight (item table)
  };
  static constexpr size_t kJewelBoxEntries = 30;
  std::array<TJewelBoxEntry, kJewelBoxEntries> FJewelBox{};
};

// The pair-ring offer and the summon answers (request 155, sub-codes 0x34 and
// 0x36).
void AnswerRingOffer(bool Accepted, int32_t AskingId);
void AnswerSummon(bool Accepted, int32_t SummoningId);

// The items a work cycle consumes (seeds and the like): in state 17 while in
// use, other work items in state 4.
bool IsWorkMaterial(uint16_t ItemId);
// The arts that leaving a school always removes (besides 5500..5529).
bool IsScaleRemovedSkill(uint16_t SkillId);

// The own character; none before the game stage.
extern Tvr_Role* vr_Role1;

// The own character's current mercenary: its kind, shown name and values; 0
// and an empty name without one (or without the own character).
int32_t GetCurMercenaryId();
std::string GetCurMercenaryName();
int32_t GetCurMercenaryLevel();
int32_t GetCurMercenaryExp();
int32_t GetCurMercenaryQi();
int32_t GetCurMercenaryQiMax();
int32_t GetCurMercenaryMode();
// The answer to the scene's marriage question (Tag 0 or 1); nothing on Cancel.
void MarriageChoiceAnswered(bool Ok, int32_t Tag);
// The command window's choice of the marriage partner, which the target pick
// of tag 1 calls; installed by the command window.
extern std::function<void(int32_t Button, uint32_t Shift)> MarriagePartnerPick;

// The current Q-pet's values (0, or an empty name, without one or without
// the own character).
std::string GetCurQPetName();
int32_t GetCurQPetKind();
int32_t GetCurQPetLearning();
int32_t GetCurQPetStamina();
int32_t GetCurQPetStrength();
int32_t GetCurQPetSpeed();
int32_t GetCurQPetTameness();
int32_t GetCurQPetGrowth();
int32_t GetCurQPetSatiety();
int32_t GetCurQPetFatigue();
int32_t GetCurQPetHealth();
int32_t GetCurQPetMood();
int32_t GetCurQPetState();
int32_t GetCurQPetGrowthPoints();
int32_t GetCurQPetMoney();
// Skill N = 1..7 of the current Q-pet (0 for other N).
int32_t GetCurQPetSkill(int32_t N);
inline int32_t GetCurQPetSkill1() {
  return GetCurQPetSkill(1);
}
inline int32_t GetCurQPetSkill2() {
  return GetCurQPetSkill(2);
}
inline int32_t GetCurQPetSkill3() {
  return GetCurQPetSkill(3);
}
inline int32_t GetCurQPetSkill4() {
  return GetCurQPetSkill(4);
}
inline int32_t GetCurQPetSkill5() {
  return GetCurQPetSkill(5);
}
inline int32_t GetCurQPetSkill6() {
  return GetCurQPetSkill(6);
}
inline int32_t GetCurQPetSkill7() {
  return GetCurQPetSkill(7);
}

// 0 for 0, else floor(sqrt(X / 150)) + 1, at most 255.
int32_t QPetLevelFromExp(int64_t X);
// The level 0..100 of a pet skill value (every five levels cost i points
// each, i = 1..20); values above 1,050 give 100, negative values 0.
int32_t QPetSkillLevel(int64_t V);
// The level of a life skill's value, by the same table.
inline int32_t QPetLifeSkillLevel(int64_t V) {
  return QPetSkillLevel(V);
}
// The life-skill name of items 50051..50061 (GBK); other ids leave Text.
void QPetItemText(int32_t ItemId, std::string& Text);
// The pet windows' picture of a kind (20500..20518); -1 for other values.
int32_t QPetKindPicture(int32_t Kind);
// The same mapping under the name the pet windows use for their figures.
inline int32_t QPetAppearanceOfKind(int32_t Kind) {
  return QPetKindPicture(Kind);
}

// Counts and conditions over the Q-pets, apprentices and life skills.
uint16_t CountApprentices(const Tvr_Role& Role);
bool HasAnyQPet(const Tvr_Role& Role);
bool QPetSlotsFull(const Tvr_Role& Role);
int32_t CountQPets(const Tvr_Role& Role);
int32_t CountQPetsOfKind(const Tvr_Role& Role, int32_t Kind);
int32_t CurrentQPetKind(const Tvr_Role& Role);
// Value kind 1..11 (驯服度, 成长值, 饱食度, 疲劳值, 学习力, 力量, 体能, 速度,
// 状态, 成长点数, condition) of the current Q-pet against Value: mode 1 >=,
// 2 <, 3 =, 4 <>; for 状态 modes 1..3 test equality. Others false.
bool QPetMeetsCondition(const Tvr_Role& Role, int32_t ValueKind, int32_t Mode, int64_t Value);
bool QPetHasItems(const Tvr_Role& Role);
int32_t LifeSkillTotal(const Tvr_Role& Role);
// The level a number of pet skill points buys (the table of QPetSkillLevel).
int32_t PetSkillLevelOfPoints(const Tvr_Role& Role, int64_t Points);
// Frees the status timer and the two training-pill timers (each once).
void FreeRoleTimers(Tvr_Role& Role);
// The race markers: loaded on a scene change, drawn with the own man during
// a race; the racers at the start line drawn with every man.
void LoadAspectPictures(Tvr_Role& Role);
void DrawAspect(Tvr_Role& Role, int32_t CameraX, int32_t CameraY);
void DrawStartLineRacers(Tvr_Role& Role, int32_t CameraX, int32_t CameraY);
