#pragma once
// The QR codes of the payment windows.
//
// Placeholder: made at start-up, freed at the end; the steps of the payment
// pictures are recorded in FCalls.
// TODO(desktop tools): making and showing the payment codes.
#include <string>
#include <vector>

class TQRcodeManager {
 public:
  void PrepareUrls() { FCalls.push_back("PrepareUrls"); }
  // True when both pictures were written.
  bool WritePictures() {
    FCalls.push_back("WritePictures");
    return FPicturesWritten;
  }
  void LoadPictures() { FCalls.push_back("LoadPictures"); }
  bool FPicturesWritten = true;
  std::vector<std::string> FCalls;
};

// The QR manager; from the end of start-up to shut-down.
inline TQRcodeManager* vr_QRcodeManager = nullptr;
