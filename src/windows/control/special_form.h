#pragma once
// The special settings window.
//
// Placeholder: only the window itself, which takes the modality back when
// the reconnection warning it opened is closed.
// TODO(special settings): the settings, their buttons and request 36.
#include "ui/form.h"

class Tvr_SpecialForm : public Tvr_Form {
 public:
  void Open() { Visible = 1; }
};

// The special settings window; none until it is first opened.
extern Tvr_SpecialForm* vr_SpecialForm;
