#include "support/event_world.h"

#include "features/events/sivo_inquire_qa.h"
#include "features/events/sivo_qa_exchange.h"
#include "features/events/sivo_stitch_qa.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/people/npc.h"

namespace vdtest {

namespace {

template <class T>
void FreeEventWindow(T*& Global) {
  T* window = Global;
  Global = nullptr;
  if (!window) return;
  if (MenuHandler) MenuHandler->UnregisterForm(window);
  delete window;
}

}  // namespace

EventWorld::EventWorld() = default;

EventWorld::~EventWorld() {
  FreeEventWindows();
  EventPointTable = DefaultEventPoints();
}

void EventWorld::FreeEventWindows() {
  // Windows closed during the test wait in the free queue; the rest go here.
  if (MenuHandler) MenuHandler->ProcessQueues();
  FreeEventWindow(vr_SivoStitchQA);
  FreeEventWindow(vr_SivoInquireQA);
  FreeEventWindow(vr_SivoQAExchange);
}

void EventWorld::Reset() {
  FreeEventWindows();
  EventPointTable = DefaultEventPoints();
  players.EventNpcPlaces = {};
  players.EventNpcShown = {};
  controlBar.SpotValues = {};
  npcs.Clear();
  role.FSkills = {};
  role.FMoney = 0;
  role.FEventCounter = 0;
  role.FQuizEvent = 0;
  PlaceOwnMan(320, 240, 1000);
  Sent();
  noteForm.FNotices.clear();
}

void EventWorld::UsePoints(const std::vector<TEventPoint>& points) {
  EventPointTable.fill(TEventPoint{});
  for (size_t i = 0; i < points.size() && i < EventPointTable.size(); ++i) EventPointTable[i] = points[i];
}

Tvr_NPC& EventWorld::AddNpcAt(uint16_t kind, int32_t x, int32_t y, uint8_t shown) {
  Tvr_NPC& npc = AddMapNpc(kind, 0, 0);
  npc.FX = npc.FHomeX = x;
  npc.FY = npc.FHomeY = y;
  npc.FVisible = shown;
  return npc;
}

}  // namespace vdtest
