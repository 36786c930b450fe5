/*
 * Puts a question through Tvr_OKCancelForm and adds a countdown and an answer given from code.
 * Each way of asking restores the buttons, hands the question to the base form, then clears or
 * starts the countdown. Paint works out the seconds left from vr_NowTime on visible frames and
 * presses Cancel when they run out. FOpen, set by ConfirmTimed, lets Answer act only once.
 */
#include "ui/marn_ok_cancel_form.h"

#include <string>

#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"

TMarn_OKCancelForm* vr_OKCancelForm = nullptr;

TMarn_OKCancelForm::TMarn_OKCancelForm()
    : Tvr_OKCancelForm(300, 200, 194, 133, "add009", 25, 107, 85), FButton2(*CancelButton) {
  LoadFrame();
  FOwnCancelLeft = CancelButton->Left;
  OkButton->OnClick = [this] {
    // Cleared before OkClick, not after: a timed question asked from inside the result would
    // otherwise be marked closed at once.
    FOpen = false;
    OkClick();
  };
  CancelButton->OnClick = [this] {
    FOpen = false;
    CancelClick();
  };
}

void TMarn_OKCancelForm::ShowOwnButtons() {
  // Shown here rather than left to the focus: the window manager shows the
  // dialog again only when OK did not hold the focus already.
  OkButton->SetVisible(true);
  CancelButton->SetVisible(true);
  FButton2.SetLeft(FOwnCancelLeft);
}

void TMarn_OKCancelForm::Confirm(int32_t Tag, const std::string& Prompt, TResultEvent OnResult) {
  ShowOwnButtons();
  Tvr_OKCancelForm::Confirm(Tag, Prompt, std::move(OnResult));
  StopCountdown();
}

void TMarn_OKCancelForm::ConfirmText(const std::string& TagText, const std::string& Prompt, TTextResultEvent OnResult) {
  ShowOwnButtons();
  Tvr_OKCancelForm::ConfirmText(TagText, Prompt, std::move(OnResult));
  StopCountdown();
}

void TMarn_OKCancelForm::StopCountdown() {
  SecondsLeft = 0;
  SecondsAtStart = 0;
  SecondsCounted = 0;
  CountdownShown = 0;
}

void TMarn_OKCancelForm::ConfirmTimed(int32_t Tag, const std::string& Prompt, TResultEvent OnResult, int32_t Seconds) {
  // The caller may have asked for the seconds to be shown already; it hides
  // or moves the buttons after this call.
  ShowOwnButtons();
  Tvr_OKCancelForm::Confirm(Tag, Prompt, std::move(OnResult));
  SecondsLeft = Seconds;
  SecondsAtStart = Seconds;
  StartTick = vr_NowTime;
  SecondsCounted = 0;
  FOpen = true;
}

void TMarn_OKCancelForm::DropQuestion() {
  Tvr_OKCancelForm::DropQuestion();
  StopCountdown();
  FOpen = false;
}

void TMarn_OKCancelForm::Answer(bool OK) {
  if (!FOpen) return;
  FOpen = false;
  if (OK)
    OkClick();
  else
    CancelClick();
}

void TMarn_OKCancelForm::Draw() {
  Tvr_OKCancelForm::Draw();
  if (CountdownShown)
    WidgetCanvas().DrawText(0, Left + 166, Top + 10, 0, 0xF800, 0, 40, 18, std::to_string(SecondsLeft), true);
}

void TMarn_OKCancelForm::Paint(Tvr_MenuHandler& Manager) {
  if (Visible && SecondsLeft != 0) {
    uint32_t elapsed = vr_NowTime - StartTick;
    // SecondsCounted holds this to about one update a second: with Seconds 10 and one update done,
    // elapsed 1001 passes 1000 and leaves 9. After a stall the value still jumps to the right
    // second, as it comes from elapsed.
    if (static_cast<uint32_t>(SecondsCounted) * 1000u < elapsed && SecondsLeft > 0) {
      SecondsLeft = std::max<int32_t>(0, SecondsAtStart - static_cast<int32_t>(elapsed / 1000));
      ++SecondsCounted;
    }
    // Reached once per countdown, since the outer test skips one that is already at 0.
    if (SecondsLeft == 0) {
      CountdownShown = 0;
      CancelButton->LeftButtonDown(0, 0, 0);
    }
  }
  Tvr_OKCancelForm::Paint(Manager);
}
