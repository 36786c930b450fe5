#pragma once
// The cross-server ranking: the board of the best camp-battle players (mode
// 0), the query of one player's record by server and name (mode 1) and the
// records the server sends directly (mode 2). The event messages create and
// fill it.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_Editor;
class Tvr_ScrollButton;

class TSivo_ZADHistoryForm : public Tvr_Form {
 public:
  static constexpr int32_t kThumbMin = 84;
  static constexpr size_t kServerNameBytes = 5;

  struct TRow {
    std::string Text;  // GBK: the row text (mode 0, 2) or the player name (mode 1)
    std::string Server;
    int32_t Wins = 0;
    int32_t Losses = 0;
    int32_t Rank = 0;
  };

  // At (280, 80), 300 x 400.
  TSivo_ZADHistoryForm();
  ~TSivo_ZADHistoryForm() override;

  // From the ranking table: mode 0 the first Limit records in use ranked
  // 1, 2, 3 ...; mode 1 every record and the server list to search in.
  void ShowRanking(int32_t Mode, int32_t Limit);
  // Mode 2: Count records of 59 bytes.
  void ShowRecords(int32_t Count, const std::string& Data);
  void CloseWindow();
  // The server names of "server.ini", cut to 5 bytes.
  void LoadServerList();
  void SearchClick();

  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  int32_t PageRows() const { return FMode == 1 ? 8 : 14; }
  int32_t ThumbMax() const { return FMode == 1 ? 204 : 320; }
  int32_t ItemCount() const { return FItemCount; }

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FMode = 0;
  std::vector<TRow> FRows;
  std::vector<std::string> FServers;
  int32_t FShownRows = 0;
  int32_t FTopRow = 0;
  int32_t FItemCount = 0;
  int32_t FSelectedServer = -1;
  // -2 no search yet, -1 not found, else the row found.
  int32_t FSearchResult = -2;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FSearchButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;
  Tvr_Editor* FNameEditor = nullptr;

 private:
  void ClearLists();
  void SetModeLayout();
  void UpdateShownRows();
  int32_t FSearchPicture = -1;  // sghost03
};

// The ranking window; none while it is closed.
inline TSivo_ZADHistoryForm* vr_ZADHistoryForm = nullptr;
