#pragma once
// The treasure box "聚宝盒": the player's gems kept in a modal list of six
// visible rows.
//
// Placeholder: a window that keeps the contents it was shown with.
// TODO(professions): the box rows, their reading and the store and take requests.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Ttolv_JewelBox : public Tvr_Form {
 public:
  Ttolv_JewelBox() { Visible = 0; }
  ~Ttolv_JewelBox() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowContents(const std::string& Contents) {
    FContents = Contents;
    Visible = 1;
  }
  std::string FContents;
};

// The treasure box; none while it is closed.
inline Ttolv_JewelBox* vr_JewelBox = nullptr;

inline Ttolv_JewelBox::~Ttolv_JewelBox() {
  if (vr_JewelBox == this) vr_JewelBox = nullptr;
}
