#include "ui/menu_handler.h"

Tvr_MenuHandler* MenuHandler = nullptr;
