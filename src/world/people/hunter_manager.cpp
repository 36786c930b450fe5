// The creature table: adding, loading the map's creature list, the server's
// states, the per-frame pass and the release of chases.
#include "world/people/hunter_manager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/file_log.h"
#include "data/npc_table.h"
#include "platform/random.h"
#include "ui/menu_handler.h"
#include "windows/control/control_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/scene_ctrl.h"

// Owns the creatures of the current map and passes the server's and the frame's calls on to them.
// LoadMapHunters turns the event pack's list into creatures through AddHunter, which fills the
// slots from 0 upwards, so the loops need only run to FTop. The server names a creature by its
// number in the list, which can differ from its slot, so lookups go through IndexOfNumber. The
// slots hold the sole ownership, and pointers handed out end with Clear.
Tvr_HunterManager* vr_HunterManager = nullptr;

namespace hunter_table_detail {

// Pixels per unit of the creature list by scene kind.
int32_t CreatureListScale() {
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  if (kind == 0) return 48;
  if (kind == 1) return 20;
  // In other scene kinds the scale is 0, which puts the creatures at the map's origin.
  return 0;
}

bool CreatureEntryFits(const HunterListEntry& E, int32_t Scale) {
  // The product is formed in 64 bits and tested first, because LoadMapHunters multiplies in a
  // narrower type.
  auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
  return fits(int64_t{E.X} * Scale) && fits(int64_t{E.Y} * Scale);
}

}  // namespace hunter_table_detail

Tvr_HunterManager::~Tvr_HunterManager() {
  // Clear also takes back the window manager's hover pointer, which freeing the slots alone would
  // leave dangling.
  Clear();
}

int32_t Tvr_HunterManager::AddHunter(int16_t Number, int16_t ObjectNumber, uint16_t Kind) {
  // A full table is reported as -1 before anything is made, and the loader stops there.
  if (FTop >= kSlots) return -1;
  auto hunter = std::make_unique<Tvr_Hunter>();
  hunter->FNumber = Number;
  hunter->FKind = Kind;
  // The record comes only through the table's own index; slot 0 (no record)
  // and slots past the table are not copied.
  const uint16_t slot = NpcIdMap[Kind];
  if (slot >= 1 && slot <= kNpcMax) hunter->CopyRecord(NpcTable[slot]);
  hunter->FObjectNumber = ObjectNumber;
  const int32_t at = FTop;
  FSlots[static_cast<size_t>(at)] = std::move(hunter);
  ++FTop;
  ++FCount;
  return at;
}

void Tvr_HunterManager::LoadMapHunters() {
  using namespace hunter_table_detail;
  if (!Keld_Event) return;
  const int32_t scale = CreatureListScale();
  // A negative count becomes 0, and one beyond the list or the table's limit is cut to the smaller
  // of the two.
  const int32_t count = std::clamp<int32_t>(
      Keld_Event->HunterCount, 0, std::min<int32_t>(kListEntries, static_cast<int32_t>(Keld_Event->HunterList.size())));
  const bool eventMap = vr_ControlForm && vr_ControlForm->IsOnEventKind4Map();
  for (int32_t i = 0; i < count; ++i) {
    const HunterListEntry& e = Keld_Event->HunterList[static_cast<size_t>(i)];
    if (!CreatureEntryFits(e, scale)) {
      WriteErrorLog("creature list entry " + std::to_string(i) + ": position out of range; not placed");
      continue;
    }
    // The number is the list index even when earlier entries were skipped: if entry 2 does not
    // fit, entry 3 goes into slot 2 but keeps number 3.
    const int32_t slot = AddHunter(static_cast<int16_t>(i), static_cast<int16_t>(e.Slot), e.RecordId);
    if (slot < 0) break;
    Tvr_Hunter& h = *FSlots[static_cast<size_t>(slot)];
    h.FName = e.Name.substr(0, 20);
    // Position, leg start, home and target coincide, so the creature begins at rest with no leg to
    // walk. On the tile map an X of 10 gives 480.
    h.FX = h.FLegX = h.FHomeX = e.X * scale;
    h.FY = h.FLegY = h.FHomeY = e.Y * scale;
    h.FTargetX = h.FX;
    h.FTargetY = h.FY;
    h.FDir = e.Attr1;
    h.FShowFrom = e.Bytes1;
    h.FShowTo = e.Bytes2;
    h.UpdateVisibility();
    if (eventMap) {
      const bool keeps = (h.FKind >= 55001 && h.FKind <= 55004) || h.FShownFigure / 1000 == 41;
      // The random look is one of 10664 to 10667. Kinds 55001 to 55004 and figures 41000 to 41999
      // are spared.
      if (!keeps) h.FShownFigure = 10664 + static_cast<int32_t>(vd::Rng().Next(4));
    }
  }
}

int32_t Tvr_HunterManager::IndexOfNumber(int32_t Number) const {
  for (int32_t i = 0; i < FTop; ++i) {
    const Tvr_Hunter* h = FSlots[static_cast<size_t>(i)].get();
    if (h && h->FNumber == Number) return i;
  }
  return -1;
}

Tvr_Hunter* Tvr_HunterManager::HunterAt(int32_t Index) const {
  // Slot top is past the creatures (and past the table when it is full).
  if (Index < 0 || Index >= FTop) return nullptr;
  return FSlots[static_cast<size_t>(Index)].get();
}

void Tvr_HunterManager::SetStateByNumber(int32_t Number, int32_t Kind, int32_t Value) {
  // An unknown number gives index -1, for which HunterAt returns null, so the message is dropped.
  if (Tvr_Hunter* h = HunterAt(IndexOfNumber(Number))) h->SetState(Kind, Value);
}

void Tvr_HunterManager::ResetAll() {
  for (int32_t i = 0; i < FTop; ++i)
    if (Tvr_Hunter* h = FSlots[static_cast<size_t>(i)].get()) h->Reset();
}

void Tvr_HunterManager::ReleaseOthers(int32_t Number) {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  for (int32_t i = 0; i < FTop; ++i) {
    Tvr_Hunter* h = FSlots[static_cast<size_t>(i)].get();
    // Only creatures chasing the own man are released; those after other men carry on.
    if (!h || h->FNumber == Number || h->FState != 4 || !own || h->FChased != own) continue;
    try {
      // The creature is moved home before Halt, which would otherwise fix the leg at the old
      // place. GiveUp then reports each released creature to the server.
      h->FX = h->FHomeX;
      h->FY = h->FHomeY;
      h->Halt();
      h->GiveUp();
    } catch (const std::exception& e) {
      WriteErrorLog(std::string("creature release: ") + e.what());
    }
  }
}

void Tvr_HunterManager::ReleaseChaseOf(const Tvr_Man* Man) {
  if (!Man) return;
  for (int32_t i = 0; i < FTop; ++i) {
    Tvr_Hunter* h = FSlots[static_cast<size_t>(i)].get();
    if (!h || h->FChased != Man) continue;
    // The pointer is cleared in whatever state it is found, because GiveUp leaves it set in state
    // 1. Only a creature still in state 4 must also be stopped and put to rest.
    h->ReleaseChase();
    if (h->FState == 4) {
      h->Halt();
      h->FState = 0;
      h->FFrameGap = 120;
    }
  }
}

void Tvr_HunterManager::TickAll() {
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  if (kind == 6 || kind == 8) return;
  for (int32_t i = 0; i < FTop; ++i) {
    Tvr_Hunter* h = FSlots[static_cast<size_t>(i)].get();
    if (!h) continue;
    // Failures are caught per creature, so one that throws does not keep the rest from moving.
    try {
      h->Tick(*this);
    } catch (const std::exception& e) {
      WriteErrorLog("creature " + std::to_string(h->FNumber) + " tick: " + e.what());
    }
  }
}

void Tvr_HunterManager::Clear() {
  for (int32_t i = 0; i < FTop; ++i) {
    std::unique_ptr<Tvr_Hunter>& h = FSlots[static_cast<size_t>(i)];
    // The window manager must not keep a freed creature as its hover object.
    if (h && MenuHandler && MenuHandler->FHoverObject == h.get()) MenuHandler->FHoverObject = nullptr;
    h.reset();
  }
  // The counters are cleared last, since the loop above needs FTop to reach every slot in use.
  FCount = 0;
  FTop = 0;
}
