#pragma once
// The group dice table (scene kind 4, dice kind 1): the leader of the own
// travelling group sets one stake, the members confirm it and every player
// throws two dice in turn; the server reports every throw and the result.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/vq_time.h"
#include "features/tablegames/vq_dice_handle.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

class TVQ_MultiDiceHandle {
 public:
  static constexpr size_t kMembers = 7;
  static constexpr int32_t kThrowFrames = 13;
  static constexpr int32_t kTurnSeconds = 15;

  TVQ_MultiDiceHandle();
  ~TVQ_MultiDiceHandle();
  TVQ_MultiDiceHandle(const TVQ_MultiDiceHandle&) = delete;
  TVQ_MultiDiceHandle& operator=(const TVQ_MultiDiceHandle&) = delete;

  void Draw();
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y);
  void MouseMove(uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}
  void MouseUp(int32_t Button, uint32_t Shift, int32_t X, int32_t Y);
  void OnStakeAmount(bool OK, int32_t Value);
  void NewBout();
  bool IsLeader() const;
  bool NoMemberConfirmed() const;
  // The state line and the countdown line of the status ("" when none).
  std::string StateText() const;
  std::string CountdownText() const;

  // After an input hook: a game the player left is freed here, once its own
  // code has returned.
  static void ReleaseIfLeft(TVQ_MultiDiceHandle* Game);
  // The game ends from a message: the notice, the scene kind back, the HUD
  // back, the object freed.
  static void CloseByMessage(const std::string& Notice);

  int32_t FStartMoney = 0;
  uint8_t FThrowReported = 0;
  std::unique_ptr<Tvr_PlainPic> FBackground;
  TDiceButton FConfirmButton, FThrowButton, FLeaveButton;
  struct TLabel {
    int32_t X = 0, Y = 0;
    std::unique_ptr<Tvr_Mem8bit> Pic;
  };
  std::array<TLabel, 6> FLabels;
  std::array<TLabel, kThrowFrames> FThrowFrames;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 6> FFaces;
  int32_t FFrameIndex = 1;
  int32_t FCountdownSeconds = 1;
  uint8_t FState = 0;
  uint8_t FKeptSceneKind = 0;
  int32_t FStake = 0;
  int32_t FPot = 0;
  std::array<int32_t, kMembers> FPlayers{};
  std::array<uint8_t, kMembers> FConfirmed{};
  std::array<int32_t, kMembers> FPoints{};
  int32_t FFinalMoney = 0;
  std::array<int32_t, 2> FLastDice{1, 1};
  TvqTime FFrameTimer, FBoutOverTimer;
  TDiceBlink FBlink;
  // Started when the own turn begins.
  TvqTime_New FCountdownTimer;
  uint8_t FLeft = 0;

 private:
  int32_t PlayerIndex(int32_t Id, size_t From) const;
  void Leave();
  void DrawStatus();
  void DrawFace(int32_t Die, int32_t X, int32_t Y);
};

// The game's object; none while it does not run.
inline TVQ_MultiDiceHandle* vr_MultiDiceHandle = nullptr;
