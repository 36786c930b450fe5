#pragma once
// The batch card redemption ("批量冲"): a desktop window that redeems many
// prepaid cards in one go. The player pastes lines "number password"; one
// card redemption request goes out per 300 ms slot, each only after the
// server answered the one before, and each card gets a result line.
//
// Card numbers and passwords stay in memory only while the batch runs: they
// are never logged or written, and the table is wiped when a batch ends or
// is stopped.
#include <array>
#include <cstdint>
#include <string>

#include "base/vq_time.h"
#include "platform/desktop_form.h"

class TForm4 : public platform::DeskForm {
 public:
  struct TRecharge_CardInfo {
    std::string Number;
    std::string Password;
  };
  static constexpr int32_t kMaxCards = 50;
  // 1 sending (waiting for the next slot), 2 waiting for the server's
  // result of the card just sent, 3 idle.
  static constexpr uint8_t kSending = 1, kAwaiting = 2, kIdle = 3;

  // The window, built hidden (FormCreate).
  TForm4();
  ~TForm4() override;

  // Start: takes the cards of Memo1 and begins the batch.
  void Button1Click();
  // Stop.
  void Button2Click();
  // One pacing step; the assistant's tick calls it while it is enabled.
  void PollTick();
  void SetState(uint8_t State) { FState = State; }
  // True while the result of the card sent last is awaited.
  bool IsAwaitingReply() const { return FState == kAwaiting; }
  // The result line of one card, the number as the server returned it.
  void AddResultLine(const std::string& CardNumber, uint8_t Code);
  // One of the cards taken so far has exactly this number.
  bool IsKnownNumber(const std::string& Number) const;

  uint8_t State() const { return FState; }
  int32_t CardCount() const { return FCardCount; }
  int32_t CurrentCard() const { return FCurrentCard; }

  // Controls (indices into Controls).
  int Button1 = -1, Button2 = -1, Memo1 = -1, Memo2 = -1, Label1 = -1, Label2 = -1;

 private:
  void FormCreate();
  void ReadCards();
  void WipeCards();
  void AddMemo2Line(const std::string& Gbk);

  uint8_t FState = kIdle;
  TvqTime_New FPaceTimer;
  std::array<TRecharge_CardInfo, kMaxCards> FCards;
  int32_t FCardCount = 0;
  int32_t FCurrentCard = 0;  // 1-based number of the card sent last, 0 before the first
};

// The batch card redemption; made at program entry.
inline TForm4* Form4 = nullptr;
