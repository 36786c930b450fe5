// Message 169, map events: the event panel of the control bar, the event
// flags and stage, the event NPCs of the current map shown, hidden, moved,
// dressed, added or removed, the event NPC locations, the stage mini-game
// start and the six event NPC switches (sub-codes 98 to 104, 110 to 112,
// 117, 173, 174, 180, 183, 185, 198, 203, 205 and 213).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/battle_event_tables.h"
#include "handlers/bar_timer_handlers.h"
#include "handlers/battle_event_kit.h"
#include "handlers/contest_sub_families.h"
#include "net/net_common_read.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "world/own/npc_show_flags.h"
#include "world/people/hunter.h"
#include "world/people/hunter_manager.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace map_event_msgs {

namespace kit = battle_event_kit;

struct TPlace {
  int32_t X, Y;
};

// The kind-60007 NPCs of the four event maps: the one at Home is shown while
// no event runs, the one at Away while the event of the group runs.
struct TGroupPlaces {
  TPlace Home, Away;
};
// Groups 1..4 at [group - 1].
constexpr std::array<TGroupPlaces, 4> kGroupPlaces = {{
    {{920, 520}, {1000, 480}},
    {{140, 460}, {320, 400}},
    {{420, 1400}, {540, 1420}},
    {{780, 460}, {920, 400}},
}};
constexpr uint16_t kGroupNpcKind = 60007;

// Finds the slot first, then the NPC in it. A negative slot or a missing NPC manager gives
// nullptr, so callers test the result or hand it to ShowNpc, which accepts null.
Tvr_NPC* NthNpc(int32_t Kind, int32_t N) {
  const int32_t slot = NthNpcOfKind(Kind, N);
  return slot >= 0 && vr_NPCManager ? vr_NPCManager->NpcAt(slot) : nullptr;
}

void ShowNpc(Tvr_NPC* Npc, uint8_t Shown) {
  if (Npc) SetNpcShowFlag(*Npc, Shown);
}

// Calls Do for each occupied slot below Top(). Slots can be empty, hence the null test; without an
// NPC manager nothing is called.
template <class Fn>
void EachNpc(Fn&& Do) {
  if (!vr_NPCManager) return;
  for (int32_t i = 0; i < vr_NPCManager->Top(); ++i)
    if (Tvr_NPC* n = vr_NPCManager->NpcAt(i)) Do(*n);
}

// Compares the home position, not FX and FY, so an NPC standing elsewhere at the moment is still
// recognised by its place.
bool AtHome(const Tvr_NPC& N, TPlace P) {
  return N.FHomeX == P.X && N.FHomeY == P.Y;
}

// The bytes after the sub-code are flag numbers and together form the full set: flags 1 to 18 are
// cleared first, then the listed ones set. Bytes 98, 3, 18, 40 leave only 3 and 18 on, as 40 is
// out of range. Flags from 19 up belong to EventStep and stay untouched.
void EventFlags(const std::string& Payload) {
  if (!vr_ControlForm) return;
  auto& flags = vr_ControlForm->FEventCounters;
  for (size_t k = 1; k <= 18; ++k) flags[k] = 0;
  for (size_t i = 1; i < Payload.size(); ++i) {
    const uint8_t k = static_cast<uint8_t>(Payload[i]);
    if (k >= 1 && k <= 18) flags[k] = 1;
  }
}

// A value other than 1 or 2 keeps the switch as it was, yet on map 15000 the NPC is still brought
// in line with it.
void OwnEventByte(const std::string& Payload) {
  const uint8_t v = TPayloadReader(Payload).ByteAt(1);
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (!own) return;
  if (v == 1) own->FNpcShowSwitch = 1;
  if (v == 2) own->FNpcShowSwitch = 0;
  if (own->NowMap == 15000) ShowNpc(NthNpc(40210, 1), own->FNpcShowSwitch);
}

// The end message carries group 0, so the group is worked out from the own map. On map 2800 that
// is entry 2: the NPC with home 420, 1400 is shown and the one at 540, 1420 hidden. On maps
// without a group, places stays null and only the event kinds below are hidden.
void EventEnded(Tvr_ControlForm& Bar) {
  Bar.FEventActive = 0;
  Bar.FEventKind = 0;
  Bar.FEventCount = 0;
  const uint16_t map = kit::OwnMapId();
  // The group whose NPCs stand on this map (1300: 2, 2800: 3, 3300: 1, 8100: 4).
  const TGroupPlaces* places = map == 1300   ? &kGroupPlaces[1]
                               : map == 2800 ? &kGroupPlaces[2]
                               : map == 3300 ? &kGroupPlaces[0]
                               : map == 8100 ? &kGroupPlaces[3]
                                             : nullptr;
  EachNpc([places](Tvr_NPC& n) {
    if (n.FKind == kGroupNpcKind && places) {
      if (AtHome(n, places->Home)) SetNpcShowFlag(n, 1);
      if (AtHome(n, places->Away)) SetNpcShowFlag(n, 0);
    }
    // This test does not depend on places, so it applies on every map. 60862 is the kind that
    // EventStarted shows for event kind 3 on map 3300.
    if ((n.FKind >= 60028 && n.FKind <= 60063) || n.FKind == 60862) SetNpcShowFlag(n, 0);
  });
}

uint16_t EventFigure() {
  return static_cast<uint16_t>(10664 + vd::Rng().Next(4));
}

// Group must be 1 to 4, which EventStartOrEnd ensures, because it indexes kGroupPlaces. The bar is
// updated on every map; after that only the first matching case acts: the single NPC of kind 3 on
// map 3300, new figures on a kind-4 map, or the swap of the group's two NPCs.
void EventStarted(Tvr_ControlForm& Bar, uint8_t Group, uint8_t Active, uint8_t Kind) {
  Bar.FEventPanelShown = 1;
  Bar.FEventGroup = Group;
  Bar.FEventActive = Active;
  Bar.FEventKind = Kind;
  const uint16_t map = kit::OwnMapId();
  if (Kind == 3 && map == 3300) return ShowNpc(NthNpc(60862, 1), 1);
  if (Bar.IsOnEventKind4Map()) {
    EachNpc([](Tvr_NPC& n) {
      // Figures 41000 to 41999 and kinds 55001 to 55004 keep their look. The draw is made per NPC,
      // so neighbours can differ.
      if ((n.FShownFigure < 41000 || n.FShownFigure > 41999) && (n.FKind < 55001 || n.FKind > 55004))
        n.FShownFigure = EventFigure();
    });
    if (vr_HunterManager)
      for (int32_t i = 0; i < vr_HunterManager->Top(); ++i) {
        Tvr_Hunter* h = vr_HunterManager->HunterAt(i);
        // The creature's drawn figure on these maps; its record figure stays
        // for when the event is over.
        if (h && (h->FShownFigure < 41000 || h->FShownFigure > 41999) && (h->FKind < 55001 || h->FKind > 55004))
          h->FShownFigure = EventFigure();
      }
    return;
  }
  if (map != 1300 && map != 2800 && map != 3300 && map != 8100) return;
  // The group comes from the message here, not from the map as in EventEnded. Group 1 uses entry
  // 0: the NPC at 920, 520 is hidden and the one at 1000, 480 shown, the reverse of what
  // EventEnded does.
  const TGroupPlaces& places = kGroupPlaces[Group - 1u];
  EachNpc([&places](Tvr_NPC& n) {
    if (n.FKind != kGroupNpcKind) return;
    if (AtHome(n, places.Home)) SetNpcShowFlag(n, 0);
    if (AtHome(n, places.Away)) SetNpcShowFlag(n, 1);
  });
}

// All three bytes are read before the group is looked at, so an end message needs them too. Groups
// above 4 are ignored, which keeps the table index in EventStarted within range.
void EventStartOrEnd(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t group = r.Byte();
  const uint8_t active = r.Byte();
  const uint8_t kind = r.Byte();
  if (!vr_ControlForm) return;
  if (group == 0) return EventEnded(*vr_ControlForm);
  if (group <= 4) EventStarted(*vr_ControlForm, group, active, kind);
}

// One entry of sub-codes 101 and 104. Byte depends on the message: 101 takes 1 as show and 2 as
// hide, while 104 stores it as the NPC's FInBattle.
struct TNpcEntry {
  uint16_t Kind, X, Y;
  uint8_t Byte;
};

std::vector<TNpcEntry> CountedNpcEntries(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint16_t n = r.UInt16();
  // An entry is 2 + 2 + 2 + 1 = 7 bytes, so a count of 3 needs 21 more. Checking the total here
  // means callers get a complete list before they change any NPC; the 7 must follow any change to
  // the fields read below.
  r.Need(static_cast<size_t>(n) * 7);
  std::vector<TNpcEntry> out;
  for (uint16_t i = 0; i < n; ++i) {
    TNpcEntry e;
    e.Kind = r.UInt16();
    e.X = r.UInt16();
    e.Y = r.UInt16();
    e.Byte = r.Byte();
    out.push_back(e);
  }
  return out;
}

// The home moves along with the position because AtHome identifies an NPC by it; a later message
// naming the new spot then matches.
void PlaceAt(Tvr_NPC& N, int32_t X, int32_t Y) {
  N.FX = X;
  N.FY = Y;
  N.FHomeX = X;
  N.FHomeY = Y;
}

void EventNpcsPlaced(const std::string& Payload) {
  const std::vector<TNpcEntry> entries = CountedNpcEntries(Payload);
  const bool kind4 = vr_ControlForm && vr_ControlForm->IsOnEventKind4Map();
  for (const TNpcEntry& e : entries) {
    if (kind4) {
      // On a kind-4 map PlaceContestNpc handles the whole entry and the rules below do not apply.
      PlaceContestNpc(e.Kind, e.X, e.Y, e.Byte);
      continue;
    }
    Tvr_NPC* n = NthNpc(e.Kind, 1);
    if (!n) continue;
    // Only a hidden NPC is placed, so a repeated show does not move one that is already visible.
    if (e.Byte == 1 && !n->FVisible) {
      PlaceAt(*n, e.X, e.Y);
      SetNpcShowFlag(*n, 1);
    } else if (e.Byte == 2 && n->FVisible && AtHome(*n, {e.X, e.Y})) {
      // Hiding requires the entry's coordinates to match the home: an NPC placed at 100, 200 stays
      // if the entry says 120, 200. The battle state is reset so that it does not linger until the
      // next showing.
      n->FInBattle = 0;
      SetNpcShowFlag(*n, 0);
    }
  }
}

void EventNpcStates(const std::string& Payload) {
  for (const TNpcEntry& e : CountedNpcEntries(Payload)) {
    const int32_t slot = FindNpcAtHome(e.Kind, e.X, e.Y);
    if (Tvr_NPC* n = slot >= 0 && vr_NPCManager ? vr_NPCManager->NpcAt(slot) : nullptr) n->FInBattle = e.Byte;
  }
}

// Sub-code 110: the event values are the bar's weapon-damage record; the two
// switch bytes after it are taken when the server sends them.
void EventValues(const std::string& Payload) {
  HandleWeaponDamageMessage(Payload);
  // Bytes 14 and 15 are read below, so 16 bytes are needed. A shorter payload still updates the
  // damage record but leaves the switches alone.
  if (Payload.size() < 16 || !vr_ControlForm) return;
  vr_ControlForm->FEventSwitches = {static_cast<uint8_t>(Payload[14] == 1), static_cast<uint8_t>(Payload[15] == 1)};
}

// Unlike in EventValues both bytes are required here. Any value other than 1 turns its switch off.
void EventSwitches(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t a = r.Byte();
  const uint8_t b = r.Byte();
  if (vr_ControlForm) vr_ControlForm->FEventSwitches = {static_cast<uint8_t>(a == 1), static_cast<uint8_t>(b == 1)};
}

// Entries follow one another without a count until the payload ends. Each is applied as it is
// read, so an error in a later entry does not undo the earlier ones.
void EventNpcLocations(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  while (!r.AtEnd()) {
    r.Need(9);
    const int32_t kind = r.Count32();
    const uint16_t x = r.UInt16();
    const uint16_t y = r.UInt16();
    const uint8_t mode = r.Byte();
    auto* locations = vr_PlayerManager ? &vr_PlayerManager->FEventNpcs2 : nullptr;
    // The removal comes before the spot lookup, so a remembered location is cleared even when its
    // coordinates are not in the spot table.
    if (mode == 2 && locations)
      for (Tvr_PlayerManager::TEventNpc& l : *locations)
        if (l.Kind == kind && l.X == x && l.Y == y) {
          l = {};
          break;
        }
    // The message names no map; it is derived from the coordinates through the first table row
    // that matches them. Rows with map 0 are passed over.
    const TEventSpot* spot = nullptr;
    for (const TEventSpot& s : EventSpotTable())
      if (s.Map != 0 && s.X == x && s.Y == y) {
        spot = &s;
        break;
      }
    if (!spot) continue;
    if (mode == 1) {
      // The kind picks the array entry, 60234 entry 0 and 60235 entry 1, so any other kind has to
      // be refused before the index is formed.
      if (kind != 60234 && kind != 60235) throw vd::RangeError("code 169/112: event NPC kind other than 60234, 60235");
      if (locations) (*locations)[static_cast<size_t>(kind - 60234)] = {static_cast<uint16_t>(kind), spot->Map, x, y};
    }
    // The location above is remembered for any map, but an NPC is only touched when the spot lies
    // on the own map.
    if (spot->Map != kit::OwnMapId() || (mode != 1 && mode != 2)) continue;
    if (Tvr_NPC* n = NthNpc(kind, 1)) {
      PlaceAt(*n, x, y);
      SetNpcShowFlag(*n, mode == 1 ? 1 : 0);
    }
  }
}

void EventStep(const std::string& Payload) {
  const uint8_t step = TPayloadReader(Payload).ByteAt(1);
  if (!vr_ControlForm) return;
  Tvr_ControlForm& bar = *vr_ControlForm;
  auto& flags = bar.FEventCounters;
  const uint8_t stage = bar.FEventStep;
  // Steps 1 to 22 land on flags 19 to 40, above the 18 that EventFlags resets. The stage is the
  // one EventStage stored earlier, so that message has to come first for the step to count.
  if (((stage >= 1 && stage <= 4) || stage == 6 || stage == 7) && step >= 1 && step <= 22) flags[18u + step] = 1;
  struct TStepNpc {
    int32_t Kind, N;
  };
  static constexpr TStepNpc kStepNpcs[8] = {{60777, 1}, {60777, 2}, {60778, 1}, {60779, 1},
                                            {60780, 1}, {60780, 2}, {60781, 1}, {60781, 2}};
  // Steps 13 to 20 map to rows 0 to 7 in any stage: step 14 shows the second NPC of kind 60777.
  // Where the map has no such NPC, nothing happens.
  if (step >= 13 && step <= 20) ShowNpc(NthNpc(kStepNpcs[step - 13].Kind, kStepNpcs[step - 13].N), 1);
  // In stage 5 flags 19 and 20, those of steps 1 and 2, are on whatever step arrives.
  if (stage == 5) {
    flags[19] = 1;
    flags[20] = 1;
    if (step > 20) throw vd::RangeError("code 169/173: step above 20 in stage 5");
    flags[18u + step] = 1;
  }
}

void EventStage(const std::string& Payload) {
  const uint8_t stage = TPayloadReader(Payload).ByteAt(1);
  if (stage < 1 || stage > 7 || !vr_ControlForm) return;
  // The stage is stored on every map because EventStep depends on it; only the guide NPC is tied
  // to map 2806.
  vr_ControlForm->FEventStep = stage;
  if (kit::OwnMapId() != 2806) return;
  static constexpr int16_t kGuideNumbers[7] = {6, 9, 7, 10, 11, 12, 8};
  // Stage 3 looks for 41271 with number 7. The range check above keeps the table index within 0 to
  // 6.
  const int32_t slot = FindNpc(41268 + stage, kGuideNumbers[stage - 1]);
  if (slot >= 0 && vr_NPCManager) ShowNpc(vr_NPCManager->NpcAt(slot), 1);
}

void MiniGameStart(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint16_t a = r.UInt16();
  const uint16_t b = r.UInt16();
  const uint16_t c = r.UInt16();
  if (vr_ControlForm) vr_ControlForm->FMiniGameValues = {a, b, c};
  // The remainder gives a game from 61 to 64: b = 5 and c = 6 make 11, remainder 3, game 64. The
  // first value is stored but plays no part in the choice.
  if (vr_SceneCtrl) vr_SceneCtrl->StartStageGame(61 + (b + c) % 4);
}

void EventNpcSwitch(uint8_t Sub, const std::string& Payload) {
  struct TSwitch {
    uint8_t Sub;
    uint16_t Map;
    int32_t Kind;
  };
  // The row number is also the index into FEventNpcFlags, so reordering rows would tie the flags
  // to other NPCs.
  static constexpr TSwitch kSwitches[6] = {{183, 66, 60913},   {185, 1300, 60916}, {198, 3300, 60935},
                                           {203, 2800, 60967}, {205, 1300, 60983}, {213, 2801, 38414}};
  const uint8_t v = TPayloadReader(Payload).ByteAt(1);
  if (!vr_CommandForm) return;
  for (size_t s = 0; s < 6; ++s) {
    if (kSwitches[s].Sub != Sub) continue;
    uint8_t& flag = vr_CommandForm->FEventNpcFlags[s];
    if (v == 1) flag = 1;
    // Sub-code 213 can only be switched on here; a 2 leaves its flag as it is.
    if (v == 2 && Sub != 213) flag = 0;
    // The flag is kept on any map, while the NPC is updated only when the own man is on the row's
    // map.
    if (kit::OwnMapId() == kSwitches[s].Map) ShowNpc(NthNpc(kSwitches[s].Kind, 1), flag);
    return;
  }
}

}  // namespace map_event_msgs

namespace contest_families {

// The handlers get the payload with the sub-code still in front, which is why their reading starts
// at offset 1.
void MapEvents(Tvr_StageCtrl& /*Controller*/, const std::string& Payload) {
  using namespace map_event_msgs;
  const uint8_t sub = static_cast<uint8_t>(Payload[0]);
  switch (sub) {
    case 98:
      return EventFlags(Payload);
    case 99:
      return OwnEventByte(Payload);
    case 100:
      return EventStartOrEnd(Payload);
    case 101:
      return EventNpcsPlaced(Payload);
    case 102: {
      const uint16_t count = TPayloadReader(Payload).UInt16At(1);
      if (vr_ControlForm) vr_ControlForm->FEventCount = count;
      return;
    }
    // Sets only the bar's group and panel; unlike sub-code 100 it leaves the NPCs alone.
    case 103: {
      TPayloadReader r(Payload, 1);
      const uint8_t group = r.Byte();
      const uint8_t shown = r.Byte();
      if (vr_ControlForm) {
        vr_ControlForm->FEventGroup = group;
        vr_ControlForm->FEventPanelShown = shown;
      }
      return;
    }
    case 104:
      return EventNpcStates(Payload);
    case 110:
      return EventValues(Payload);
    case 111:
      return EventSwitches(Payload);
    case 112:
      return EventNpcLocations(Payload);
    case 117: {
      const uint8_t v = TPayloadReader(Payload).ByteAt(1);
      if (vr_ControlForm) vr_ControlForm->FEventByte2 = v;
      return;
    }
    case 173:
      return EventStep(Payload);
    case 174:
      return EventStage(Payload);
    case 180:
      return MiniGameStart(Payload);
    // The six switch sub-codes arrive here. Any other value finds no row in EventNpcSwitch and
    // changes nothing.
    default:
      return EventNpcSwitch(sub, Payload);
  }
}

}  // namespace contest_families
