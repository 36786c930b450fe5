#pragma once
// The waist-bag storage window: mode 1 stores items from the bags, mode 2
// takes them back.
//
// Placeholder: the mode it was made in and the item records (uint16 item id,
// uint16 count) it was filled with; nothing is drawn.
// TODO(skills, activities and transport): the storage window and its requests.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_SuperPiLi : public Tvr_Form {
 public:
  explicit TMarn_SuperPiLi(int32_t Mode) : FMode(Mode) { Visible = 0; }
  ~TMarn_SuperPiLi() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void LoadItems(const std::string& Records) {
    FRecords = Records;
    Visible = 1;
  }
  int32_t FMode = 0;
  std::string FRecords;
};

// The storage window; none while closed.
inline TMarn_SuperPiLi* vr_SuperPiLi = nullptr;

inline TMarn_SuperPiLi::~TMarn_SuperPiLi() {
  if (vr_SuperPiLi == this) vr_SuperPiLi = nullptr;
}
