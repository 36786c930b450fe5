#pragma once
// The shipyard building view (scene kind 5).
//
// Placeholder: the instance only, while the view is open; the daylight keeps
// the view neutral then.
// TODO(sea): the shipyard building view.
class TMarn_BuildShip {};

// The shipyard building view; none while it is closed.
extern TMarn_BuildShip* vr_BuildShip;
