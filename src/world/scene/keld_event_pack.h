#pragma once
// The scripted events of the current map and the game's text tables.
//
// Three tables are loaded for each map from its entry of pic\EvtMrg3.mrg or
// pic\EvtMrg2.mrg (an LZSS block): events, conditions and effects with their
// war records. An event is a list of condition numbers and a list of effect
// numbers; map objects name events by number. Two text tables, "Text2" of
// pic\TextMrg2.mrg and "Text" of pic\TextMrg.mrg, are loaded once; talks,
// notices and windows take their texts from them by number, "Text2" first.
//
// One instance, made with the map objects and kept in Keld_Event. Main
// thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/scene/keld_effect.h"
#include "world/scene/keld_event_source.h"
#include "world/scene/keld_event_table.h"

class TKeld_Check;
class TKeld_Object;
class Tvr_MrgFile;

// An entry of a text table's index (10 bytes as stored).
struct TextIndexEntry {
  uint32_t Id = 0;
  uint16_t Length = 0;
  int32_t Offset = 0;  // in the unpacked text block
};

// An NPC of the loaded map as the NPC table takes it up.
struct NpcListEntry {
  uint16_t Slot = 0;
  uint16_t RecordId = 0;
  std::string Name;  // GBK, at most 20 bytes
  int32_t X = 0, Y = 0;
  uint8_t Attr1 = 0;
  uint8_t Flag = 0;
  uint8_t Attr2 = 0;
  int32_t X2 = 0, Y2 = 0;
  std::array<uint8_t, 5> Bytes1{}, Bytes2{};
  std::array<int32_t, 10> Values{};
};
// A roaming creature of the loaded map.
struct HunterListEntry {
  uint16_t Slot = 0;
  uint16_t RecordId = 0;
  std::string Name;  // GBK, at most 20 bytes
  int32_t X = 0, Y = 0;
  uint8_t Attr1 = 0;
  uint8_t Flag = 0;
  std::array<uint8_t, 5> Bytes1{}, Bytes2{};
};

class TKeld_EventPack {
 public:
  static constexpr int32_t kNpcListSize = 801;
  static constexpr int32_t kHunterListSize = 501;

  // Makes the tables, opens the four archives, loads "Text2" then "Text" and
  // makes the condition checker.
  TKeld_EventPack();
  ~TKeld_EventPack();
  TKeld_EventPack(const TKeld_EventPack&) = delete;
  TKeld_EventPack& operator=(const TKeld_EventPack&) = delete;

  // Loads the map's three tables from entry Entry (the map number, padded to
  // four digits), the newer archive first, then rebuilds the NPC and
  // creature lists. A size mismatch of the packed entry shows "Evt express
  // error" and loading goes on; an entry cut short keeps the records read
  // whole; counts above the table sizes, or event lists naming conditions or
  // effects outside the tables, are refused: the tables stay empty.
  void LoadEvents(const std::string& Entry);
  // Clears the scratch condition and every event, condition and effect in use.
  void Reset();
  // The text of an id, "Text2" before "Text"; "" for an unknown or negative id.
  std::string GetText(int32_t Id) const;

  // -- Map objects (keld_event_objects.cpp) ------------------------------------
  // MeetsRequirements of the object in Slot; false for a slot outside the array.
  bool ObjectMeetsRequirements(uint16_t Slot) const;
  // Trigger test at T and collection at P (pixels): every used object whose
  // area holds P is appended to L in slot order; 1 when a trigger area holds
  // T where the own man may stand, else -1.
  int32_t ObjectsAt(int32_t PX, int32_t PY, int32_t TX, int32_t TY, std::vector<int32_t>& L) const;
  // Rebuilds the NPC and creature lists from the loaded map objects.
  void BuildObjectLists();
  // Enters the object of Slot at NPC position A or creature position B (and
  // advances that position); the new count goes to NpcCountOut or
  // HunterCountOut. False when a list became full (its count not stored).
  bool AddToObjectLists(int32_t Slot, int32_t& A, int32_t& B, int32_t& NpcCountOut, int32_t& HunterCountOut);
  // The server's object message (185/41 is kind 41; others are not handled):
  // an NPC added to the map. A payload that ends early is refused whole.
  void HandleObjectMessage(int32_t Kind, const std::string& Payload);
  // Puts the spare object into the lowest free slot and makes its NPC.
  void AddServerNpc();

  // -- Conditions (keld_check.cpp) ---------------------------------------------
  // True when every condition of Event passes (an event without conditions
  // passes); fills ConditionIds and, for an event with conditions, sets
  // HasConditions. A condition number outside the loaded table fails.
  bool CheckConditions(const TKeld_Event& Event);

  // -- The event runner (keld_event_runner.cpp) -------------------------------
  // A map object was entered or selected: the world-state refusals, the
  // encounter roll of encounter areas, then the object's events in order.
  bool Happen(int32_t ObjID, TKeld_EventSource Source);
  // Runs one event of an object: queued at once, or sent to the server for
  // verification when it has conditions.
  bool Happen1(int32_t EventNumber, TKeld_EventSource Source);
  // Runs a follow-up event (a reply, a random, composed or result event).
  bool RunEvent(int32_t EventNumber, TKeld_EventSource Source);
  // The game master's event test: the decimal event number's effects for the
  // first NPC, without conditions.
  void RunEventByNumber(const std::string& Text);
  // Result 1 or 0 of a game started by effect EffectNumber runs that result
  // event of the effect; any other result nothing.
  void RunResultEvent(int32_t Result, int32_t EffectNumber);
  // CurrentObject := Source when there is one, with its key.
  void SetCurrentObject(TKeld_EventSource Source);
  // EffectIds from the server's answer: sized to N, entries from the text two
  // bytes at a time (values beyond N are ignored); N = 0 empties it.
  void SetEffectList(int32_t N, const std::string& Text);
  // First byte + 256 x second byte (a missing byte counts as 0).
  static uint16_t DecodeId(std::string_view Text);
  // The battle mode took over: no result awaited, no effects, not busy.
  void ClearWaitResult();
  // The own man's map is open country (encounters there need a team by day).
  bool IsOpenCountryMap() const;
  static int32_t RollPercent();   // 0..99
  static int32_t RollPermille();  // 0..999

  // -- Fields, in the order of the pack's record -------------------------------
  // Low 16 bits of the running event's source: a map object's X, an NPC's
  // object number.
  uint16_t CurrentObjectKey = 0;
  // Unit of the loaded map's object positions: false 48-pixel tiles, true
  // 20-pixel cells.
  bool SceneCells = false;
  int32_t NpcCount = 0, HunterCount = 0;
  std::vector<NpcListEntry> NpcList;  // kNpcListSize entries
  TKeld_Condition ScratchCondition;
  std::vector<HunterListEntry> HunterList;  // kHunterListSize entries
  // The composed choice talk: cleared and given its text by effect kind 32,
  // filled with replies by kind 34.
  TKeld_Effect SpareEffect;
  TKeld_EventTable EventTable;
  TKeld_ConditionTable ConditionTable;
  TKeld_EffectTable EffectTable;
  std::vector<TextIndexEntry> TextIndex, Text2Index;
  std::string TextBlock, Text2Block;  // the unpacked text blocks
  std::unique_ptr<Tvr_MrgFile> EvtArchive2, EvtArchive3;
  std::unique_ptr<Tvr_MrgFile> TextArchive, Text2Archive;

  // -- The event runner's state ------------------------------------------------
  std::vector<int32_t> ObjectEvents;  // the events of the object being tried
  int32_t ObjectEventPos = 0;         // position in ObjectEvents of the event tried
  std::vector<int32_t> ConditionIds;  // conditions of the event last tested
  std::vector<int32_t> EffectIds;     // effects sent to the server, or set from its answer
  TKeld_EventSource CurrentObject;    // the running event's source; effects are queued with it
  bool Busy = false;                  // a server answer about an event is awaited
  // Follow-up events of a running battle or game; -1 none.
  int32_t Result1Event = -1, Result0Event = -1;
  bool HasConditions = false;  // the event last tested has conditions
  bool Happened = false;       // an event of the current object ran
  bool FWaitResult = false;    // a battle's result is awaited: effects go to the server
  bool WaitingServer = false;  // the server's answer to an event is awaited
  uint32_t WaitStart = 0;      // vr_NowTime when the wait began
  bool FromHunter = false;     // the last events came from a roaming creature
  bool CloseFight = false;     // an event talk or question is open
  // While set, no map event runs; the server's wait release (184/176)
  // clears it. No message sets it, so map events run whenever they are due.
  uint8_t FWaitRandom = 0;

 private:
  // The condition checker this pack made (and frees).
  TKeld_Check* FCheck = nullptr;
  // Reads the packed entry's three tables; false when it was refused.
  bool ReadEventEntry(const std::vector<uint8_t>& Data, const std::string& Entry);
  // The effects of an event (E) go their way once the conditions are known:
  // verification, request 111 each while a result is awaited, or queued.
  // Quiet: no log lines; Merchant: a merchant's window needs the figure.
  // The encounter steps of an encounter area.
  bool HappenEncounter(int32_t ObjID, TKeld_Object& Object, TKeld_EventSource Source);
  // Event E of the loaded table, with every effect it names loaded; false
  // (logged) otherwise.
  bool LoadedEventEffects(int32_t E, const TKeld_Event*& Event) const;
  bool DispatchEffects(int32_t E, const std::vector<int32_t>& Effects, TKeld_EventSource Source, bool Quiet,
                       bool MerchantTest);
};

// The event pack; none before the world is built.
extern TKeld_EventPack* Keld_Event;

// Restores a stored text of the text tables (one-byte key, see store_keys).
std::string UnscrambleText(std::string_view Stored);
