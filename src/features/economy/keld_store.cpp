#include "features/economy/keld_store.h"

TKeld_Store* vr_KeldStore = nullptr;
