#pragma once
// The number lottery's combination worker: the one thread of the game's own
// code. It lists the groups of a large wheel off the main thread, from its
// own copies of the numbers, into blocks that the ticket window takes over
// each frame whole and in order; the end of the listing reaches the window
// the same way, after the last group.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "features/tablegames/b_lottery_groups.h"

class TB_AddComposeNums {
 public:
  // Suspended: nothing runs before Resume; kind tkFullWheel, use count 0.
  TB_AddComposeNums() = default;
  // Stops the listing and waits for the thread.
  ~TB_AddComposeNums();
  TB_AddComposeNums(const TB_AddComposeNums&) = delete;
  TB_AddComposeNums& operator=(const TB_AddComposeNums&) = delete;

  // Starts Run on the worker's own thread; the fields must be filled before.
  void Resume();
  // The listing: every group of the wheel, then the end mark.
  void Run();
  // Ends a running listing at once and waits for the thread; groups not yet
  // taken are dropped and the end mark never comes.
  void Stop();
  // Main thread: moves the groups listed since the last call into Out, in
  // order; true once, with the call that takes the last of them.
  bool TakeGroups(std::vector<std::unique_ptr<TLotteryGroupBlock>>& Out);
  // Waits at most Limit until groups or the end mark are ready to take;
  // true when they are.
  bool WaitForHandOver(std::chrono::milliseconds Limit);

  // Filled before Resume and never touched afterwards.
  std::vector<uint8_t> FNums;
  std::vector<uint8_t> FOtherNums;
  uint8_t FKind = tkFullWheel;
  uint8_t FUseCount = 0;

 private:
  void Hand(std::unique_ptr<TLotteryGroupBlock> Block, bool Last);

  std::thread FThread;
  std::atomic<bool> FStopped{false};
  std::mutex FLock;
  std::condition_variable FHanded;                          // signalled by Hand
  std::vector<std::unique_ptr<TLotteryGroupBlock>> FReady;  // guarded by FLock
  bool FEnded = false;                                      // guarded by FLock
  bool FEndTaken = false;                                   // main thread only
};
