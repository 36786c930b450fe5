#include "features/sea/boat_manager.h"

TMarn_BoatManager* vr_BoatManager = nullptr;
