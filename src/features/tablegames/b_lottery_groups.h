#pragma once
// The number lottery's groups: six numbers of 1..49 drawn from the numbers a
// ticket names, the count of the groups a wheel stands for, the one order in
// which every wheel lists them, and the store the ticket window's group list
// keeps them in (six bytes a group, whatever their count).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Six numbers 1..49; 0 marks an empty place.
using LotteryGroup = std::array<uint8_t, 6>;

// One group is one ticket and costs this much game money.
inline constexpr int64_t kLotteryGroupPrice = 2000;

// 1..5 on the wire and in the ticket records (kind + 1).
enum LotteryTicketKind : uint8_t {
  tkPlayerPick = 0,
  tkComputerPick = 1,
  tkFullWheel = 2,
  tkSmartWheel = 3,
  tkComboWheel = 4,
};

// C(n, k): 0 when n or k is 0 or n < k, 1 when n = k; the product is taken
// in 64 bits (at most C(49, 6) = 13,983,816 here).
uint32_t CountCombinations(uint8_t N, uint8_t K);

// Visits every K-combination (K at most 6) of the positions 0..N-1 in
// increasing lexicographic order, the last position varying fastest; K = 0
// is one empty combination. Visit(positions) returns false to stop; the
// result is false when it did.
template <class F>
bool ForEachCombination(int32_t N, int32_t K, F&& Visit) {
  if (K < 0 || K > 6 || K > N) return true;
  std::array<int32_t, 6> at{};
  for (int32_t i = 0; i < K; ++i) at[i] = i;
  while (true) {
    if (!Visit(at)) return false;
    int32_t i = K - 1;
    while (i >= 0 && at[i] == N - K + i) --i;
    if (i < 0) return true;
    ++at[i];
    for (int32_t j = i + 1; j < K; ++j) at[j] = at[j - 1] + 1;
  }
}

// Every group of a wheel in the one order of the lottery (Visit(group)
// returns false to stop; false when it did):
//   tkFullWheel   every 6-combination of Nums
//   tkSmartWheel  Nums (1..5 priority numbers) followed by every
//                 (6 - p)-combination of Others
//   tkComboWheel  every UseCount-combination of Nums (outer) followed by
//                 every (6 - UseCount)-combination of Others (inner)
// Any other kind, priority count or use count lists nothing.
template <class F>
bool ForEachWheelGroup(uint8_t Kind, const std::vector<uint8_t>& Nums, const std::vector<uint8_t>& Others,
                       uint8_t UseCount, F&& Visit) {
  LotteryGroup g{};
  const int32_t n = static_cast<int32_t>(Nums.size());
  const int32_t o = static_cast<int32_t>(Others.size());
  switch (Kind) {
    case tkFullWheel:
      return ForEachCombination(n, 6, [&](const std::array<int32_t, 6>& at) {
        for (int32_t i = 0; i < 6; ++i) g[i] = Nums[at[i]];
        return Visit(g);
      });
    case tkSmartWheel: {
      if (n < 1 || n > 5) return true;
      for (int32_t i = 0; i < n; ++i) g[i] = Nums[i];
      return ForEachCombination(o, 6 - n, [&](const std::array<int32_t, 6>& at) {
        for (int32_t i = n; i < 6; ++i) g[i] = Others[at[i - n]];
        return Visit(g);
      });
    }
    case tkComboWheel: {
      const int32_t k = UseCount;
      if (k < 1 || k > 6) return true;
      return ForEachCombination(n, k, [&](const std::array<int32_t, 6>& outer) {
        for (int32_t i = 0; i < k; ++i) g[i] = Nums[outer[i]];
        return ForEachCombination(o, 6 - k, [&](const std::array<int32_t, 6>& inner) {
          for (int32_t i = k; i < 6; ++i) g[i] = Others[inner[i - k]];
          return Visit(g);
        });
      });
    }
    default:
      return true;
  }
}

// A run of groups filled by one writer and then handed on whole.
struct TLotteryGroupBlock {
  static constexpr int32_t kGroups = 4096;
  std::array<uint8_t, kGroups * 6> Bytes;
  int32_t Used = 0;

  bool Full() const { return Used >= kGroups; }
  void Put(const LotteryGroup& G) {
    for (int32_t i = 0; i < 6; ++i) Bytes[static_cast<size_t>(Used) * 6 + i] = G[i];
    ++Used;
  }
};

// The groups of the ticket window's list in order, six bytes each: groups
// are appended one by one or a filled block at a time (no copy).
class TLotteryGroupList {
 public:
  void Append(const LotteryGroup& G);
  void AppendBlock(std::unique_ptr<TLotteryGroupBlock> Block);
  // Room for the block pointers of Groups more groups.
  void Reserve(int64_t Groups);
  void Clear();
  int64_t Count() const { return FCount; }
  // The group at Index (0 .. Count - 1).
  LotteryGroup At(int64_t Index) const;

 private:
  std::vector<std::unique_ptr<TLotteryGroupBlock>> FBlocks;
  std::vector<int64_t> FStarts;  // index of each block's first group
  int64_t FCount = 0;
};
