#pragma once
// The advanced professions: the work state of a profession's work and its
// synthesis.
//
// Placeholder: the state fields the cursor and the window manager read and
// write, and the work operations as records of their calls (FCalls).
// TODO(professions): the professions, their energy and the work requests.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
  // Re-sum the element and ice bonuses of the nine equipment slots.
  void SumElementBonuses(bool Flag) { FCalls.push_back("SumElementBonuses " + std::to_string(Flag ? 1 : 0)); }
  void SumIceBonuses() { FCalls.push_back("SumIceBonuses"); }
  void ContinueWork(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
    FCalls.push_back("ContinueWork " + std::to_string(ItemId) + " " + std::to_string(Value) + " " +
                     std::to_string(Byte));
  }
  void StopWork(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
    FCalls.push_back("StopWork " + std::to_string(ItemId) + " " + std::to_string(Value) + " " + std::to_string(Byte));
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

  // The per-frame upkeep of the advanced skills; placeholder: counted.
  void Update() { ++FUpdates; }
  int32_t FUpdates = 0;
};

// The advanced-profession state; none before the game stage.
extern Ttolv_HighLevelSkill* vr_HighLevelSkill;
