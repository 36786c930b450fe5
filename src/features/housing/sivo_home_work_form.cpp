#include "features/housing/sivo_home_work_form.h"

TSIVO_HomeWorkForm* vr_HomeWorkForm = nullptr;
TSIVO_HomeStoreForm* vr_HomeStoreForm = nullptr;
