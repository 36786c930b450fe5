#pragma once
// The game around the festival events for tests: the leisure handlers' world
// in a fresh data folder, the random source seeded, and the windows and the
// lantern event of the festival freed at the end (closed windows first pass
// the window manager's free queue).
//
//   vdtest::FestivalWorld w;
//   vdtest::WriteQuizFile(3, {...});
//   w.Send(184, vdtest::QuizQuestion184(96, 1, code));
//   w.PaintFrames(vr_StitchQA, 50);  // 50 frames of 20 ms, each painting the window
#include <cstdint>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "support/leisure_world.h"
#include "support/temp_dir.h"
#include "ui/gr_basic.h"

namespace vdtest {

class FestivalWorld {
 public:
  explicit FestivalWorld(uint32_t Seed = 7);
  ~FestivalWorld();

  bool Send(uint8_t Code, const std::string& Payload) { return leisure.Send(Code, Payload); }
  // The queued requests, oldest first (emptied).
  std::vector<std::string> Take() { return leisure.Requests(); }
  std::vector<std::string> Notices() { return leisure.TakeNotices(); }
  // Count frames of 20 ms on the injected clock, each painting Window while
  // it is still the one given (it may close itself on the way).
  template <class T>
  void PaintFrames(T* const& Global, int32_t Count) {
    for (int32_t i = 0; i < Count; ++i) {
      FrameTick += 20;
      if (Global) Global->Paint(leisure.menus);
    }
  }
  // The window manager's queue pass (frees closed windows).
  void Process() { leisure.menus.ProcessQueues(); }
  // The mouse at the screen point, then a left button press on Control.
  void ClickOn(Tvr_GrBasic& Control, int32_t X, int32_t Y);
  void MouseAt(int32_t X, int32_t Y);
  // A left-button drag through the window manager: a painted frame for the
  // hover at the start, the press, the move, a frame at the end, the release.
  void Drag(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  // A left click through the window manager: a painted frame for the hover,
  // then the press and the release.
  void Click(int32_t X, int32_t Y);

  TempDir dir;
  LeisureWorld leisure;
};

}  // namespace vdtest
