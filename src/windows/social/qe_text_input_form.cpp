#include "windows/social/qe_text_input_form.h"

Tqe_TextInputForm* vr_QeTextInputForm = nullptr;
