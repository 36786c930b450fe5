#include "features/events/famous_fight.h"

Tsivo_FamousFight* vr_FamousFight = nullptr;

Tsivo_FamousFight::~Tsivo_FamousFight() {
  if (vr_FamousFight == this) vr_FamousFight = nullptr;
}
