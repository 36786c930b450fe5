#pragma once
// The school contest's query window for one school: the own schedule, a
// player's next match and a player's results.
#include <cstdint>
#include <string>

#include "windows/social/contest_query_form.h"

class Tvr_FactionRaceForm : public Tvr_ContestQueryForm {
 public:
  Tvr_FactionRaceForm();
  ~Tvr_FactionRaceForm() override;

  // Keeps the school and its name, empties the list, shows the window on top.
  void Open(uint16_t SchoolId);

  // Fills from the answer data (after the school id and answer byte); each
  // replaces the whole list. A time counts only when it is above 0.
  void ShowOwnSchedule(const std::string& Data);
  void ShowPlayerSchedule(const std::string& Data);
  // Player, then 2 bytes (wins, losses) or 4 (both rounds, added up).
  void ShowResults(const std::string& Data);

  uint16_t FSchoolId = 0;
  std::string FSchoolName;  // GBK, empty for a school without a name

 protected:
  void DrawHeadings() override;
  void ItemClick(int32_t I) override;
};

// Made by the first scene effect that opens it and kept.
inline Tvr_FactionRaceForm* vr_FactionRaceForm = nullptr;
