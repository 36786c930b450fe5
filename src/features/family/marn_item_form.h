#pragma once
// The item transfer window of the medicine box and the school deposit.
//
// Placeholder: the mode it was opened in and the totals it was shown with.
// TODO(organisation and family forms): the window's item lists and requests.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_ItemForm : public Tvr_Form {
 public:
  // 3 storing herbs into the medicine box, 4 storing goods in the school.
  static constexpr uint8_t kMedicineMode = 3;
  static constexpr uint8_t kSchoolDepositMode = 4;
  // 1 donating building materials to the organisation's headquarters.
  static constexpr uint8_t kHqDonationMode = 1;
  // New totals for the open window.
  void SetTotals(const std::string& Payload) {
    FTotals = Payload;
    ++FSetCount;
  }
  int32_t FSetCount = 0;

  explicit TMarn_ItemForm(uint8_t AMode) : FMode(AMode) {}
  // Shows the window with the totals of a payload (empty: none yet).
  void ShowTotals(const std::string& Payload) {
    FTotals = Payload;
    ++FShowCount;
  }

  uint8_t FMode = 0;
  std::string FTotals;
  int32_t FShowCount = 0;
};

// The item transfer window; none until one of its lists opens it.
extern TMarn_ItemForm* vr_MarnItemForm;
