/*
 * Defines the global form pointer, which starts out null.
 */
#include "windows/extra_settings_form.h"

Tvr_SpecialForm* vr_SpecialForm = nullptr;
