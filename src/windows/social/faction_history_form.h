#pragma once
// The school contest's hero board: the winners of one past season of a
// school's contest.
#include <cstdint>
#include <string>

#include "windows/social/contest_query_form.h"

class Tvr_FactionHistoryForm : public Tvr_ContestQueryForm {
 public:
  Tvr_FactionHistoryForm();
  ~Tvr_FactionHistoryForm() override;

  // Keeps the school and its name, ShowHistory, then the window on top.
  void Open(uint16_t SchoolId, uint16_t Held, uint16_t Asked, const std::string& Names);
  // School 23 lists up to seven winners, every other school its first one.
  void ShowHistory(uint16_t Held, uint16_t Asked, const std::string& Names);

  uint16_t FSchoolId = 0;
  std::string FSchoolName;  // GBK

 protected:
  void DrawHeadings() override;
  void ItemClick(int32_t I) override;
};

// Made by the first school history answer and kept.
inline Tvr_FactionHistoryForm* vr_FactionHistoryForm = nullptr;
