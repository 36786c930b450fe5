#pragma once
// The auction's main window: the four channels with their current item,
// holder, state, price and queue, a bid and a sell button per channel, and
// the query of where the own items stand, answered in the rank pop-up.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/pop_form.h"

class Tvr_Button;

// The rank pop-up: 7 rows of the combined rank list, channel headers in
// cyan.
class TMarn_MySellPop : public TMarn_PopForm {
 public:
  // At (327, 253), 250 x 180, hidden.
  TMarn_MySellPop();
  void SetupScrollBar() override;
  void Paint(Tvr_MenuHandler& Manager) override;
};

class TVQ_SellsMainForm : public Tvr_Form {
 public:
  static constexpr uint32_t kRankQueryMs = 3000;

  // At (0, 0), 800 x 548, hidden; its pop-up made and registered.
  TVQ_SellsMainForm();
  ~TVQ_SellsMainForm() override;

  // Modal and focused.
  void ShowModal();
  // "请输入金额" answered: above the channel's state + 100 the bid goes out.
  void BidEntered(bool OK, int32_t Amount);
  // Ends the auction: the close request (36, 2), every window and the
  // handle freed, the globals emptied.
  static void CloseAuction();

  // The rank line of an item: the name in 22 columns, the rank in 3.
  static std::string RankLine(const std::string& Name, int32_t Rank);
  // The header of channel 1..4: "第" numeral "频道" in 21 columns, "顺位".
  static std::string HeaderLine(int32_t Channel);
  // The four channels' lines into the combined list with their headers.
  void RebuildRankList();
  // Rebuilt and popped up.
  void ShowRankList();
  // A named item of channel 1..4 moves to rank 1 (unless it has none), or,
  // without a name, the channel moved on: every rank drops by one (or comes
  // from the queue) and the lines that had rank 0 go.
  void UpdateRanks(int32_t Channel, const std::string& Name);
  // The queue index 0..4 of the only queued item of that name, else 0.
  static int32_t FindQueueRank(int32_t Channel, const std::string& Name);
  // The rank query text's hot rectangle, on screen.
  static bool InRankQuery(int32_t X, int32_t Y);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::array<std::vector<std::string>, 4> FRankLists;
  std::vector<std::string> FRankAll;
  std::array<int16_t, 4> FHeaderLine{-1, -1, -1, -1};
  uint32_t FLastQuery = 0;
  TMarn_MySellPop* FPop = nullptr;
  Tvr_Button* FCloseButton = nullptr;
  std::array<Tvr_Button*, 4> FBidButtons{};
  std::array<Tvr_Button*, 4> FSellButtons{};

 private:
  void RefreshRanks();
};

// The main window and its rank pop-up; none while the auction is closed.
inline TVQ_SellsMainForm* vr_SellsMainForm = nullptr;
inline TMarn_MySellPop* vr_MySellPop = nullptr;
