#pragma once
// The gathering work of the outdoor maps: chopping trees, fishing, mining and,
// on the farm maps (95xx), sowing and tilling the 20 farm plots.
//
// TKeld_Work keeps the fixed work rectangles of every outdoor map, the
// resource flag of each work spot, the plots of the current farm map and the
// timers of the own work. It starts the own work, paces the step requests
// while the work runs (one every 8,000 ms), grows the other farm plots
// between the server's updates and applies the server's answers.
//
// One instance, made by the scene controller into Keld_Work. Main thread
// only. Ticks are vr_NowTime milliseconds, compared by unsigned differences.
#include <array>
#include <cstdint>

#include "data/work_tools.h"

// A work rectangle in map pixels: (X, Y) is inside when Left <= X < Right and
// Top <= Y < Bottom, so an all-zero rectangle holds no point.
struct TKeld_WorkRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Contains(int32_t X, int32_t Y) const { return Left <= X && X < Right && Top <= Y && Y < Bottom; }
};

// One farm plot.
struct TKeld_Plot {
  int32_t Owner = 0;    // the sower's man id; a child's is its owner's id + 30,000,000
  uint16_t CropId = 0;  // the seed sown, 0 none
  uint8_t State = 0;    // 0 empty, 1 sown, 2..5 growth stages
  uint32_t Timer = 0;   // ms into the current stage; 0 = not growing
};

class TKeld_Work {
 public:
  static constexpr int32_t kTreeAreas = 57;
  static constexpr int32_t kWaterAreas = 53;
  static constexpr int32_t kRockAreas = 60;
  static constexpr int32_t kPlots = 20;
  static constexpr uint32_t kStepMs = 8000;      // one work step request per interval
  static constexpr uint32_t kMaxCarryMs = 2000;  // a late frame shortens the next interval by at most this
  static constexpr uint32_t kStageMs = 4000;     // a farm plot's growth stage

  // Work kinds (of a tile, an area and the own work).
  enum : uint8_t { kChopping = 1, kFishing = 2, kMining = 3, kFarming = 4 };
  // Item work kinds (WorkKindOfItem).
  enum : uint8_t { kItemNone = 0, kItemAxe = 1, kItemRod = 2, kItemPick = 3, kItemSeed = 4, kItemHoe = 5 };

  TKeld_Work();

  // -- Queries ---------------------------------------------------------------
  // Kinds 1..3: the first area of that kind holding (X, Y) among the indices
  // the own man's map uses, ascending; -1 when none. Kind 4: the plot in
  // question (the automatic-farming plot, else the plot under the mouse).
  // Other kinds: -1.
  int32_t FindArea(int32_t X, int32_t Y, int32_t Kind) const;
  static uint8_t WorkKindOfItem(uint16_t ItemId);
  // The own 精 is enough for a work step (30 less an eighth of 臂力 + 根骨).
  bool HasWorkEnergy() const;

  // -- The own work ------------------------------------------------------------
  // Begins work at the clicked map point with the item in hand; true when a
  // start, sow or till request left.
  bool StartWork(int32_t X, int32_t Y, uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // Once per frame while the own work state is 5.
  void WorkStep(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // Once per frame while the own plot is tilled.
  void OwnPlotStep(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  void FinishOwnPlot(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // Ends the own work (cursor, work state, stop request, timers).
  void StopWork();
  // Once per frame on a farm map: the other plots grow a stage per 4,000 ms.
  void UpdateCropGrowth();

  // -- The server's answers ------------------------------------------------------
  // Each checks its spot or plot number first: a number outside its table is
  // a range error and nothing changes.
  // Resource flag of spot Spot of kind Kind (1..3); Value 0 (exhausted) also
  // ends the own work display.
  void SetSpotState(uint8_t Kind, uint8_t Spot, uint16_t Value);
  // A plot was sown by Worker; the own sown seed leaves the bag.
  void OccupySlot(int32_t Worker, uint8_t Plot, uint16_t ItemId);
  // The plot's growth clock starts.
  void SetSlotDone(uint8_t Plot);
  void SetSlotOccupied(uint8_t Plot, uint8_t State);
  // A child's plot that already has a crop keeps it.
  void SetPlotGrowth(uint8_t Plot, uint8_t State, uint16_t CropId, uint8_t Seconds);
  // Count > 0: to the storage (request 153/0x23) or the bag; always the two
  // life-skill attributes of Kind.
  void ApplyWorkResult(uint16_t ItemId, uint8_t Count, uint8_t Kind, uint8_t Level, int32_t Experience);
  // After a worn tool: the next work starts afresh.
  void ResetWorkTimer();

  // -- Requests ----------------------------------------------------------------------
  void SendPlotRequest(uint8_t Plot, uint8_t Action, uint16_t ItemId, uint16_t Value, uint8_t Byte);
  void SendSowRequest(uint8_t Plot, uint16_t ItemId);

  // -- Table access by the game's 1-based numbers --------------------------------------
  // nullptr outside the table.
  TKeld_Plot* PlotAt(int32_t Plot);
  const TKeld_Plot* PlotAt(int32_t Plot) const;
  // The rectangle of area Index of a kind (1..3), nullptr outside the table.
  const TKeld_WorkRect* AreaAt(int32_t Kind, int32_t Index) const;
  // The resource flag of spot Index of a kind (1..3), nullptr outside the table.
  uint8_t* SpotAt(int32_t Kind, int32_t Index);
  const uint8_t* SpotAt(int32_t Kind, int32_t Index) const {
    return const_cast<TKeld_Work*>(this)->SpotAt(Kind, Index);
  }

  // -- Fields, in the order of the record ------------------------------------------------
  uint32_t FWorkTime = 0;   // start of the current own work interval; 0 not started
  uint32_t FGrowTime = 0;   // last crop-growth update; 0 none yet
  uint32_t FWorkCarry = 0;  // ms carried into the next own interval
  uint32_t FGrowCarry = 0;  // ms carried by the crop growth, one value for all plots
  int32_t FAreaKind = -1;   // work kind under the mouse when the own work started; -1 none
  int32_t FSpot = -1;       // own area index (kinds 1..3) or plot 1..20; -1 or 0 none
  uint8_t FWorkKind = 0;    // own work kind being shown (1..4); 0 none
  // Index 0 holds area (spot, plot) 1.
  std::array<TKeld_WorkRect, kTreeAreas> FTreeAreas{};
  std::array<TKeld_WorkRect, kWaterAreas> FWaterAreas{};
  std::array<TKeld_WorkRect, kRockAreas> FRockAreas{};
  std::array<uint8_t, kTreeAreas> FTreeSpots{};  // 1 has wood, 0 exhausted
  std::array<uint8_t, kWaterAreas> FWaterSpots{};
  std::array<uint8_t, kRockAreas> FRockSpots{};
  std::array<TKeld_Plot, kPlots> FPlots{};
  // A mining activity resumed after a reconnection: lifts the level rule of
  // rock area 59.
  uint8_t FResumeMining = 0;

 private:
  // The own work display ends: cursor kind 0, own work state 0, no work pick.
  static void EndOwnWorkDisplay();
};

// The work rectangles the constructor fills in (keld_work_areas.cpp).
extern const std::array<TKeld_WorkRect, TKeld_Work::kTreeAreas> kKeldTreeAreas;
extern const std::array<TKeld_WorkRect, TKeld_Work::kWaterAreas> kKeldWaterAreas;
extern const std::array<TKeld_WorkRect, TKeld_Work::kRockAreas> kKeldRockAreas;

// The gathering-work areas; made and freed with the scene controller.
extern TKeld_Work* Keld_Work;
