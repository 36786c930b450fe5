#pragma once
// The numbered notices: the server sends a notice number and the client shows
// the text it keeps for that number. Code 93 (sub-codes 5 and 7) is the one
// reader; it may put a name from the message in front of the text.
#include <array>
#include <cstdint>
#include <string>

// One parameter that came with a notice message: a value and a text.
struct TNetSimpleMessage {
  int32_t Value = 0;
  std::string Text;
};

constexpr int kNoticeTextCount = 313;  // indices 0..312
constexpr int kNoticeParamCount = 5;

// GBK texts; entries 0, 15, 101 and 312 are empty.
extern std::array<std::string, kNoticeTextCount> NoticeTexts;
// The parameters of the last notice message.
extern std::array<TNetSimpleMessage, kNoticeParamCount> NoticeParams;

// Builds NoticeTexts; done once at program start, again only to restore it.
void FillNoticeTexts();
// The text of Index, empty for an index past the table.
const std::string& NoticeText(uint16_t Index);
void ClearNoticeParams();
