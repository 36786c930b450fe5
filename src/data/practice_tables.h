#pragma once
// The tables of practice: the sect transcripts (the four arts of a sect
// that its transcript item lets a member practise alone) and the level caps
// of the sect arts, shared by the practice window and the offline-practice
// window; and the life-skill practice books, shared by the practice itself
// and the message log's practice line.
#include <array>
#include <cstdint>

struct TSectTranscript {
  uint16_t Sect;
  uint16_t Item;  // the transcript item the member must hold
  std::array<uint16_t, 4> Arts;
};

inline constexpr std::array<TSectTranscript, 16> kSectTranscripts = {{
    {10, 58184, {1050, 1051, 1052, 1053}},
    {11, 58185, {1125, 1126, 1127, 1128}},
    {12, 58186, {1213, 1214, 1215, 1216}},
    {15, 58187, {1522, 1523, 1524, 1525}},
    {19, 58190, {1910, 1911, 1912, 1913}},
    {23, 58188, {2310, 2311, 2312, 2313}},
    {25, 58189, {2513, 2514, 2515, 2516}},
    {26, 58194, {2622, 2623, 2624, 2625}},
    {32, 58191, {3206, 3207, 3208, 3209}},
    {33, 58193, {3309, 3310, 3311, 3312}},
    {36, 58192, {3612, 3613, 3614, 3615}},
    {21, 64806, {2130, 2131, 2132, 1052}},
    {22, 64807, {2225, 2226, 2227, 1052}},
    {27, 33542, {2727, 2728, 2729, 1052}},
    {14, 33617, {1424, 1425, 1426, 1052}},
    {13, 33781, {1334, 1335, 1336, 1052}},
}};

// The sect's row, nullptr for a sect without one.
const TSectTranscript* SectTranscriptOf(int32_t Sect);
// The highest level a sect art may be practised to: 200 or 100, 0 for an
// art without a cap.
int32_t PracticeLevelCap(int32_t Art);

// The life-skill practice books 63182..63511: three runs of 110 ids, in each
// run ten books for each of eleven life skills.
inline constexpr uint16_t kFirstPracticeBook = 63182, kLastPracticeBook = 63511;
inline constexpr uint16_t kPracticeBookRun = 110;
inline constexpr bool IsPracticeBook(uint16_t Item) {
  return Item >= kFirstPracticeBook && Item <= kLastPracticeBook;
}
// The life skill (0-based) a practice book trains; 0 for another item.
inline constexpr uint8_t PracticeBookSkill(uint16_t Item) {
  constexpr std::array<uint8_t, 11> kBookSkills = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
  if (!IsPracticeBook(Item)) return 0;
  return kBookSkills[static_cast<size_t>((Item - kFirstPracticeBook) % kPracticeBookRun / 10)];
}
