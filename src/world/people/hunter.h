#pragma once
// A roaming creature of the current map: a wild animal or monster that the
// map data places. It rests and roams around its home point along searched
// paths, notices the own man when he comes near (the server is told), chases
// the man the server names, and runs its map event (usually a fight) when it
// reaches the own man or the player strikes it. The client moves it itself;
// the server answers with creature states (SetState).
//
// The table (Tvr_HunterManager) owns every creature. Movement is in
// hunter.cpp, drawing in hunter_draw.cpp. Ticks are vr_NowTime milliseconds,
// compared through unsigned differences. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "data/npc_table.h"
#include "world/people/npc_record_fields.h"

class Tvr_Man;
class Tvr_HunterManager;

class Tvr_Hunter : public TNpcRecordFields {
 public:
  // Resting, facing 4, frame 0 of 8 at 120 ms, roam speed 200 and chase speed
  // 330; a rest of 900 ms plus a random 0..299. The creature may notice the
  // own man at once early in a session, else 7 s after its making.
  Tvr_Hunter();
  virtual ~Tvr_Hunter() = default;
  Tvr_Hunter(const Tvr_Hunter&) = delete;
  Tvr_Hunter& operator=(const Tvr_Hunter&) = delete;

  // Copies bytes 23..236 of an NPC-table record field by field; the shown
  // figure starts as the record's figure.
  void CopyRecord(const NpcRecord& Record);

  // -- Movement (hunter.cpp) ----------------------------------------------------
  // Visible from the daily show window and the game clock's double-hour.
  void UpdateVisibility();
  // One frame of a visible creature: animation, then its state's step.
  void Tick(Tvr_HunterManager& Table);
  // The end point of the next roam around home.
  void PickRoamTarget();
  // True when the own man is near, plain to see and the map object allows it
  // (stamps the notice time once the range tests pass).
  bool ShouldNotice();
  // The creature noticed the own man: state 3 and request 130.
  void Notice();
  // The creature lost the own man: state 1 and request 131.
  void GiveUp();
  // The creature reached the own man: its map event runs when the object's
  // conditions hold, else it gives up.
  void TakeOwnMan(Tvr_HunterManager& Table);
  // The player strikes the creature with the attack cursor.
  void Strike(Tvr_HunterManager& Table);
  // Plans the next leg towards the chased man.
  void PlanChase();
  // A creature state the server sends (kinds 0..4).
  void SetState(int32_t Kind, int32_t Value);
  // Back to rest at the server's general reset.
  void Reset();
  // Stops where it stands: a new leg and state begin now.
  void Halt();
  // Forgets the chased man (the calm time restarts when he is the own man).
  void ReleaseChase();

  // -- Drawing (hunter_draw.cpp) -------------------------------------------------
  // The draw-list entry point of the map view.
  void DrawAt(int32_t VX, int32_t VY);
  void Draw(int32_t VX, int32_t VY);
  // The six-frame effect over a taken creature (state 6).
  void DrawTakenEffect(int32_t VX, int32_t VY);
  // Class title and name above the creature, at the map view's origin.
  void DrawCaption();

  // -- Fields, in the order of the creature's record -----------------------------
  Tvr_Man* FChased = nullptr;  // not owned; set only in state 4
  int16_t FNumber = 0;         // index in the map's creature list: its id on the wire
  uint16_t FKind = 0;          // NPC kind; 50012, 50016..50020 are sea creatures
  int16_t FRecordValue = 0;    // NPC record bytes 23-24
  uint16_t FFigure = 0;        // NPC record bytes 25-26
  std::string FName;           // GBK
  int32_t FX = 0, FY = 0;
  int32_t FTargetX = 0, FTargetY = 0;
  int32_t FRoamSpeed = 200;   // pixels per 2000 ms
  int32_t FChaseSpeed = 330;  // pixels per 2000 ms
  uint32_t FWalkTime = 0;
  uint32_t FFrameTime = 0;
  uint32_t FStateTime = 0;
  int32_t FRestTime = 900;
  uint32_t FNoticeTime = 0;
  uint32_t FCalmTime = 0;
  uint32_t FEffectTime = 0;
  int32_t FEffectFrame = 0;  // 0..5
  int32_t FLegX = 0, FLegY = 0;
  int32_t FChaseX = 0, FChaseY = 0;
  // 0 resting, 1 lost reported, 2 roaming, 3 noticed, 4 chasing, 5 taking the
  // own man, 6 taken, 7 gone.
  uint8_t FState = 0;
  uint8_t FDir = 4;
  uint8_t FFrame = 0;
  uint8_t FFrameCount = 8;
  uint16_t FFrameGap = 120;
  uint8_t FVisible = 1;
  int32_t FHomeX = 0, FHomeY = 0;
  // The daily show window of the map data; byte 3 of each is a double-hour,
  // 255 in the first: always shown.
  std::array<uint8_t, 5> FShowFrom{}, FShowTo{};

  int16_t FObjectNumber = 0;  // the map object whose event runs when it takes the own man
  int32_t FShownFigure = 0;   // drawn on event-kind-4 maps
};

// Sea creatures walk on the sea-block grid of the tile map.
bool IsSeaCreatureKind(uint16_t Kind);

// One creature figure handed to the sprite compositor, and the probe that lets
// diagnostics and tests watch it (texts go through ManTextProbe, the taken
// effect through ManPictureProbe).
struct THunterFigureDraw {
  int32_t X = 0, Y = 0;  // screen point
  int32_t Figure = 0;
  uint8_t Action = 2;  // 1 walk, 2 stand
  int32_t Direction = 0;
  int32_t Frame = 0;
  bool Small = false;  // three-quarter size
  const Tvr_Hunter* Hunter = nullptr;
};
extern std::function<void(const THunterFigureDraw&)> HunterFigureProbe;
