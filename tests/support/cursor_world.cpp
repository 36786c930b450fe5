/*
 * Extends the request world with the objects that cursor actions reach through globals. The
 * constructor points each global at a member, and the destructor clears them before the members
 * themselves are destroyed.
 */
#include "support/cursor_world.h"

#include <utility>

#include "features/sea/ammu_manager.h"

namespace vdtest {

CursorWorld::CursorWorld() {
  vr_MapCtrl = &camera;
  vr_KeldDraw = &outdoorMap;
  vr_ChildManager = &children;
  vr_BoatManager = &ships;
  vr_CtrlBoat = &shipControl;
  vr_CommandForm = &commandPanel;
  vr_HighLevelSkill = &professions;
  vr_ItemNpcManager = &placedObjects;
  vr_GameSet = &options;
}

CursorWorld::~CursorWorld() {
  vr_MapCtrl = nullptr;
  vr_KeldDraw = nullptr;
  vr_ChildManager = nullptr;
  vr_BoatManager = nullptr;
  vr_CtrlBoat = nullptr;
  vr_CommandForm = nullptr;
  vr_HighLevelSkill = nullptr;
  vr_ItemNpcManager = nullptr;
  vr_GameSet = nullptr;
  // The constructor does not set this one: a manager present here was made during the test, and
  // deleting null does nothing.
  delete vr_AmmuManager;
  vr_AmmuManager = nullptr;
}

TMarn_ItemNpc& CursorWorld::AddPlacedObject(int32_t OwnerId, int32_t Kind) {
  // A man's campfire, snowman or castle carries his id.
  return *placedObjects.ObjectAt(placedObjects.AddObject(OwnerId, static_cast<uint8_t>(Kind), 0, 0, 1, 0));
}

}  // namespace vdtest
