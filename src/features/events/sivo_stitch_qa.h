#pragma once
// The quiz event's answering window: the question with its four answers, a
// mark on the chosen row, the answer button that submits it and the close
// button that leaves the event. Once the event ends it shows the player's
// summary instead, and the answer button only closes it.
//
// The event messages make it (on the first question) and fill it; submitting
// only hides it until the next question shows it again.
#include <array>
#include <cstdint>
#include <string>

#include "base/short_string.h"
#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;

class Tsivo_StitchQA : public Tvr_Form {
 public:
  static constexpr int32_t kLeft = 180, kTop = 60, kWidth = 500, kHeight = 400;
  // No answer marked yet: an unmarked submit sends this + 1 (the server
  // expects 11 for "no answer").
  static constexpr uint8_t kNoAnswer = 10;

  // Hidden, nothing marked, the texts empty.
  Tsivo_StitchQA();
  // The global empties with the window.
  ~Tsivo_StitchQA() override;

  void Draw() override;
  // Only while visible: Draw, the focus and modality renewed, the hover over
  // the window's rectangle, then the buttons.
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // A new question: shown, the question kept to 100 bytes and each answer to
  // 30, never splitting a character.
  void ShowQuestion(const std::string& Question, const std::array<std::string, 4>& Answers);
  // The event's end: shown, finished, the title and the four summary lines.
  void ShowSummary(const std::string& Title, const std::array<std::string, 4>& Lines);

  // The answer button: closes once finished, else sends the marked answer
  // and hides the window (still registered and modal).
  void SubmitAnswer();
  // The second button only says that the event goes on.
  void ShowNotOver();
  // The close button: leaves the event (the forfeit request) and closes.
  void Quit();
  // Ends the modality, queues the window to be freed, empties the global.
  void CloseWindow();
  void TakeFocus();
  // The first answer row holding the screen point becomes the marked one.
  void SelectAnswerAt(int32_t X, int32_t Y);
  // Answer row R (0..3) relative to the window; right and bottom outside.
  static TRect AnswerRowRect(int32_t R);

  ShortString<100> FQuestion;
  std::array<ShortString<30>, 4> FAnswerLines{};
  uint8_t FSelected = kNoAnswer;
  uint8_t FFinished = 0;
  Tvr_Button* FAnswerButton = nullptr;
  Tvr_Button* FSecondButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  int32_t FMarkPicture = -1;
  int32_t FMarkedPicture = -1;
};

// The quiz answering window; none while no quiz runs (while it exists the
// command panel and the system buttons refuse with the quiz notice).
inline Tsivo_StitchQA* vr_SivoStitchQA = nullptr;
