#pragma once
// The whole client on the headless host without a server, walked into its
// game stage over the demo installation: the main form, the stage controller
// with its scene controller and managers, the game windows. Made for feeding
// server messages straight to the dispatcher (the dispatch fuzz target);
// requests the handlers queue are dropped. One at a time; the working folder
// is left as it was found and no log file is written.
//
//   vdtest::HeadlessGame game;
//   game.EnsureGameStage();
//   vr_StageCtrl->DispatchMessage(code, payload);
//   game.Frame();
//   game.Click(400, 300);
//   game.Drain();
#include <cstdint>
#include <memory>

#include "app/form1.h"
#include "platform/headless_host.h"
#include "support/demo_data.h"
#include "support/temp_dir.h"

namespace vdtest {

class HeadlessGame {
 public:
  // WithLook: the installation also gets the demo world's look (its
  // pictures, figures and the NPCs of map 1000 with their events), so that
  // the seller's shop and the other NPCs' events run as in the demo world.
  explicit HeadlessGame(bool WithLook = false);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // The own id the game stage is entered with.
  static constexpr int32_t kOwnId = 42;

  // Starts the main form anew and walks it to the game stage unless the
  // client is in it (a message may have ended the stage or the program).
  void EnsureGameStage();
  // Ends the main form and walks a new one to the game stage.
  void Restart();
  bool InGameStage() const;
  // One main-loop pass of a 20 ms frame.
  void Frame();
  // A click as a hand makes it: the pointer to (X, Y) and a frame (the
  // hover), then the button pressed and released and a frame.
  void Click(int32_t X, int32_t Y, bool Right = false);
  // The window loses the focus and regains it (as after an Alt-Tab).
  void RegainFocus();
  // The window manager's queued hides and frees, as the frame's end runs
  // them (much cheaper than a frame).
  void ProcessWindowQueues();
  // Drops the queued requests, what the message box and the log showed and
  // a quit request.
  void Drain();

  platform::ScopedHeadlessHost host;

 private:
  void Stop();

  std::string previousFolder_;
  TempDir dir_{false};
  DemoInstallation demo_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace vdtest
