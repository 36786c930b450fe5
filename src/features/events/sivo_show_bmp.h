#pragma once
// The treasure box opening: a key item's confirmation shows the box closed
// for a second, then open, and after 2.4 s asks the server to open the box
// of the key's kind (0..3) and goes.
#include <cstdint>

#include "ui/form.h"

class TSivo_ShowBmp : public Tvr_Form {
 public:
  static constexpr uint32_t kOpenAfterMs = 1000;
  static constexpr uint32_t kFinishAfterMs = 2400;

  // At (120, 10), 680 x 520; the clock starts now.
  TSivo_ShowBmp();
  ~TSivo_ShowBmp() override;

  // The opening request of box kind 0..3 (empty for another kind).
  static std::string OpenRequest(uint8_t Kind);

  // The box kind, then focus and modality.
  void Open(uint8_t Kind);
  // Sends the kind's opening request; the window goes.
  void Finish();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint32_t FCreateTime = 0;
  int32_t FClosedBox = -1;  // trbox01
  int32_t FOpenBox = -1;    // trbox02
  int32_t FBoxStrip = -1;   // m10_016: closed and open, 166 x 139 each
  uint8_t FBoxKind = 0;
};

// The treasure-box window; none while it is closed.
inline TSivo_ShowBmp* vr_SivoShowBmp = nullptr;
