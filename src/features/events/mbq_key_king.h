#pragma once
// The box-opening ranking across servers: rank, server, player and boxes
// opened of the twenty best, fourteen rows at a time, and the own count.
#include <array>
#include <cstdint>
#include <string>

#include "base/short_string.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

// One entry of the ranking as the server sends it (42 bytes).
struct TKeyKingEntry {
  static constexpr size_t kSize = 42;
  std::array<int32_t, 3> Values{};  // the third: boxes opened
  ShortString<16> PlayerName;
  ShortString<12> ServerName;
};

// The ranking, written by the event messages; the byte after it likewise.
inline std::array<TKeyKingEntry, 20> KeyKingRanking{};
inline uint8_t KeyKingRankingByte = 0;

class TMBQ_KeyKing : public Tvr_Form {
 public:
  static constexpr int32_t kPageRows = 14;
  static constexpr int32_t kThumbMin = 42;
  static constexpr int32_t kThumbMax = 345;

  // At (280, 40), 500 x 450, second frame style.
  TMBQ_KeyKing();
  ~TMBQ_KeyKing() override;

  // Twenty rows, fourteen shown (never past the table's end), focus.
  void Open();
  void Close();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t FBackground = -1;  // cser_1
  int32_t FPanel = -1;       // cser_3
  int32_t FTotal = 20;
  int32_t FFirstRow = 0;
  int32_t FRowCount = 0;
  int32_t FTopRow = 0;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;
  uint32_t FOwnCount = 0;
};

inline TMBQ_KeyKing* vr_MBQKeyKing = nullptr;
