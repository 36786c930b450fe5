#pragma once
// The bank item storage window.
//
// Placeholder: a plain window that the headquarters cabinet menu opens.
// TODO(bank): the stored items, their pages and the store and take requests.
#include "ui/form.h"

class TVQ_BankItemForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The bank item storage window; none before it is first opened.
extern TVQ_BankItemForm* vr_BankItemForm;

// Opens the storage window: made and registered when there is none, shown.
void ShowBankItemForm();
