#include "ui/text_input_form.h"

Tvr_TextInputForm* vr_TextInputForm = nullptr;
