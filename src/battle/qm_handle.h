#pragma once
// The battle input relay: the mouse and keys of a battle menu go here first.
//
// Placeholder: made and freed with the display surfaces.
// TODO(battlefield client): the relay of the battle menus.
class TQM_Handle {};

// The battle input relay; exists while the display surfaces do.
inline TQM_Handle* vr_QMHandle = nullptr;
