#pragma once
// The headquarters siege times: the window that shows the booked siege
// times, and the window where an organisation leader books one.
//
// Placeholder: each keeps the data of its last showing.
// TODO(organisation, faction, marriage and family forms): the time tables,
// the booking buttons and the drawing.
#include <string>

#include "ui/form.h"

class TMarn_ViewOrgFightDay : public Tvr_Form {
 public:
  TMarn_ViewOrgFightDay() { Visible = 0; }
  ~TMarn_ViewOrgFightDay() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowTimes(const std::string& Data) { FTimes = Data; }
  std::string FTimes;
};

class TMarn_SetOrgFightDay : public Tvr_Form {
 public:
  TMarn_SetOrgFightDay() { Visible = 0; }
  ~TMarn_SetOrgFightDay() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowSchedule(const std::string& Data) { FSchedule = Data; }
  std::string FSchedule;
};

// Each window while it is open.
inline TMarn_ViewOrgFightDay* vr_ViewOrgFightDay = nullptr;
inline TMarn_SetOrgFightDay* vr_SetOrgFightDay = nullptr;

inline TMarn_ViewOrgFightDay::~TMarn_ViewOrgFightDay() {
  if (vr_ViewOrgFightDay == this) vr_ViewOrgFightDay = nullptr;
}

inline TMarn_SetOrgFightDay::~TMarn_SetOrgFightDay() {
  if (vr_SetOrgFightDay == this) vr_SetOrgFightDay = nullptr;
}
