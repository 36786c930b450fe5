#pragma once
// The routes the own children walk.
//
// Placeholder: the instance the world build makes and frees.
// TODO(own character): the children's routes.

class TChild_Route {};

// The children's routes; none outside the game stage.
inline TChild_Route* vr_ChildRoute = nullptr;
