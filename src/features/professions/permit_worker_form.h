#pragma once
// The players authorised to work an own resource area, and the button that
// starts the pick of one more.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Ttolv_PermitWorkerForm : public Tvr_Form {
 public:
  // 238 x 200 at (300, 200), border 8, with its authorise and close buttons.
  Ttolv_PermitWorkerForm();
  ~Ttolv_PermitWorkerForm() override;

  void AddName(const std::string& Name) { FNames.push_back(Name); }
  // Shown, focused and modal.
  void ShowModal();
  // Refused in a group; otherwise the worker pick of the advanced-professions
  // state. The window closes either way.
  void Authorise();
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  std::vector<std::string> FNames;  // GBK
};

// The worker list; none while it is closed.
inline Ttolv_PermitWorkerForm* vr_PermitWorkerForm = nullptr;
