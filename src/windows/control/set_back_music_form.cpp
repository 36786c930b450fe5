/*
 * Lets the player preview and keep a background piece in place of the scene's own. A click on a
 * row plays it at once through Select; OK then asks for confirmation, and ConfirmAnswer stores the
 * result in BackMusicKept and BackMusicName, which outlive the window. Restore undoes a preview by
 * playing what those two say. Open has to come before ShowModal, and Close drops the global before
 * the window is freed.
 */
#include "windows/control/set_back_music_form.h"

#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/sound_form.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "world/scene/scene_ctrl.h"

// 0 means the scene's own piece; 1 means the piece in BackMusicName.
uint8_t BackMusicKept = 0;
std::string BackMusicName;
TB_SetBackMusicForm* vr_SetBackMusicForm = nullptr;

namespace back_music_detail {

// Captions are UTF-8 here and turned into GBK by RowCaption; an empty Piece marks the row that
// follows the scene.
struct TMusicRow {
  const char* Caption;
  const char* Piece;
};

// Rows 3 and 5 carry titles of this client's own choosing.
constexpr std::array<TMusicRow, TB_SetBackMusicForm::kRows> kMusicRows = {{
    {"《江湖路》", "scene1"},
    {"《勇闯海波浪》", "sea"},
    {"《群侠聚苍岚》", "bak001"},
    {"《山河踏歌行》", "scene2"},
    {"《风起云涌震九州》", "fight3"},
    {"《刀光映剑影》", "fight"},
    {"《预设值》", ""},
}};

constexpr uint16_t kTitleColour = 1344;
constexpr uint16_t kRowColour = 31;
constexpr uint16_t kHoverBack = 2016;
constexpr uint16_t kHoverText = 2113;

int32_t SceneMusicKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMusicKind : 0;
}

void PlaySceneDefault() {
  const std::string piece = TB_SetBackMusicForm::SceneDefaultPiece(SceneMusicKind());
  // A kind without a piece leaves the current music as it is.
  if (!piece.empty()) PlayMusic(piece);
}

}  // namespace back_music_detail

TB_SetBackMusicForm::TB_SetBackMusicForm() {
  Visible = 1;
  SetBounds(300, 80, 295, 326);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("Cwugon2");
  FCloseButton = MakeChild<Tvr_Button>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(268, 12, 16, 16);
  FCloseButton->SetCursorKind(9);
  FCloseButton->OnClick = [this] { Restore(); };
  // Screen coordinates, worked out once from Left and Top, so SetBounds has to come first. With
  // Top at 80, row 0 starts at 155 and row 1 at 180; the rows are 20 high, so a click in the 5
  // pixels between them selects nothing.
  for (int32_t i = 0; i < kRows; ++i) FRowRects[static_cast<size_t>(i)] = Bounds(Left + 70, Top + 75 + 25 * i, 150, 20);
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->Picture = canvas.PictureId("yes001");
  FOkButton->SetBounds(50, 260, 48, 20);
  FOkButton->OnClick = [this] { ConfirmChoice(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = canvas.PictureId("yes002");
  FCancelButton->SetBounds(190, 260, 48, 20);
  FCancelButton->OnClick = [this] { CancelClick(); };
}

TB_SetBackMusicForm::~TB_SetBackMusicForm() {
  if (vr_SetBackMusicForm == this) vr_SetBackMusicForm = nullptr;
}

void TB_SetBackMusicForm::Open() {
  // One window at a time: a second call leaves the open one and its selection alone.
  if (vr_SetBackMusicForm) return;
  vr_SetBackMusicForm = new TB_SetBackMusicForm();
  if (MenuHandler) MenuHandler->RegisterForm(vr_SetBackMusicForm);
}

void TB_SetBackMusicForm::ShowModal() {
  if (!vr_SetBackMusicForm || !MenuHandler) return;
  MenuHandler->SetFocus(vr_SetBackMusicForm);
  MenuHandler->SetModal(true, vr_SetBackMusicForm);
}

std::string TB_SetBackMusicForm::RowCaption(int32_t Row) {
  if (Row < 0 || Row >= kRows) return {};
  return platform::Utf8ToGbk(back_music_detail::kMusicRows[static_cast<size_t>(Row)].Caption);
}

std::string TB_SetBackMusicForm::RowPiece(int32_t Row) {
  if (Row < 0 || Row >= kRows) return {};
  return back_music_detail::kMusicRows[static_cast<size_t>(Row)].Piece;
}

std::string TB_SetBackMusicForm::SceneDefaultPiece(int32_t MusicKind) {
  return Tvr_SceneCtrl::MusicPieceOfKind(MusicKind);
}

void TB_SetBackMusicForm::Select(int32_t Row) {
  if (Row < 0 || Row >= kRows) return;
  // Remembered for ConfirmChoice; the preview itself changes neither of the kept values.
  FSelected = Row;
  if (Row == kSceneDefaultRow)
    back_music_detail::PlaySceneDefault();
  else
    PlayMusic(RowPiece(Row));
}

void TB_SetBackMusicForm::ConfirmChoice() {
  // No row chosen, or the scene's row: nothing to confirm. Clearing the flag first makes Restore
  // play the scene's piece rather than the one kept earlier.
  if (FSelected < 0 || FSelected >= kSceneDefaultRow) {
    BackMusicKept = 0;
    Restore();
    return;
  }
  if (!vr_ConfirmForm) return;
  // The row travels with the question, so the answer concerns the row that was shown. The window
  // is looked up again because it may be gone by then.
  vr_ConfirmForm->Confirm(FSelected, GBK("现在选择的是") + RowCaption(FSelected), [](bool OK, int32_t Row) {
    if (vr_SetBackMusicForm) vr_SetBackMusicForm->ConfirmAnswer(OK, Row);
  });
}

void TB_SetBackMusicForm::ConfirmAnswer(bool OK, int32_t Row) {
  // A refusal also gives up a piece kept earlier: with the flag at 0, Restore goes back to the
  // scene's music.
  BackMusicKept = OK ? 1 : 0;
  if (!OK) {
    Restore();
    return;
  }
  // The previewed piece goes on playing.
  const std::string piece = RowPiece(Row);
  // The name is cut to kKeptNameRoom at a point that does not split a two-byte GBK character.
  // Confirming row 1 stores "sea".
  BackMusicName = piece.substr(0, vd::GbkCutPoint(piece, kKeptNameRoom));
  Close();
}

void TB_SetBackMusicForm::Restore() {
  if (BackMusicKept != 0)
    PlayMusic(BackMusicName);
  else
    back_music_detail::PlaySceneDefault();
  Close();
}

void TB_SetBackMusicForm::Close() {
  TB_SetBackMusicForm* form = vr_SetBackMusicForm;
  if (!form) return;
  // Cleared before the freeing, so Open can make a new window at once and a repeated Close does
  // nothing. Callers must not touch members afterwards, since without a menu handler the window is
  // deleted right here.
  vr_SetBackMusicForm = nullptr;
  if (!MenuHandler) {
    delete form;
    return;
  }
  // Closed from its own buttons: freed once the handler has returned.
  if (MenuHandler->FModalForm == form) MenuHandler->SetModal(false, form);
  MenuHandler->SetFormVisible(form, false);
  MenuHandler->QueueFree(form);
}

void TB_SetBackMusicForm::Draw() {
  using namespace back_music_detail;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(2, Left + 60, Top + 40, 0, kTitleColour, 0, 200, 20, GBK("请选择音乐类别"), true);
  // Without a menu handler the mouse counts as (-1, -1), outside every row, so none is
  // highlighted.
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : -1;
  for (int32_t i = 0; i < kRows; ++i) {
    const TRect& r = FRowRects[static_cast<size_t>(i)];
    if (r.Contains(mx, my))
      canvas.DrawText(0, r.Left, r.Top, 0, kHoverText, kHoverBack, 200, 20, RowCaption(i), false);
    else
      canvas.DrawText(0, r.Left, r.Top, 0, kRowColour, 0, 200, 20, RowCaption(i), true);
  }
}

void TB_SetBackMusicForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t i = 0; i < kRows; ++i) {
    if (FRowRects[static_cast<size_t>(i)].Contains(X, Y)) {
      Select(i);
      return;
    }
  }
}
