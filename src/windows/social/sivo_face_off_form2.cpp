/*
 * Lets the player choose a carpet and a figure for a stall, previews both, and sends the pair when
 * OK is clicked. Each choice is a number counted from 1 that its arrows and its thumb both change,
 * so every step also moves the thumb and every drag also resets the arrows. The stall_look helpers
 * hold that logic once for both lists. The figure's animation advances from Draw and therefore
 * runs only while the form is painted.
 */
#include "windows/social/sivo_face_off_form2.h"

#include <string>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

namespace stall_look {

Tvr_Button* StallLookButton(Tvr_GrBasic* Parent, const char* Picture, int32_t L, int32_t T, int32_t W, int32_t H) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(L, T, W, H);
  return b;
}

Tvr_ScrollButton* StallLookThumb(Tvr_GrBasic* Parent, int32_t L, int32_t T, int32_t Low, int32_t High) {
  auto* t = MakeChild<Tvr_ScrollButton>(Parent);
  t->Picture = WidgetCanvas().PictureId("new009");
  t->SetBounds(L, T, 24, 20);
  // This axis moves the thumb sideways, so Low and High are limits for Left, the value the move
  // handlers read.
  t->Axis = 0;
  t->SetMinPos(Low);
  t->SetMaxPos(High);
  return t;
}

// Next and Previous of one list. An arrow goes grey only when it is pressed
// at its end, so the last step forward still leaves Next enabled.
void StallStepUp(uint8_t& Number, uint8_t Count, Tvr_Button* Prev, Tvr_Button* Next) {
  // With a count of 5, a press at 4 moves to 5 and leaves Next enabled; the press after that
  // changes no number and greys it.
  if (Number >= Count)
    Next->SetEnabled(false);
  else
    ++Number;
  Prev->SetEnabled(true);
}

void StallStepDown(uint8_t& Number, Tvr_Button* Prev, Tvr_Button* Next) {
  // Stopping at 1 also keeps the unsigned number from reaching 0, which stands for no carpet or
  // figure.
  if (Number <= 1)
    Prev->SetEnabled(false);
  else
    --Number;
  Next->SetEnabled(true);
}

// The arrows for a number reached by opening or by a thumb.
void StallArrowsFor(uint8_t Number, uint8_t Count, Tvr_Button* Prev, Tvr_Button* Next) {
  Prev->SetEnabled(Number != 1);
  // At number 1 Next stays enabled even if the list has a single item; StallStepUp greys it at the
  // first press.
  Next->SetEnabled(Number == 1 || Number != Count);
}

uint8_t StallNumberAtThumb(int32_t Pos, int32_t Low, int32_t High, uint8_t Count) {
  // Rounds down to a number from 1 to Count while Pos is within Low and High, which must differ.
  // With Low 100, High 150 and Count 6, position 129 gives 29 * 5 / 50 + 1 = 3.
  return static_cast<uint8_t>((Pos - Low) * (Count - 1) / (High - Low) + 1);
}

int32_t StallThumbAtNumber(uint8_t Number, int32_t Low, int32_t High, uint8_t Count) {
  // The reverse of StallNumberAtThumb; Count must be above 1, as it divides by Count - 1. With the
  // limits 100 and 150 and a count of 6, number 3 sits at 100 + 50 * 2 / 5 = 120.
  return Low + (High - Low) * (Number - 1) / (Count - 1);
}

}  // namespace stall_look

using namespace stall_look;

TSivo_FaceOffForm2::TSivo_FaceOffForm2() {
  SetBounds(250, 10, 410, 476);
  Picture = WidgetCanvas().PictureId("cfc001");
  Visible = 1;
  FCarpetPrev = StallLookButton(this, "new007", 62, 287, 20, 18);
  FCarpetPrev->OnClick = [this] { PrevCarpet(); };
  FCarpetPrev->SetEnabled(false);
  FCarpetThumb = StallLookThumb(this, 87, 286, kCarpetLow, kCarpetHigh);
  FCarpetThumb->OnMove = [this] { CarpetThumbMoved(); };
  FCarpetThumb->OnRelease = [this] { PlaceCarpetThumb(); };
  FCarpetNext = StallLookButton(this, "new008", 165, 287, 20, 18);
  FCarpetNext->OnClick = [this] { NextCarpet(); };
  FFigurePrev = StallLookButton(this, "new007", 223, 318, 20, 18);
  FFigurePrev->OnClick = [this] { PrevFigure(); };
  FFigurePrev->SetEnabled(false);
  FFigureThumb = StallLookThumb(this, 248, 317, kFigureLow, kFigureHigh);
  FFigureThumb->OnMove = [this] { FigureThumbMoved(); };
  FFigureThumb->OnRelease = [this] { PlaceFigureThumb(); };
  FFigureNext = StallLookButton(this, "new008", 326, 318, 20, 16);
  FFigureNext->OnClick = [this] { NextFigure(); };
  FOk = StallLookButton(this, "Saf001", 100, 376, 56, 30);
  FOk->OnClick = [this] { OkClick(); };
  FCancel = StallLookButton(this, "Saf002", 251, 376, 56, 30);
  FCancel->OnClick = [this] { CancelClick(); };
  // Picture names count from 1 and the array from 0, so carpet n is found at index n - 1, as Draw
  // expects.
  for (size_t i = 0; i < FCarpetPictures.size(); ++i)
    FCarpetPictures[i] = WidgetCanvas().PictureId("Venda" + std::to_string(i + 1));
}

// Both numbers are stored without clamping, so the caller has to pass values from 1 to the count
// of each list. They are set before the arrows and thumbs, which are derived from them.
void TSivo_FaceOffForm2::OpenWith(uint8_t Carpet, uint8_t Figure) {
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  FCarpet = Carpet;
  FFigure = Figure;
  StallArrowsFor(FCarpet, FCarpetCount, FCarpetPrev, FCarpetNext);
  StallArrowsFor(FFigure, FFigureCount, FFigurePrev, FFigureNext);
  PlaceCarpetThumb();
  PlaceFigureThumb();
}

void TSivo_FaceOffForm2::NextCarpet() {
  StallStepUp(FCarpet, FCarpetCount, FCarpetPrev, FCarpetNext);
  PlaceCarpetThumb();
}

void TSivo_FaceOffForm2::PrevCarpet() {
  StallStepDown(FCarpet, FCarpetPrev, FCarpetNext);
  PlaceCarpetThumb();
}

void TSivo_FaceOffForm2::NextFigure() {
  StallStepUp(FFigure, FFigureCount, FFigurePrev, FFigureNext);
  PlaceFigureThumb();
}

void TSivo_FaceOffForm2::PrevFigure() {
  StallStepDown(FFigure, FFigurePrev, FFigureNext);
  PlaceFigureThumb();
}

// The thumb is left where the drag holds it; PlaceCarpetThumb moves it to the exact place of the
// number on release.
void TSivo_FaceOffForm2::CarpetThumbMoved() {
  FCarpet = StallNumberAtThumb(FCarpetThumb->Left, kCarpetLow, kCarpetHigh, FCarpetCount);
  StallArrowsFor(FCarpet, FCarpetCount, FCarpetPrev, FCarpetNext);
}

void TSivo_FaceOffForm2::FigureThumbMoved() {
  FFigure = StallNumberAtThumb(FFigureThumb->Left, kFigureLow, kFigureHigh, FFigureCount);
  StallArrowsFor(FFigure, FFigureCount, FFigurePrev, FFigureNext);
}

void TSivo_FaceOffForm2::PlaceCarpetThumb() {
  FCarpetThumb->Left = StallThumbAtNumber(FCarpet, kCarpetLow, kCarpetHigh, FCarpetCount);
}

void TSivo_FaceOffForm2::PlaceFigureThumb() {
  FFigureThumb->Left = StallThumbAtNumber(FFigure, kFigureLow, kFigureHigh, FFigureCount);
}

void TSivo_FaceOffForm2::OkClick() {
  std::string body;
  // The body is two bytes, the carpet first and the figure second; swapping them would exchange
  // the two choices.
  body.push_back(static_cast<char>(FCarpet));
  body.push_back(static_cast<char>(FFigure));
  if (vr_MsgSender) vr_MsgSender->SendStallCommand(45, body);
  if (MenuHandler) MenuHandler->QueueHide(this);
}

void TSivo_FaceOffForm2::CancelClick() {
  if (MenuHandler) MenuHandler->QueueHide(this);
}

// Two runs of eight: figures 1 to 8 become 11 to 18, and 9 to 16 become 138 to 145. Anything else
// gives 0, for which Draw shows no figure.
uint32_t TSivo_FaceOffForm2::FigureCodeOf(uint8_t Figure) {
  if (Figure >= 1 && Figure <= 8) return Figure + 10u;
  if (Figure >= 9 && Figure <= 16) return Figure + 129u;
  return 0;
}

void TSivo_FaceOffForm2::StepAnimation(uint32_t Now) {
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFFFB to 5 it is 10. One
  // call advances one frame at most, however long the pause was.
  if (Now - FStepTime <= kStepMs) return;
  ++FFrame;
  FStepTime = Now;
  if (FFrame < 7) return;
  // Standing, then striking, then the recoil, each for frames 0..6.
  FAction = FAction == 2 ? 4 : FAction == 4 ? 3 : 2;
  FFrame = 0;
}

void TSivo_FaceOffForm2::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(2, Left + 100, Top + 46, 1, 0xFC00, 0, 250, 30, GBK("请选择地毯与角色款式"), true);
  StepAnimation(vr_NowTime);
  if (const uint32_t code = FigureCodeOf(FFigure); code != 0)
    canvas.DrawRoleFrame(Left + 285, Top + 238, code, FAction, 4, FFrame, std::array<uint16_t, 3>{});
  // The range check comes before the index is formed, so a carpet number of 0 or one past the
  // pictures draws nothing.
  if (FCarpet >= 1 && FCarpet <= FCarpetPictures.size())
    canvas.DrawPicture(FCarpetPictures[FCarpet - 1u], Left + 65, Top + 142, true);
}

void TSivo_FaceOffForm2::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void OpenStallLook() {
  if (!vr_SivoFaceOffForm2) {
    vr_SivoFaceOffForm2 = new TSivo_FaceOffForm2();
    if (MenuHandler) MenuHandler->RegisterForm(vr_SivoFaceOffForm2);
  }
  // The form is kept between uses, but each opening starts again at carpet 1 and figure 1.
  vr_SivoFaceOffForm2->OpenWith(1, 1);
}
