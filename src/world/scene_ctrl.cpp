/*
 * Holds the global scene controller pointer, which starts out null.
 */
#include "world/scene_ctrl.h"

Tvr_SceneCtrl* vr_SceneCtrl = nullptr;
