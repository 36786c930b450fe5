/*
 * Defines the shared item tooltip pointer, null until something sets it.
 */
#include "windows/item_info_form.h"

Tvr_ItemInfoForm* vr_ItemInfoForm = nullptr;
