#pragma once
// Watches what the drawing of men draws: every text line, cached picture and
// figure passes the probes of world/people/man_draw_hooks.h, and this records
// copies of them. The drawing hooks' call records and the queries the man
// table installs (honour lists, glows, rank titles, sites, the horse race)
// are cleared at both ends, so each query answers "none" unless the test
// installs one. The back buffer is cleared to 0.
//
//   vdtest::ManDrawRecorder rec;
//   man.DrawCaptions(0, 0);
//   EXPECT_EQ(rec.Texts()[0].Fore, 0xFFE0);
#include <cstdint>
#include <string>
#include <vector>

#include "world/people/man_draw_hooks.h"

namespace vdtest {

struct RecordedText {
  int32_t X = 0, Y = 0;
  uint16_t Fore = 0, Back = 0;
  uint8_t Style = 0;
  int32_t LineHeight = 0, Wrap = 0;
  std::string Text;  // GBK
};

class ManDrawRecorder {
 public:
  ManDrawRecorder();
  ~ManDrawRecorder();
  ManDrawRecorder(const ManDrawRecorder&) = delete;
  ManDrawRecorder& operator=(const ManDrawRecorder&) = delete;

  const std::vector<RecordedText>& Texts() const { return texts_; }
  const std::vector<TManPictureDraw>& Pictures() const { return pictures_; }
  const std::vector<TManFigureDraw>& Figures() const { return figures_; }
  // The texts alone, in drawing order.
  std::vector<std::string> TextStrings() const;
  void Clear();
  // Every pixel of the back buffer set to 0.
  static void ClearBackBuffer();

 private:
  std::vector<RecordedText> texts_;
  std::vector<TManPictureDraw> pictures_;
  std::vector<TManFigureDraw> figures_;
};

}  // namespace vdtest
