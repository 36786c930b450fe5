#pragma once
// The list of players authorised to work a resource area.
//
// Placeholder: the names listed (GBK) and how often it was shown modally.
// TODO(professions): the window, its removal picks and their requests.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Ttolv_PermitWorkerForm : public Tvr_Form {
 public:
  Ttolv_PermitWorkerForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void AddName(const std::string& Name) { FNames.push_back(Name); }
  void ShowModal() {
    ++FShows;
    Visible = 1;
  }
  std::vector<std::string> FNames;
  int32_t FShows = 0;
};

// The worker list; none before it is first shown.
inline Ttolv_PermitWorkerForm* vr_PermitWorkerForm = nullptr;
