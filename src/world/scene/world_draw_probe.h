#pragma once
// A watcher of the world's drawing: every drawing call the map's passes and
// the scene's frame make on a thing of the map or a scene view, in the order
// made, named "Class.Operation" with the thing it was made on (for a piece
// of the map itself, its draw-list entry). Diagnostics
// and tests install it; while it is unset a call costs one test.
#include <functional>
#include <string_view>

inline std::function<void(std::string_view Call, const void* Obj)> WorldDrawProbe;

inline void NoteWorldDraw(std::string_view Call, const void* Obj = nullptr) {
  if (WorldDrawProbe) WorldDrawProbe(Call, Obj);
}
