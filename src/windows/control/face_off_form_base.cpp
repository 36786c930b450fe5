// The shared window of the two appearance changes: arrows, thumbs, preview.
#include "windows/control/face_off_form_base.h"

#include <array>

#include "platform/random.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "resources/mainrole.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

namespace face_off_form_detail {

// Shared by the arrows, OK and Cancel: the picture is looked up by name once, here, and the caller
// adds OnClick afterwards.
Tvr_Button* FaceOffButton(TFaceOffFormBase* Form, const char* Picture, int32_t L, int32_t T, int32_t W, int32_t H) {
  auto* b = MakeChild<Tvr_Button>(Form);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(L, T, W, H);
  return b;
}

// Start and End become the limits of the thumb's Left. They must be the same track constants that
// the value conversions use, or place and value drift apart.
Tvr_ScrollButton* FaceOffThumb(TFaceOffFormBase* Form, int32_t L, int32_t T, int32_t Start, int32_t End) {
  auto* t = MakeChild<Tvr_ScrollButton>(Form);
  t->Picture = WidgetCanvas().PictureId("new009");
  t->SetBounds(L, T, 24, 20);
  t->Axis = 0;
  t->SetMinPos(Start);
  t->SetMaxPos(End);
  return t;
}

// The two rules split the codes at different points: under the merchant rule 130 counts as male
// although its bit 7 is set, under the ordinary rule it is female.
bool FaceOffFemale(uint8_t Value, bool Merchant) {
  return Merchant ? Value >= 138 : (Value & 0x80) != 0;
}

}  // namespace face_off_form_detail

using namespace face_off_form_detail;

// Both Prev arrows start disabled because FFace and FFigure start at 1, the lowest ordinary code.
// Each thumb has two handlers: OnMove turns its place into a value, OnRelease puts the thumb back
// on the exact place of that value.
TFaceOffFormBase::TFaceOffFormBase() {
  SetBounds(200, 10, 410, 476);
  Picture = WidgetCanvas().PictureId("cfc001");
  Visible = 1;
  FFacePrev = FaceOffButton(this, "new007", 62, 287, 20, 18);
  FFacePrev->OnClick = [this] { PrevFace(); };
  FFacePrev->SetEnabled(false);
  FFaceNext = FaceOffButton(this, "new008", 165, 287, 20, 18);
  FFaceNext->OnClick = [this] { NextFace(); };
  FFaceThumb = FaceOffThumb(this, 87, 286, kFaceTrackStart, kFaceTrackEnd);
  FFaceThumb->OnMove = [this] { FaceThumbMove(); };
  FFaceThumb->OnRelease = [this] { PlaceFaceThumb(); };
  FFigurePrev = FaceOffButton(this, "new007", 223, 318, 20, 18);
  FFigurePrev->OnClick = [this] { PrevFigure(); };
  FFigurePrev->SetEnabled(false);
  FFigureNext = FaceOffButton(this, "new008", 326, 318, 20, 16);
  FFigureNext->OnClick = [this] { NextFigure(); };
  FFigureThumb = FaceOffThumb(this, 248, 317, kFigureTrackStart, kFigureTrackEnd);
  FFigureThumb->OnMove = [this] { FigureThumbMove(); };
  FFigureThumb->OnRelease = [this] { PlaceFigureThumb(); };
  FOk = FaceOffButton(this, "Saf001", 100, 376, 56, 30);
  FOk->OnClick = [this] { OkClick(); };
  FCancel = FaceOffButton(this, "Saf002", 251, 376, 56, 30);
  FCancel->OnClick = [this] { CancelClick(); };
}

// The value itself picks the range, so MinOf(3) is 1 and MinOf(130) is 128 under the ordinary
// rule. Callers pass the current value and thereby stay within its sex.
uint8_t TFaceOffFormBase::MinOf(uint8_t Value) const {
  const bool merchant = MerchantArrows();
  const bool female = FaceOffFemale(Value, merchant);
  if (merchant) return female ? 138 : 11;
  return female ? 128 : 1;
}

// The maxima are fields, not constants, so that a derived window can change them. MinOf has no
// such fields.
uint8_t TFaceOffFormBase::MaxFaceOf(uint8_t Face) const {
  return FaceOffFemale(Face, MerchantArrows()) ? FMaxFemaleFace : FMaxMaleFace;
}

uint8_t TFaceOffFormBase::MaxFigureOf(uint8_t Figure) const {
  return FaceOffFemale(Figure, MerchantArrows()) ? FMaxFemaleFigure : FMaxMaleFigure;
}

// Max is passed in because faces and figures share their minimum but not their maximum. Both tests
// are for equality: a value outside its range leaves both arrows enabled.
void TFaceOffFormBase::SetArrows(Tvr_Button* Prev, Tvr_Button* Next, uint8_t Value, uint8_t Max) {
  if (Prev) Prev->SetEnabled(Value != MinOf(Value));
  if (Next) Next->SetEnabled(Value != Max);
}

// The values are stored before the arrows and thumbs are set, since those are worked out from
// FFace and FFigure. A window with other maxima must have them in place before this runs.
void TFaceOffFormBase::OpenWith(uint8_t Face, uint8_t Figure, uint8_t Mode) {
  FMode = Mode;
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  FFace = Face;
  FFigure = Figure;
  SetArrows(FFacePrev, FFaceNext, FFace, MaxFaceOf(FFace));
  SetArrows(FFigurePrev, FFigureNext, FFigure, MaxFigureOf(FFigure));
  PlaceFaceThumb();
  PlaceFigureThumb();
}

void TFaceOffFormBase::NextFace() {
  const uint8_t max = MaxFaceOf(FFace);
  if (MerchantArrows()) {
    // A merchant's face may rise up to the last code of its sex.
    const uint8_t top = FaceOffFemale(FFace, true) ? 145 : 18;
    if (FFace < top) ++FFace;
  } else {
    // There is no limit check here: the step relies on the Next arrow being disabled once the
    // maximum is reached.
    ++FFace;
  }
  FFaceNext->SetEnabled(FFace != max);
  FFacePrev->SetEnabled(true);
  PlaceFaceThumb();
}

void TFaceOffFormBase::PrevFace() {
  // Taken before the step, while FFace still tells the sex: one below 128 is 127, which MinOf
  // would place in the male range.
  const uint8_t min = MinOf(FFace);
  if (!MerchantArrows() || FFace > min) --FFace;
  FFacePrev->SetEnabled(FFace != min);
  FFaceNext->SetEnabled(true);
  PlaceFaceThumb();
}

void TFaceOffFormBase::NextFigure() {
  const uint8_t max = MaxFigureOf(FFigure);
  // The step jumps over the unused figures: 4 goes to 6 and 130 to 132. Merchant codes have no
  // such gap and go up by one.
  if (!MerchantArrows() && (FFigure == 4 || FFigure == 130))
    FFigure = static_cast<uint8_t>(FFigure + 2);
  else
    ++FFigure;
  FFigureNext->SetEnabled(FFigure != max);
  FFigurePrev->SetEnabled(true);
  PlaceFigureThumb();
}

void TFaceOffFormBase::PrevFigure() {
  const uint8_t min = MinOf(FFigure);
  if (MerchantArrows()) {
    if (FFigure > min) --FFigure;
  } else if (FFigure == 6 || FFigure == 132) {
    // The reverse of the jump in NextFigure: 6 goes back to 4 and 132 to 130.
    FFigure = static_cast<uint8_t>(FFigure - 2);
  } else {
    --FFigure;
  }
  FFigurePrev->SetEnabled(FFigure != min);
  FFigureNext->SetEnabled(true);
  PlaceFigureThumb();
}

namespace face_off_form_detail {

// The value the thumb's place stands for within Min..Max.
uint8_t ValueAtThumb(int32_t Pos, int32_t Start, int32_t End, uint8_t Min, uint8_t Max) {
  // The division rounds down, so Max is reached only at End. For faces 1..4 on the track 87..138,
  // Left 103 gives 1 + 16 * 3 / 51 = 1 and Left 104 gives 1 + 17 * 3 / 51 = 2.
  return static_cast<uint8_t>(Min + (Pos - Start) * (Max - Min) / (End - Start));
}

// Max must differ from Min, as their distance is the divisor. This also rounds down: figure 3 of
// 1..8 stands at 248 + 51 * 2 / 7 = 262, but reading 262 back gives 2. The stored value therefore
// counts, not the thumb's place.
int32_t ThumbAtValue(uint8_t Value, int32_t Start, int32_t End, uint8_t Min, uint8_t Max) {
  return Start + (End - Start) * (Value - Min) / (Max - Min);
}

}  // namespace face_off_form_detail

// The range comes from the value before the drag, so dragging cannot change the sex. The thumb is
// left where the mouse holds it; PlaceFaceThumb aligns it on release.
void TFaceOffFormBase::FaceThumbMove() {
  const uint8_t min = MinOf(FFace), max = MaxFaceOf(FFace);
  FFace = ValueAtThumb(FFaceThumb->Left, kFaceTrackStart, kFaceTrackEnd, min, max);
  FFacePrev->SetEnabled(FFace != min);
  FFaceNext->SetEnabled(FFace == min || FFace != max);
}

void TFaceOffFormBase::FigureThumbMove() {
  const uint8_t min = MinOf(FFigure), max = MaxFigureOf(FFigure);
  // With figures 1..8, Left 278 gives 1 + 30 * 7 / 51 = 5, one of the two codes corrected below.
  FFigure = ValueAtThumb(FFigureThumb->Left, kFigureTrackStart, kFigureTrackEnd, min, max);
  // The unused figures 5 and 131 show their neighbour below.
  if (FFigure == 5 || FFigure == 131) --FFigure;
  FFigurePrev->SetEnabled(FFigure != min);
  FFigureNext->SetEnabled(FFigure == min || FFigure != max);
}

void TFaceOffFormBase::PlaceFaceThumb() {
  FFaceThumb->Left = ThumbAtValue(FFace, kFaceTrackStart, kFaceTrackEnd, MinOf(FFace), MaxFaceOf(FFace));
}

void TFaceOffFormBase::PlaceFigureThumb() {
  FFigureThumb->Left = ThumbAtValue(FFigure, kFigureTrackStart, kFigureTrackEnd, MinOf(FFigure), MaxFigureOf(FFigure));
}

void TFaceOffFormBase::StepPreview(uint32_t Now) {
  // The unsigned difference stays right when the tick counter wraps. At most one frame is advanced
  // per call, so a long pause is not caught up.
  if (Now - FActionTime <= kPreviewStepMs) return;
  ++FFrame;
  uint8_t next = FAction;
  const bool striking = FAction >= 4 && FAction <= 6;
  // These three figures have longer actions: 12 frames of action 2, 15 of a strike picked at
  // random from 4..6, 12 of action 3, then action 2 again.
  if (FFigure == 1 || FFigure == 2 || FFigure == 128) {
    if (FAction == 2 && FFrame == 12)
      next = static_cast<uint8_t>(4 + vd::Rng().Next(3));
    else if (FAction == 3 && FFrame == 12)
      next = 2;
    else if (striking && FFrame == 15)
      next = 3;
  } else if (FFrame > 6) {
    // The other figures show frames 0..6 of each action and go 2, 4, 3, 2. The test is for more
    // than 6, not equality, so a frame count already at 10 from one of the longer figures still
    // ends the action.
    if (FAction == 2)
      next = 4;
    else if (FAction == 3)
      next = 2;
    else if (striking)
      next = 3;
  }
  if (next != FAction) {
    FAction = next;
    FFrame = 0;
  }
  FActionTime = Now;
}

// Female faces are numbered from 1 again: 128 gives index 1 and 132 gives 5, while male codes are
// used as they are.
void TFaceOffFormBase::PortraitOf(uint8_t Face, int32_t& Sex, int32_t& Group, int32_t& Index) const {
  const bool female = Face >= 128;
  Sex = female ? 1 : 0;
  Group = 0;
  Index = female ? Face - 127 : Face;
}

void TFaceOffFormBase::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  // Stepped before the role is drawn, so that FAction and FFrame belong together in the picture.
  StepPreview(vr_NowTime);
  if (MainRole && BackSurface) {
    std::array<uint16_t, 3> noLooks{};
    MainRole->DrawRoleOnSurface(Left + 285, Top + 238, this, FigureCodeOf(FFigure), FAction, 4, FFrame, noLooks,
                                *BackSurface, TRect{}, 0, 0);
  }
  if (vr_CachePicDB) {
    int32_t sex = 0, group = 0, index = 0;
    PortraitOf(FFace, sex, group, index);
    canvas.DrawPicture(vr_CachePicDB->GetPortraitId(sex, group, index), Left + 65, Top + 142, true);
  }
}

// A hidden window neither draws nor claims the mouse. The own picture goes first, so that what the
// base class paints lies over it.
void TFaceOffFormBase::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
