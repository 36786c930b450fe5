#pragma once
// The new-character form of the character choice and creation stage.
//
// Placeholder: an empty window with its name editor, which the stage
// focuses when it is entered.
// TODO(new character form): figures, attributes, birthday, the name check.
#include "ui/editor.h"
#include "ui/form.h"

class Tvr_NewRoleForm : public Tvr_Form {
 public:
  Tvr_NewRoleForm() : NameEdit(new Tvr_Editor(this)) { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // The character's name (owned as a child).
  Tvr_Editor* NameEdit;
};

// The new-character form; none outside the new-character stage.
inline Tvr_NewRoleForm* vr_NewRoleForm = nullptr;
