#include "features/activities/skills/drill_wugon.h"

TMarn_DrillWugon* vr_DrillWugon = nullptr;

void CloseDrillWugon() {
  delete vr_DrillWugon;
  vr_DrillWugon = nullptr;
}
