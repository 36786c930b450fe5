#pragma once
// The martial-arts contest's query window: the own schedule, a player's next
// match, a player's results and the top eight of one contest group.
#include <cstdint>
#include <string>

#include "windows/social/contest_query_form.h"

class Tvr_WugonRaceForm : public Tvr_ContestQueryForm {
 public:
  Tvr_WugonRaceForm();
  ~Tvr_WugonRaceForm() override;

  // Keeps the group, empties the list and shows the window on top.
  void Open(uint8_t Group);

  // Fills from the answer data (after the group and answer bytes); each
  // replaces the whole list.
  // Opponent, then times until the end (0: no further match).
  void ShowOwnSchedule(const std::string& Data);
  // Player, one time, then the opponent's name as the rest.
  void ShowPlayerSchedule(const std::string& Data);
  // Player, wins and losses, and with exactly four bytes the final's too.
  void ShowResults(const std::string& Data);
  // Names until the end.
  void ShowTopEight(const std::string& Data);

  uint8_t FGroup = 1;

 protected:
  void DrawHeadings() override;
  void ItemClick(int32_t I) override;
};

// Made by the tournament pop-up on first use and kept.
inline Tvr_WugonRaceForm* vr_WugonRaceForm = nullptr;
