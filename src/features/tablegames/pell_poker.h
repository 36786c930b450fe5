#pragma once
// The card table (stage mini-game 56).
//
// Placeholder: each table message's body is recorded in FTableCalls ("DealHand
// 14 bytes") and FLastBody; the table keeps nothing of it yet.
// TODO(table, board and lottery games): the seats, phases, hands, chips and
// results, the drawing and the own plays.
#include <cstdint>
#include <string>

#include "features/minigames/stage_game_stand_in.h"
#include "features/tablegames/table_game_kit.h"

class TPell_Poker : public TStageGameStandIn, public TTableGameCalls {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  void LoadSeats(const std::string& Body) { Note("LoadSeats", Body); }
  void SetPhase(const std::string& Body) { Note("SetPhase", Body); }
  void SetChipTexts(const std::string& Body) { Note("SetChipTexts", Body); }
  void DealHand(const std::string& Body) { Note("DealHand", Body); }
  void SetTurn(const std::string& Body) { Note("SetTurn", Body); }
  void ShowResult(const std::string& Body) { Note("ShowResult", Body); }
  void OnPlay(const std::string& Body) { Note("OnPlay", Body); }
  void ShowFeelings(const std::string& Body) { Note("ShowFeelings", Body); }
  static void OnPlayerQuit(const std::string& Body);
};

// The game's object; none while it does not run.
inline TPell_Poker* vr_Poker = nullptr;

inline void TPell_Poker::OnPlayerQuit(const std::string& Body) {
  TableGamePlayerQuit(Body, vr_Poker != nullptr);
}
