#include "features/activities/events/build_light.h"

TMarn_BuildLight* vr_BuildLight = nullptr;
