#include "ui/pell_select_form.h"

TPell_SelectForm* vr_PellSelectForm = nullptr;
