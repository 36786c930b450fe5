#pragma once
// The costume list of the costume items: the player picks one figure of the
// item's list, sees it animated and confirms; the choice goes to the server
// (152, 150 for the own character, 152, 176 for a child) and the used item
// leaves the bag. One window in vr_CutBBInfoForm, made and registered by the
// item use, modal while open and freed by OK or Cancel.
#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;

class Ttolv_CutBBInfoForm : public Tvr_Form {
 public:
  static constexpr int32_t kKinds = 7;
  static constexpr int32_t kMaxEntries = 13;
  static constexpr uint8_t kChildTarget = 10;
  static constexpr uint32_t kFrameMs = 150;

  // At (100, 60), 599 x 422, background "alf001", shown; OK "saf001" →
  // Confirm, Cancel "saf002" → Close; no entry chosen.
  Ttolv_CutBBInfoForm();

  // Focus and modality; kind 6 for code 100, 7 for code 200, else the code;
  // the target (10 a child, else the own character).
  void ShowFor(int32_t KindCode, int32_t Target);
  // Sends the chosen entry and takes the used item away, then closes;
  // nothing before an entry is chosen.
  void Confirm();
  // Ends the modality, unregisters and frees the window, clears the global.
  static void Close();

  // The number of entries of a kind (0 outside 1..7), an entry's text and
  // its appearance id (0 outside the kind's entries).
  static int32_t EntryCount(int32_t Kind);
  static const std::string& EntryText(int32_t Kind, int32_t Entry);
  static uint16_t AppearanceOf(int32_t Kind, int32_t Entry);
  // Where entry Entry (1-based) of the kind is drawn and the rectangle that
  // takes its clicks, from the window's corner.
  static TPoint EntryDrawPoint(int32_t Kind, int32_t Entry);
  static TRect EntryHitRect(int32_t Kind, int32_t Entry);
  // The entry under the screen point; 0 when none.
  int32_t EntryAt(int32_t X, int32_t Y) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void DrawTitle();
  void DrawList();

  uint8_t FKind = 1;
  uint8_t FChosen = 0;  // 1-based, 0 none
  uint8_t FTarget = 0;
  uint32_t FFrameTime = 0;
  int32_t FFrame = 0;
  Tvr_Button* FOk = nullptr;
  Tvr_Button* FCancel = nullptr;
};

// The window; none before its first opener made it.
inline Ttolv_CutBBInfoForm* vr_CutBBInfoForm = nullptr;
