#include "battle/qm.h"

TQM* QM = nullptr;
