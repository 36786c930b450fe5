#pragma once
// A non-player character that the current map's data places on the map. NPCs
// are the client's own: the server never moves them. An NPC stands, patrols
// between its home and a second point, or wanders around its home; it may
// speak ambient lines in turn and show a speech bubble. The table
// (Tvr_NPCManager) owns every NPC; visibility rules are in npc_visibility.cpp,
// the click in npc_select.cpp and the drawing in npc_draw.cpp.
//
// Main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "data/npc_table.h"
#include "world/people/npc_record_fields.h"

class Tvr_NPCManager;

class Tvr_NPC : public TNpcRecordFields {
 public:
  // Walking 0, facing 4, frame 0 of 8 at 120 ms, speed 150 and a rest of
  // 2600 ms plus a random 0..599 before the first walk.
  Tvr_NPC();
  virtual ~Tvr_NPC() = default;

  // -- The NPC record copy ------------------------------------------------------
  // Copies bytes 23..236 of an NPC-table record field by field; the shown
  // figure starts as the record's figure.
  void CopyRecord(const NpcRecord& Record);

  // -- Movement (npc.cpp) --------------------------------------------------------
  // One frame of a visible NPC: animation, walking, bubble and ambient line
  // (the ambient line index is shared by the whole table).
  void Tick(Tvr_NPCManager& Table);
  // The end point of the next walk by move kind.
  void PickWalkTarget();
  // Stops where it stands and starts a new rest.
  void Halt();
  // A speech bubble over the NPC for 2000 ms.
  void Say(const std::string& Text);

  // -- Visibility (npc_visibility.cpp) --------------------------------------------
  // Recomputes FVisible from every rule, in order.
  void UpdateVisibility();
  // The rules of single NPC kinds; true hides the NPC. Some rules place the
  // NPC where the server announced it.
  bool ApplySpecialVisibility(uint16_t Kind);
  // On map 2885, a counter NPC at one of the 24 counter places takes its slot;
  // the place's group 1..6 is returned, 0 when none matches.
  uint8_t FindCounterSlot(int32_t X, int32_t Y, uint16_t Kind);
  // On map 8000 the match-game and exchange NPCs stay hidden.
  void HideOnMap8000();

  // -- Selection (npc_select.cpp) ---------------------------------------------------
  // The player clicked this NPC.
  void DoSelect();

  // -- Drawing (npc_draw.cpp) ---------------------------------------------------------
  void DrawAt(int32_t VX, int32_t VY);
  void Draw(int32_t VX, int32_t VY);
  void DrawBubble(int32_t VX, int32_t VY);
  void DrawChatter(int32_t VX, int32_t VY);
  void DrawCaption(int32_t VX, int32_t VY);

  // -- Fields, in the order of the NPC's record ------------------------------------
  int16_t FNumber = 0;  // object number in the map's NPC list: its map events
  uint16_t FKind = 0;   // NPC-table id, the key of every special rule
  int32_t FX = 0, FY = 0;
  uint8_t FDir = 4;
  uint8_t FVisible = 1;
  // 0 stands, 1 patrols home <-> patrol point, 2..5 wanders (radius grows).
  uint8_t FMoveKind = 0;
  uint8_t FSpare = 0;
  int32_t FHomeX = 0, FHomeY = 0;
  int32_t FPatrolX = 0, FPatrolY = 0;
  // The daily show window of the map data; byte 3 of each is a double-hour.
  std::array<uint8_t, 5> FShowFrom{}, FShowTo{};
  uint8_t FWalking = 0;
  int32_t FBubbleDX = 0, FBubbleDY = 0;
  uint8_t FBubbleOn = 0;
  uint32_t FBubbleTime = 0;
  std::string FBubbleText;  // GBK
  int32_t FTargetX = 0, FTargetY = 0;
  uint32_t FSpeed = 150;  // pixels per 2000 ms
  // Time of the last resting frame step; while walking, when the walk began.
  uint32_t FFrameTime = 0;
  uint32_t FWalkFrameTime = 0;
  uint32_t FRestStart = 0;
  int32_t FRestTime = 2600;
  uint32_t FSelectTime = 0;        // time of the last accepted click
  int32_t FStepX = 0, FStepY = 0;  // where the current walk began
  uint8_t FFrame = 0;
  uint8_t FFrameCount = 8;
  uint16_t FFrameGap = 120;
  uint8_t FCounterSlot = 0;  // 1..24 on map 2885, 0 otherwise
  // The map event's state of this NPC (message 169 sub-code 104; removal by
  // 101 clears it): 1 while a battle is fought over it ("战役进行中").
  uint8_t FInBattle = 0;
  std::string FName;  // GBK, at most 20 bytes

  // The NPC record's bytes 23..236. Only the figure, the class and the
  // good/evil value have rules here; the rest serve the features that read
  // NPC data through the NPC.
  int16_t FRecord23 = 0;
  // 25; figure codes run past 32767, so the figure is taken unsigned.
  uint16_t FFigure = 0;
  // Bytes 27..236: TNpcRecordFields.

  int32_t FChatterTextId = 0;  // first ambient line's text id, 0 none
  std::string FChatter;        // the ambient line shown now
  uint32_t FChatterTime = 0;
  std::array<std::string, 10> FChatterLines;
  uint16_t FShownFigure = 0;  // drawn on event-kind-4 maps
};
