#pragma once
// The cross-server battle lobby: the open games of the second server, one
// row each (server, owner, game name, players), fourteen rows at a time. The
// player joins the selected game or creates one under a name of his own;
// the server answers through the event messages, which hide the lobby while
// the player sits at a table and show it again when he is back.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class Tvr_ScrollButton;

class TSivo_ZADForm : public Tvr_Form {
 public:
  static constexpr int32_t kPageRows = 14;
  static constexpr int32_t kThumbMin = 42, kThumbMax = 345;

  struct TRow {
    std::string ServerText;  // GBK
    std::string PlayerText;
    std::string GameName;
    int32_t GameId = 0;
    int32_t PlayerCount = 0;
    int32_t MaxPlayers = 0;
  };

  // At (280, 40), 500 x 450, not modal.
  TSivo_ZADForm();
  ~TSivo_ZADForm() override;

  // RefreshList, then the focus.
  void ShowWindow();
  // The rows again from the game table; the top row stays within the list.
  void RefreshList();
  void CloseWindow();

  void JoinClick();
  // Asks for the new game's name.
  void CreateClick();
  void GameNameEntered(bool OK, const std::string& Text);
  void GameNameConfirmed(bool OK, const std::string& Name);

  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  // The shown row r (0..13) on the screen.
  TRect RowRect(int32_t R) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::vector<TRow> FRows;
  int32_t FSelected = -1;
  int32_t FTopRow = 0;
  int32_t FShownRows = 0;
  int32_t FPanel = -1;  // cser_3
  Tvr_Button* FCloseButton = nullptr;
  Tvr_Button* FCreateButton = nullptr;
  Tvr_Button* FJoinButton = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;

 private:
  void UpdateRowCount();
};

// The lobby; none while it is closed.
inline TSivo_ZADForm* vr_ZADForm = nullptr;

// The blanks around a text cut off (the rows are drawn trimmed).
std::string ZADTrimmed(const std::string& Text);
