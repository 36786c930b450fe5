#include "ui/cursor.h"

Tvr_Cursor* vr_Cursor = nullptr;
