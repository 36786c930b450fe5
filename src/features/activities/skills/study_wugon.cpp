#include "features/activities/skills/study_wugon.h"

TMarn_StudyWugon* vr_StudyWugon = nullptr;
