#pragma once
// The advanced professions: the automatic work on resource areas, the
// exploration list, and the per-frame upkeep of porters, element buffs and
// timed item effects. One instance per world, made last when the world is set
// up and freed with it.
//
// Practice, restoring, the skill checks of the craft items and the answers
// of the logistics and target prompts live in high_level_skill_practice.cpp
// and high_level_skill_prompts.cpp; the element bonuses and the stats panel
// in high_level_skill_bonuses.cpp.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Ttolv_HighLevelSkill {
 public:
  Ttolv_HighLevelSkill();

  // -- Automatic work ------------------------------------------------------------
  // 0 ready to work, 1 idle, 2 a seed armed, 3 a farming item being armed.
  uint8_t FWorkState = 1;
  // The work area worked: resource kind 1 wood, 2 fishing, 3 mining, 4
  // farming, and its area id.
  uint8_t FWorkKind = 0;
  uint16_t FWorkAreaId = 0;
  // The craft-skill entry (1..16) the last result updated and when; the
  // entry practised with a skill book (0 none).
  uint8_t FResultEntry = 0;
  uint8_t FBookEntry = 0;
  uint32_t FResultTick = 0;

  void SetWorkState(uint8_t State) { FWorkState = State; }
  // The three work steps: request 0xA0/4 with step 1, 2 or 3, the kind, the
  // area and the held tool.
  void StartWork(uint8_t Kind, uint16_t AreaId, uint16_t ToolId, uint16_t ToolValue, uint8_t ToolByte);
  void ContinueWork(uint8_t Kind, uint16_t AreaId, uint16_t ToolId, uint16_t ToolValue, uint8_t ToolByte);
  void StopWork(uint8_t Kind, uint16_t AreaId, uint16_t ToolId, uint16_t ToolValue, uint8_t ToolByte);
  // The outcome of a work step (189/6): [item][count][tier][profession]
  // [level][experience].
  void OnWorkResult(const std::string& Payload);
  static bool ToolFitsKind(uint16_t ToolId, uint8_t Kind);
  // The screen point lies within the held tool's reach of the own man.
  bool InReach(int32_t X, int32_t Y) const;
  bool HasWorkEnergy() const;
  // The first third-bag entry of the item: its value and byte, which also
  // become the held tool's.
  bool FindBagItem(uint16_t ItemId, uint16_t& Value, uint8_t& Byte) const;
  // The grade of a craft skill of level L (0: none).
  static int32_t CraftGrade(int32_t Level);
  // The first craft-skill entry of the profession and tier reaches the grade.
  bool HasGrade(int32_t Needed, int32_t Profession, int32_t Tier) const;
  // Opens the list of resources the profession and tier can explore.
  void ChooseExploreTarget(int32_t Profession, int32_t Tier);
  // The per-frame upkeep.
  void Update();
  static uint16_t ReadWord(const std::string& Piece);
  static int32_t ReadDWord(const std::string& Piece);

  // -- Porters, reminders, buffs and timed effects -----------------------------------
  // The porter's destination (0 none, 1 the bank, 2 the safe-deposit box),
  // the tick of its last retry (0: no porter job) and its three entries.
  uint8_t FPorterViaBank = 0;
  struct TPorterEntry {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
  };
  uint32_t FPorterTick = 0;
  std::array<TPorterEntry, 3> FPorterItems{};
  // The porter's job ends: no destination, no carrying tick and none of his
  // goods left, so that the next hire starts from an empty list.
  void EndPorterJob();
  // An item in continuous use and the tick of its last reminder (0 none),
  // as the server announces it (code 188 sub-code 55). While one runs,
  // creatures rest and notice sooner, an encounter may come at once, and a
  // second profession scroll (58372..58383) from the bar is asked about
  // under this name.
  std::string FInUseName;  // GBK
  uint32_t FInUseTick = 0;
  bool ItemInUse() const { return FInUseTick != 0; }
  // Start ticks of the four timed element buffs (sun, moon, star, ice).
  std::array<uint32_t, 4> FBuffTimers{};
  // The last request that asked the server to end each buff.
  std::array<uint32_t, 4> FBuffEndAsked{};
  // The 17 timed item effects, slot n at index n; a start tick of 0 is empty.
  // Moving to the cross-server battle server clears them all.
  struct TTimedEffect {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    uint32_t Start = 0;
  };
  static constexpr int32_t kTimedEffects = 17;
  std::array<TTimedEffect, kTimedEffects> FTimedEffects{};
  // The end of effect 12 (a date-time).
  double FEffectEndDate = 0;
  // Effect N (1..17, slot N - 1); nullptr for any other N.
  TTimedEffect* PillEffect(int32_t N) {
    return N >= 1 && N <= kTimedEffects ? &FTimedEffects[static_cast<size_t>(N - 1)] : nullptr;
  }
  bool PillEffectActive(int32_t N) const {
    return N >= 1 && N <= kTimedEffects && FTimedEffects[static_cast<size_t>(N - 1)].Start != 0;
  }

  // -- Fields of other windows -------------------------------------------------------
  // The safe box of the profession services is open to the own character.
  uint8_t FSafeBox = 0;
  // -- Element and ice bonuses (high_level_skill_bonuses.cpp) ----------------------
  // Re-sums the six element totals and the attack and defence bonuses from the
  // nine equipment slots; Remove 1 subtracts the slot upgrades instead.
  void SumElementBonuses(uint8_t Remove);
  // Re-sums the ice attack and defence; always right after SumElementBonuses.
  void SumIceBonuses();
  // The upgrades a class-11 item's slot value carries.
  void ApplySlotUpgrades(uint16_t ItemId, uint16_t SlotValue, uint8_t Remove);
  // The defences of the current arts, the element buffs and bonus levels 1..3.
  void AddSkillDefences();
  // The bonus of a stance art by the own level of that art.
  static int32_t StanceBonus(uint16_t Art);
  // The stats panel of the equipment window.
  void DrawStats(int32_t Left, int32_t Top, uint8_t Layout, bool Shown);
  // The element totals (sun, moon and star attack and defence), the attack and
  // defence bonuses and the ice attack and defence.
  int32_t FSunAttack = 0, FMoonAttack = 0, FStarAttack = 0;
  int32_t FSunDefence = 0, FMoonDefence = 0, FStarDefence = 0;
  int32_t FAttackBonus = 0, FDefenceBonus = 0;
  int32_t FIceAttack = 0, FIceDefence = 0;
  // Set while an automatic work of the work window runs.
  uint8_t FRunning = 0;
  // 1 while a servant is hired.
  uint8_t FPorterHired = 0;
  // The owl's state (0 and 4: not out).
  uint8_t FOwlState = 0;
  // The alchemy furnace: repetitions still wanted (0: stopped) and the
  // product of the running refining.
  int32_t FStoveCount = 0;
  int32_t FStoveProduct = 0;

  // -- What the item use reads and writes ----------------------------------------
  // Sea pills 28219..28221 taken (at most two each).
  std::array<uint8_t, 3> FSeaPillCounts{};
  // The proficiency bonus running (0 none, 1..4 by pill; the message log's
  // doubling reminder reads it), the food-day and water-day flags of the
  // bread and water items (item 31128 and 31129; code 190 clears them). While
  // the food-day flag is 1 the recovery step keeps hunger, while the water-day
  // flag is 1 it keeps thirst, and chat lines cost no drink.
  uint8_t FProficiencyBonus = 0;
  uint8_t FFoodDay = 0;
  uint8_t FWaterDay = 0;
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

  // -- Practice, restoring and skill checks ---------------------------------------
  // A craft skill's entry of that profession and tier meets the level (kind
  // 21..23 tiers 1..3, 20 and 24 any tier, any other kind the tier itself).
  bool HasSkillAtLevel(int32_t Kind, int32_t Profession, int32_t Level) const;
  // The craft skill an advanced item 45201..45358 asks for is there.
  bool HasSkillForItem(uint16_t ItemId) const;
  // The life-skill practice an item 45401..45440 asks for is above 0.
  bool HasBasicForItem(uint16_t ItemId) const;
  // Craft skill books 58679..58900: [0xA0][6][tier][profession].
  void UseSkillBook(uint16_t BookId);
  // Life-skill practice items 58901..58922 ([0x9E][49]) and books
  // 63182..63511 (UsePracticeBook).
  void UsePracticeItem(uint16_t ItemId);
  bool PracticeItemFits(uint16_t ItemId);
  void UsePracticeBook(uint16_t BookId);
  bool PracticeBookFits(uint16_t BookId);
  // Whole practice: [0xA0][28].
  void PracticeWhole();
  // The gear the restore item can restore, offered in the shared choice list.
  void ListRestorableItems(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // The result of a practice or synthesis step (189/19).
  void OnPracticeResult(const std::string& Payload);

  // 0 skill book, 1 whole practice, 2 life-skill practice item or book; the
  // tick of the last practice step (0: none runs).
  uint8_t FPracticeMode = 0;
  uint32_t FPracticeTick = 0;
  // The life skill 0..10 of the practice item in use, the practice book in
  // use (0 none) and which half of the practice items 58901..58922.
  uint8_t FPracticeIndex = 0;
  uint16_t FPracticeItem = 0;
  uint8_t FPracticeUpper = 0;
  // What stops the own activity ends a running practice: a map change any
  // practice (EveryMode), a battle start, the cancel of the pending actions
  // and the end of a cursor action one of mode 0 or 2. It leaves mode 0 and
  // tick 0; the upkeep then gives the cursor back. True when one ended.
  bool EndPractice(bool EveryMode);
  // Restorable gear: at most 501 entries, and the row chosen (0-based, -1
  // none).
  static constexpr size_t kRestoreEntries = 501;
  struct TRestoreEntry {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    uint16_t Recipe = 0;
    uint8_t NeededLevel = 0;
    std::string Name;  // GBK
  };
  std::vector<TRestoreEntry> FRestoreList;
  int32_t FRestoreChoice = -1;

  // The logistics centre: the bank items that may be moved there and the
  // items of a player who authorised the own character (at most 100 each),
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
  std::vector<TLogisticsItem> FBankItems;
  std::vector<TLogisticsItem> FOtherItems;
  std::vector<std::string> FCentreUsers;
  // The store or take being confirmed: item, value and amount.
  struct TPendingStore {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint16_t Amount = 0;
  };
  TPendingStore FPendingStore;

  // -- Logistics, authorisation and target prompts ------------------------------
  // The amount prompt over the chosen row (stage controller's FStorageLine)
  // of the bank list, then its confirmation: [0x9E][41].
  void StoreAmountEntered(bool OK, int32_t Amount);
  void StoreConfirmed(bool OK);
  // The same over another player's centre: [0x9E][46].
  void TakeAmountEntered(bool OK, int32_t Amount);
  void TakeConfirmed(bool OK);
  // The name prompts granting (1) or withdrawing (2) the use of the own
  // centre: [0x9E][43][mode][name], never to oneself.
  void AuthoriseUserEntered(bool OK, const std::string& Name);
  void RevokeUserEntered(bool OK, const std::string& Name);
  // The man under the mouse picked for the item kept by the command panel:
  // [0xA0][11].
  void TargetPicked();
  // The man under the mouse picked as a worker of the command panel's chosen
  // work area: [0xA0][3].
  void WorkerPicked();
  // Set when an item was used on a picked man, and when he was the own man.
  uint8_t FTargetUsed = 0;
  uint8_t FTargetSelf = 0;

  // -- Logistics rights, practice and timed boosts (code 188) -----------------------
  // The rights names the server listed (at most 5), the owner of the other
  // centre listed, and what the rights list is for (1 grant, 2 revoke,
  // other: shown).
  static constexpr size_t kRightsNames = 5;
  std::vector<std::string> FRightsNames;  // GBK
  int32_t FOtherOwner = 0;
  uint8_t FCentreListMode = 0;
  // The timed boosts 1..15 the server switches are timed effects 1..15.
  static constexpr size_t kBoosts = 15;
  // The four bonus levels the server sets (194/6): levels 1..3 raise the sun,
  // moon and star defence, level 4 the ice defence.
  std::array<uint8_t, 4> FBonusLevels{};
  // [key 1..4][level] pairs to the end; other keys are skipped.
  void SetBonusLevels(const std::string& Pairs);
  // The alchemy furnace's grade line chosen last (1..6).
  uint8_t FStoveGrade = 0;

 private:
  void SendWork(uint8_t Step, uint8_t Kind, uint16_t AreaId, uint16_t ToolId, uint16_t ToolValue, uint8_t ToolByte);
  // The practice step of the upkeep.
  void PracticeStep(uint32_t Now);
  // The amount prompt over a logistics list: checked against the recorded
  // row, then the confirmation answered by Confirmed.
  void AmountEntered(const std::vector<TLogisticsItem>& Rows, bool OK, int32_t Amount,
                     void (Ttolv_HighLevelSkill::*Confirmed)(bool));
  // The list back; true when the confirmation may send (OK, money for the fee).
  bool ConfirmedWithFee(bool OK);
  // The practice cursor, armed.
  static void ArmPracticeCursor();
};

// The advanced-profession state; none before the game stage.
extern Ttolv_HighLevelSkill* vr_HighLevelSkill;
