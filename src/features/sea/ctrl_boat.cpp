#include "features/sea/ctrl_boat.h"

TMarn_CtrlBoat* vr_CtrlBoat = nullptr;
