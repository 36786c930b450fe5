/*
 * Counts number combinations and stores groups of six numbers in a list of blocks. FStarts runs
 * parallel to FBlocks and holds the index of each block's first group, so blocks may be partly
 * filled and At still finds a group by binary search.
 */
#include "features/tablegames/b_lottery_groups.h"

#include <algorithm>

uint32_t CountCombinations(uint8_t N, uint8_t K) {
  if (N == 0 || K == 0 || N < K) return 0;
  if (N == K) return 1;
  const uint8_t high = std::max<uint8_t>(K, N - K);
  const uint8_t low = std::min<uint8_t>(K, N - K);
  // For 49 over 6 the product 44 * ... * 49 is 10068347520, too big for 32 bits; divided by 720 it
  // gives 13983816.
  uint64_t product = 1;
  for (uint32_t v = high + 1u; v <= N; ++v) product *= v;
  uint64_t factorial = 1;
  for (uint32_t v = 2; v <= low; ++v) factorial *= v;
  return static_cast<uint32_t>(product / factorial);
}

void TLotteryGroupList::Append(const LotteryGroup& G) {
  if (FBlocks.empty() || FBlocks.back()->Full()) {
    FStarts.push_back(FCount);
    FBlocks.push_back(std::make_unique<TLotteryGroupBlock>());
  }
  FBlocks.back()->Put(G);
  ++FCount;
}

void TLotteryGroupList::AppendBlock(std::unique_ptr<TLotteryGroupBlock> Block) {
  if (!Block || Block->Used <= 0) return;
  // Read before the move, which leaves Block null.
  const int64_t used = Block->Used;
  FStarts.push_back(FCount);
  FBlocks.push_back(std::move(Block));
  FCount += used;
}

void TLotteryGroupList::Reserve(int64_t Groups) {
  if (Groups <= 0) return;
  const size_t more = static_cast<size_t>((Groups + TLotteryGroupBlock::kGroups - 1) / TLotteryGroupBlock::kGroups);
  FBlocks.reserve(FBlocks.size() + more + 1);
  FStarts.reserve(FStarts.size() + more + 1);
}

void TLotteryGroupList::Clear() {
  FBlocks.clear();
  FStarts.clear();
  FCount = 0;
}

LotteryGroup TLotteryGroupList::At(int64_t Index) const {
  LotteryGroup g{};
  if (Index < 0 || Index >= FCount) return g;
  // Finds the first block starting beyond Index; the one before holds it. With starts 0, 100, 130,
  // index 105 is group 5 of block 1, at byte 30.
  const auto it = std::upper_bound(FStarts.begin(), FStarts.end(), Index);
  const size_t b = static_cast<size_t>(it - FStarts.begin()) - 1;
  const size_t at = static_cast<size_t>(Index - FStarts[b]) * 6;
  for (size_t i = 0; i < 6; ++i) g[i] = FBlocks[b]->Bytes[at + i];
  return g;
}
