#pragma once
// Items thrown onto the map by an event: each flies from the throwing point
// to its landing point along the ground with a little bow while its picture
// rises and falls in a parabola above its shadow; once landed it becomes an
// ordinary ground item.
//
// TPell_GushItemMrg holds the items in flight (the global ThrownItems, made by
// the handler of message 169 sub-code 211), queues them into the camera's
// depth-sorted draw list, steps them once per frame after the map's drawing
// and frees itself once nothing flies any more (or at the next map change).
// Positions are map pixels; time is vr_NowTime. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TPell_GushItem {
 public:
  // Starts the flight from (X, Y) to the target; a target closer than 5
  // pixels needs no flight (landed at once).
  void StartFlight();
  // One flight step, at most one per 50 ms.
  void Fly();
  // The shadow and the raised picture, for the camera's draw list.
  void Draw(int32_t ViewX, int32_t ViewY);

  int32_t X = 0, Y = 0;  // ground position
  int32_t Z = 0;         // height of the picture, 0 on the ground, negative above it
  int32_t TargetX = 0, TargetY = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Landed = 0;
  int32_t Distance = 0;  // whole pixels, truncated
  int32_t Speed = 0;     // pixels per second
  int32_t Half = 0;
  int32_t Peak = 0;  // -50 .. -149
  double Curve = 0;  // the parabola's divisor
  double DirX = 0;   // 0 right or level, pi left
  double DirY = 0;   // pi/2 up or level, 3 pi/2 down
  double Slope = 0;
  double Theta = 0;
  uint32_t LastStep = 0;
  uint32_t StartTime = 0;
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Attr = 0;
  uint8_t Active = 0;
};

class TPell_GushItemMrg {
 public:
  static constexpr int32_t kSlots = 2000;
  // The last slot is never filled.
  static constexpr int32_t kMaxItems = 1999;
  static constexpr int32_t kHeadBytes = 5;
  static constexpr int32_t kRecordBytes = 9;
  // The NPC that throws the items when the message's kind is 1.
  static constexpr uint16_t kThrowerNpcKind = 38708;

  TPell_GushItemMrg() = default;
  ~TPell_GushItemMrg() { Clear(); }
  TPell_GushItemMrg(const TPell_GushItemMrg&) = delete;
  TPell_GushItemMrg& operator=(const TPell_GushItemMrg&) = delete;

  // Payload: the message after its sub-code byte: kind, source x and y, then
  // 9-byte item records (a trailing fragment is ignored). A payload shorter
  // than its head is refused (false, nothing changed).
  bool FillFromMessage(const std::string& Payload);
  // Queues the active items inside the view into the camera's draw list.
  void QueueVisible(int32_t ViewX, int32_t ViewY);
  // Once per frame after the map's drawing: flies the items, hands landed
  // ones to the ground items; when nothing was in flight this pass the list
  // frees itself (the thrower NPC is hidden again first). Nothing of the
  // object may be touched after a call that freed it.
  void AfterDraw();
  // Deactivates the first active item matching all five values.
  void RemoveMatching(uint16_t Id, uint16_t ItemValue, int32_t ItemX, int32_t ItemY, uint8_t ItemAttr);
  void Clear();
  // The first slot below Count whose item is not active; -1 when none.
  int32_t FindFree() const;
  // The slot of the first active item matching all five values; -1 when none.
  int32_t FindItem(uint16_t Id, uint16_t ItemValue, int32_t ItemX, int32_t ItemY, uint8_t ItemAttr) const;
  void Deactivate(int32_t Slot);

  // Makes ThrownItems when it does not exist; returns it.
  static TPell_GushItemMrg& CreateGlobal();
  // Frees ThrownItems (a list installed from outside is only let go of).
  static void FreeGlobal();

  int32_t Count = 0;
  uint8_t Kind = 0;
  std::array<std::unique_ptr<TPell_GushItem>, kSlots> Items;
};

// The items in flight; none while nothing flies.
extern TPell_GushItemMrg* ThrownItems;
