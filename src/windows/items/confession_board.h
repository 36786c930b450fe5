#pragma once
// The matchmaker's board of public confessions: the two lists the server
// sends (the ranking with the confessions' texts, and the short list of
// confessors that cheering picks from), the board's menu picks, its two list
// windows, the note pop-up of a ranking row and the answers of its
// confirmations. Every request of the board is 0x31, 0xAA and a third byte.
//
// The lists live for the whole run. Opening the board's menu empties both
// counts (the records stay until the next reply replaces them), so a pick
// made before the replies arrive finds no confession.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMarn_Form;

// One record of the ranking (563 bytes on the wire).
struct TConfessionRank {
  int32_t Popularity = 0;
  int32_t ManId = 0;   // 0 ends the list
  std::string Name;    // GBK, at most 8 bytes
  std::string Text;    // at most 254 bytes
  std::string Target;  // at most 8 bytes
  std::string Reply;   // at most 250 bytes; empty: no reply
  std::string Title;   // at most 30 bytes
};

// One record of the confession list (28 bytes on the wire).
struct TConfessionEntry {
  int32_t ManId = 0;   // 0 ends the list
  std::string Name;    // at most 12 bytes
  std::string Target;  // at most 8 bytes
  uint16_t Popularity = 0;
};

inline constexpr int32_t kConfessionRankSlots = 100;
inline constexpr int32_t kConfessionListSlots = 1000;
inline constexpr size_t kConfessionRankBytes = 563;
inline constexpr size_t kConfessionEntryBytes = 28;

inline std::array<TConfessionRank, kConfessionRankSlots> vr_ConfessionRanking{};
inline std::array<TConfessionEntry, kConfessionListSlots> vr_ConfessionList{};
// The number of records of each list the last reply brought.
inline int32_t vr_NoticeBoardRankCount = 0;
inline int32_t vr_NoticeBoardListCount = 0;

// Message 189 sub-code 63, the payload after the sub-code: a kind byte (1 the
// ranking, 2 the confession list) and the records. A short last record is
// read as if padded with zero bytes; records beyond the list's room are left
// out; any other kind changes nothing.
void ReadConfessionLists(std::string_view Payload);

// The board menu's pick (line 1 view, 2 publish, 3 cheer, 4 delete).
void ConfessionMenuChoose(TMarn_Form& W, int32_t Index);
// The answer of the deletion question: on OK request 4 when the fee is there.
void ConfessionDeleteAnswer(bool OK, int32_t Tag);
// Hover of the ranking list: the note pop-up with the confession of row
// Index (0-based), or the pop-up hidden outside the list's room.
void ShowConfessionNote(TMarn_Form& W, int32_t Index);
// Pick of the confession list: asks whether to cheer for line Index.
void CheerChoose(TMarn_Form& W, int32_t Index);
// The answer of the cheering question; Tag is the confessor's man id.
void CheerAnswer(bool OK, int32_t Tag);

// The pieces ShowConfessionNote cuts a text into: a piece ends as soon as it
// holds 25 bytes or more (26 when its last character is double-byte).
std::vector<std::string> CutConfessionText(const std::string& Text);
