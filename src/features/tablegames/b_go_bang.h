#pragma once
// The five-in-a-row board (stage mini-game 39).
//
// Placeholder: the server's board messages are recorded in FTableCalls (one
// line per operation with its values); the stones, timers and texts are not
// kept yet.
// TODO(table, board and lottery games): the board, its timers and texts, the
// drawing and the own moves.
#include <cstdint>
#include <string>

#include "features/minigames/stage_game_stand_in.h"
#include "features/tablegames/table_game_kit.h"

class TB_GoBang : public TStageGameStandIn, public TTableGameCalls {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  void StartGame(int32_t FirstSide, int32_t Value1, int32_t Value2) {
    Note("StartGame " + std::to_string(FirstSide) + " " + std::to_string(Value1) + " " + std::to_string(Value2));
  }
  // Side index 0 or 1.
  void PlaceStone(int32_t Side, int32_t Column, int32_t Row, int32_t Stone) {
    Note("PlaceStone " + std::to_string(Side) + " " + std::to_string(Column) + " " + std::to_string(Row) + " " +
         std::to_string(Stone));
  }
  void SetClock(int32_t Side, int32_t Time) { Note("SetClock " + std::to_string(Side) + " " + std::to_string(Time)); }
  void ShowWinner(int32_t Side) { Note("ShowWinner " + std::to_string(Side)); }
  void OnRequest(const std::string& Body) { Note("OnRequest", Body); }
  void OnGameEnd() { Note("OnGameEnd"); }
  static void OnPlayerQuit(const std::string& Body);
};

// The game's object; none while it does not run.
inline TB_GoBang* vr_GoBang = nullptr;

inline void TB_GoBang::OnPlayerQuit(const std::string& Body) {
  TableGamePlayerQuit(Body, vr_GoBang != nullptr);
}
