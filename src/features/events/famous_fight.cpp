#include "features/events/famous_fight.h"

Tsivo_FamousFight* vr_FamousFight = nullptr;
