#pragma once
// The faction battle's match choice: a two-row menu to open a match or to
// join the chosen one, the match number chosen in the drop-down. The event
// receiver opens and fills it with the ten matches.
#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;

class Tsivo_SelFamousFight_Num : public Tvr_Form {
 public:
  static constexpr int32_t kMatches = 10;

  struct TMatch {
    int32_t OpenerId = 0;
    std::string OpenerName;  // GBK, at most 30 bytes; empty: not opened
    uint8_t People = 0;
    uint8_t Started = 0;
  };

  // At (300, 160), 254 x 240 on "ash002"; match 1 chosen (Id).
  Tsivo_SelFamousFight_Num();
  // Frees the drop-down; the global empties with the window.
  ~Tsivo_SelFamousFight_Num() override;

  // Clears the ten matches and reads 9-byte records (match, opener id, three
  // counts, started) to the end; a match outside 1..10, a negative id or
  // counts above 255 end the reading with a range error, what came before
  // stays.
  void FillSessions(const std::string& Data);
  // Creates and registers the drop-down when there is none and pops it up.
  void OpenDropDown();
  void CloseWindow();
  // Row 1 asks to open a match; row 2 joins the chosen one when it is opened.
  void ChooseAt(int32_t X, int32_t Y);

  // Background shortened to 110 rows.
  void Draw() override;
  // Draw, focus and modality, the title and the menu rows, then the buttons.
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState, int32_t X, int32_t Y) override { ChooseAt(X, Y); }

  // Match N (1..10).
  const TMatch& Match(int32_t N) const { return FMatches[static_cast<size_t>(N - 1)]; }
  bool Opened(int32_t N) const { return N >= 1 && N <= kMatches && !Match(N).OpenerName.empty(); }
  // Menu row I (0, 1) on the screen.
  TRect RowRect(int32_t I) const;
  static const std::string& RowText(int32_t I);

  std::array<TMatch, kMatches> FMatches{};
  Tvr_Button* FDropButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
};

// The match choice; none while it is closed.
inline Tsivo_SelFamousFight_Num* vr_SelFamousFightNum = nullptr;
