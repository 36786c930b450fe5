#pragma once
// The mercenary window: in mode 0 the mercenary that follows the player with
// its attributes, dismissal and action-mode change; in mode 1 the kinds to
// hire, in mode 2 the player's own mercenaries to claim, one page each; in
// mode 6 the housing code's catalogue of house types for the selected plot.
// One window, made on first use and kept; modal while shown. It owns the
// small action-mode list, which the battle opens on its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;

// One page of the list modes.
struct MercenaryListEntry {
  int32_t Id = 0;    // kind id 43001..43010
  std::string Name;  // GBK, at most 10 bytes
  int32_t Level = 0;
  int32_t Exp = 0;
  int32_t Qi = 0;
  int32_t QiMax = 0;
  int32_t Mode = 0;   // action mode 0..7
  int32_t Price = 0;  // in 两, hire mode only
};

// The pop-up of the eight action modes: a click sends the mode (151, 6) and
// closes the list.
class Tqe_ListForm : public Tvr_Form {
 public:
  static constexpr int32_t kModes = 8;

  // At (300, 150), 238 x 150, hidden, background "add006", close button.
  Tqe_ListForm();

  void SetTitle(const std::string& Title) { FTitle = Title; }
  // Highlights the following mercenary's mode, shows the eight names, takes
  // the focus and the modality.
  void ShowModes();
  // The mode whose entry holds the screen point; -1 when none.
  int32_t ModeAt(int32_t X, int32_t Y) const;
  // An entry's top-left corner from the window's corner.
  static TPoint EntryPoint(int32_t Mode);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  struct TModeEntry {
    int32_t Index = 0;
    std::string Name;  // GBK
  };
  std::string FTitle;  // GBK
  std::vector<TModeEntry> FModes;
  std::vector<std::string> FShown;
  uint8_t FHighlight = 0;
  Tvr_CloseButton* FClose = nullptr;
};

class Tqe_MercenaryForm : public Tvr_Form {
 public:
  using TEntry = MercenaryListEntry;
  static constexpr uint32_t kFrameMs = 150;
  static constexpr uint8_t kModeAttributes = 0, kModeHire = 1, kModeClaim = 2, kModeHouse = 6;

  // At (120, 50), 599 x 422, shown, background "alf001", with its buttons
  // and the action-mode list (titled and registered).
  Tqe_MercenaryForm();
  ~Tqe_MercenaryForm() override;

  // The one window, made and registered with the window manager on first use.
  static Tqe_MercenaryForm& Ensure();
  static std::unique_ptr<Tqe_MercenaryForm>& Instance();

  // Mode 6 pages through the types 1..20 from the current one; the other
  // modes through the list from its first entry. Then the page buttons, the
  // focus and the modality.
  void ShowMode(uint8_t Mode);
  // Ends the modality and queues the window to be hidden.
  void CloseWindow();

  void PrevPage();
  void NextPage();
  void OkClick();
  void CancelClick();
  // The two text actions of mode 0.
  void AskDismiss();
  void ChangeMode();
  // The hit areas of the two text actions, from the window's corner.
  static TRect DismissRect() { return TRect{140, 350, 204, 370}; }
  static TRect ChangeModeRect() { return TRect{340, 350, 436, 370}; }

  // The house picture's cell of type T in "home07".
  static TRect HouseCell(int32_t T);
  // The shown entry of the list modes; nullptr when the index is outside.
  const MercenaryListEntry* ShownEntry() const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FMode = 0;
  uint8_t FFirst = 0, FLast = 0;
  int32_t FIndex = 0;
  uint8_t FRequestedMode = 0;
  std::vector<MercenaryListEntry> FList;
  // What Draw shows this frame.
  MercenaryListEntry FShown;
  std::string FHouseName;
  uint8_t FHouseType = 0, FHouseFloors = 0;
  int32_t FHouseDown = 0, FHousePrice = 0, FHouseTax = 0;
  int32_t FFigure = 0;
  uint8_t FFrame = 0;
  uint32_t FFrameTime = 0;
  TRect FHouseRect;
  int32_t FHousePicture = -1;
  Tvr_CloseButton* FClose = nullptr;
  Tvr_Button* FOk = nullptr;
  Tvr_Button* FCancel = nullptr;
  Tvr_Button* FPrev = nullptr;
  Tvr_Button* FNext = nullptr;
  std::unique_ptr<Tqe_ListForm> FListForm;

 private:
  void UpdatePageButtons();
  void KeepHouseInPlotGroup();
  void LoadShown();
  void DrawMercenary();
  void DrawHouse();
  void DrawTextAction(const TRect& Area, const std::string& Text, bool Hover);
};

// The housing code's catalogue for the selected plot: the first type the
// plot allows, its picture cell, then mode 6; nothing for a plot outside
// every group.
void OpenHouseCatalogue();
// The following mercenary's page, as the command panel and a double-click on
// the own mercenary open it: the window (made once) lists that one mercenary,
// its name cut to 10 bytes at a character boundary; outside a battle in mode
// 0, in a battle through the action-mode list when the window has one. The
// server is then asked for the mercenary's current values (151, 26).
void OpenFollowingMercenary();
