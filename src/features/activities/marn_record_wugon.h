#pragma once
// The martial-art record list: the arts the own character recorded, with
// their levels.
//
// Placeholder: the records it was filled with (uint16 skill id, uint16 level
// each), kept as given; nothing is drawn.
// TODO(skills, activities and transport): the list window and its choices.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_RecordWugon : public Tvr_Form {
 public:
  TMarn_RecordWugon() { Visible = 0; }
  ~TMarn_RecordWugon() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowRecords(const std::string& Records) {
    FRecords = Records;
    Visible = 1;
  }
  std::string FRecords;
};

// The record list; none while closed.
inline TMarn_RecordWugon* vr_RecordWugon = nullptr;

inline TMarn_RecordWugon::~TMarn_RecordWugon() {
  if (vr_RecordWugon == this) vr_RecordWugon = nullptr;
}
