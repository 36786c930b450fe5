#pragma once
// The QR codes of the payment windows: the Alipay and WeChat pages made into
// pictures on this computer, and loaded as two picture numbers.
//
// Placeholder: made at start-up, freed at the end; the steps of the payment
// pictures are recorded in FCalls, and loading takes the picture numbers put
// into FPicturesToLoad.
// TODO(desktop tools): making the payment codes with libqrencode, writing
// them as pictures and loading those.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/call_record.h"

class TQRcodeManager {
 public:
  void PrepareUrls() { vd::RecordCall(FCalls, "PrepareUrls"); }
  // True when both pictures were written (never outside the game stage).
  bool WritePictures() {
    vd::RecordCall(FCalls, "WritePictures");
    return FPicturesWritten;
  }
  // Loads the two written pictures.
  void LoadPictures() {
    vd::RecordCall(FCalls, "LoadPictures");
    FAlipayPicture = FPicturesToLoad[0];
    FWeChatPicture = FPicturesToLoad[1];
  }
  bool FPicturesWritten = true;
  std::vector<std::string> FCalls;
  // Picture numbers of the loaded codes; 0 while not loaded.
  int32_t FAlipayPicture = 0;
  int32_t FWeChatPicture = 0;
  std::array<int32_t, 2> FPicturesToLoad{};
};

// The QR manager; from the end of start-up to shut-down.
inline TQRcodeManager* vr_QRcodeManager = nullptr;
