/*
 * Defines the global command panel pointer, null until a panel is assigned.
 */
#include "windows/command_form.h"

Tvr_CommandForm* vr_CommandForm = nullptr;
