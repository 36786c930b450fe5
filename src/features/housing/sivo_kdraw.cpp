#include "features/housing/sivo_kdraw.h"

TSIVO_KDraw* vr_SivoKDraw = nullptr;
