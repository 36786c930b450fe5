// The gathering-work areas: finding the area under a point, starting and
// pacing the own work, the farm plots and the server's answers.
#include "world/scene/keld_work.h"

#include <algorithm>
#include <string>

#include "app/game_set.h"
#include "data/item_table.h"
#include "features/sea/boat_manager.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"

TKeld_Work* Keld_Work = nullptr;

namespace keld_work_detail {

// The level a life skill must have reached for the guarded areas (tree 56,
// rock 59).
constexpr uint16_t kMasterLevel = 100;
constexpr int32_t kGuardedTreeArea = 56;
constexpr int32_t kGuardedRockArea = 59;
// Life-skill codes of the craft entries: 1 logging, 6 mining.
constexpr uint8_t kLoggingSkill = 1;
constexpr uint8_t kMiningSkill = 6;

// A craft-skill entry of the own character with the code at the master level.
bool HasMasterSkill(uint8_t Code) {
  if (!vr_Role1) return false;
  for (const Tvr_Role::TCraftSkill& c : vr_Role1->FWorkSkillsB)
    if (c.Code == Code && c.Level >= kMasterLevel) return true;
  return false;
}

void WorkNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

const std::string& NoEnergyText() {
  static const std::string text = GBK("(精力不足)好..累..喔....");
  return text;
}

// First index and span of the work areas of a map.
void AreaWindow(int32_t MapId, int32_t Kind, int32_t& First, int32_t& Span) {
  // The span is inclusive: FindArea tests First to First + Span, so 4 covers five areas.
  Span = 4;
  // Each thousand of map numbers has five areas: map 3012 gives (3 - 1) * 5 + 1 = 11, so 11 to 15.
  // Maps below 1000 give -4 to 0, which AreaAt rejects.
  First = (MapId / 1000 - 1) * 5 + 1;
  // The two cases tied to a kind must stay ahead of the general 9122 and 9123 case, which would
  // otherwise catch them.
  if (MapId == 9122 && Kind == TKeld_Work::kChopping) {
    First = 57;
  } else if (MapId == 9123 && Kind == TKeld_Work::kMining) {
    First = 60;
  } else if (MapId == 9122 || MapId == 9123) {
    First = 41;
  } else if (MapId == 9000) {
    First = 42;
  } else if (MapId == 9140) {
    First = 51;
  } else if (MapId == 9141) {
    First = 58;
  } else if (MapId == 9151 || MapId == 9851 || MapId == 9852) {
    First = 43;
    Span = 7;
  } else if (MapId >= 9350 && MapId <= 9352) {
    First = 50;
    Span = 9;
  }
}

}  // namespace keld_work_detail

TKeld_Work::TKeld_Work() {
  FAreaKind = -1;
  FSpot = -1;
  FWorkTime = 0;
  FWorkCarry = 0;
  FWorkKind = 0;
  FResumeMining = 0;
  FTreeAreas = kKeldTreeAreas;
  FWaterAreas = kKeldWaterAreas;
  FRockAreas = kKeldRockAreas;
}

// Seeds are sorted out before the tool lookup. StartWork and WorkStep compare the axe, rod and
// pick results directly with FAreaKind, so those item kinds must keep the same numbers as the
// matching area kinds.
uint8_t TKeld_Work::WorkKindOfItem(uint16_t ItemId) {
  if (IsSeedItem(ItemId)) return kItemSeed;
  switch (ToolResourceKind(ItemId)) {
    case kResourceTrees:
      return kItemAxe;
    case kResourceWater:
      return kItemRod;
    case kResourceRock:
      return kItemPick;
    case kResourceField:
      return kItemHoe;
    default:
      return kItemNone;
  }
}

bool TKeld_Work::HasWorkEnergy() const {
  if (!vr_Role1) return false;
  // The need drops by one for every 8 points of strength and constitution together: 50 and 46 give
  // 96 / 8 = 12, so 18 essence is enough. At a sum of 240 the need reaches 0.
  const int32_t need = 30 - (int32_t{vr_Role1->FStrength} + int32_t{vr_Role1->FConstitution}) / 8;
  return int32_t{vr_Role1->FEssence} >= need;
}

// Plots are numbered from 1 but stored from 0. Number 0, no plot under the mouse, gives nullptr
// like any other number out of range, so callers must test the result.
TKeld_Plot* TKeld_Work::PlotAt(int32_t Plot) {
  return Plot >= 1 && Plot <= kPlots ? &FPlots[static_cast<size_t>(Plot - 1)] : nullptr;
}

const TKeld_Plot* TKeld_Work::PlotAt(int32_t Plot) const {
  return Plot >= 1 && Plot <= kPlots ? &FPlots[static_cast<size_t>(Plot - 1)] : nullptr;
}

const TKeld_WorkRect* TKeld_Work::AreaAt(int32_t Kind, int32_t Index) const {
  // Tested before the subtraction, because a cast of -1 to size_t would become a huge index.
  if (Index < 1) return nullptr;
  const size_t i = static_cast<size_t>(Index - 1);
  switch (Kind) {
    case kChopping:
      return i < FTreeAreas.size() ? &FTreeAreas[i] : nullptr;
    case kFishing:
      return i < FWaterAreas.size() ? &FWaterAreas[i] : nullptr;
    case kMining:
      return i < FRockAreas.size() ? &FRockAreas[i] : nullptr;
    default:
      return nullptr;
  }
}

uint8_t* TKeld_Work::SpotAt(int32_t Kind, int32_t Index) {
  if (Index < 1) return nullptr;
  const size_t i = static_cast<size_t>(Index - 1);
  switch (Kind) {
    case kChopping:
      return i < FTreeSpots.size() ? &FTreeSpots[i] : nullptr;
    case kFishing:
      return i < FWaterSpots.size() ? &FWaterSpots[i] : nullptr;
    case kMining:
      return i < FRockSpots.size() ? &FRockSpots[i] : nullptr;
    default:
      return nullptr;
  }
}

// The result for no hit depends on the kind: farming gives plot 0, the other kinds give -1.
// Callers treat the two differently, since 0 passes their range test.
int32_t TKeld_Work::FindArea(int32_t X, int32_t Y, int32_t Kind) const {
  using namespace keld_work_detail;
  if (Kind == kFarming) {
    // Running auto work uses its chosen slot instead of the hovered one; for farming the point
    // itself is not used at all.
    if (vr_Role1 && vr_Role1->FAutoWorkState == 1) return vr_Role1->FAutoWorkSlot;
    return vr_KeldDraw ? vr_KeldDraw->HoverObject : 0;
  }
  if (Kind < kChopping || Kind > kMining) return -1;
  const int32_t map = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
  int32_t first = 0, span = 0;
  AreaWindow(map, Kind, first, span);
  // Where areas overlap, the lowest number wins.
  for (int32_t i = first; i <= first + span; ++i) {
    const TKeld_WorkRect* r = AreaAt(Kind, i);  // nullptr below 1 and past the table
    if (r && r->Contains(X, Y)) return i;
  }
  return -1;
}

// Checks the item against the hovered area, finds the spot, and asks the server to start. True
// means that the checks passed and the request went to the sender, if there is one.
bool TKeld_Work::StartWork(int32_t X, int32_t Y, uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  using namespace keld_work_detail;
  // The kind of area comes from the drawing code's hover state; X and Y only choose the spot
  // within that kind.
  FAreaKind = vr_KeldDraw ? vr_KeldDraw->HoverWorkKind : -1;
  if (FAreaKind == -1) return false;
  const uint8_t t = WorkKindOfItem(ItemId);
  if (t == kItemNone) return false;

  auto refuseForEnergy = [] {
    if (vr_Role1) vr_Role1->CheckAutoWork(0);
    WorkNotice(NoEnergyText());
  };

  if (t == kItemAxe || t == kItemRod || t == kItemPick) {
    if (t != FAreaKind) return false;
    if (!HasWorkEnergy()) {
      refuseForEnergy();
      return false;
    }
    if (t == kItemAxe) {
      FSpot = FindArea(X, Y, kChopping);
      if (FSpot == kGuardedTreeArea && !HasMasterSkill(kLoggingSkill)) {
        WorkNotice(GBK("等级不足 无法在此工作区工作"));
        return false;
      }
      WorkNotice(GBK("砍树..."));
    } else if (t == kItemRod) {
      // Fishing from the ship needs no water area.
      const bool fromShip = vr_BoatManager && vr_BoatManager->FDeckView && vr_BoatManager->FAtSea;
      // Spot 0 passes the range test below, while a point outside the water areas gives -1 and is
      // refused there.
      FSpot = fromShip ? 0 : FindArea(X, Y, kFishing);
      WorkNotice(GBK("钓鱼..."));
    } else {
      FSpot = FindArea(X, Y, kMining);
      // Resumed mining skips the level check; logging has no such exception.
      if (FSpot == kGuardedRockArea && !FResumeMining && !HasMasterSkill(kMiningSkill)) {
        WorkNotice(GBK("等级不足 无法在此工作区工作"));
        return false;
      }
      WorkNotice(GBK("挖矿..."));
    }
    if (FSpot < 0 || FSpot > 255) return false;  // no area at the point
    // The first argument of command 90 is the action: 1 starts here, 2 is a step from WorkStep and
    // 3 the end from StopWork.
    if (vr_MsgSender) vr_MsgSender->SendCmd90(1, t, FSpot, ItemId, Value, Byte);
    return true;
  }

  // Only seeds and the hoe get this far, and both need a farm field.
  if (FAreaKind != kFarming) return false;
  if (t == kItemSeed) {
    if (!HasWorkEnergy()) {
      refuseForEnergy();
      return false;
    }
    FSpot = FindArea(X, Y, kFarming);
    WorkNotice(GBK("播种..."));
    // Plot 0 (none under the mouse) goes to the server as it is; a number
    // that does not fit the request's byte does not.
    if (FSpot < 0 || FSpot > 255) return false;
    SendSowRequest(static_cast<uint8_t>(FSpot), ItemId);
    return true;
  }

  // The hoe tills a sown plot.
  FSpot = FindArea(X, Y, kFarming);
  const TKeld_Plot* plot = PlotAt(FSpot);
  // Unlike sowing, tilling is refused for plot 0, since PlotAt returns nullptr for it.
  if (!plot || plot->CropId == 0) return false;
  WorkNotice(GBK("耕种..."));
  SendPlotRequest(static_cast<uint8_t>(FSpot), 1, ItemId, Value, Byte);
  return true;
}

// Resets the cursor, role and drawing state only. The timers belong to the callers: StopWork and
// FinishOwnPlot clear them, SetSpotState leaves them alone.
void TKeld_Work::EndOwnWorkDisplay() {
  if (vr_Cursor) vr_Cursor->SetKind(0);
  if (vr_Role1) vr_Role1->FWorkState = 0;
  if (vr_KeldDraw) vr_KeldDraw->WorkPick = false;
}

// Moves the own work on by one call: ends it when the cursor or the energy is gone, passes farm
// fields to OwnPlotStep, and otherwise sends at most one step request once more than kStepMs has
// gathered.
void TKeld_Work::WorkStep(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  using namespace keld_work_detail;
  if (!vr_Cursor || vr_Cursor->Kind != 22) {
    // The working cursor went away: the work ends.
    if (vr_Role1) vr_Role1->FWorkState = 0;
    if (vr_KeldDraw) vr_KeldDraw->WorkPick = false;
    StopWork();
    if (vr_Role1) vr_Role1->CheckAutoWork(1);
    return;
  }
  if (FAreaKind == kFarming) {
    FWorkKind = kFarming;
    OwnPlotStep(ItemId, Value, Byte);
    return;
  }
  if (!HasWorkEnergy()) {
    WorkNotice(NoEnergyText());
    if (vr_Role1) vr_Role1->RefreshBeltSlot(vr_Cursor->BeltSlot);
    StopWork();
    if (vr_Role1) vr_Role1->CheckAutoWork(0);
    return;
  }
  const uint32_t now = vr_NowTime;
  // Time 0 means not started. The first call only notes the time, so nothing is sent yet.
  if (FWorkTime == 0) {
    FWorkTime = now;
    FWorkCarry = 0;
  }
  // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32.
  const uint32_t g = (now - FWorkTime) + FWorkCarry;
  if (FAreaKind < kChopping || FAreaKind > kMining) return;
  FWorkKind = static_cast<uint8_t>(FAreaKind);
  if (g <= kStepMs) return;
  // Time past the step counts towards the next one, so 300 over makes that step due 300 sooner.
  // The cap keeps a long pause from setting off a run of requests.
  FWorkCarry = std::min(g - kStepMs, kMaxCarryMs);
  FWorkTime = now;
  const uint8_t t = WorkKindOfItem(ItemId);
  // A tool that does not suit the area sends nothing; the timers go on.
  if (t >= kItemAxe && t <= kItemPick && t == FAreaKind && vr_MsgSender)
    vr_MsgSender->SendCmd90(2, t, FSpot, ItemId, Value, Byte);
}

void TKeld_Work::OwnPlotStep(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  TKeld_Plot* plot = PlotAt(FSpot);
  if (!plot || plot->CropId == 0) return;
  const uint32_t now = vr_NowTime;
  if (FWorkTime == 0) {
    FWorkTime = now;
    FWorkCarry = 0;
  }
  const uint32_t g = (now - FWorkTime) + FWorkCarry;
  if (WorkKindOfItem(ItemId) != FAreaKind + 1) return;  // only a hoe on a farm field
  const uint32_t n = g / kStageMs;
  // The remainder must be carried because FWorkTime moves to now below; dropping it would lose
  // progress on each call. A g of 2 * kStageMs + 300 adds two stages and keeps 300.
  FWorkCarry = g % kStageMs;
  plot->State = static_cast<uint8_t>(plot->State + n);
  plot->Timer = n > 0 ? g % kStageMs : g;
  // Stage 5 is the last and short: a timer of 1000 still waits, 1001 finishes the plot.
  if (plot->State > 5 || (plot->State == 5 && plot->Timer > 1000)) {
    plot->State = 0;
    FinishOwnPlot(ItemId, Value, Byte);
  } else {
    // Not done after a finish, where FinishOwnPlot has set the time to 0 for the next start.
    FWorkTime = now;
  }
}

void TKeld_Work::FinishOwnPlot(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  // Sent first, because FSpot is cleared further down.
  if (FSpot >= 0 && FSpot <= 255) SendPlotRequest(static_cast<uint8_t>(FSpot), 2, ItemId, Value, Byte);
  if (TKeld_Plot* plot = PlotAt(FSpot)) *plot = TKeld_Plot{plot->Owner, 0, 0, 0};
  // Also hands the plot back to UpdateCropGrowth, which skips the one in FSpot.
  FSpot = 0;
  EndOwnWorkDisplay();
  FWorkTime = 0;
  FWorkCarry = 0;
}

// Tells the server on each call, whether or not work was running. FAreaKind and FSpot keep their
// values.
void TKeld_Work::StopWork() {
  EndOwnWorkDisplay();
  if (vr_MsgSender) vr_MsgSender->SendCmd90(3, 0, 0, 0, 0, 0);
  FWorkCarry = 0;
  FWorkTime = 0;
  FWorkKind = 0;
}

void TKeld_Work::UpdateCropGrowth() {
  const uint32_t now = vr_NowTime;
  if (FGrowTime == 0) {
    FGrowTime = now;
    FGrowCarry = 0;
  }
  for (int32_t i = 1; i <= kPlots; ++i) {
    TKeld_Plot& plot = FPlots[static_cast<size_t>(i - 1)];
    // The plot in FSpot is left out because OwnPlotStep advances it on its own timers, and
    // counting it here too would speed it up. State 1 with timer 0 is sown but waits for
    // SetSlotDone.
    if (i == FSpot || plot.CropId == 0 || plot.State == 0 || (plot.State == 1 && plot.Timer == 0)) continue;
    const uint32_t d = (now - FGrowTime) + FGrowCarry;
    plot.Timer = d;
    // The cap keeps the byte sum below from wrapping: stage 5 plus 200 is 205, past the last stage
    // and reset to 0, while adding 256 would leave the stage unchanged.
    const uint32_t n = std::min<uint32_t>(d / kStageMs, 200);
    // One carry for all plots: each plot takes what the one before it left.
    FGrowCarry = d % kStageMs;
    plot.State = static_cast<uint8_t>(plot.State + n);
    if (n > 0) plot.Timer %= kStageMs;
    if (plot.State > 5 || (plot.State == 5 && plot.Timer > 1000)) plot.State = 0;
  }
  // Moved only after the loop, so that all plots of one pass see the same elapsed time.
  FGrowTime = now;
}

void TKeld_Work::SetSpotState(uint8_t Kind, uint8_t Spot, uint16_t Value) {
  if (Kind >= kChopping && Kind <= kMining) {
    uint8_t* flag = SpotAt(Kind, Spot);
    if (!flag) throw vd::RangeError("work spot out of range");
    *flag = Value != 0 ? 1 : 0;
  }
  // Applies to other kinds as well, which have no flag to set; a bad spot number throws before it
  // gets here.
  if (Value == 0) EndOwnWorkDisplay();
}

void TKeld_Work::OccupySlot(int32_t Worker, uint8_t Plot, uint16_t ItemId) {
  TKeld_Plot* plot = PlotAt(Plot);
  if (!plot) throw vd::RangeError("farm plot out of range");
  const bool own = vr_Role1 && Worker == vr_Role1->FMyId;
  // Only the own worker claims FSpot, which takes the plot out of the general growth pass.
  if (own) FSpot = Plot;
  plot->CropId = ItemId;
  plot->State = 1;
  plot->Owner = Worker;
  if (!own) return;
  if (vr_KeldDraw) vr_KeldDraw->WorkPick = false;
  // The sown seed leaves the bag: its first entry is marked in use and that
  // entry is removed.
  const int32_t bag = Tvr_Role::BagOfItem(ItemId);
  // An item without one of the five bags ends here; the plot is already marked as sown.
  if (bag < 1 || bag > 5) return;
  for (BagEntry& e : vr_Role1->FBags[static_cast<size_t>(bag - 1)].Entries)
    if (e.ItemId == ItemId) {
      // Only the extra bit survives; the rest becomes the in-use state that the removal below is
      // given.
      e.State = static_cast<uint8_t>((e.State & entry_state::kExtraBit) | entry_state::kUseSent);
      break;
    }
  vr_Role1->RemoveBagItem(ItemId, 0, ItemRecordOfId(ItemId).FullDurability, entry_state::kUseSent);
}

void TKeld_Work::SetSlotDone(uint8_t Plot) {
  TKeld_Plot* plot = PlotAt(Plot);
  if (!plot) throw vd::RangeError("farm plot out of range");
  plot->Timer = 1;  // a sown plot with timer 0 does not grow
}

// State 0 frees the plot and drops its crop, but the owner stays. A plot put in state 1 does not
// grow until SetSlotDone, since the timer is 0.
void TKeld_Work::SetSlotOccupied(uint8_t Plot, uint8_t State) {
  TKeld_Plot* plot = PlotAt(Plot);
  if (!plot) throw vd::RangeError("farm plot out of range");
  plot->State = State;
  plot->Timer = 0;
  if (State == 0) plot->CropId = 0;
}

void TKeld_Work::SetPlotGrowth(uint8_t Plot, uint8_t State, uint16_t CropId, uint8_t Seconds) {
  TKeld_Plot* plot = PlotAt(Plot);
  if (!plot) throw vd::RangeError("farm plot out of range");
  constexpr int32_t kChildIdBase = 30000000;
  // Only ids above 30000000 count, not that number itself, and an empty plot of such an owner is
  // still filled.
  if (plot->Owner > kChildIdBase && plot->CropId != 0) return;  // a child's crop stays
  plot->State = State;
  plot->CropId = CropId;
  plot->Timer = uint32_t{Seconds} * 1000;
}

void TKeld_Work::ApplyWorkResult(uint16_t ItemId, uint8_t Count, uint8_t Kind, uint8_t Level, int32_t Experience) {
  // Kind names one of the eleven life skills (attribute codes 190..211).
  if (Kind > 10) throw vd::RangeError("life skill out of range");
  if (Count > 0) {
    const bool autoWork = (vr_Role1 && vr_Role1->FAutoWorkState != 0) || (vr_Cursor && vr_Cursor->WorkStep == 2);
    // Items on the reject list that auto work gathers go out through command 153 instead of into
    // the bag; the option, auto work and the list entry are all required.
    const bool store =
        vr_GameSet && vr_GameSet->Special(TSpecialOption::MaterialFilter) != 0 && autoWork &&
        std::find(vr_GameSet->RejectList.begin(), vr_GameSet->RejectList.end(), ItemId) != vr_GameSet->RejectList.end();
    if (store) {
      // Builds eight bytes with the item id low byte first, so 0x1234 is sent as 34 12. Durability
      // and count take one byte each.
      std::string text{0x23};
      text.push_back(static_cast<char>(ItemId & 0xFF));
      text.push_back(static_cast<char>(ItemId >> 8));
      text.push_back(0);
      text.push_back(0);
      text.push_back(static_cast<char>(ItemRecordOfId(ItemId).FullDurability));
      text.push_back(static_cast<char>(Count));
      text.push_back(0);
      if (vr_MsgSender) vr_MsgSender->SendCommand153(text);
    } else if (vr_Role1) {
      vr_Role1->ChangeItemCount(ItemId, Count, 0);
    }
  }
  if (!vr_Role1) return;
  // Each skill has two neighbouring codes, level then experience: kind 6 uses 202 and 203, kind 10
  // ends at 211.
  vr_Role1->SetAttributeByCondition(190 + 2 * Kind, Level);
  vr_Role1->SetAttributeByCondition(191 + 2 * Kind, Experience);
}

// A local reset that sends nothing and leaves the spot, work kind and cursor alone, unlike
// StopWork.
void TKeld_Work::ResetWorkTimer() {
  FAreaKind = -1;
  FWorkTime = 0;
  FWorkCarry = 0;
}

// Action 1 starts tilling, from StartWork; action 2 reports the plot finished, from FinishOwnPlot.
void TKeld_Work::SendPlotRequest(uint8_t Plot, uint8_t Action, uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (vr_MsgSender) vr_MsgSender->SendCmd92(Plot, Action, ItemId, Value, Byte);
}

void TKeld_Work::SendSowRequest(uint8_t Plot, uint16_t ItemId) {
  if (vr_MsgSender) vr_MsgSender->SendCmd91(Plot, ItemId);
}
