#pragma once
// The sky lanterns over the map: a lower layer drawn among the map's pieces
// and an upper layer above everything.
//
// Placeholder: the instance the world build makes and frees.
// TODO(own character): the lanterns, their flight and their three layers.

class Tqe_AirLightManager {};

// The sky lanterns; none outside the game stage.
inline Tqe_AirLightManager* vr_AirLightManager = nullptr;
