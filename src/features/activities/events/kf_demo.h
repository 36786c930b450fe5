#pragma once
// The button bar of the light-effect preview: replay, leave, the performers'
// names; a click on the stage replays the effects centred on it.
#include <cstdint>

#include "ui/form.h"

class Tvr_Button;

class TSIVO_KFDemo : public Tvr_Form {
 public:
  TSIVO_KFDemo();
  ~TSIVO_KFDemo() override;

  void Replay();
  // Left button only, inside (17, 95) - (780, 440).
  void Click(int32_t Button, int32_t X, int32_t Y);
  // Left (37) raises the offset by 50 and Right (39) lowers it, within -400 .. -40.
  void KeyScroll(uint16_t Key);
  // The partner of a combined art cannot leave by the button.
  void LeaveClick();
  // Ends the preview: the bar, the stage, the scene kind and the HUD windows.
  void Leave();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t FScroll = -300;
  Tvr_Button* ReplayButton = nullptr;
  Tvr_Button* LeaveButton = nullptr;
  int32_t FBackPicture = -1;
};

// The preview's button bar; none while no preview runs.
inline TSIVO_KFDemo* vr_KFDemo = nullptr;
