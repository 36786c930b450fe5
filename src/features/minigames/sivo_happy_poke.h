#pragma once
// The poke game: a board of 10 x 10 covered cells; the player pays game
// points to poke one, and the server tells what lay under it and marks it
// opened. The board, the counters and every outcome are the server's.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_CloseButton;

class TSivo_HappyPoke : public Tvr_Form {
 public:
  static constexpr int32_t kSide = 10;
  static constexpr size_t kBoardBytes = 100;

  // At (120, 10), 680 x 520 on "HaPoke1"; the counters 40 hidden, 55 white
  // and 5 red until the server's first update.
  TSivo_HappyPoke();
  ~TSivo_HappyPoke() override;

  // Screen position of cell (column C, row R), both 1..10.
  static TPoint CellPlace(int32_t C, int32_t R);

  // Focus and modality.
  void Open();
  // Request 0x31 0x47, then the window goes.
  void CloseWindow();
  // A new board (byte k is column k div 10 + 1, row k mod 10 + 1), its game
  // and board numbers; the counters stay; then Open.
  void LoadBoard(const std::string& Board, uint16_t GameId, uint32_t BoardId);
  // For this board only: cell (Column, Row) opened unless Column is 0, and
  // the three counters. A cell outside the board is a range error.
  void UpdateBoard(uint32_t BoardId, uint8_t Column, uint8_t Row, uint8_t Hidden, uint8_t White, uint8_t Red);
  // The answer to a poke; one for another board closes the window.
  void PokeAnswered(uint32_t BoardId, uint8_t Result, uint8_t Column, uint8_t Row);
  // The player's answer to "poke this cell?".
  void PokeConfirmed(bool OK);
  uint8_t Cell(int32_t C, int32_t R) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::array<uint8_t, kBoardBytes> FBoard{};  // column-major: (C - 1) * 10 + R - 1
  uint16_t FGameId = 0;
  uint32_t FBoardId = 0;
  uint8_t FCanPoke = 1;
  uint8_t FPokeColumn = 0, FPokeRow = 0;
  uint8_t FCountRed = 5;
  uint8_t FCountWhite = 55;
  uint8_t FCountHidden = 40;
  Tvr_CloseButton* FCloseButton = nullptr;

 private:
  uint8_t& CellRef(int32_t C, int32_t R);
  int32_t FTitlePicture = -1;
  int32_t FOpenedPicture = -1;
};

// The poke game window; none while it is closed.
inline TSivo_HappyPoke* vr_HappyPoke = nullptr;

// The server's board: the window made and registered when closed, then
// loaded and opened.
TSivo_HappyPoke& LoadHappyPokeBoard(const std::string& Board, uint16_t GameId, uint32_t BoardId);
