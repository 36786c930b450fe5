#pragma once
// The game board of the house land: the list of board games to join.
//
// Placeholder: how often its list was filled.
// TODO(housing and headquarters): the list, its picks and requests.
#include <cstdint>

#include "ui/form.h"

class Ttolv_Game_BoardForm : public Tvr_Form {
 public:
  Ttolv_Game_BoardForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void FillList() {
    ++FFillCount;
    Visible = 1;
  }
  int32_t FFillCount = 0;
  // The game choice of a house game table: the game names appended to the
  // list on every showing, the list focused and modal. Placeholder: the
  // showings are counted. TODO(housing and headquarters): the 30 game names.
  void ShowGames() {
    ++FShowGamesCount;
    Visible = 1;
  }
  int32_t FShowGamesCount = 0;
};

// The game board; none before it is first opened.
inline Ttolv_Game_BoardForm* vr_GameBoardForm = nullptr;
