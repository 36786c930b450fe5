#pragma once
// The chess-mahjong tile table (stage mini-game 55).
//
// Placeholder: each table message's body is recorded in FTableCalls ("LoadTiles
// 6 bytes") and FLastBody; the table keeps nothing of it yet.
// TODO(table, board and lottery games): the seats, tiles, chips and results,
// the drawing and the own moves.
#include <cstdint>
#include <string>

#include "features/minigames/stage_game_stand_in.h"
#include "features/tablegames/table_game_kit.h"

class TPell_ChessMJ : public TStageGameStandIn, public TTableGameCalls {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  void LoadSeats(const std::string& Body) { Note("LoadSeats", Body); }
  void BeginGame() { Note("BeginGame"); }
  void SetActiveSeat(const std::string& Body) { Note("SetActiveSeat", Body); }
  void SetChipTexts(const std::string& Body) { Note("SetChipTexts", Body); }
  void LoadTiles(const std::string& Body) { Note("LoadTiles", Body); }
  void SetTurn(const std::string& Body) { Note("SetTurn", Body); }
  void ShowResult(const std::string& Body) { Note("ShowResult", Body); }
  void OnSeatAction(const std::string& Body) { Note("OnSeatAction", Body); }
  void OnTileOffered(const std::string& Body) { Note("OnTileOffered", Body); }
  void OnTilePlayed(const std::string& Body) { Note("OnTilePlayed", Body); }
  void RevealHands(const std::string& Body) { Note("RevealHands", Body); }
  void ShowFeelings(const std::string& Body) { Note("ShowFeelings", Body); }
  static void OnPlayerQuit(const std::string& Body);
};

// The game's object; none while it does not run.
inline TPell_ChessMJ* vr_ChessMJ = nullptr;

inline void TPell_ChessMJ::OnPlayerQuit(const std::string& Body) {
  TableGamePlayerQuit(Body, vr_ChessMJ != nullptr);
}
