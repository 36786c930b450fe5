#pragma once
// The shared confirmation with a countdown: shows the seconds left in red
// while the caller wants them shown, and answers Cancel by itself when they
// run out. Callers that only wait for the other side hide or move the
// buttons after asking; every new question shows both again, Cancel at its
// own place.
#include <cstdint>
#include <string>

#include "ui/ok_cancel_form.h"

class TMarn_OKCancelForm : public Tvr_OKCancelForm {
 public:
  TMarn_OKCancelForm();

  // A question without a countdown: whatever a timed question answered
  // before its time ran out left behind is cleared, so that this one waits
  // for a button.
  void Confirm(int32_t Tag, const std::string& Prompt, TResultEvent OnResult);
  void ConfirmText(const std::string& TagText, const std::string& Prompt, TTextResultEvent OnResult);
  // As Confirm, with a countdown of Seconds (0: no countdown, waits for a button).
  void ConfirmTimed(int32_t Tag, const std::string& Prompt, TResultEvent OnResult, int32_t Seconds);
  void ConfirmTimed(int32_t Tag, const std::string& Prompt, int32_t Seconds, TResultEvent OnResult) {
    ConfirmTimed(Tag, Prompt, std::move(OnResult), Seconds);
  }
  // The player's answer to the open question, as a press of OK or Cancel would give it.
  void Answer(bool OK);
  // The change of map: hidden, the countdown stopped, nothing answered.
  void DropQuestion() override;

  void Draw() override;
  // Counts the seconds down every frame while visible.
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t CountdownShown = 0;
  int32_t SecondsLeft = 0;
  int32_t SecondsCounted = 0;
  int32_t SecondsAtStart = 0;
  uint32_t StartTick = 0;

  // Views under the names the callers use.
  bool FOpen = false;
  int32_t& FTag = IntTag;
  std::string& FPrompt = Prompt;
  int32_t& FSeconds = SecondsAtStart;
  Tvr_ModalButton& FButton2;  // the Cancel button

 private:
  void StopCountdown();
  // Both buttons shown, Cancel back at its own place: what a wait before
  // hid or moved does not carry over to the next question.
  void ShowOwnButtons();
  int32_t FOwnCancelLeft = 0;
};

// The shared countdown confirmation; none before the shared dialogs are created.
extern TMarn_OKCancelForm* vr_OKCancelForm;
