/*
 * Sets up the globals that the sea, ship and land-service handlers reach, and takes them down
 * again. The constructor points the shared window globals at this object's own members. The ship
 * world is allocated when Ships or PutFacility first needs it. The destructor detaches the
 * members, frees the windows that handlers allocated, and resets the weather so that the next test
 * starts from defaults.
 */
#include "support/sea_world.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "battle/engine/qm_fight.h"
#include "features/events/guess_light_handler.h"
#include "features/family/marn_npc_talk.h"
#include "features/professions/edit_wish_msg.h"
#include "features/professions/jewel_box.h"
#include "features/professions/wish_light.h"
#include "features/sea/ammu_manager.h"
#include "features/sea/allot_work.h"
#include "features/sea/build_ship.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/invit_man_get_on_ship.h"
#include "features/sea/marn_main_sel_form.h"
#include "features/sea/sea_supply.h"
#include "features/sea/sea_zone_edit.h"
#include "features/sea/sel_rebuild_ship.h"
#include "features/sea/vlt_feed_st_beast.h"
#include "features/sea/vlt_inquire_depot_form.h"
#include "support/payload_builder.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "world/scene/weather_manager.h"

namespace vdtest {

namespace {

// The global is nulled before the delete, so code reached from the object's destructor no longer
// finds it there. Types derived from Tvr_GrBasic are also unregistered from the menu handler while
// the object is still alive. A null global passes through harmlessly.
template <class T>
void FreeSeaGlobal(T*& Global) {
  T* object = Global;
  Global = nullptr;
  if constexpr (std::is_base_of_v<Tvr_GrBasic, T>)
    if (object && MenuHandler) MenuHandler->UnregisterForm(object);
  delete object;
}

}  // namespace

// The sound recorder is built from dir, which works because dir is declared before it in the
// class.
SeaWorld::SeaWorld() : sounds(dir, {"lighten", "Ammu01", "Ammu02", "Ammu09"}) {
  vr_MarnForm = &choice;
  vr_MessageForm = &message;
  vr_Cursor = &cursor;
  WeatherSetting = TWeatherSetting{};
}

SeaWorld::~SeaWorld() {
  // These three point at members of this object, so they are nulled, not deleted.
  vr_MarnForm = nullptr;
  vr_MessageForm = nullptr;
  vr_Cursor = nullptr;
  FreeSeaGlobal(vr_BoatManager);
  FreeSeaGlobal(vr_AllotWork);
  FreeSeaGlobal(vr_InvitManGetOnShip);
  FreeSeaGlobal(vr_CtrlBoat);
  FreeSeaGlobal(vr_AmmuManager);
  FreeSeaGlobal(vr_BuildShip);
  FreeSeaGlobal(vr_SelReBuildShip);
  FreeSeaGlobal(vr_SeaSupply);
  FreeSeaGlobal(vr_MainSelForm);
  FreeSeaGlobal(vr_SeaBuild);
  FreeSeaGlobal(vr_SeaZoneEdit);
  FreeSeaGlobal(vr_FeedStBeast);
  FreeSeaGlobal(vr_InquireDepotForm);
  FreeSeaGlobal(vr_WishLightHandler);
  FreeSeaGlobal(vr_GuessLightHandler);
  FreeSeaGlobal(vr_EditWishMsg);
  FreeSeaGlobal(vr_JewelBox);
  FreeSeaGlobal(vr_MarnNpcTalk);
  FreeSeaGlobal(vr_MarnTextInputForm);
  FreeMapWeather();
  WeatherSetting = TWeatherSetting{};
}

TMarn_BoatManager& SeaWorld::Ships() {
  if (!vr_BoatManager) vr_BoatManager = new TMarn_BoatManager();
  return *vr_BoatManager;
}

Ttolv_SeaZoneEqu& SeaWorld::PutFacility(int32_t slot, uint8_t kind, uint16_t x, uint16_t y, uint16_t fx, uint16_t fy) {
  auto f = std::make_unique<Ttolv_SeaZoneEqu>();
  f->FRecord.X = x;
  f->FRecord.Y = y;
  f->SetKind(kind);
  // Ids count from 1: slot 0 holds id 1.
  f->FId = static_cast<uint16_t>(slot + 1);
  f->FTargetX = fx;
  f->FTargetY = fy;
  // Taken before the move; the facility itself stays at the same address when its pointer changes
  // owner.
  Ttolv_SeaZoneEqu& ref = *f;
  TMarn_BoatManager& ships = Ships();
  ships.FFacilities[static_cast<size_t>(slot)] = std::move(f);
  // The count never shrinks: slot 4 raises it to at least 5, and filling slot 1 afterwards leaves
  // it there. Slots skipped on the way are counted too.
  ships.FFacilityCount = std::max(ships.FFacilityCount, slot + 1);
  return ref;
}

std::string FacilityRecord(uint8_t kind, uint16_t x, uint16_t y) {
  return TVLT_SZFacilityRd{kind, x, y, 0}.Bytes();
}

}  // namespace vdtest
