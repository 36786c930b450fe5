#pragma once
// The small yes/no card that knows its own three questions and sends the
// answer's request itself: kind 0 spends a point on a special skill, kind 1
// shows and toggles the companion's two battle settings of the control bar
// (assistance, acting on its own), kind 2 offers the slot machine's
// double-or-nothing. One question at a time: openers do nothing while the
// global is set.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tsivo_OkCancelForm : public Tvr_Form {
 public:
  // At (300, 200), 254 x 240, border 8, on "ash002".
  Tsivo_OkCancelForm();
  ~Tsivo_OkCancelForm() override;

  // The names of the five special skills, 1..5 ("" outside).
  static const std::string& SpecialSkillName(int32_t Skill);
  // The question's lines (kind 1 has two).
  std::string QuestionLine(int32_t Line) const;
  // Kind 1: the screen rectangle of line 0 or 1.
  TRect LineRect(int32_t Line) const;

  // Stores the question; kind 2 clears the slot machine's flag; focus and modal.
  void Ask(int32_t Kind, int32_t Layout, int32_t Value);
  // Sends the kind's request, then closes as No does.
  void Yes();
  // Kind 1 puts the saved settings back, kind 2 sets the slot machine's flag;
  // then the window goes.
  void No();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // Kind 1: a click on a line toggles its setting.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FKind = 0;
  uint8_t FLayout = 1;
  uint32_t FValue = 0;
  // Kind 1: the control bar's settings when the question opened.
  uint8_t FSavedAssist = 0;
  uint8_t FSavedActive = 0;
};

// The question; none while no question is open.
inline Tsivo_OkCancelForm* vr_SivoOkCancelForm = nullptr;

// Kind 1 from the companion items: the question made when none is open,
// the control bar's settings saved, then asked.
void AskCompanionSettings();
