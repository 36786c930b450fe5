#pragma once
// The internal-power setting: the share of the character's 内力 used in
// fights, in ten steps from one tenth to the full power. Command 3002 opens
// it; OK sends the new share to the server and stores it at once.
//
// The dialog is made on its first opening, kept in vr_InpowerForm and only
// hidden afterwards (its buttons hide it 250 ms after a press). Main thread only.
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_ModalButton;

class Tvr_InpowerForm : public Tvr_Form {
 public:
  static constexpr int32_t kChoices = 10;

  // 238 x 200 at (290, 220) on "add003", border 8, frame style 3; OK and Cancel.
  Tvr_InpowerForm();
  // Whoever frees it (the window manager at the end of the game stage) empties the global.
  ~Tvr_InpowerForm() override;

  // Made and registered the first time; each time loaded and queued to show.
  static void OpenDialog();
  // The chosen level := the character's share (attribute 175).
  void Load();
  // The first choice under the mouse becomes the level.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // OK: a changed level is sent (request 83), told and stored.
  void Apply();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Choice I (1..10), relative to the window: two columns of five rows.
  static TRect ChoiceArea(int32_t I);
  // "一成功力" .. "十成功力" for levels 10 .. 100 (GBK); empty for another level.
  static std::string ChoiceText(int32_t Level);

  // 10, 20, .., 100.
  uint8_t FLevel = 0;
  Tvr_ModalButton* FOkButton = nullptr;
  Tvr_ModalButton* FCancelButton = nullptr;
};

// The internal-power dialog; none before its first opening.
inline Tvr_InpowerForm* vr_InpowerForm = nullptr;
