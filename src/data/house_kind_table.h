#pragma once
// The twenty house types a plot can be built with (type numbers 1..20), and
// which types each plot of the house land takes. The mercenary windows and
// the housing code read the one table.
#include <array>
#include <cstdint>
#include <string>

struct THouseKind {
  std::string Name;  // GBK
  uint8_t Type = 0;  // 1..20
  uint8_t Floors = 0;
  int32_t DownPayment = 0;  // in 两
  int32_t TotalPrice = 0;   // in 两
  int32_t Tax = 0;          // in 两 a year
  int32_t LoanInstalment = 0;  // in 两, each instalment of the house loan
  std::string Description;  // GBK
};

inline constexpr size_t kHouseKinds = 20;
inline constexpr int32_t kHousePlots = 384;

// The table, built once; row t - 1 is type t.
const std::array<THouseKind, kHouseKinds>& HouseKindTable();
// The first type of the group that the plot (1..384) takes: 1 (types 1..6),
// 7 (7..11), 12 (12..16) or 17 (17..20); 0 for a plot outside every group.
uint8_t HouseGroupOfPlot(int32_t Plot);
// The first and last type of the group that type T belongs to.
uint8_t HouseGroupFirst(uint8_t T);
uint8_t HouseGroupLast(uint8_t T);
