#include "features/tablegames/b_add_compose_nums.h"

#include <utility>

TB_AddComposeNums::~TB_AddComposeNums() {
  Stop();
}

void TB_AddComposeNums::Resume() {
  if (FThread.joinable() || FStopped.load()) return;
  FThread = std::thread([this] { Run(); });
}

void TB_AddComposeNums::Run() {
  auto block = std::make_unique<TLotteryGroupBlock>();
  const bool whole = ForEachWheelGroup(FKind, FNums, FOtherNums, FUseCount, [&](const LotteryGroup& g) {
    if (FStopped.load(std::memory_order_relaxed)) return false;
    block->Put(g);
    if (block->Full()) {
      Hand(std::move(block), false);
      block = std::make_unique<TLotteryGroupBlock>();
    }
    return true;
  });
  if (whole && !FStopped.load()) Hand(std::move(block), true);
}

void TB_AddComposeNums::Hand(std::unique_ptr<TLotteryGroupBlock> Block, bool Last) {
  {
    std::lock_guard<std::mutex> hold(FLock);
    if (Block->Used > 0) FReady.push_back(std::move(Block));
    if (Last) FEnded = true;
  }
  FHanded.notify_all();
}

bool TB_AddComposeNums::WaitForHandOver(std::chrono::milliseconds Limit) {
  std::unique_lock<std::mutex> hold(FLock);
  return FHanded.wait_for(hold, Limit, [this] { return !FReady.empty() || (FEnded && !FEndTaken); });
}

void TB_AddComposeNums::Stop() {
  FStopped.store(true);
  if (FThread.joinable()) FThread.join();
  std::lock_guard<std::mutex> hold(FLock);
  FReady.clear();
  FEnded = false;
}

bool TB_AddComposeNums::TakeGroups(std::vector<std::unique_ptr<TLotteryGroupBlock>>& Out) {
  bool ended = false;
  {
    std::lock_guard<std::mutex> hold(FLock);
    for (auto& b : FReady) Out.push_back(std::move(b));
    FReady.clear();
    ended = FEnded;
  }
  if (!ended || FEndTaken) return false;
  FEndTaken = true;
  return true;
}
