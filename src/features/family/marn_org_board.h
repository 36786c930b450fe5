#pragma once
// The read-only organisation boards on the "alf001" frame (599 x 422 at
// (105, 65)): lines in rows under a vertical thumb "scr005" at x 520 that
// moves between y 100 and 305, optional step buttons "scr007"/"scr008" and
// the close button "cls002". The bidding board, the war news board and the
// headquarters ranking build on it; each keeps its one instance in a global
// that the board clears when it closes.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

// The "alf001" frame at (105, 65), 599 x 422, hidden, with its close button
// "cls002" at (555, 27) running OnClose; returns the button.
Tvr_CloseButton* MakeAlfBoard(Tvr_Form& Board, TNotifyEvent OnClose);

class TMarn_OrgBoard : public Tvr_Form {
 public:
  static constexpr int32_t kThumbTop = 100, kThumbBottom = 305, kThumbLeft = 520;

  // Rows: the lines one screen shows; Buttons: with the step buttons.
  TMarn_OrgBoard(int32_t Rows, bool Buttons);

  void ScrollUp();
  void ScrollDown();
  // FTopLine from the thumb's place while it is dragged.
  void ThumbMoved();
  // The thumb onto the place of FTopLine.
  void ThumbFromTop();
  // Out of modality and queued to be freed; the board's global empty.
  void Close();
  // FLineCount := Lines, FShownRows := min(Lines, rows), the thumb placed;
  // then shown, focused and modal.
  void FinishFill(int32_t Lines);
  // A click in the thumb's track above the thumb scrolls up a line, below
  // it down a line; true when the click was in the track.
  bool TrackClick(int32_t X, int32_t Y);

  int32_t FRows = 11;
  int32_t FLineCount = 0;
  int32_t FTopLine = 0;
  int32_t FShownRows = 0;
  int32_t FSelectedLine = -1;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;

 protected:
  // Empties the board's own global when it is this board.
  virtual void DetachGlobal() = 0;
};

// The two-column boards: names on the left, states (bids) on the right.
class TMarn_OrgListBoard : public TMarn_OrgBoard {
 public:
  static constexpr int32_t kRowTop = 110, kRowStep = 20;

  TMarn_OrgListBoard() : TMarn_OrgBoard(11, true) {}

  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The state column's x for a state text (the bids end at x 488).
  virtual int32_t StateX(const std::string& State) const = 0;

  std::vector<std::string> FNames;
  std::vector<std::string> FStates;

 private:
  int32_t RowAt(int32_t X, int32_t Y) const;
};
