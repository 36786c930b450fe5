// Which NPCs show: the full recomputation by rules of map, hour, quarter,
// server-fed event flags and lists, the incremental handlers the game clock
// fires, the counter places of map 2885 and the hiding on map 8000.
#include <cstdint>

#include "features/growth/event_tables.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "world/own/npc_show_flags.h"
#include "world/people/cart_points.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace npc_visibility_detail {

uint16_t VisOwnMap() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
}
int32_t VisHour() {
  return vr_SceneCtrl ? vr_SceneCtrl->FHour : 0;
}
int32_t VisQuarter() {
  return vr_SceneCtrl ? vr_SceneCtrl->FQuarter : 0;
}

// The command panel's flag of the event NPC kinds; -1 for other kinds.
int32_t EventFlagIndex(uint16_t Kind) {
  switch (Kind) {
    case 60913:
      return 0;
    case 60916:
      return 1;
    case 60935:
      return 2;
    case 60967:
      return 3;
    case 60983:
      return 4;
    case 38414:
      return 5;
    default:
      return -1;
  }
}

bool IsWorldCityMap(uint16_t M) {
  switch (M) {
    case 1000:
    case 2000:
    case 3000:
    case 4000:
    case 5000:
    case 6000:
    case 7000:
    case 8000:
    case 9000:
    case 9151:
    case 9350:
    case 9351:
    case 9352:
      return true;
    default:
      return false;
  }
}

bool IsDailyGuardKind(uint16_t Kind) {
  return (Kind >= 39001 && Kind <= 39008) || (Kind >= 39010 && Kind <= 39019) || Kind == 39029 || Kind == 39030;
}

// The NPCs whose show window of the map data counts.
bool HasShowWindow(const Tvr_NPC& Npc, uint16_t M) {
  const int16_t n = Npc.FNumber;
  if (M == 2402 && (n == 16 || n == 17 || n == 21)) return true;
  if (M == 4000 && n == 124) return true;
  return Npc.FKind == 13009 || Npc.FKind == 15013 || Npc.FKind == 22026 || Npc.FKind == 30024;
}

// Both time stamps restart on showing, so neither keeps a value from before the NPC was hidden. A
// call on a visible NPC restarts them too.
void ShowNpc(Tvr_NPC& Npc) {
  Npc.FVisible = 1;
  Npc.FFrameTime = vr_NowTime;
  Npc.FRestStart = vr_NowTime;
}
void HideNpc(Tvr_NPC& Npc) {
  Npc.Halt();
  Npc.FVisible = 0;
}
void SetShown(Tvr_NPC& Npc, bool Shown) {
  if (Shown)
    ShowNpc(Npc);
  else
    HideNpc(Npc);
}

// The place of an event list entry that names this kind on this map.
bool PlaceFromEventList(Tvr_NPC& Npc, const Tvr_PlayerManager::TEventNpc* Entry, uint16_t M) {
  // True means "hide", as in ApplySpecialVisibility. Only an entry matching both kind and map
  // moves the NPC, and its home goes along with its position.
  if (!Entry || Entry->Kind != Npc.FKind || Entry->MapId != M) return true;
  Npc.FX = Npc.FHomeX = Entry->X;
  Npc.FY = Npc.FHomeY = Entry->Y;
  Npc.FVisible = 1;
  return false;
}

}  // namespace npc_visibility_detail

// Recomputes FVisible from scratch: it starts at 1 and the numbered steps overwrite it in order. A
// step that returns is final, so it overrides the steps before it and skips the show window and
// the guard rule at the end. Moving a step therefore changes which rule wins.
void Tvr_NPC::UpdateVisibility() {
  using namespace npc_visibility_detail;
  const uint16_t m = VisOwnMap();
  const int32_t h = VisHour(), q = VisQuarter();
  const int16_t n = FNumber;
  const uint16_t k = FKind;
  // 1, 2.
  FVisible = 1;
  if (k / 1000 == 41 && vr_HideNPC41 == 1) FVisible = 0;
  // The call may set FVisible or move the NPC itself; a false result leaves FVisible as it then
  // stands.
  if (ApplySpecialVisibility(k)) FVisible = 0;
  // 3.
  if ((m == 3000 || m == 5000 || m == 6000 || m == 8000) && k == 56483) {
    FVisible = h == 0 || h == 1 ? 1 : 0;
    return;
  }
  // 4, 5.
  if (m == 8000 && (k == 39003 || k == 39007)) FVisible = 0;
  if ((m == 1304 || m == 3301 || m == 8101 || m == 10702) && k == 39035) FVisible = 0;
  if (m == 2801 && k == 39003) FVisible = 0;
  // 6. One guide per step of the control bar's event.
  if (m == 2806 && k >= 41269 && k <= 41275) {
    // Index i belongs to kind 41269 + i and step i + 1. Kind 41271 gives i = 2, so it shows only
    // with number 7 during step 3. Without the control bar the step is 0 and no guide shows.
    static constexpr int16_t kGuideNumbers[7] = {6, 9, 7, 10, 11, 12, 8};
    const int32_t step = vr_ControlForm ? vr_ControlForm->FEventStep : 0;
    const size_t i = static_cast<size_t>(k - 41269);
    FVisible = n == kGuideNumbers[i] && step == static_cast<int32_t>(i) + 1 ? 1 : 0;
    return;
  }
  // 7.
  auto set = [this](bool Shown) { FVisible = Shown ? 1 : 0; };
  if (m == 3313 && k == 38536) return set(h == 0 && q >= 1 && q <= 3);
  if (m == 9113 && k == 22085) return set(h == 0 && q == 0);
  if (m == 3324 && k == 23005) return set(h == 8 && q == 3);
  if (m == 2822 && (n == 5 || n == 6)) return set(h == 10 || h == 11);
  if (m == 5000 && n >= 141 && n <= 144) return set(h == 0);
  // The range wraps past the end of the day: hours 10, 11, 0 and 1.
  if (m == 5000 && n == 145) return set(h <= 1 || h >= 10);
  if ((m == 6000 && n == 144) || (m == 3000 && n == 115)) return set(h <= 1 || h >= 10);
  if (m == 15 && k == 26049) return set(h == 8);
  // 8. The show window; an equal start and end never hides.
  if (HasShowWindow(*this, m)) {
    // Both ends are inclusive. A window 3 to 5 hides hours 2 and 6 but not 5. A window 10 to 1
    // wraps, so only hours 2 to 9 hide. The test only ever clears FVisible, so an NPC hidden by an
    // earlier step stays hidden.
    const int32_t f = FShowFrom[3], t = FShowTo[3];
    if ((t > f && (h < f || h > t)) || (t <= f && f > h && h > t)) FVisible = 0;
  }
  // 9.
  if (IsDailyGuardKind(k) && h == 0) FVisible = 0;
}

// Returns true when the NPC must be hidden; the caller then clears FVisible, so branches may
// return true without touching it. False means no objection. Some branches also move the NPC and
// its home to a place from a table.
bool Tvr_NPC::ApplySpecialVisibility(uint16_t Kind) {
  using namespace npc_visibility_detail;
  const uint16_t m = VisOwnMap();
  if (m == 2807 && Kind == 38708) return true;
  if (const int32_t flag = EventFlagIndex(Kind); flag >= 0) {
    FVisible = vr_CommandForm ? vr_CommandForm->FEventNpcFlags[static_cast<size_t>(flag)] : 0;
    return FVisible == 0;
  }
  if (Kind >= 56660 && Kind <= 56665) {
    // FCounterSlot is 1-based and set by FindCounterSlot; outside 1..24, or without the control
    // bar, the value counts as 0 and the NPC is hidden.
    const uint16_t c = vr_ControlForm && FCounterSlot >= 1 && FCounterSlot <= 24
                           ? vr_ControlForm->SpotValues[static_cast<size_t>(FCounterSlot - 1)]
                           : 0;
    FVisible = c != 0 ? 1 : 0;
    return c == 0;
  }
  if ((Kind >= 55001 && Kind <= 55004) || (Kind >= 60028 && Kind <= 60063)) {
    FVisible = 0;
    return true;
  }
  const Tvr_PlayerManager* players = vr_PlayerManager;
  if ((Kind >= 59000 && Kind <= 59004) || (Kind >= 59011 && Kind <= 59024)) {
    if (!IsWorldCityMap(m) || !players) return true;
    // The two kind ranges are packed into one list: 59000..59004 take entries 0..4 and
    // 59011..59024 take 5..18. The kinds between them have their own flags below.
    const size_t i = Kind <= 59004 ? Kind - 59000u : Kind - 59006u;
    return PlaceFromEventList(*this, &players->EventNpcPlaces[i], m);
  }
  if (Kind >= 59005 && Kind <= 59010) {
    FVisible = players ? players->EventNpcShown[static_cast<size_t>(Kind - 59005)] : 0;
    return FVisible == 0;
  }
  if (Kind == 60234 || Kind == 60235) {
    if (!IsWorldCityMap(m) || !players) return true;
    return PlaceFromEventList(*this, &players->FEventNpcs2[static_cast<size_t>(Kind - 60234)], m);
  }
  if (Kind == kCartNpcKind) {
    if (!vr_ControlForm || m != vr_ControlForm->FEventMapId) {
      FVisible = 0;
      return true;
    }
    // The first place of the table on this map.
    for (const TCartPoint& p : CartPointTable) {
      if (p.Map != m) continue;
      FX = FHomeX = p.X;
      FY = FHomeY = p.Y;
      break;
    }
    // Also reached when the table has no place on this map; the NPC then shows where it already
    // stands.
    FVisible = 1;
    return false;
  }
  if (Kind == 60007) {
    // Outside an event the kind is hidden only at these four homes; elsewhere it stays as the
    // caller left it.
    if (vr_ControlForm && vr_ControlForm->FEventActive) return false;
    return (m == 1300 && FHomeX == 320 && FHomeY == 400) || (m == 2800 && FHomeX == 540 && FHomeY == 1420) ||
           (m == 3300 && FHomeX == 1000 && FHomeY == 480) || (m == 8100 && FHomeX == 920 && FHomeY == 400);
  }
  if (Kind == 60862) {
    if (!vr_ControlForm || !vr_ControlForm->FEventActive) {
      FVisible = 0;
      return true;
    }
    if (m == 3300 && vr_ControlForm->FEventGroup == 1) FVisible = 1;
    return false;
  }
  return false;
}

// Returns the group of the counter place at exactly X, Y and stores its slot as a side effect: a
// match at index 0 stores 1, which ApplySpecialVisibility turns back into index 0. Without a match
// it returns 0 and leaves FCounterSlot alone.
uint8_t Tvr_NPC::FindCounterSlot(int32_t X, int32_t Y, uint16_t Kind) {
  using namespace npc_visibility_detail;
  if (VisOwnMap() != 2885 || Kind < 56660 || Kind > 56665) return 0;
  for (size_t i = 0; i < SpotPlaces.size(); ++i) {
    if (SpotPlaces[i].X != X || SpotPlaces[i].Y != Y) continue;
    FCounterSlot = static_cast<uint8_t>(i + 1);
    return SpotPlaces[i].Group;
  }
  return 0;
}

// Only hides; on other maps, or for other kinds, FVisible keeps its value.
void Tvr_NPC::HideOnMap8000() {
  if (npc_visibility_detail::VisOwnMap() == 8000 && (FKind == 39003 || FKind == 39007)) FVisible = 0;
}

void Tvr_NPCManager::RefreshVisibility() {
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  if (kind == 6 || kind == 8) return;
  for (int32_t i = 0; i < FTop; ++i) FSlots[static_cast<size_t>(i)]->UpdateVisibility();
}

// Applies just the rules that depend on the hour, using H rather than the scene's own hour. The
// first matching branch wins, and an NPC no branch matches keeps its state.
void Tvr_NPCManager::OnDoubleHourChanged(int32_t H) {
  using namespace npc_visibility_detail;
  const uint16_t m = VisOwnMap();
  for (int32_t i = 0; i < FTop; ++i) {
    Tvr_NPC& npc = *FSlots[static_cast<size_t>(i)];
    const int16_t n = npc.FNumber;
    const uint16_t k = npc.FKind;
    if (m == 2822 && (n == 5 || n == 6)) {
      SetShown(npc, H == 10 || H == 11);
    } else if (m == 5000 && n >= 141 && n <= 144) {
      SetShown(npc, H == 0);
    } else if (m == 5000 && n == 145) {
      SetShown(npc, H <= 1 || H >= 10);
    } else if ((m == 6000 && n == 144) || (m == 3000 && n == 115)) {
      SetShown(npc, H <= 1 || H >= 10);
    } else if (m == 15 && k == 26049) {
      SetShown(npc, H == 8);
    } else if (HasShowWindow(npc, m)) {
      // The edges of the window: shown as it opens, hidden the hour after it closes.
      const int32_t after = npc.FShowTo[3] + 1 == 12 ? 0 : npc.FShowTo[3] + 1;
      // Between the edges nothing changes. A window 10 to 1 shows at 10 and hides at 2; an end of
      // 11 wraps to hour 0. With start 5 and end 4 both edges fall on hour 5, and testing the
      // start first keeps the NPC shown.
      if (H == npc.FShowFrom[3])
        ShowNpc(npc);
      else if (H == after)
        HideNpc(npc);
    } else if (IsDailyGuardKind(k)) {
      if (H == 0) {
        SetNpcShowFlag(npc, 0);
        npc.Halt();
      } else if (H == 1) {
        // The stamps are renewed here because this branch does not go through ShowNpc.
        npc.FFrameTime = npc.FRestStart = vr_NowTime;
        SetNpcShowFlag(npc, 1);
      }
    } else if (k == 56483) {
      SetShown(npc, H == 0);
    }
  }
}

// These rules need hour and quarter together, both read from the scene, so it must already hold
// the new values when this runs. Kind 23005 on map 3324, for example, shows in quarter 3 of hour 8
// and is hidden by the next change.
void Tvr_NPCManager::OnQuarterChanged() {
  using namespace npc_visibility_detail;
  const uint16_t m = VisOwnMap();
  const int32_t h = VisHour(), q = VisQuarter();
  for (int32_t i = 0; i < FTop; ++i) {
    Tvr_NPC& npc = *FSlots[static_cast<size_t>(i)];
    const uint16_t k = npc.FKind;
    if (m == 3313 && k == 38536)
      SetShown(npc, h == 0 && q >= 1 && q <= 3);
    else if (m == 3324 && k == 23005)
      SetShown(npc, h == 8 && q == 3);
    else if ((m == 9113 && k == 22085) || (m == 3501 && k == 58021))
      SetShown(npc, h == 0 && q == 0);
  }
}
