#include "features/transport/cart_manager.h"

TMarn_CartManager* vr_CartManager = nullptr;
