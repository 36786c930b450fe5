/*
 * Defines the global pointer to the special settings window, initially null.
 */
#include "windows/control/special_form.h"

Tvr_SpecialForm* vr_SpecialForm = nullptr;
