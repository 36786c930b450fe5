#pragma once
// The QR codes of the payment windows.
//
// Placeholder: made at start-up, freed at the end.
// TODO(desktop tools): making and showing the payment codes.
class TQRcodeManager {};

// The QR manager; from the end of start-up to shut-down.
inline TQRcodeManager* vr_QRcodeManager = nullptr;
