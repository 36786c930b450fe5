#include "windows/control_form.h"

Tvr_ControlForm* vr_ControlForm = nullptr;
