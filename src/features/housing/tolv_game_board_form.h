#pragma once
// The game board of a house: the stage mini-games a player may start there,
// twelve lines at a time under a thumb. A click on a line starts its game and
// closes the board. Modal while shown, one at a time in its global.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/economy/mail/tolv_list_frame_form.h"

// The 30 lines of the board (GBK): each begins with its game id,
// right-aligned in two characters, a full stop and a blank.
const std::array<std::string, 30>& GameBoardLabels();

class Ttolv_Game_BoardForm : public Ttolv_ListFrameForm {
 public:
  // At (100, 50), 300 x 400, hidden until shown.
  Ttolv_Game_BoardForm();

  // The 30 lines anew, counted; focused and modal.
  void ShowBoard();
  // Ends the board: no request is sent.
  void CloseBoard();
  // The cancel button: the board ends without a game, so the mark that the
  // next stage game was chosen on the board goes too.
  void CancelBoard();
  void CloseClick() override { CancelBoard(); }
  // A click on a line starts its game and closes the board.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The game of list line N (1..30): the number its label begins with.
  static int32_t GameIdOfLine(int32_t N);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  std::vector<std::string> FLabels;
  int32_t FShownLabels = 0;

 private:
  int32_t LineAt(int32_t X, int32_t Y) const;
};

// The game board; none while closed.
inline Ttolv_Game_BoardForm* vr_GameBoardForm = nullptr;

// Opens the board (made and put under the window manager when none exists)
// and marks the next stage game as chosen on it.
void OpenGameBoard();
