#pragma once
// The martial-arts contest's history: the winners of one past season.
#include <cstdint>
#include <string>

#include "windows/social/contest_query_form.h"

class Tvr_WugonHistoryForm : public Tvr_ContestQueryForm {
 public:
  Tvr_WugonHistoryForm();
  ~Tvr_WugonHistoryForm() override;

  // ShowHistory, then the window on top.
  void Open(uint16_t Held, uint16_t Asked, const std::string& Names);
  // Seasons held, the season asked and every winner's name (short strings).
  void ShowHistory(uint16_t Held, uint16_t Asked, const std::string& Names);

 protected:
  void DrawHeadings() override;
  void ItemClick(int32_t I) override;
};

// Made by the first history answer and kept.
inline Tvr_WugonHistoryForm* vr_WugonHistoryForm = nullptr;
