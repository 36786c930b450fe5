#pragma once
// The child status window: the children in the nursery to visit or take
// back, and the list of them the server sends later.
//
// Placeholder: the mode and data of its showing and of the list.
// TODO(organisation, faction, marriage and family forms): the pages, the
// drawing and the choices.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_ViewChild : public Tvr_Form {
 public:
  TMarn_ViewChild() { Visible = 0; }
  ~TMarn_ViewChild() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Mode: the visit (1) or take-back (2) choice of the nursery list.
  void ShowChildren(int32_t Mode, const std::string& Data) {
    FMode = Mode;
    FChildren = Data;
  }
  void LoadList(const std::string& Data) { FList = Data; }
  int32_t FMode = 0;
  std::string FChildren, FList;
};

// The child status window; none while it is closed.
inline TMarn_ViewChild* vr_ViewChild = nullptr;

inline TMarn_ViewChild::~TMarn_ViewChild() {
  if (vr_ViewChild == this) vr_ViewChild = nullptr;
}
