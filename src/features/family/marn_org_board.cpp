/*
 * Builds the shared "alf001" frame and handles scrolling, closing and row painting for the boards
 * derived from it. A derived board collects its lines and calls FinishFill, which resets the
 * scroll state and makes the board visible and modal. After that FTopLine is the scroll position:
 * buttons and track clicks change it and move the thumb to match, while dragging derives it from
 * the thumb. Close ends modality and hands the board to the menu handler's free queue.
 */
#include "features/family/marn_org_board.h"

#include <algorithm>
#include <utility>

#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

namespace {

bool OrgBoardInside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X < R && Y >= T && Y < B;
}

}  // namespace

Tvr_CloseButton* MakeAlfBoard(Tvr_Form& Board, TNotifyEvent OnClose) {
  Board.Visible = 0;
  Board.SetBounds(105, 65, 599, 422);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Board.Picture = canvas.PictureId("alf001");
  auto* close = MakeChild<Tvr_CloseButton>(&Board);
  close->Picture = canvas.PictureId("cls002");
  close->SetBounds(555, 27, 16, 16);
  // The board frees itself: its close button must not hide it afterwards.
  close->KeepsWindow = 1;
  close->OnClick = std::move(OnClose);
  return close;
}

TMarn_OrgBoard::TMarn_OrgBoard(int32_t Rows, bool Buttons) : FRows(Rows) {
  FCloseButton = MakeAlfBoard(*this, [this] { Close(); });
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  if (Buttons) {
    FUpButton = MakeChild<Tvr_Button>(this);
    FUpButton->Picture = canvas.PictureId("scr007");
    FUpButton->SetBounds(519, 87, 12, 12);
    FUpButton->OnClick = [this] { ScrollUp(); };
    FDownButton = MakeChild<Tvr_Button>(this);
    FDownButton->Picture = canvas.PictureId("scr008");
    FDownButton->SetBounds(519, 316, 12, 12);
    FDownButton->OnClick = [this] { ScrollDown(); };
  }
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = canvas.PictureId("scr005");
  FThumb->Axis = 1;
  FThumb->SetBounds(kThumbLeft, kThumbTop, 10, 10);
  FThumb->SetMinPos(kThumbTop);
  FThumb->SetMaxPos(kThumbBottom);
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { ThumbFromTop(); };
}

void TMarn_OrgBoard::ScrollUp() {
  if (FTopLine >= 1) --FTopLine;
  ThumbFromTop();
}

// FTopLine stops at FLineCount - FRows, so the last screen stays full: 30 lines in 11 rows stop at
// 19. When the lines fit on one screen the bound is zero or less and nothing moves.
void TMarn_OrgBoard::ScrollDown() {
  if (FTopLine < FLineCount - FRows) ++FTopLine;
  ThumbFromTop();
}

void TMarn_OrgBoard::ThumbMoved() {
  if (FLineCount > FRows) FTopLine = (FLineCount - FRows) * (FThumb->Top - kThumbTop) / (kThumbBottom - kThumbTop);
}

void TMarn_OrgBoard::ThumbFromTop() {
  FThumb->Top =
      FLineCount <= FRows ? kThumbTop : kThumbTop + (kThumbBottom - kThumbTop) * FTopLine / (FLineCount - FRows);
}

void TMarn_OrgBoard::FinishFill(int32_t Lines) {
  FLineCount = Lines;
  FTopLine = 0;
  FShownRows = std::min(Lines, FRows);
  // Needs FLineCount and FTopLine already set, since the thumb's place is computed from both.
  ThumbFromTop();
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TMarn_OrgBoard::Close() {
  // Comes before the handler test, so the global lets go of the board even without a menu handler.
  DetachGlobal();
  if (!MenuHandler) return;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  // The free queue unregisters it after the frame.
  MenuHandler->QueueFree(this);
}

bool TMarn_OrgBoard::TrackClick(int32_t X, int32_t Y) {
  const int32_t x = X - Left, y = Y - Top;
  if (!OrgBoardInside(x, y, kThumbLeft, kThumbTop, kThumbLeft + FThumb->Width, kThumbBottom + 1)) return false;
  if (y < FThumb->Top)
    ScrollUp();
  else if (y >= FThumb->Top + FThumb->Height)
    ScrollDown();
  return true;
}

// ---------------------------------------------------------------------------
// The two-column boards

int32_t TMarn_OrgListBoard::RowAt(int32_t X, int32_t Y) const {
  // Rows are 16 pixels high but 20 apart, so the 4 pixels between them hit no row; row 2 covers y
  // 150 to 165.
  for (int32_t i = 0; i < FShownRows; ++i)
    if (OrgBoardInside(X - Left, Y - Top, 80, kRowTop + kRowStep * i, 504, kRowTop + 16 + kRowStep * i)) return i;
  return -1;
}

void TMarn_OrgListBoard::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t hover = RowAt(Manager.FMouseX, Manager.FMouseY);
  auto row = [&](int32_t i, uint16_t Back, uint16_t Fore) {
    const size_t line = static_cast<size_t>(FTopLine + i);
    if (line >= FNames.size()) return;
    const int32_t y = Top + kRowTop + kRowStep * i;
    canvas.DrawText(0, Left + 80, y, 0, Fore, Back, 192, 20, FNames[line], Back == 0);
    if (line >= FStates.size()) return;
    const std::string& state = FStates[line];
    canvas.DrawText(0, Left + StateX(state), y, 0, Fore, Back, 192, 20, state, Back == 0);
  };
  for (int32_t i = 0; i < FShownRows; ++i) row(i, i == hover ? 0xF800 : 0, i == hover ? 0xFFE0 : 0xFFFF);
  const int32_t selected = FSelectedLine - FTopLine;
  if (selected >= 0 && selected < FShownRows) row(selected, 0, 0xFFE0);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMarn_OrgListBoard::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (const int32_t i = RowAt(X, Y); i >= 0) {
    FSelectedLine = FTopLine + i;
    return;
  }
  TrackClick(X, Y);
}
