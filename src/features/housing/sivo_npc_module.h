#pragma once
// A placed object of a house interior that has a caption.
//
// Placeholder: the caption call of the hover plate; nothing drawn yet.
// TODO(housing): the placed objects' records, menus and pictures.

class TSIVO_NPCModule {
 public:
  void DrawName() {}
};
