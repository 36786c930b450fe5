#pragma once
// One item use: the entry being used, what the rules ask of the situation
// (battle, map, party, face and figure codes) and the common actions that
// the tables of item ids end with (use, hide, notice, confirm, state,
// remember on the panel, cursor files, target picks).
//
// The actions are virtual so that another place that uses items (the
// shortcut slot of the control bar) can run the same tables with its own
// form of them; they take the bag and entry index, never a slot.
#include <cstdint>
#include <functional>
#include <string>

#include "data/pill_effect_texts.h"

struct Item3Record;

// How a step of the dispatcher ends.
enum class TItemUseStep : uint8_t {
  Pass,      // a check passed: go on with the row's action
  Stop,      // the use ends here
  Continue,  // the sequence goes on with its next step
  Fallback,  // the sequence goes on with the fallback by item kind
};

class TItemUseCtx {
 public:
  virtual ~TItemUseCtx() = default;

  // -- The used entry -----------------------------------------------------------------
  int32_t Tab = 0;    // 1..4: the item window's tab (bags 1 and 2 are equipment)
  int32_t Index = 0;  // 0..514: the entry index in that bag
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
  uint8_t State = 0;  // the low 7 bits of the entry's state
  // The item record (never null; an unknown id gives the empty record) and
  // its slot in the item table (0: no record).
  const Item3Record* Record = nullptr;
  uint16_t RecordSlot = 0;
  // Reads the entry Index of bag Tab from the own character; false without
  // one (or for an index outside the bag: a range error).
  bool ReadEntry(int32_t ATab, int32_t AIndex);

  // -- The situation ------------------------------------------------------------------
  static bool InBattle();
  static uint8_t BattleKind();  // 0 outside a battle
  static int32_t BattleMap();   // the battle map (kind 12 on 9601..9603 is team sparring)
  static uint16_t MapId();      // the scene's current map
  static uint16_t OwnManMap();  // the own man's map
  static bool InParty();
  static bool IsPartyLeader();
  static bool Riding();
  static bool MerchantFace();
  static bool MerchantFigure();
  static uint16_t OwnFaction();
  static uint16_t OwnOrg();
  static int16_t StatusCounter(int32_t N);
  static bool TestAttribute(int32_t Code, int32_t Mode, int64_t Value);
  static bool SpecialServerMode();

  // -- The common actions -------------------------------------------------------------
  // use (bag b): the own character's use of entry Index of bag b.
  virtual void Use(int32_t Bag);
  // hide: the item window is queued to be hidden.
  virtual void Hide();
  // notice T (colour index 0 unless another is given).
  virtual void Notice(const std::string& Text, int32_t Colour = 0);
  // confirm (tag, T, answer): the shared yes/no question.
  using TAnswer = std::function<void(bool OK, int32_t Tag)>;
  virtual void Confirm(int32_t Tag, const std::string& Prompt, TAnswer Answer);
  // state s of entry Index of bag Bag: bit 7 kept.
  virtual void SetState(int32_t Bag, uint8_t S);
  // remember on the panel: the command panel keeps item id, value and byte.
  virtual void RememberOnPanel();
  // The panel keeps entry Index for the answer of a confirmation.
  virtual void KeepEntryOnPanel();
  // cursor file F as k: the animated cursor F of the data root's cursor
  // folder becomes screen cursor k and the cursor kind is k.
  virtual void CursorFileAs(const std::string& File, int32_t Kind);
  // target pick: the next map click goes to Handler.
  virtual void TargetPick(std::function<void(int32_t Button, uint32_t Shift)> Handler);
  // The held tool is armed (the work cursor of the own character).
  virtual void ArmTool();
  // A row whose request or window consumes the item on the server's side
  // (without a use of its own) tells the place the item came from; the bag
  // slot has nothing to do, the shortcut slot lets its entry go.
  virtual void ReleaseConsumed() {}
  // True while the item is used from the control bar's shortcut slot.
  virtual bool FromShortcut() const { return false; }
};

// The refusal of an item that only the disciples of one school may use,
// naming that school by the name the school table holds (GBK).
std::string SchoolOnlyRefusal(int32_t SchoolId);
