/*
 * Defines the HUD pointer that the header declares extern; starts null.
 */
#include "features/events/warkind_19_form.h"

Tsivo_Warkind_19_Form* vr_Warkind19Form = nullptr;
