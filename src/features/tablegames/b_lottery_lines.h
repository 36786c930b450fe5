#pragma once
// Text of the number lottery's ticket lists, shared by the draw's ticket
// list and the prize window: numbers in two digits, each followed by ",",
// broken into lines at fixed counts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lottery_lines {

// How a run of numbers ends its lines. kCommaKeptAtBreak: a line that ends
// at a break keeps its comma and the rest makes a last line without its
// final comma (an empty one when the run ends on a break). kLastLineClosed:
// the last number drops its comma and ends the last line, with no empty
// line after it.
enum TNumberRunEnd { kCommaKeptAtBreak, kLastLineClosed };

// Which bytes of a field are numbers: those before the first zero byte (the
// whole field when it holds none), every byte, or every non-zero byte.
enum TFieldRule { kUpToZero, kEveryByte, kNonZero };

// A run without line breaks.
inline constexpr size_t kNoBreak = 256;

std::string TwoDigits(uint8_t N);
// 6, 6, 49, 53 and 98 bytes for kinds 1..5; 0 for any other kind.
size_t TicketRecordSize(uint8_t Kind);
// "您所购买的玩家选号共有" … by kind 1..5 (GBK).
std::string TicketHeader(uint8_t Kind);
std::vector<uint8_t> FieldNumbers(std::string_view Record, size_t Offset, size_t Length, TFieldRule Rule);
// A line is added after the First-th number and then after every Every-th.
void AppendNumberLines(std::vector<std::string>& Lines, const std::vector<uint8_t>& Numbers, size_t First, size_t Every,
                       TNumberRunEnd End);

}  // namespace lottery_lines
