#pragma once
// The event menu pop-up: one small modal window whose page kind decides what
// it shows and what its rows do: the tournament's hero lists, schedule,
// champion prizes and result pages, the timed task prompt of NPC tasks, the
// choice of how to enter a headquarters siege and a token exchange offer.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_CloseButton;

class Tsivo_Pop_5 : public Tvr_Form {
 public:
  static constexpr uint32_t kTaskPromptMs = 180000;
  static constexpr int32_t kCartPictureX = 424, kCartPictureY = 250;

  // At (300, 200), 254 x 240, the close button at (223, 5).
  Tsivo_Pop_5();
  ~Tsivo_Pop_5() override;

  // The rows of a kind (GBK; none for kinds without a menu).
  static const std::vector<std::string>& MenuRows(uint8_t Kind);
  // The task number and battle event code of a task prompt kind; false for
  // the other kinds.
  static bool TaskOfKind(uint8_t Kind, uint8_t& Task, int32_t& EventCode);
  static bool IsTourPage(uint8_t Kind) { return Kind >= 252 && Kind <= 254; }

  // Count rows of page Kind; the result pages take their larger frame. Then
  // focus and modality.
  void Open(int32_t Count, int32_t Kind);
  // Out of modality and freed (the global emptied at once).
  void CloseWindow();
  // The answer of the session-number prompt of the results page.
  void OnSessionNumber(bool OK, int32_t Value);
  // The row under the screen point (X, Y) runs its action; 0 when none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void Choose(int32_t X, int32_t Y);
  // The action of row Row (1-based) of the current kind.
  void ChooseRow(int32_t Row);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FKind = 0;
  uint8_t FCount = 0;
  std::vector<std::string> FLines;  // GBK
  std::string FDateText;
  uint16_t FHeldCount = 0;
  uint16_t FShownSession = 0;
  bool FShown = true;
  uint32_t FStartTick = 0;
  int32_t FSecondsLeft = 0;
  Tvr_CloseButton* FCloseButton = nullptr;
  int32_t FSmallBackground = -1;  // ash002
  int32_t FLargeBackground = -1;  // ash004

 private:
  void PaintMenu(const Tvr_MenuHandler& Manager);
  void PaintTaskPrompt();
  void PaintTourPage(const Tvr_MenuHandler& Manager);
  void SiegeEntry(int32_t Row);
  void EndTask(uint8_t Task);
  bool InSessionLink(int32_t X, int32_t Y) const;
};

// The pop-up; none while it is closed.
inline Tsivo_Pop_5* vr_SivoPop5 = nullptr;

// The pop-up, made and registered when there is none.
Tsivo_Pop_5& SivoPop5OnFirstUse();
