#include "features/professions/item_npc.h"

TMarn_ItemNpcManager* vr_ItemNpcManager = nullptr;
