#include "features/housing/keld_zone_work_form.h"

TKeld_ZoneWorkForm* vr_ZoneWorkForm = nullptr;
TKeld_ZoneStoreForm* vr_ZoneStoreForm = nullptr;
