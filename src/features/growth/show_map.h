#pragma once
// The maze map: the map of the maze the own character walks in.
//
// Placeholder: an empty window the game stage registers (hidden).
// TODO(maze map): the maze's rooms, the own position and the exits.
#include "ui/form.h"

class Tsivo_ShowMap : public Tvr_Form {
 public:
  Tsivo_ShowMap() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The maze map; none outside the game stage (nor on a second server).
inline Tsivo_ShowMap* vr_ShowMap = nullptr;
