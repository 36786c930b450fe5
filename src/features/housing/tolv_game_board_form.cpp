/*
 * Shows the stage mini-games as a scrolling modal list and starts the one that is clicked.
 * OpenGameBoard makes or reuses the global board, shows it and then sets FGameBoardOpen in the
 * home handle. LineAt maps a mouse position to a shown line for both Paint and LeftButtonDown, so
 * the highlighted line is the one a click starts. A click leaves FGameBoardOpen set for the game
 * it starts, while CancelBoard clears it; both end in CloseBoard.
 */
#include "features/housing/tolv_game_board_form.h"

#include "features/housing/home_handle.h"
#include "features/housing/house_form_show.h"
#include "features/housing/house_window_kit.h"
#include "platform/code_page.h"
#include "platform/geometry.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/scene/scene_ctrl.h"

// The texts are converted to GBK once, on the first call, and the returned reference stays valid
// for the rest of the run. Their order must match GameIdOfLine, which computes the id from the
// position and does not read the label.
const std::array<std::string, 30>& GameBoardLabels() {
  static const char* const kUtf8[30] = {
      " 1. 喝酒", " 2. 点穴", " 3. 闪身", " 4. 下楼梯", " 5. 抓麻雀", " 6. 切纸", " 7. 抓毒物",
      // Games 8, 9 and 22 are named in this client's own words: the ride on
      // the eagles, the carving at the valley and the search for the token.
      " 8. 骑神雕", " 9. 仙谷刻大字", "11. 气功打鱼", "12. 采水果", "13. 捉蜜蜂", "14. 接人", "15. 游标逃跑",
      "16. 医病人", "18. 打穴", "19. 电流急急棒", "20. 对战方块", "21. 戒虫蛮", "22. 寻找神令", "23. 找小泥偶",
      "24. 拼图", "25. 抓麻雀2代", "26. 切纸2代", "27. 刺苍蝇", "28. 比快刀", "29. 比内力", "30. 杀刺客", "31. 过河",
      "32. 找错误"};
  static const std::array<std::string, 30> labels = [] {
    std::array<std::string, 30> gbk;
    for (size_t k = 0; k < gbk.size(); ++k) gbk[k] = platform::Utf8ToGbk(kUtf8[k]);
    return gbk;
  }();
  return labels;
}

Ttolv_Game_BoardForm::Ttolv_Game_BoardForm() : Ttolv_ListFrameForm(std::string(), 60, 78, 300) {
  SetBounds(100, 50, 300, 400);
  Picture = WidgetCanvas().PictureId("ash004");
  Visible = 0;
  // The board ends by its cancel button, not by the frame's close button.
  FCloseButton->Visible = 0;
  FCloseButton->SetEnabled(false);
  FDownButton->SetTop(318);
  MakeHouseButton(this, HousePictureName("flw003"), 220, 350, 48, 20, [this] { CancelBoard(); });
}

void Ttolv_Game_BoardForm::ShowBoard() {
  FLabels.clear();
  FLabels.assign(GameBoardLabels().begin(), GameBoardLabels().end());
  FRowCount = static_cast<int32_t>(FLabels.size());
  FShownLabels = FRowCount < FTopRow + kPageRows ? FRowCount : kPageRows;
  ShowHouseFormModal(*this);
}

void Ttolv_Game_BoardForm::CloseBoard() {
  FLabels.clear();
  // Only the board held in the global is released; another instance is just taken from the window
  // manager and hidden.
  if (vr_GameBoardForm == this) {
    ReleaseHouseForm(vr_GameBoardForm);
  } else if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    Visible = 0;
  }
}

void Ttolv_Game_BoardForm::CancelBoard() {
  // No game was chosen here: the next stage game (one a scene effect starts)
  // must take its full end, with its result and the effect it holds.
  if (vr_HomeHandle) vr_HomeHandle->FGameBoardOpen = 0;
  CloseBoard();
}

int32_t Ttolv_Game_BoardForm::GameIdOfLine(int32_t N) {
  if (N <= 9) return N;
  if (N <= 15) return N + 1;
  return N + 2;
}

int32_t Ttolv_Game_BoardForm::LineAt(int32_t X, int32_t Y) const {
  int32_t hit = -1;
  for (int32_t i = 0; i < FShownLabels && FTopRow + i < static_cast<int32_t>(FLabels.size()); ++i) {
    const int32_t length = static_cast<int32_t>(FLabels[static_cast<size_t>(FTopRow + i)].size());
    const int32_t top = Top + 88 + 20 * i;
    // Lines are 20 apart but only 16 high, so the 4 pixels between them hit nothing. The right
    // edge is 12 per GBK byte counted from Left: an 8-byte label is hit from Left + 30 to Left +
    // 95.
    if (X >= Left + 30 && X < Left + 12 * length && Y >= top && Y < top + 16) hit = i;
  }
  return hit;
}

void Ttolv_Game_BoardForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t i = LineAt(X, Y);
  if (i < 0) return;
  const int32_t game = GameIdOfLine(FTopRow + i + 1);
  if (vr_SceneCtrl) vr_SceneCtrl->StartStageGame(game);
  CloseBoard();
}

void Ttolv_Game_BoardForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPictureRect(FTrackPicture, Left + 239, Top + 85, Rect(0, 0, 10, 40), true);
  canvas.DrawPictureRect(FTrackPicture, Left + 239, Top + 125, Rect(0, 100, 10, 296), true);
}

void Ttolv_Game_BoardForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawText(0, Left + 50, Top + 30, 0, 31, 0, 312, 12, GBK("请 点 选 想 要 玩 的 游 戏"), true);
  const int32_t hover = LineAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t i = 0; i < FShownLabels && FTopRow + i < static_cast<int32_t>(FLabels.size()); ++i) {
    const std::string& label = FLabels[static_cast<size_t>(FTopRow + i)];
    canvas.DrawText(0, Left + 30, Top + 88 + 20 * i, 0, i == hover ? 0xF800 : 31, 0,
                    12 * static_cast<int32_t>(label.size()), 16, label, true);
  }
  PaintTail(Manager);
}

void OpenGameBoard() {
  if (!vr_GameBoardForm) vr_GameBoardForm = new Ttolv_Game_BoardForm();
  if (MenuHandler && !MenuHandler->IsRegistered(vr_GameBoardForm)) MenuHandler->RegisterForm(vr_GameBoardForm);
  vr_GameBoardForm->ShowBoard();
  if (vr_HomeHandle) vr_HomeHandle->FGameBoardOpen = 1;
}
