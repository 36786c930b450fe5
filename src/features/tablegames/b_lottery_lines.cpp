/*
 * Cuts fixed-size ticket records into numbers and lays those numbers out as text lines. A caller
 * takes the record length from TicketRecordSize, reads each field with FieldNumbers and passes the
 * result to AppendNumberLines, which adds to the caller's vector. No state is kept between calls.
 */
#include "features/tablegames/b_lottery_lines.h"

#include "platform/code_page.h"

namespace lottery_lines {

std::string TwoDigits(uint8_t N) {
  return N < 10 ? "0" + std::to_string(N) : std::to_string(N);
}

size_t TicketRecordSize(uint8_t Kind) {
  switch (Kind) {
    case 1:
    case 2:
      return 6;
    case 3:
      return 49;
    case 4:
      return 53;
    case 5:
      return 98;
    default:
      return 0;
  }
}

std::string TicketHeader(uint8_t Kind) {
  switch (Kind) {
    case 1:
      return GBK("您所购买的玩家选号共有");
    case 2:
      return GBK("您所购买的电脑选号共有");
    case 3:
      return GBK("您所购买的连碰包牌共有");
    case 4:
      return GBK("您所购买的聪明包牌共有");
    case 5:
      return GBK("您所购买的组合包牌共有");
    default:
      return {};
  }
}

std::vector<uint8_t> FieldNumbers(std::string_view Record, size_t Offset, size_t Length, TFieldRule Rule) {
  std::vector<uint8_t> numbers;
  // A record that ends inside the field gives fewer numbers; nothing is read past it.
  for (size_t i = Offset; i < Offset + Length && i < Record.size(); ++i) {
    const uint8_t v = static_cast<uint8_t>(Record[i]);
    if (v == 0 && Rule == kUpToZero) break;
    if (v == 0 && Rule == kNonZero) continue;
    numbers.push_back(v);
  }
  return numbers;
}

void AppendNumberLines(std::vector<std::string>& Lines, const std::vector<uint8_t>& Numbers, size_t First, size_t Every,
                       TNumberRunEnd End) {
  if (Numbers.empty()) return;
  std::string pending;
  for (size_t k = 1; k <= Numbers.size(); ++k) {
    pending += TwoDigits(Numbers[k - 1]) + ",";
    // Tested before the break, so a run that ends on a break gets no empty line: with First 9 and
    // Every 8, 17 numbers give lines of 9 and 8.
    if (End == kLastLineClosed && k == Numbers.size()) {
      pending.pop_back();
      Lines.push_back(pending);
      return;
    }
    if (k == First || (k > First && (k - First) % Every == 0)) {
      Lines.push_back(pending);
      pending.clear();
    }
  }
  if (!pending.empty()) pending.pop_back();
  Lines.push_back(pending);
}

}  // namespace lottery_lines
