#pragma once
// The appearance change of the own character: a new face and figure chosen
// while a portrait and an animated figure show them, sent as request 145.
// Opened by the scene trigger (mode 0), by item 40759 from the bag or the bar
// (1) and by the third-rebirth choice (3). A merchant character gets the
// merchant ranges; a character after the third rebirth may also choose the
// figures 9..14 and 135..140, which stand for the codes 20..25 and 146..151.
// Freed when it closes; the next opener makes a new one.
#include <cstdint>

#include "windows/control/face_off_form_base.h"

class Tqe_FaceOffForm : public TFaceOffFormBase {
 public:
  // Reads the third-rebirth flag and the merchant test of the own character.
  Tqe_FaceOffForm();

  void OpenWith(uint8_t Face, uint8_t Figure, uint8_t Mode) override;
  // Sends the choice (mode 3 as 1, no mode byte for 0) and closes.
  void OkClick() override;
  // The third-rebirth choice cancelled gives up the extra figures.
  void CancelClick() override;
  // Ends the modality, unregisters the window held in vr_FaceOffForm and frees
  // it after the current handler.
  void CloseWindow();
  // A window a map change or a battle hid is left from an earlier opening,
  // made with the flags of its time: it goes, so that the next opening makes
  // a window with the own character's flags as they are now.
  static void DropHiddenLeftover();
  uint8_t FigureCodeOf(uint8_t Figure) const override;

  bool FThirdRebirth = false;  // the flag as read at creation

 protected:
  bool MerchantArrows() const override;
  void PortraitOf(uint8_t Face, int32_t& Sex, int32_t& Group, int32_t& Index) const override;
};

// The own appearance change; none while closed.
inline Tqe_FaceOffForm* vr_FaceOffForm = nullptr;
