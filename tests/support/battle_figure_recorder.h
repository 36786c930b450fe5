#pragma once
// The battle's figure drawer replaced for a test: every figure the battle
// drawing hands to the compositor is kept (role or appearance, point, style,
// colour code, action, frame, facing, looks) in the order drawn. Puts itself
// in place while it lives.
//
//   vdtest::BattleFigureRecorder figures;
//   QM->DrawFighter(1, 3, 200, 300, 0, 4);
//   EXPECT_EQ(figures.Drawn.at(0).Code, 20452);
#include <string>
#include <vector>

#include "battle/client/battle_figures.h"

namespace vdtest {

struct RecordedFigure : TFigureDraw {
  bool Role = false;  // DrawRole; else DrawSpecial
};

class BattleFigureRecorder : public TBattleFigures {
 public:
  BattleFigureRecorder() { SetBattleFigures(this); }
  ~BattleFigureRecorder() override { SetBattleFigures(nullptr); }
  BattleFigureRecorder(const BattleFigureRecorder&) = delete;
  BattleFigureRecorder& operator=(const BattleFigureRecorder&) = delete;

  void DrawRole(const TFigureDraw& D) override { Drawn.push_back({D, true}); }
  void DrawSpecial(const TFigureDraw& D) override { Drawn.push_back({D, false}); }

  std::vector<RecordedFigure> Drawn;
};

}  // namespace vdtest
