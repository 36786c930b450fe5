#include "features/sea/build_ship.h"

TMarn_BuildShip* vr_BuildShip = nullptr;
