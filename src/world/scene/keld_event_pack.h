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
  // The NPC and creature lists of the loaded map objects.
  void BuildObjectLists();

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
  // Placeholder: the flags and the current object that the pending-effect
  // queue and the trigger runner read and clear.
  // TODO(event runner): Happen, Happen1, the server's verification, the
  // result events and the rest of the runner's fields.
  TKeld_EventSource CurrentObject;
  bool Busy = false;        // a server answer about an event is awaited
  bool FromHunter = false;  // the last events came from a roaming creature
  bool CloseFight = false;  // an event talk or question is open
  // CurrentObject := Source when there is one, with its key.
  void SetCurrentObject(TKeld_EventSource Source);
  // Runs a follow-up event (a reply, a random or composed event). Stand-in:
  // recorded in RunEventCalls; nothing is queued or sent, and the answer is
  // false.
  bool RunEvent(int32_t EventNumber, TKeld_EventSource Source);
  std::vector<std::pair<int32_t, TKeld_EventSource>> RunEventCalls;
  // Counted by the stand-in of BuildObjectLists.
  int32_t ObjectListBuilds = 0;

 private:
  // The condition checker this pack made (and frees).
  TKeld_Check* FCheck = nullptr;
  // Reads the packed entry's three tables; false when it was refused.
  bool ReadEventEntry(const std::vector<uint8_t>& Data, const std::string& Entry);
};

// The event pack; none before the world is built.
extern TKeld_EventPack* Keld_Event;

// Restores a stored text of the text tables (one-byte key, see store_keys).
std::string UnscrambleText(std::string_view Stored);
