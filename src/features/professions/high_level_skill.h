#pragma once
// The advanced professions: the work state of a profession's work and its
// synthesis.
//
// Placeholder: the state fields the cursor, the window manager and item use
// read and write (the pill effect records among them), the work operations as
// records of their calls (FCalls) and the item window's statistics block as a
// counted call.
// TODO(professions): the professions, their energy, the work requests and the
// element statistics block.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/call_record.h"

class Ttolv_HighLevelSkill {
 public:
  // 0 automatic run, 1 idle.
  uint8_t FWorkState = 1;
  // A porter is hired (the flag) and what he was hired with (the value).
  uint8_t FPorterFlag = 0;
  int32_t FPorterValue = 0;
  // The express courier's kind 1..3 the player asked for (0 none).
  uint8_t FCourierKind = 0;
  int32_t FPendingObject = 0;
  uint8_t FWorkFlag = 0;
  // The answer of the energy test.
  bool FEnergy = true;
  // What the message log's work-skill line reads: the advanced skill that
  // last gained experience (entry index + 1, 0 none) and when; the running
  // practice (value non-zero while it runs), its kind 0..2, skill index,
  // item code (0 or 63182..63511) and profession; the doubling bonus (1..4).
  uint8_t FLastResult = 0;
  uint32_t FLastResultTick = 0;
  int32_t FPracticeValue = 0;
  uint8_t FPracticeKind = 0;
  uint8_t FPracticeSkill = 0;
  uint16_t FPracticeItem = 0;
  uint8_t FPracticeProfession = 0;
  uint8_t FDoubling = 0;
  // The safe box of the profession services is open to the own character.
  uint8_t FSafeBox = 0;
  // Non-zero while an advanced-profession activity is under way.
  int32_t FActivityValue = 0;
  // Set by using item 31129: sect and world chat then cost no drink.
  uint8_t ChatCostWaiver = 0;
  // When 1, the own character's recovery step does not lower hunger (the
  // first) or thirst (the second).
  uint8_t FFoodFlag1 = 0;
  uint8_t FFoodFlag2 = 0;

  bool HasWorkEnergy() const { return FEnergy; }
  void SetWorkState(uint8_t State) { FWorkState = State; }
  // The next entry of a worn-out advanced tool in the bag, and the advanced
  // work started again with it (kept work kind and resource).
  // Placeholder: the answer is FSpareTool (item id 0: none); StartWork is
  // recorded in FCalls.
  // TODO(professions and services): the bag search and the work itself.
  struct TSpareTool {
    uint16_t ItemId = 0, Value = 0;
    uint8_t Byte = 0;
  };
  TSpareTool FSpareTool;
  bool FindBagItem(uint16_t ItemId, uint16_t& Value, uint8_t& Byte) const {
    if (FSpareTool.ItemId == 0 || FSpareTool.ItemId != ItemId) return false;
    Value = FSpareTool.Value;
    Byte = FSpareTool.Byte;
    return true;
  }
  void StartWork(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
    vd::RecordCall(FCalls,
                   "StartWork " + std::to_string(ItemId) + " " + std::to_string(Value) + " " + std::to_string(Byte));
  }
  // Re-sum the element and ice bonuses of the nine equipment slots.
  void SumElementBonuses(bool Flag) { vd::RecordCall(FCalls, "SumElementBonuses " + std::to_string(Flag ? 1 : 0)); }
  void SumIceBonuses() { vd::RecordCall(FCalls, "SumIceBonuses"); }
  void ContinueWork(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
    vd::RecordCall(FCalls,
                   "ContinueWork " + std::to_string(ItemId) + " " + std::to_string(Value) + " " + std::to_string(Byte));
  }
  void StopWork(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
    vd::RecordCall(FCalls,
                   "StopWork " + std::to_string(ItemId) + " " + std::to_string(Value) + " " + std::to_string(Byte));
  }
  // The element bonus totals that items 58396, 58397, 58398 and 37147 give
  // while held (100 each).
  std::array<int32_t, 4> FElementBonus{};
  // The advanced work runs (FRunning) with its state byte and timer; a change
  // of map stops it.
  uint8_t FRunning = 0;
  uint32_t FWorkTimer = 0;
  // The advanced work's own state (2: skill training) and, for training, the
  // practice item byte, the skill book (63182..63511, 0 none) and the
  // training value.
  uint8_t FAdvancedWorkState = 0;
  uint8_t FPracticeItemByte = 0;
  uint16_t FSkillBookId = 0;
  uint8_t FTrainingValue = 0;
  // The porter: FPorterFlag is its storing mode (0 none, 1, 2); the tick is
  // not 0 while one is hired; the three entries given to him to store.
  struct TPorterEntry {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
  };
  float FPorterTick = 0;
  std::array<TPorterEntry, 3> FPorterItems{};
  // 1 while a servant is hired.
  uint8_t FPorterHired = 0;
  // The owl's state (0 and 4: not out).
  uint8_t FOwlState = 0;
  // The alchemy furnace: repetitions still wanted (0: stopped) and the
  // product of the running refining.
  int32_t FStoveCount = 0;
  int32_t FStoveProduct = 0;
  std::vector<std::string> FCalls;

  // The 17 pill effect records, effect n = 1..17 at index n - 1: the item
  // that started it and the tick it started at (0 = not running).
  struct TPillEffect {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    uint32_t Active = 0;
  };
  static constexpr int32_t kPillEffects = 17;
  std::array<TPillEffect, kPillEffects> FPillEffects{};
  // Effect n (1..17); nullptr for any other n.
  TPillEffect* PillEffect(int32_t N) {
    return N >= 1 && N <= kPillEffects ? &FPillEffects[static_cast<size_t>(N - 1)] : nullptr;
  }

  // The element attack and defence block of the own character that the item
  // window draws at its position (Left, Top), by whether the bag button shows
  // and by the window's layout. Placeholder: counted, nothing drawn.
  void FormatStats(int32_t Left, int32_t Top, bool BagButtonVisible, int32_t Layout) {
    ++FStatsDraws;
    FStatsLeft = Left;
    FStatsTop = Top;
    FStatsBagButton = BagButtonVisible ? 1 : 0;
    FStatsLayout = Layout;
  }
  int32_t FStatsDraws = 0;
  int32_t FStatsLeft = 0, FStatsTop = 0, FStatsLayout = 0;
  uint8_t FStatsBagButton = 0;

  // -- What the item use reads and writes ----------------------------------------
  // Pill effect N (1..17) runs.
  bool PillEffectActive(int32_t N) const { return N >= 1 && N <= kPillEffects && FPillEffects[N - 1].Active != 0; }
  // The four pills the server tracks by flag (28216, 28217, 28218, 28282).
  std::array<int32_t, 4> FPill74Flags{};
  // Sea pills 28219..28221 taken (at most two each).
  std::array<uint8_t, 3> FSeaPillCounts{};
  // The proficiency bonus running (0 none, 1..4 by pill), the food-day and
  // water-day flags of the bread and water items.
  uint8_t FProficiencyBonus = 0;
  uint8_t FFoodDay = 0;
  uint8_t FWaterDay = 0;
  // The tick at which a profession book or practice item began.
  uint32_t FWorkStartTick = 0;
  // The book-id list: the item ids a manual list (kind 1, 245 ids) or a book
  // list (kind 2, 243 books, also the merge list of item 58520) showed, in
  // line order; an entry past the list's lines is 0.
  static constexpr int32_t kBookIds = 245;
  static constexpr int32_t kBindBooks = 243;
  std::array<uint16_t, kBookIds> FBookIds{};
  uint8_t FBookListKind = 0;
  // Entries of the books 57001..57499 carried in bag 3 reach 20.
  bool Bag57Full() const;
  // The manual fragments 56000..56999 among the third bag's entries: mode 1
  // true with more than 14, mode 2 with 20 or more; other modes false.
  bool Bag56Full(int32_t Mode) const;
  // Third-bag entries holding exactly ItemId.
  int32_t CountBagItem(uint16_t ItemId) const;
  // The items a restoring skill may restore, as ListRestorableItems found
  // them, and the entry chosen of them (0-based, -1 none).
  struct TRestorableItem {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    uint16_t RestoreCode = 0;
  };
  std::vector<TRestorableItem> FRestorables;
  int32_t FChosenRestorable = -1;
  // Placeholder: the grades of the advanced professions and the skill tests
  // of the advanced tools, as fields; the operations recorded in FCalls.
  // TODO(professions): the advanced skills' grades and the exploration.
  std::array<std::array<uint8_t, 4>, 12> FGrades{};  // [profession][tier]
  bool HasGrade(int32_t Grade, int32_t Profession, int32_t Tier) const {
    if (Profession < 0 || Profession >= 12 || Tier < 0 || Tier >= 4) return false;
    return FGrades[static_cast<size_t>(Profession)][static_cast<size_t>(Tier)] >= Grade;
  }
  bool FSkillForItem = true;
  bool FBasicForItem = true;
  bool HasSkillForItem(uint16_t /*ItemId*/) const { return FSkillForItem; }
  bool HasBasicForItem(uint16_t /*ItemId*/) const { return FBasicForItem; }
  void ChooseExploreTarget(int32_t Profession, int32_t Tier) {
    vd::RecordCall(FCalls, "ChooseExploreTarget " + std::to_string(Profession) + " " + std::to_string(Tier));
  }
  void UseSkillBook(uint16_t ItemId) { vd::RecordCall(FCalls, "UseSkillBook " + std::to_string(ItemId)); }
  void UsePracticeItem(uint16_t ItemId) { vd::RecordCall(FCalls, "UsePracticeItem " + std::to_string(ItemId)); }
  void ListRestorableItems(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
    vd::RecordCall(FCalls, "ListRestorableItems " + std::to_string(ItemId) + " " + std::to_string(Value) + " " +
                               std::to_string(Byte));
  }
  // The map click of the advanced work (cursor kind 6).
  void WorkPick(int32_t Button, uint32_t /*Shift*/) { vd::RecordCall(FCalls, "WorkPick " + std::to_string(Button)); }

  // The scroll effect of the profession scrolls 58372..58383: running, and
  // the effect's name (GBK) that the question about a second use names.
  uint8_t FScrollEffectRunning = 0;
  std::string FScrollEffectName;
  // The logistics centre: the bank goods that may be moved there and the
  // goods of a player who authorised the own character (at most 100 each),
  // and the authorising players' names (at most 20, GBK), as the list
  // handlers filled them; entry n belongs to line n.
  struct TLogisticsItem {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint16_t Count = 0;
    std::string Name;  // GBK
  };
  static constexpr size_t kLogisticsEntries = 100;
  static constexpr size_t kGrantPlayers = 20;
  std::vector<TLogisticsItem> FBankGoods;
  std::vector<TLogisticsItem> FGrantedGoods;
  std::vector<std::string> FGrantPlayers;
  // The answers of the quantity prompts over those lists. Placeholder:
  // recorded in FCalls ("BankStoreAnswer ok value").
  // TODO(professions): the storing confirmation and its request.
  // The quantity answered is kept in FStoredQty for the server's result.
  void BankStoreAnswer(bool OK, int32_t Value) {
    vd::RecordCall(FCalls, "BankStoreAnswer " + std::to_string(OK ? 1 : 0) + " " + std::to_string(Value));
    if (OK && Value > 0 && Value <= 0xFFFF) FStoredQty = static_cast<uint16_t>(Value);
  }
  void GrantedStoreAnswer(bool OK, int32_t Value) {
    vd::RecordCall(FCalls, "GrantedStoreAnswer " + std::to_string(OK ? 1 : 0) + " " + std::to_string(Value));
    if (OK && Value > 0 && Value <= 0xFFFF) FStoredQty = static_cast<uint16_t>(Value);
  }

  // -- What the service messages keep and call --------------------------------
  // The automatic practice (0: none), the repair invitation the own player
  // made and whether the invited one is the own player himself, and the
  // alchemy furnace's automatic refining (not 0 while it runs) with its tier
  // 1..4; the remaining refining count is FStoveCount.
  uint32_t FAutoPracticeStamp = 0;
  uint8_t FRepairInvited = 0;
  uint8_t FSelfRepair = 0;
  int32_t FAutoRefining = 0;
  uint8_t FRefiningTier = 0;
  // The server's work and practice results. Placeholder: the bodies kept.
  // TODO(professions): the results' effects on the work and the practice.
  std::vector<std::string> FWorkResults;
  std::vector<std::string> FPracticeResults;
  void OnWorkResult(const std::string& Body) { FWorkResults.push_back(Body); }
  void OnPracticeResult(const std::string& Body) { FPracticeResults.push_back(Body); }

  // The per-frame upkeep of the advanced skills; placeholder: counted.
  void Update() { ++FUpdates; }
  int32_t FUpdates = 0;

  // -- Logistics rights, practice and timed boosts (code 188) -----------------------
  // The quantity of the last store or withdraw request; the rights names the
  // server listed (at most 5), the owner of the other centre listed, and
  // what the rights list is for (1 grant, 2 revoke, other: shown).
  uint16_t FStoredQty = 0;
  static constexpr size_t kRightsNames = 5;
  std::vector<std::string> FRightsNames;  // GBK
  int32_t FOtherOwnerId = 0;
  uint8_t FRightsMode = 0;
  // The answers of the rights name prompts: [158][43][1 grant | 2 revoke][name].
  void OnRightsNameGrant(bool OK, const std::string& Name);
  void OnRightsNameRevoke(bool OK, const std::string& Name);
  // The automatic practice's kind and the practice item's tier; the item whose
  // effect runs and since when; the element pills' defence totals and start
  // ticks (sun, moon, star, ice); the timed boosts 1..15 (record n - 1); the
  // large practice pill's end and start.
  uint8_t FPracticeMode = 0;
  uint8_t FHighTier = 0;
  std::string FItemInUseName;  // GBK
  uint32_t FItemInUseTime = 0;
  int32_t FSunDefence = 0, FMoonDefence = 0, FStarDefence = 0;
  std::array<uint32_t, 4> FPillStarts{};
  struct TBoostRecord {
    uint16_t Word1 = 0, Word2 = 0;
    uint8_t Byte = 0;
    uint32_t Start = 0;
  };
  static constexpr size_t kBoosts = 15;
  std::array<TBoostRecord, kBoosts> FBoostRecords{};
  double FBigPillUntil = 0;
  uint32_t FBigPillTick = 0;
  // The sea headquarters' bonus levels ([key 1..4][level] pairs).
  // Placeholder: the four levels kept by key. TODO(professions): their effects.
  std::array<uint8_t, 4> FBonusLevels{};
  void SetBonusLevels(const std::string& Pairs) {
    for (size_t i = 0; i + 1 < Pairs.size(); i += 2) {
      const auto key = static_cast<uint8_t>(Pairs[i]);
      if (key >= 1 && key <= 4) FBonusLevels[key - 1u] = static_cast<uint8_t>(Pairs[i + 1]);
    }
  }
};

// The advanced-profession state; none before the game stage.
extern Ttolv_HighLevelSkill* vr_HighLevelSkill;
