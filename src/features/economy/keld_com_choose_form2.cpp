/*
 * Defines the synthesis product window's global pointer, which starts as null.
 */
#include "features/economy/keld_com_choose_form2.h"

TKeld_ComChooseForm2* vr_ComChooseForm2 = nullptr;
