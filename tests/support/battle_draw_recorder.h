#pragma once
// What the battle drawing hands over, kept for a test while the recorder
// lives: every sprite cell, styled text, glyph text, digit picture and
// picture rectangle, in the order drawn.
//
//   vdtest::BattleDrawRecorder drawn;
//   QM->DrawLabels();
//   EXPECT_NE(drawn.FindText("-20"), nullptr);
#include <algorithm>
#include <string>
#include <vector>

#include "battle/client/my_image.h"

namespace vdtest {

class BattleDrawRecorder {
 public:
  BattleDrawRecorder() {
    BattleDrawProbe = [](const TBattleDrawNote& Note, void* Self) {
      static_cast<BattleDrawRecorder*>(Self)->Notes.push_back(Note);
    };
    BattleDrawProbeContext = this;
  }
  ~BattleDrawRecorder() {
    BattleDrawProbe = nullptr;
    BattleDrawProbeContext = nullptr;
  }
  BattleDrawRecorder(const BattleDrawRecorder&) = delete;
  BattleDrawRecorder& operator=(const BattleDrawRecorder&) = delete;

  // The cells of Sheet drawn at (X, Y) with column Col.
  bool HasCell(const std::string& Sheet, int32_t Col, int32_t X, int32_t Y) const {
    return std::any_of(Notes.begin(), Notes.end(), [&](const TBattleDrawNote& n) {
      return n.Kind == TBattleDrawNote::Sprite && n.Sheet == Sheet && n.Col == Col && n.X == X && n.Y == Y;
    });
  }
  // The first styled or glyph text Text; nullptr when none was drawn.
  const TBattleDrawNote* FindText(const std::string& Text) const {
    for (const TBattleDrawNote& n : Notes)
      if ((n.Kind == TBattleDrawNote::Styled || n.Kind == TBattleDrawNote::Glyphs) && n.Text == Text) return &n;
    return nullptr;
  }
  std::vector<TBattleDrawNote> OfKind(TBattleDrawNote::TKind Kind) const {
    std::vector<TBattleDrawNote> out;
    for (const TBattleDrawNote& n : Notes)
      if (n.Kind == Kind) out.push_back(n);
    return out;
  }
  // The sprite cells of Sheet.
  std::vector<TBattleDrawNote> CellsOf(const std::string& Sheet) const {
    std::vector<TBattleDrawNote> out;
    for (const TBattleDrawNote& n : Notes)
      if (n.Kind == TBattleDrawNote::Sprite && n.Sheet == Sheet) out.push_back(n);
    return out;
  }
  std::vector<TBattleDrawNote> Notes;
};

}  // namespace vdtest
