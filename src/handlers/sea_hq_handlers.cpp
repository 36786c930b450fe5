// Server message 194, the sea headquarters: the facility list of the zone and
// its loading into the ship world, the depot's device counts, the layout
// editor's start and results, the holy beast and the bonus levels.
#include <cstdint>
#include <memory>
#include <string>

#include "app/stage_ctrl.h"
#include "features/professions/high_level_skill.h"
#include "features/sea/boat_manager.h"
#include "features/sea/sea_zone_edit.h"
#include "features/sea/vlt_feed_st_beast.h"
#include "features/sea/vlt_inquire_depot_form.h"
#include "features/sea/water_gate.h"
#include "ui/menu_handler.h"
#include "handlers/handler_kit.h"
#include "handlers/land_service_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "windows/control/command_form.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

// The sea-headquarters map and the water gates' x positions (gate 1, gate 2).
constexpr uint16_t kSeaHqMap = 9857;
// A gate is recognised by X alone. HandleSeaZoneEquipList compares the X of a kind 20 record with
// these two values and never tests its Y.
constexpr uint16_t kWaterGate1X = 5344;
constexpr uint16_t kWaterGate2X = 4816;

// The layout editor's window, made and registered on first use.
TSea_Build& SeaBuildWindow() {
  // The pointer is tested, not the window's visibility, so a hidden window is used again.
  // Registration happens only in the call that creates the window.
  if (!vr_SeaBuild) {
    vr_SeaBuild = new TSea_Build();
    if (MenuHandler) MenuHandler->RegisterForm(vr_SeaBuild);
  }
  return *vr_SeaBuild;
}

// Puts the view, the map and the scene into editing state before the layout is loaded, and shows
// the window last. Each global is tested on its own, so a missing one skips only its own step.
void StartSeaZoneEditing() {
  if (vr_MapCtrl) {
    vr_MapCtrl->FViewX = 6900;
    vr_MapCtrl->FViewY = 3700;
  }
  // The map is loaded unless the scene is already on it; without a scene controller the current
  // map is unknown, so it is loaded too. The text is kSeaHqMap written as a string, and the two
  // must change together.
  if (vr_KeldDraw && (!vr_SceneCtrl || vr_SceneCtrl->FMapId != kSeaHqMap)) vr_KeldDraw->LoadMap("9857");
  if (vr_SceneCtrl) vr_SceneCtrl->FSceneKind = 12;
  if (!vr_SeaZoneEdit) vr_SeaZoneEdit = new TVLT_SeaZoneEdit();
  if (vr_KeldDraw) vr_KeldDraw->LoadSeaBlocks();
  // This is the raw list kept by sub-code 1 of message 194, beginning with its 16-bit count.
  // Without a command form the layout gets an empty string.
  vr_SeaZoneEdit->LoadLayout(vr_CommandForm ? vr_CommandForm->FSeaZoneList : std::string());
  SeaBuildWindow().ShowModeless();
}

// The reader already stands behind the sub-code, so the byte read here is a second-level code.
// Other values are ignored.
void HandleSeaHqEditor(TPayloadReader& In) {
  switch (In.Byte()) {
    case 1:
      StartSeaZoneEditing();
      break;
    case 2: {
      const uint16_t number = In.UInt16();
      handler_kit::Message(std::to_string(number) + GBK("正在布置中!"));
      break;
    }
    case 3:
      handler_kit::Message(GBK("布置总坛失败"));
      break;
    case 4:
      handler_kit::Message(GBK("布置总坛成功"));
      break;
    default:
      break;
  }
}

}  // namespace

// List starts with a 16-bit count followed by that many facility records, without the sub-code. A
// count of 0 or a missing world returns before anything is cleared, so the present facilities
// stay.
void HandleSeaZoneEquipList(const std::string& List) {
  TPayloadReader in(List);
  const uint16_t count = in.UInt16();
  TMarn_BoatManager* world = vr_BoatManager;
  if (count == 0 || !world) return;
  world->FFacilityCount = 0;
  // All slots are emptied, because a list shorter than the last one would otherwise leave old
  // facilities behind its end.
  for (auto& slot : world->FFacilities) slot.reset();
  // Closed for the attackers' side, open otherwise.
  const uint8_t gateState = world->FOwnShip && world->FOwnShip->FSide > 1 ? 1 : 2;
  for (uint16_t i = 0; i < count; ++i) {
    // Tested before the record is read and the slot written. Records placed in earlier rounds stay
    // in the world when this throws, and the loaded flag below is not reached.
    if (i >= TMarn_BoatManager::kFacilitySlots) throw vd::RangeError("code 194: more than 1000 facilities");
    const TVLT_SZFacilityRd record = TVLT_SZFacilityRd::Read(in);
    auto facility = std::make_unique<Ttolv_SeaZoneEqu>();
    facility->FRecord = record;
    facility->SetKind(record.Kind);
    // The count is raised only at the end of the round, so ids are one-based: slot 0 gets id 1,
    // slot 7 gets id 8.
    facility->FId = static_cast<uint16_t>(world->FFacilityCount + 1);
    // X 5344 gives gate 1 and X 4816 gives gate 2. A kind 20 record at another X is stored like
    // the rest, without a region or a gate state.
    if (record.Kind == 20 && (record.X == kWaterGate1X || record.X == kWaterGate2X)) {
      const uint8_t gate = record.X == kWaterGate1X ? 1 : 2;
      facility->SetRegion(gate);
      SetWaterGateState(gateState, record.X, record.Y);
    }
    world->FFacilities[i] = std::move(facility);
    ++world->FFacilityCount;
  }
  world->FSeaZoneMark = std::make_unique<Ttolv_SeaZoneMark>();
  if (vr_CommandForm) vr_CommandForm->FSeaZoneListLoaded = 1;
}

void HandleHeadquartersMessage(Tvr_StageCtrl& controller, const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  switch (sub) {
    case 1: {
      const std::string list = payload.substr(1);
      // Kept before it is parsed, since StartSeaZoneEditing loads the layout from this copy later.
      if (vr_CommandForm) vr_CommandForm->FSeaZoneList = list;
      HandleSeaZoneEquipList(list);
      break;
    }
    case 2: {
      const std::string counts = payload.substr(1);
      // An existing depot window takes the counts. Otherwise they go to the layout editor's
      // window, which is created if needed but not shown here.
      if (vr_InquireDepotForm) {
        vr_InquireDepotForm->SetCounts(counts);
        vr_InquireDepotForm->ShowModal();
        break;
      }
      SeaBuildWindow().SetDeviceCounts(counts);
      break;
    }
    case 3:
      HandleSeaHqEditor(in);
      break;
    case 4: {
      const uint8_t level = in.Byte();
      const int32_t feed = in.Int32();
      const int32_t second = in.Int32();
      // The controller's fields are written only when there is no feeding window to take the state
      // directly.
      if (vr_FeedStBeast) {
        vr_FeedStBeast->ShowState(level, feed, second);
        vr_FeedStBeast->ShowModal();
        break;
      }
      controller.FHqBeastLevel = level;
      controller.FBeastFeedValue = second;
      break;
    }
    case 5: {
      const int32_t feed = in.Int32();
      handler_kit::Notice(GBK("此次贡献喂养值:") + std::to_string(feed), 2);
      break;
    }
    case 6:
      if (vr_HighLevelSkill) vr_HighLevelSkill->SetBonusLevels(payload.substr(1));
      break;
    default:
      break;
  }
}
