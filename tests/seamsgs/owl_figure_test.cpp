// The owl beside a man: message 188 sub-code 59 sets it on the men it names
// and sub-code 58 takes it away; while it is set the man drawing puts the
// owl's appearance 20507 at full size beside him, 50 pixels left and 25 up.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/man_draw_recorder.h"
#include "support/payload_builder.h"
#include "support/sea_world.h"
#include "world/people/man.h"

namespace owl_figure_test {

using vdtest::PayloadBuilder;

// The appearances drawn for the man, in drawing order.
std::vector<uint32_t> DrawnCodes(Tvr_Man& man, vdtest::ManDrawRecorder& rec) {
  rec.Clear();
  man.Draw(100, 50);
  std::vector<uint32_t> codes;
  for (const TManFigureDraw& f : rec.Figures()) codes.push_back(f.Code);
  return codes;
}

TEST(OwlFigure, TheOwlMessagesPutTheOwlBesideTheManAndTakeItAway) {
  vdtest::SeaWorld w;
  w.PlaceOwn(500, 100, 100);
  Tvr_Man& other = w.AddManAt(600, 400, 300);
  other.SetFigureCode(3);
  other.FDir = 6;
  other.FFrame = 2;
  vdtest::ManDrawRecorder rec;

  EXPECT_EQ(DrawnCodes(other, rec), (std::vector<uint32_t>{3}));
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(59).Int(600)));
  EXPECT_EQ(DrawnCodes(other, rec), (std::vector<uint32_t>{3, 20507}));
  const TManFigureDraw& owl = rec.Figures().back();
  EXPECT_EQ(owl.Kind, 2) << "an appearance at full size";
  EXPECT_EQ(owl.X, 400 - 100 - 50);
  EXPECT_EQ(owl.Y, 300 - 50 - 25);
  EXPECT_EQ(owl.Direction, 6);
  EXPECT_EQ(owl.Frame, 2);

  // The owl is drawn in the common end, so a concealed man still has it.
  other.FConcealed = 1;
  EXPECT_EQ(DrawnCodes(other, rec), (std::vector<uint32_t>{20507}));
  other.FConcealed = 0;

  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(58).Int(600)));
  EXPECT_EQ(DrawnCodes(other, rec), (std::vector<uint32_t>{3}));
}

}  // namespace owl_figure_test
