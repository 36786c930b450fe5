/*
 * Builds the bar and keeps its two log buttons in step with the second message log. CycleSecondLog
 * shows or hides that log and moves the buttons, through PlaceLogButtons when the log is shown.
 */
#include "windows/control_form.h"

#include "resources/cache_pic_db.h"
#include "ui/button.h"
#include "ui/note_form2.h"

Tvr_ControlForm* vr_ControlForm = nullptr;

namespace {
// Where the two log buttons wait while the second log is hidden.
constexpr int32_t kHiddenLogButtonTop = -57;
// Both hidden tops equal the lifted positions for a log top of 600, the bar's own top: 600 - 652 =
// -52.
constexpr int32_t kHiddenBirdButtonTop = -52;
// Distances of the buttons above the second log's top, in the bar's
// coordinates (the bar's top is at 600).
constexpr int32_t kLogButtonLift = 657;
constexpr int32_t kBirdButtonLift = 652;

int32_t PictureId(const char* Name) {
  return vr_CachePicDB ? vr_CachePicDB->GetPictureId(Name) : -1;
}
}  // namespace

Tvr_ControlForm::Tvr_ControlForm() {
  SetBounds(0, 600, 800, 170);
  SetBorder(0);
  FSecondLogButton = new Tvr_Button(this);
  FSecondLogButton->Picture = PictureId("yu007");
  // The starting tops fit a second log whose top is at 492: 492 - 657 = -165.
  FSecondLogButton->SetBounds(761, -165, 19, 19);
  FSecondLogButton->OnClick = [this] { CycleSecondLog(); };
  FBirdButton = new Tvr_Button(this);
  FBirdButton->Picture = PictureId("yu006");
  FBirdButton->SetBounds(743, -160, 19, 18);
}

void Tvr_ControlForm::PlaceLogButtons(int32_t LogTop) {
  if (FSecondLogButton) FSecondLogButton->SetBounds(761, LogTop - kLogButtonLift, 19, 19);
  if (FBirdButton) FBirdButton->SetBounds(743, LogTop - kBirdButtonLift, 19, 18);
}

void Tvr_ControlForm::CycleSecondLog() {
  const int32_t old = FSecondLogState;
  ++FSecondLogState;
  // The old state decides: 0 and 1 both hide the log, 2 shows it, and the counter passes through 3
  // before the last line wraps it to 0.
  if (old > 1) {
    if (vr_NoteForm2) {
      vr_NoteForm2->SetVisible(true);
      PlaceLogButtons(vr_NoteForm2->Top);
    }
  } else {
    if (vr_NoteForm2) vr_NoteForm2->SetVisible(false);
    if (FSecondLogButton) FSecondLogButton->SetBounds(761, kHiddenLogButtonTop, 19, 19);
    if (FBirdButton) FBirdButton->SetBounds(743, kHiddenBirdButtonTop, 19, 18);
  }
  if (FSecondLogState > 2) FSecondLogState = 0;
}
