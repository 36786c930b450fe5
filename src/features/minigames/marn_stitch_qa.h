#pragma once
// The timed quiz window of the festival events: one question with four
// answers and a countdown in seconds; the player clicks an answer row and
// presses OK before the time runs out. Seven quiz kinds, each with its own
// question file, time limit and answer request. The server sends per
// question a code from which the client derives the row of the right
// answer. One window at a time, held in vr_StitchQA; the stage host also
// frees it when its mini-game ends.
#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/marn_quiz_file.h"
#include "ui/form.h"

class Tvr_Button;

class TMarn_StitchQA : public Tvr_Form {
 public:
  // At (180, 60), 500 x 400, border 8, frame style 3, with OK and Cancel.
  TMarn_StitchQA();
  ~TMarn_StitchQA() override;

  // Reads the codes of Body, prepares the questions of Kind (1..7) and
  // becomes modal with the focus on OK. Input that names no question closes
  // the window at once with the kind's no-answer request.
  void LoadQuiz(int32_t Kind, const std::string& Body);
  // The right answer's row 1..4 of a code 1..10 for the own character; 0 for
  // another code.
  int32_t DecodeAnswer(uint8_t Code) const;
  // Puts the file's answer 1 at row RightPosition and the others in the free
  // rows; restarts the countdown.
  void ArrangeAnswers(TMarn_QuizRd& Question, int32_t RightPosition);
  void OkClick();
  // The kind's no-answer request; the window closes.
  void CancelClick();
  // Ends modality and queues the window for freeing; the global forgets it.
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The time limit of a quiz kind in seconds.
  static uint8_t TimeLimit(int32_t Kind);

  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  uint8_t FCurrent = 0;
  uint8_t FSecondsLeft = 0;
  uint8_t FKind = 0;
  uint32_t FTickMark = 0;
  uint8_t FSelected = 10;  // row 0..3, 10 none
  uint8_t FLantern = 0;    // kind 2: the lantern whose riddle this is
  size_t FCodeCount = 0;   // kind 1: the codes received
  int32_t FBackPicture = -1, FRowPicture = -1, FChosenPicture = -1;
  std::vector<int32_t> FRightAnswers;
  std::vector<TMarn_QuizRd> FQuestions;

 private:
  void ChooseQuestions(const std::vector<TMarn_QuizRd>& Records, int32_t RecordNo);
  void ChooseTenQuestions(const std::vector<TMarn_QuizRd>& Records);
  void SendAnswer(uint8_t Row);
  bool FClosed = false;
};

// The quiz window; none while no quiz runs.
inline TMarn_StitchQA* vr_StitchQA = nullptr;
