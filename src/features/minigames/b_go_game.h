#pragma once
// The Go board (stage mini-game 36).
//
// Placeholder: the server's Go messages are recorded in FTableCalls (one
// line per operation with its values); the stones, clocks and texts are not
// kept yet.
// TODO(table, board and lottery games): the board, its clocks, texts and
// questions, the drawing and the own moves.
#include <cstdint>
#include <string>

#include "features/minigames/stage_game_stand_in.h"
#include "features/minigames/table_game_kit.h"

class TB_GoGame : public TStageGameStandIn, public TTableGameCalls {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  void StartGame(int32_t FirstSide, int32_t Value1, int32_t Value2) {
    Note("StartGame " + std::to_string(FirstSide) + " " + std::to_string(Value1) + " " + std::to_string(Value2));
  }
  // Side index 0 or 1.
  void PlaceStone(int32_t Side, int32_t Row, int32_t Stone, int32_t Column) {
    Note("PlaceStone " + std::to_string(Side) + " " + std::to_string(Row) + " " + std::to_string(Stone) + " " +
         std::to_string(Column));
  }
  void SetClock(int32_t Side, int32_t Seconds) {
    Note("SetClock " + std::to_string(Side) + " " + std::to_string(Seconds));
  }
  // (row, column) byte pairs.
  void RemoveStones(const std::string& Pairs) { Note("RemoveStones", Pairs); }
  void OnPass(int32_t Side) { Note("OnPass " + std::to_string(Side)); }
  void OnRequest(const std::string& Body) { Note("OnRequest", Body); }
  void OnGameEnd() { Note("OnGameEnd"); }
  void MarkPoint(int32_t Row, int32_t Column) {
    Note("MarkPoint " + std::to_string(Row) + " " + std::to_string(Column));
  }
  static void OnPlayerQuit(const std::string& Body);
};

// The game's object; none while it does not run.
inline TB_GoGame* vr_GoGame = nullptr;

inline void TB_GoGame::OnPlayerQuit(const std::string& Body) {
  TableGamePlayerQuit(Body, vr_GoGame != nullptr);
}
