// The new-character form's values: the attribute rows with their free
// points, the face and figure selectors and the sex swap, the new roll, and
// the preview's animation.
#include <algorithm>
#include <utility>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "net/msg_sender.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/scroll_bar.h"
#include "windows/control/add_button.h"
#include "windows/control/new_role_form.h"

namespace {

// The values of one look for the sex shown: male values lie below 128.
struct TLookSpan {
  int32_t Low, High;
};
// The sex is not stored anywhere; it is read from the value itself. A value must therefore never
// be stepped across 128, or the span would change with it.
TLookSpan FaceSpan(uint8_t Face) {
  return Face < 128 ? TLookSpan{1, 4} : TLookSpan{128, 132};
}
TLookSpan FigureSpan(uint8_t Figure) {
  return Figure < 128 ? TLookSpan{1, 8} : TLookSpan{128, 134};
}
// Figures 5 and 131 are never offered.
bool IsSkippedFigure(int32_t Figure) {
  // Both numbers lie inside their spans, never at an end, so one further step in either direction
  // lands on a figure that is offered.
  return Figure == 5 || Figure == 131;
}

// Multiplies before dividing to keep the fraction: face 3 of 1 to 4 on a travel of 338 to 390
// gives 338 + 52 * 2 / 3 = 372.
int32_t ThumbPlaceFor(const Tvr_ScrollButton& Thumb, int32_t Value, TLookSpan Span) {
  return Thumb.MinPos + (Thumb.MaxPos - Thumb.MinPos) * (Value - Span.Low) / (Span.High - Span.Low);
}

int32_t ValueAtThumb(const Tvr_ScrollButton& Thumb, TLookSpan Span) {
  const int32_t travel = Thumb.MaxPos - Thumb.MinPos;
  // This guards the division below against a thumb without travel.
  if (travel <= 0) return Span.Low;
  // The division rounds down: a face thumb at 360 gives 1 + 22 * 3 / 52 = 2. The clamp keeps a
  // thumb outside its travel within the span.
  const int32_t v = Span.Low + (Thumb.Left - Thumb.MinPos) * (Span.High - Span.Low) / travel;
  return std::clamp(v, Span.Low, Span.High);
}

// Free points by the server kind: the later kinds take precedence.
int32_t FreePointsForServerKind() {
  // Each test overwrites the one before: with kinds 0 and 2 both set the result is 32, and kind 3
  // gives 15 whatever else is set.
  int32_t points = 5;
  if (!Form1) return points;
  const auto& kind = Form1->FServerKind;
  if (kind[0]) points = 12;
  if (kind[1]) points = 12;
  if (kind[2]) points = 32;
  if (kind[3]) points = 15;
  return points;
}

}  // namespace

// -- Attributes ----------------------------------------------------------------

void Tvr_NewRoleForm::ResetAttributes() {
  FFreePoints = FreePointsForServerKind();
  for (size_t i = 0; i < FValues.size(); ++i) {
    // The base is the floor that AttributeMinus will not go below; without a stage controller it
    // is 0.
    FBases[i] = vr_StageCtrl ? vr_StageCtrl->FCreationValues[i] : 0;
    FValues[i] = FBases[i];
    MinusButtons[i]->SetActive(false);
    // A base value the server gave at the cap already leaves no room to raise it.
    PlusButtons[i]->SetActive(FValues[i] < kAttributeCap);
  }
  RenewTexts();
  // Clearing the flag lets the roll button send again, so this belongs after new base values have
  // arrived.
  FRollSent = false;
}

void Tvr_NewRoleForm::AttributePlus(int32_t Index) {
  vd::CheckIndex(Index, 0, 6);
  const size_t i = static_cast<size_t>(Index);
  // Each point moves between FFreePoints and one value, so their sum stays the same until the next
  // reset.
  if (FFreePoints <= 0 || FValues[i] >= kAttributeCap) return;
  ++FValues[i];
  --FFreePoints;
  MinusButtons[i]->SetActive(true);
  // Spending the last point shuts every plus button; before that only the rows at the cap are
  // shut.
  for (size_t j = 0; j < FValues.size(); ++j)
    if (FValues[j] == kAttributeCap || FFreePoints == 0) PlusButtons[j]->SetActive(false);
  RenewTexts();
}

void Tvr_NewRoleForm::AttributeMinus(int32_t Index) {
  vd::CheckIndex(Index, 0, 6);
  const size_t i = static_cast<size_t>(Index);
  if (FValues[i] <= FBases[i]) return;
  --FValues[i];
  ++FFreePoints;
  PlusButtons[i]->SetActive(true);
  // Every row is looked at because the returned point may be the only free one: the plus buttons
  // shut for lack of points open again, except those at the cap.
  for (size_t j = 0; j < FValues.size(); ++j) {
    if (FValues[j] == FBases[j]) MinusButtons[j]->SetActive(false);
    if (FValues[j] < kAttributeCap) PlusButtons[j]->SetActive(true);
  }
  RenewTexts();
}

void Tvr_NewRoleForm::RenewTexts() {
  for (size_t i = 0; i < FValues.size(); ++i) FValueTexts[i] = std::to_string(FValues[i]);
  FFreePointsText = std::to_string(FFreePoints);
}

void Tvr_NewRoleForm::RerollClick() {
  // One request at a time: further clicks do nothing until ResetAttributes clears the flag.
  if (FRollSent) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd118(3);
  FRollSent = true;
}

// -- Face and figure -------------------------------------------------------------

void Tvr_NewRoleForm::SetLookButtons(Tvr_Button* Back, Tvr_Button* Forward, int32_t Value, int32_t Low, int32_t High) {
  Back->SetEnabled(Value > Low);
  Forward->SetEnabled(Value < High);
}

void Tvr_NewRoleForm::SetFaceButtons() {
  const TLookSpan s = FaceSpan(FFace);
  SetLookButtons(FaceBackButton, FaceForwardButton, FFace, s.Low, s.High);
}

void Tvr_NewRoleForm::SetFigureButtons() {
  const TLookSpan s = FigureSpan(FFigure);
  SetLookButtons(FigureBackButton, FigureForwardButton, FFigure, s.Low, s.High);
}

void Tvr_NewRoleForm::FacePrevClick() {
  // At the low end the step is refused; for a female face, 128 - 1 would turn it into a male
  // value.
  if (FFace <= FaceSpan(FFace).Low) return;
  --FFace;
  SetFaceButtons();
  PlaceFaceThumb();
}

void Tvr_NewRoleForm::FaceNextClick() {
  if (FFace >= FaceSpan(FFace).High) return;
  ++FFace;
  SetFaceButtons();
  PlaceFaceThumb();
}

void Tvr_NewRoleForm::FigurePrevClick() {
  if (FFigure <= FigureSpan(FFigure).Low) return;
  --FFigure;
  // Steps over the figure not offered: 6 goes to 4, and 132 to 130.
  if (IsSkippedFigure(FFigure)) --FFigure;
  SetFigureButtons();
  PlaceFigureThumb();
}

void Tvr_NewRoleForm::FigureNextClick() {
  if (FFigure >= FigureSpan(FFigure).High) return;
  ++FFigure;
  // The same going up: 4 goes to 6, and 130 to 132.
  if (IsSkippedFigure(FFigure)) ++FFigure;
  SetFigureButtons();
  PlaceFigureThumb();
}

void Tvr_NewRoleForm::PlaceFaceThumb() {
  FaceThumb->SetLeft(ThumbPlaceFor(*FaceThumb, FFace, FaceSpan(FFace)));
}

void Tvr_NewRoleForm::PlaceFigureThumb() {
  FigureThumb->SetLeft(ThumbPlaceFor(*FigureThumb, FFigure, FigureSpan(FFigure)));
}

void Tvr_NewRoleForm::FaceThumbMoved() {
  // The span comes from the current face, so dragging cannot change the sex. The thumb is not
  // placed here, which leaves it under the mouse until the release.
  FFace = static_cast<uint8_t>(ValueAtThumb(*FaceThumb, FaceSpan(FFace)));
  SetFaceButtons();
}

void Tvr_NewRoleForm::FigureThumbMoved() {
  int32_t v = ValueAtThumb(*FigureThumb, FigureSpan(FFigure));
  // A thumb over a skipped figure takes the one below: 5 becomes 4, 131 becomes 130.
  if (IsSkippedFigure(v)) --v;
  FFigure = static_cast<uint8_t>(v);
  SetFigureButtons();
}

void Tvr_NewRoleForm::MaleClick() {
  if (FFace < 128) return;
  // The other pair remembers the looks last chosen for the other sex. Face and figure must be
  // swapped together, since the face alone decides which sex is current.
  std::swap(FFace, FOtherFace);
  std::swap(FFigure, FOtherFigure);
  SetFaceButtons();
  SetFigureButtons();
  PlaceFaceThumb();
  PlaceFigureThumb();
}

void Tvr_NewRoleForm::FemaleClick() {
  if (FFace >= 128) return;
  std::swap(FFace, FOtherFace);
  std::swap(FFigure, FOtherFigure);
  SetFaceButtons();
  SetFigureButtons();
  PlaceFaceThumb();
  PlaceFigureThumb();
}

// -- Preview ----------------------------------------------------------------------

void Tvr_NewRoleForm::StepPreview(uint32_t Now) {
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 50 it is 66.
  if (Now - FActionTime <= kPreviewStepMs) return;
  ++FFrame;
  FActionTime = Now;
  uint8_t next = FAction;
  // These three figures run 12 frames of action 2, 15 of one action from 4 to 6 and 12 of action
  // 3, then begin again. The others change after 7 frames, in the order 2, 4, 3.
  const bool longCycle = FFigure == 1 || FFigure == 2 || FFigure == 128;
  const bool striking = FAction >= 4 && FAction <= 6;
  if (longCycle) {
    if (FAction == 2 && FFrame >= 12)
      next = static_cast<uint8_t>(4 + vd::Rng().Next(3));
    else if (FAction == 3 && FFrame >= 12)
      next = 2;
    else if (striking && FFrame >= 15)
      next = 3;
  } else if (FFrame > 6) {
    if (FAction == 2)
      next = 4;
    else if (FAction == 3)
      next = 2;
    else if (striking)
      next = 3;
  }
  // The frame restarts only with a new action; otherwise it keeps counting towards the limits
  // above.
  if (next != FAction) {
    FAction = next;
    FFrame = 0;
  }
}
