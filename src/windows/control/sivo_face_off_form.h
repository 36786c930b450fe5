#pragma once
// The appearance change of the own child: the child window opens it when item
// 40759 is used there. Fixed ordinary ranges; OK always sends mode 2. Hidden
// when it closes and reused by the next opening.
#include "windows/control/face_off_form_base.h"

class TSivo_FaceOffForm : public TFaceOffFormBase {
 public:
  void OkClick() override;
  void CancelClick() override;
};

// The child's appearance change; none before its first opening.
inline TSivo_FaceOffForm* vr_SivoFaceOffForm = nullptr;
