#include "features/housing/keld_kdraw.h"

TKeld_KDraw* vr_KDraw = nullptr;
