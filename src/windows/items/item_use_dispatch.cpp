// Using an item from a bag slot.
#include "windows/items/item_image.h"

// Placeholder: the dispatcher comes with the item use.
// TODO(inventory): the map gate, the common checks and the tables by item id and kind.
void Tvr_ItemImage::RightButtonDown(TShiftState /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}
