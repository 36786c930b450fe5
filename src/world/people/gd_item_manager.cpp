#include "world/people/gd_item_manager.h"

Tvr_GdItemManager* vr_GdItemManager = nullptr;

void Tvr_GdItemManager::AddItem(uint16_t Id, uint16_t Value, uint16_t X, uint16_t Y, uint8_t Attr) {
  FAdded.push_back(TAddedItem{Id, Value, X, Y, Attr});
}
