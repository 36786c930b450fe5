#pragma once
// The letter composer.
//
// Placeholder: the recipient and title boxes that the mail bird empties and
// focuses when it opens the composer.
// TODO(economy): the composer's memo, its buttons and the send request.
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/form.h"
#include "ui/keld_memo.h"

class TKeld_EditMailForm : public Tvr_Form {
 public:
  TKeld_EditMailForm() {
    Visible = 0;
    RecipientEdit = MakeChild<Tvr_Editor>(this);
    TitleEdit = MakeChild<Tvr_Editor>(this);
    ListButton = MakeChild<Tvr_Button>(this);
    ReaButton = MakeChild<Tvr_Button>(this);
    Memo = MakeChild<TKeld_Memo>(this);
    ListButton->SetEnabled(true);
    ReaButton->SetEnabled(true);
  }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  Tvr_Editor* RecipientEdit = nullptr;
  Tvr_Editor* TitleEdit = nullptr;
  // The recipient-list button and the "rea001" button.
  Tvr_Button* ListButton = nullptr;
  Tvr_Button* ReaButton = nullptr;
  // The letter's body.
  TKeld_Memo* Memo = nullptr;
};

// The composer the mail bird opens; created once, on its first use.
inline TKeld_EditMailForm* vr_EditMailForm = nullptr;
// The composer of a letter to all sect members, apart from the bird's: each
// answer of the sect's question makes a new one (the window manager frees
// the older ones).
inline TKeld_EditMailForm* vr_SectMailForm = nullptr;
