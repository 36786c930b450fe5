#pragma once
// The game hall's small question windows: kind 1 chooses the game when the
// player enters the hall; kinds 2 to 13 are the steps of the wizard that
// opens a table (public or private, password, owner's message, chip type,
// stake or bet rule, time rule). Each step closes and makes the next one;
// the last sends the table's rules and the opening request. The answers go
// into the lobby (vr_Casino). One menu exists at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/marn_scroll_form.h"

class Tvr_Button;
class Tvr_Editor;
class TMarn_Memo;

class TMarn_CasinoMenu : public TMarn_ScrollForm {
 public:
  static constexpr int32_t kListRows = 8;

  // Builds the window of kind 1..13, hidden.
  explicit TMarn_CasinoMenu(int32_t Kind);
  ~TMarn_CasinoMenu() override;

  // Closes the open menu, then makes, registers and shows one of Kind.
  static void Open(int32_t Kind);

  // Fills the list, focuses the window (its editor or memo) and makes it modal.
  void ShowMenu();
  // OK, or Enter in the editor.
  void Confirm();
  // Cancel: the lobby forgets the table the player chose.
  void Cancel();
  // Ends the modality, leaves the window manager and is freed; the global
  // empties. A game list closed without a choice gives back the cursor the
  // hall command put aside.
  void Close() override;

  // The question of the kind (GBK); empty for kind 2.
  std::string Question() const;
  // The list row (from 0) whose rectangle holds the screen point; -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  // The number range of the number kinds (5..8, 10, 12) and of kind 13.
  bool NumberRange(int32_t& Low, int32_t& High) const;
  bool IsListKind() const { return FKind == 1 || FKind == 2 || FKind == 9 || FKind == 11; }
  bool IsNumberKind() const {
    return FKind == 5 || FKind == 6 || FKind == 7 || FKind == 8 || FKind == 10 || FKind == 12;
  }

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FKind = 0;
  int32_t FChoice = -1;
  uint8_t FChosen = 0;  // kind 1: gave way to another menu, its cursor stays aside
  std::vector<std::string> FItems;
  Tvr_Editor* FEditor = nullptr;
  TMarn_Memo* FMemo = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  int32_t FBackPicture = -1;
  int32_t FFieldPicture = -1;

 private:
  // The list choice of the kind, after a row was hit.
  void Choose();
  // Closes this step and opens the next.
  void Next(int32_t Kind);
  void ConfirmNumber(int32_t Value);
  void RefuseNumber();
};

// The open game-hall menu; none while closed.
inline TMarn_CasinoMenu* vr_CasinoMenu = nullptr;
