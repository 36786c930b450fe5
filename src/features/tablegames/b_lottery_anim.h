#pragma once
// The number lottery's draw: the animation window plays the draw machine and
// rolls out a ball for each of the six numbers and the special number; the
// ticket list beside it lists the player's own tickets of the drawn period.
// When the draw is over, skipped or cut short by a battle, the two result
// lines go to the message history.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TB_Animation;
class TB_ListBox;

// The two history lines of a draw: "乐透讯息:第N期乐透彩开奖结果" and the
// six numbers, each followed by ",", then "特别号:" and the special number.
void WriteLotteryResultLines(uint16_t Period, const std::array<uint8_t, 7>& Numbers);

// The ticket list's lines for Count tickets of Kind 1..5 (the record
// layouts of the ticket window: 6, 6, 49, 53 and 98 bytes); an empty string
// is an empty line.
std::vector<std::string> LotteryTicketListLines(uint8_t Kind, uint16_t Count, const std::string& Records);

class TB_DataForm : public Tvr_Form {
 public:
  // Frees the list when it exists, makes and registers a new one, hidden.
  static TB_DataForm& Recreate();
  static void FreeWindow();
  TB_DataForm();
  ~TB_DataForm() override;

  // Appends the tickets of a kind 1..5; any other kind is ignored.
  void ShowTickets(uint8_t Kind, uint16_t Count, const std::string& Records);
  void Hide();
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  TB_ListBox* FList = nullptr;
};

class TB_LotteryAnim : public Tvr_Form {
 public:
  static constexpr uint32_t kHoldMs = 3000;
  static constexpr uint8_t kBallSpeed = 130;  // pixels a second

  // Frees what is left of the last draw (the ticket list first), makes and
  // registers a new animation window and a new, hidden ticket list.
  static TB_LotteryAnim& Recreate();
  // Both windows go (queued, so a window may free itself from its own click).
  static void FreeWindow();
  TB_LotteryAnim();
  ~TB_LotteryAnim() override;

  // Visible (not modal), the first ball started, the ticket list shown.
  void Show();
  void SetResult(uint16_t Period, const std::array<uint8_t, 7>& Numbers);
  // Hidden with the ticket list; both stay until the next draw.
  void Close();

  void StartBall();
  // The machine's fill has ended: the ball rolls out, the machine spins.
  void LaunchBall();
  void BallWaypoint(int32_t Tag, int32_t Index);
  void BallLanded();
  void WriteResultLines() const { WriteLotteryResultLines(FDrawPeriod, FDrawnNums); }

  void Draw() override;
  // Draws and steps the balls; ends the draw when a battle starts or the
  // finished draw has been held long enough.
  void Paint(Tvr_MenuHandler& Manager) override;
  // A click shows the result at once and frees both windows.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint16_t FDrawPeriod = 0;
  std::array<uint8_t, 7> FDrawnNums{};
  std::array<uint8_t, 7> FShownNums{};
  uint32_t FHoldMs = kHoldMs;
  uint32_t FFinishTick = 0;
  uint8_t FFinished = 0;
  TB_Animation* FMachine = nullptr;
  TB_Animation* FBall = nullptr;

 private:
  // The result lines are written once per draw, however it ends.
  bool FEnded = false;
  int32_t FNumberStrip = -1;
};

// Each none until the first animated draw, and again once freed.
inline TB_DataForm* vr_DataForm = nullptr;
inline TB_LotteryAnim* vr_LotteryAnim = nullptr;
