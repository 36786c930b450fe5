// The legs of a route child's walk: line routes of 20 points, town point
// lists across maps, and the own child's journey over three line routes
// into a town, each step told to the server (request 164, sub-code 28).
#include "net/msg_sender.h"
#include "platform/range_error.h"
#include "world/own/child_manager.h"
#include "world/own/child_route.h"
#include "world/scene/scene_ctrl.h"

namespace child_path_route_detail {

constexpr uint8_t kNoTownList = 255;

uint16_t RouteCurrentMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

// The town route codes a line route may lead into.
bool IsTownRouteCode(uint16_t Code) {
  return Code == 1300 || Code == 2800 || Code == 3300 || Code == 8100 || Code == 10701;
}

// The town point list a town route code enters, -1 for any other code.
int32_t TownListOfCode(uint16_t Code) {
  switch (Code) {
    case 3300:
      return 3;
    case 1300:
      return 1;
    case 2800:
      return 2;
    case 8100:
      return 4;
    case 10701:
      return 0;
    default:
      return -1;
  }
}

void SendJourneyStep(uint16_t Code) {
  if (vr_MsgSender) vr_MsgSender->SendChildCommand(28, Tvr_MsgSender::PackWord(Code));
}

}  // namespace child_path_route_detail

using namespace child_path_route_detail;

void TMarn_ChildManager::SetSceneGroupValue(int32_t Map) {
  if (!vr_SceneCtrl) return;
  int32_t outdoor = 4000;
  switch (Map / 100) {
    case 13:
      outdoor = 1000;
      break;
    case 28:
      outdoor = 2000;
      break;
    case 33:
      outdoor = 3000;
      break;
    case 81:
      outdoor = 7000;
      break;
    case 107:
      outdoor = 9852;
      break;
    default:
      break;
  }
  if (Map >= 9801 && Map <= 9825) outdoor = 7000;
  vr_SceneCtrl->FLastOutdoorMap = static_cast<uint32_t>(outdoor);
}

uint16_t TMarn_ChildManager::PlanOwnJourney() {
  if (vr_SceneCtrl && vr_SceneCtrl->FLastOutdoorMap == 0) SetSceneGroupValue(vr_SceneCtrl->FMapId);
  const uint32_t group = vr_SceneCtrl ? vr_SceneCtrl->FLastOutdoorMap : 0;
  int32_t first = group == 9804 ? 7000 : static_cast<int32_t>(group), second = 0, third = 0;
  TChild_Route::RoutesOfGroup(first, second, third);
  FJourneyCodes = {vd::Narrow<uint16_t>(first), vd::Narrow<uint16_t>(second), vd::Narrow<uint16_t>(third)};
  FJourneyStep = 0;
  return FJourneyCodes[0];
}

void TMarn_ChildManager::GiveOwnChildRoute(uint16_t Code) {
  if (!vr_ChildRoute || !FOwnChild) return;
  TChildRouteBytes route{};
  vr_ChildRoute->GetRoute(Code, route);
  FOwnChild->FRoute = route;
}

void TMarn_ChildMan::StartRoute() {
  if (vr_SceneCtrl && vr_SceneCtrl->FLastOutdoorMap == 0) TMarn_ChildManager::SetSceneGroupValue(RouteCurrentMap());
  const uint32_t outdoor = vr_SceneCtrl ? vr_SceneCtrl->FLastOutdoorMap : 0;
  FMapId = vd::Narrow<uint16_t>(outdoor == 9804 ? 7000 : outdoor);
  const TChildRoutePoint first = ChildRoutePointAt(FRoute, 0), next = ChildRoutePointAt(FRoute, 1);
  PlaceAt(first.X, first.Y, FDir);
  WalkTo(next.X, next.Y);
  FRoutePoint = 0;
  FCityGroup = kNoTownList;
}

void TMarn_ChildMan::StartRouteAt(int32_t Point) {
  if (Point < 0 || Point >= TChild_Route::kLinePoints - 1) return;
  FMapId = RouteCurrentMap();
  const TChildRoutePoint at = ChildRoutePointAt(FRoute, Point), next = ChildRoutePointAt(FRoute, Point + 1);
  PlaceAt(at.X, at.Y, FDir);
  WalkTo(next.X, next.Y);
  // The next leg goes on from here, not from the route's start.
  FRoutePoint = static_cast<uint8_t>(Point);
}

void TMarn_ChildMan::WalkToRouteStart(int32_t Map) {
  FMapId = vd::Narrow<uint16_t>(Map);
  const TChildRoutePoint first = ChildRoutePointAt(FRoute, 0);
  WalkTo(first.X, first.Y);
  FRoutePoint = 255;  // -1: the arrival steps onto point 0
}

void TMarn_ChildMan::JumpToTownPoint() {
  if (!vr_ChildRoute) return;
  const TTownPoint* at = vr_ChildRoute->TownPointAt(FCityGroup, static_cast<int8_t>(FRoutePoint));
  if (!at) return;
  FMapId = vd::Narrow<uint16_t>(at->MapId);
  PlaceAt(at->X, at->Y, FDir);
  if (const TTownPoint* next = vr_ChildRoute->TownPointAt(FCityGroup, static_cast<int8_t>(FRoutePoint) + 1))
    WalkTo(next->X, next->Y);
}

void TMarn_ChildMan::WalkToTownPoint() {
  if (!vr_ChildRoute) return;
  if (const TTownPoint* at = vr_ChildRoute->TownPointAt(FCityGroup, static_cast<int8_t>(FRoutePoint)))
    WalkTo(at->X, at->Y);
}

void TMarn_ChildMan::RouteLegDone() {
  FRoutePoint = static_cast<uint8_t>(static_cast<int8_t>(FRoutePoint) + 1);
  const int32_t point = static_cast<int8_t>(FRoutePoint);

  if (FCityGroup != kNoTownList) {
    const int32_t lastIndex = vr_ChildRoute ? static_cast<int32_t>(vr_ChildRoute->TownList(FCityGroup).size()) - 1 : -1;
    if (point < lastIndex) {
      const TTownPoint* at = vr_ChildRoute->TownPointAt(FCityGroup, point);
      if (at && at->MapId == FMapId)
        WalkToTownPoint();
      else
        JumpToTownPoint();
    } else {
      // The end of the town walk: the child stands, unseen.
      SetAction(0, 0, 100, 8);
      FVisible = 0;
    }
    return;
  }

  if (point >= 0 && point <= TChild_Route::kLinePoints - 2) {
    const TChildRoutePoint at = ChildRoutePointAt(FRoute, point), next = ChildRoutePointAt(FRoute, point + 1);
    PlaceAt(at.X, at.Y, FDir);
    WalkTo(next.X, next.Y);
    return;
  }

  TMarn_ChildManager* table = vr_ChildManager;
  if (!table || table->FOwnChild != this) {
    // Another player's child: into a town it leaves this map; else it
    // stands at the route's end.
    if (IsTownRouteCode(ChildRouteNextCode(FRoute))) {
      FState = 0;
      if (table) table->QueueRemoval(FId);
    } else {
      SetAction(0, 0, 100, 8);
      FRoutePoint = 20;
    }
    return;
  }

  // The own child's journey: the next of its three line routes, then the
  // town the last one leads into.
  if (table->FJourneyStep < 2) {
    ++table->FJourneyStep;
    const uint16_t code = table->FJourneyCodes[table->FJourneyStep];
    SendJourneyStep(code);
    const uint16_t endedMap = ChildRouteMap(FRoute);
    TChildRouteBytes route{};
    if (vr_ChildRoute) vr_ChildRoute->GetRoute(code, route);
    FRoute = route;
    if (ChildRouteMap(FRoute) == endedMap)
      WalkToRouteStart(endedMap);
    else
      StartRoute();
    return;
  }
  const int32_t list = TownListOfCode(ChildRouteNextCode(FRoute));
  if (list >= 0) {
    FCityGroup = static_cast<uint8_t>(list);
    SendJourneyStep(ChildRouteNextCode(FRoute));
  } else {
    SendJourneyStep(0);
  }
  FRoutePoint = 0;
  JumpToTownPoint();
}
