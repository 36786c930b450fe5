#pragma once
// The bank item storage window.
//
// Placeholder: a plain window that the headquarters cabinet menu opens.
// TODO(bank): the stored items, their pages and the store and take requests.
#include <cstdint>

#include "ui/form.h"

class TVQ_BankItemForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // The answer of the storage fee question (Tag: the units asked for): the
  // window is modal again; OK with money for Tag times the fee stores the
  // pending items, else "您的钱不够喔"; the pending lists are emptied.
  // Placeholder: the storage requests are counted in FStoreRequests.
  void OnStoreAnswer(bool OK, int32_t Tag);
  int32_t FStoreRequests = 0;
};

// The bank item storage window; none before it is first opened.
extern TVQ_BankItemForm* vr_BankItemForm;

// Opens the storage window: made and registered when there is none, shown.
void ShowBankItemForm();
