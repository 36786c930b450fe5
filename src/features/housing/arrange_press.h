#pragma once
// The left button of a decoration editor (the house's and the
// headquarters') as the scene's per-frame update sees it. The update acts on
// the cell under the mouse in every frame while the button is held; some
// tools act only in the first frame of a press.
//
// A tap (a touchpad's above all) can bring a press and its release before
// the frame's update: the press is then kept until one update has acted on
// it, and the release takes effect right after that update. A press held over
// several frames behaves as the plain flags would.
#include <cstdint>

struct TArrangePress {
  uint8_t Held = 0;            // the update acts on the press
  uint8_t FirstPress = 1;      // no update has acted since the last release
  uint8_t Seen = 0;            // an update has acted on the held press
  uint8_t ReleaseWaiting = 0;  // released before any update acted on the press

  void Press() {
    Held = 1;
    Seen = 0;
    ReleaseWaiting = 0;
  }
  void Release() {
    if (Held && !Seen) {
      ReleaseWaiting = 1;
      return;
    }
    End();
  }
  // After the update's action on a held press.
  void Acted() {
    FirstPress = 0;
    Seen = 1;
    if (ReleaseWaiting) End();
  }

 private:
  // The press is over: the next press is a first press again.
  void End() {
    Held = 0;
    FirstPress = 1;
    ReleaseWaiting = 0;
  }
};
