/*
 * Shows KeyKingRanking as a page of rows that scrolls over the table. Open takes the table's size;
 * the arrows and the thumb then move FTopRow, and each change recomputes FRowCount so that the
 * page ends with the table. Paint reads the entries afresh every frame, so data written while the
 * window is open shows without reopening it. FTopRow is the scroll state, and PlaceThumb derives
 * the thumb from it.
 */
#include "features/events/mbq_key_king.h"

#include <algorithm>

#include "features/events/event_window_kit.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

TMBQ_KeyKing::TMBQ_KeyKing() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(280, 40, 500, 450);
  SetBorder(8);
  LoadFrame2();
  FBackground = canvas.PictureId("cser_1");
  FPanel = canvas.PictureId("cser_3");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(452, 5, 16, 16);
  FCloseButton->OnClick = [this] { Close(); };
  FUpButton = MakeChild<Tvr_Button>(this);
  FUpButton->Picture = canvas.PictureId("scr007");
  FUpButton->SetBounds(455, 32, 12, 12);
  FUpButton->OnClick = [this] { ScrollUp(); };
  FDownButton = MakeChild<Tvr_Button>(this);
  FDownButton->Picture = canvas.PictureId("scr008");
  FDownButton->SetBounds(455, 370, 12, 12);
  FDownButton->OnClick = [this] { ScrollDown(); };
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = canvas.PictureId("cser_2");
  FThumb->Axis = 1;
  FThumb->SetBounds(453, kThumbMin, 27, 15);
  FThumb->SetMinPos(kThumbMin);
  FThumb->SetMaxPos(kThumbMax);
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { PlaceThumb(); };
}

TMBQ_KeyKing::~TMBQ_KeyKing() {
  if (vr_MBQKeyKing == this) vr_MBQKeyKing = nullptr;
}

void TMBQ_KeyKing::Open() {
  FTotal = static_cast<int32_t>(KeyKingRanking.size());
  // The page never runs past the table's end, also when opened again
  // scrolled down.
  FRowCount = std::min(kPageRows, FTotal - FTopRow);
  SetVisible(true);
  if (MenuHandler) MenuHandler->SetFocus(this);
}

void TMBQ_KeyKing::Close() {
  if (vr_Cursor) vr_Cursor->Reset();
  CloseEventWindow(vr_MBQKeyKing, this);
}

void TMBQ_KeyKing::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
  FRowCount = std::min(kPageRows, FTotal - FTopRow);
  PlaceThumb();
}

// With 20 entries and 14 rows FTopRow stops at 6, so the last page holds ranks 7 to 20.
void TMBQ_KeyKing::ScrollDown() {
  if (FTopRow < FTotal - kPageRows) ++FTopRow;
  FRowCount = std::min(kPageRows, FTotal - FTopRow);
  PlaceThumb();
}

void TMBQ_KeyKing::ThumbMoved() {
  // A table that fits on one page has nothing to scroll, and a shorter one would give a negative
  // FTopRow below.
  if (FTotal <= kPageRows) return;
  // Multiplies first, since the fraction alone would truncate to 0. Thumb at 200: 6 * 158 / 303 =
  // 3. Row 6 is reached only at kThumbMax itself.
  FTopRow = (FTotal - kPageRows) * (FThumb->Top - kThumbMin) / (kThumbMax - kThumbMin);
  FRowCount = std::min(kPageRows, FTotal - FTopRow);
}

void TMBQ_KeyKing::PlaceThumb() {
  // The test also keeps the divisor above 0. FTopRow 3 of 6 gives 42 + 303 * 3 / 6 = 193, so a
  // thumb released at 200 snaps to 193.
  FThumb->Top = FTotal <= kPageRows ? kThumbMin : kThumbMin + (kThumbMax - kThumbMin) * FTopRow / (FTotal - kPageRows);
}

void TMBQ_KeyKing::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackground, Left, Top, true);
  c.DrawPicture(FPanel, Left + 24, Top + 40, true);
  c.DrawText(2, 465, Top + 15, 0, 0x07FF, 0, 320, 20, GBK("宝盒风云榜"), true);
  c.DrawText(0, Left + 45, Top + 55, 1, 0xFE04, 0, 192, 20, GBK("名次"), true);
  c.DrawText(0, Left + 110, Top + 55, 1, 0xFE04, 0, 192, 20, GBK("伺服器名称"), true);
  c.DrawText(0, Left + 260, Top + 55, 1, 0xFE04, 0, 192, 20, GBK("玩家姓名"), true);
  c.DrawText(0, Left + 380, Top + 55, 1, 0xFE04, 0, 192, 20, GBK("开盒数"), true);
  c.DrawText(0, Left + 45, Top + 400, 1, 0xFFFF, 0, 192, 20, GBK("目前开盒数:") + std::to_string(FOwnCount), true);
}

void TMBQ_KeyKing::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  for (int32_t i = FFirstRow; i < FRowCount; ++i) {
    const int32_t n = FTopRow + i + 1;
    if (n < 1 || n > static_cast<int32_t>(KeyKingRanking.size())) break;
    const TKeyKingEntry& e = KeyKingRanking[static_cast<size_t>(n - 1)];
    const int32_t y = Top + 80 + 21 * i;
    const bool hover = Rect(Left + 45, y, Left + 450, y + 16).Contains(Manager.FMouseX, Manager.FMouseY);
    auto row = [&](uint16_t Fore, uint16_t Back, bool Transparent) {
      const std::string rank = std::to_string(n);
      // Each digit moves the start 8 pixels left so that the dots line up: with Left at 280, rank
      // 9 starts at 344 and rank 10 at 336.
      c.DrawText(0, Left + 72 - 8 * static_cast<int32_t>(rank.size()), y, 0, Fore, Back, 192, 20, rank + ".",
                 Transparent);
      // An entry without a player name still shows its rank; this leaves only the lambda, and the
      // loop goes on.
      if (e.PlayerName.len == 0) return;
      c.DrawText(0, 390, y, 0, Fore, Back, 192, 20, e.ServerName.str(), Transparent);
      c.DrawText(0, 538, y, 0, Fore, Back, 192, 20, e.PlayerName.str(), Transparent);
      c.DrawText(0, 670, y, 0, Fore, Back, 192, 20, std::to_string(e.Values[2]), Transparent);
    };
    row(0xFFFF, 0, true);
    // Drawn over the plain row, this time with a filled background.
    if (hover) row(0xFFE0, 0xF800, false);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
