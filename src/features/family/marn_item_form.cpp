#include "features/family/marn_item_form.h"

TMarn_ItemForm* vr_MarnItemForm = nullptr;
