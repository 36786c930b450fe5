#pragma once
// The NPC contest's query window: the team's schedule, results, the top
// eight and the members of the own or another team.
#include <cstdint>
#include <string>

#include "windows/social/contest_query_form.h"

class Tsivo_NpcRaceForm : public Tvr_ContestQueryForm {
 public:
  Tsivo_NpcRaceForm();
  ~Tsivo_NpcRaceForm() override;

  // Empties the list, stops the own man and shows the window modal on top.
  void Open();
  // The answer of the other-team prompt: the own man stops; on OK with a
  // name the query goes out.
  void AskOtherTeam(bool Ok, const std::string& Name);

  // Fills from the payload after the sub-code; each replaces the whole list.
  // Team, an optional time, then member names.
  void ShowOwnSchedule(const std::string& Data);
  void ShowOtherSchedule(const std::string& Data);
  // Names until the end.
  void ShowTopEight(const std::string& Data);
  // Team, then 2 bytes (wins, losses) or 4 (with the final's).
  void ShowResults(const std::string& Data);
  void ShowOwnTeam(const std::string& Data);
  void ShowOtherTeam(const std::string& Data);

 protected:
  void DrawHeadings() override;
  void ItemClick(int32_t I) override;

 private:
  void Schedule(const std::string& Data, const std::string& Head, bool BlankAfterTime, const char* What);
  void Members(TContestPayload& P);
};

// Made by the first scene effect that opens it and kept.
inline Tsivo_NpcRaceForm* vr_NpcRaceForm = nullptr;
