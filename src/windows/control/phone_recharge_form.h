#pragma once
// The phone payment window: the QR picture of the Alipay or WeChat payment
// page, made on this computer by the QR picture maker, and the points with
// their refresh.
#include <cstdint>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;

class Tvr_PhoneRechargeForm : public Tvr_Form {
 public:
  static constexpr int32_t kAlipay = 2;
  static constexpr int32_t kWeChat = 4;

  // Built hidden at (242, 188), Alipay chosen.
  Tvr_PhoneRechargeForm();
  ~Tvr_PhoneRechargeForm() override;

  // Picture, points, title and the QR picture of the chosen service; makes
  // the pictures when they are missing (at most every 5,000 ms).
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Focus on the window, the window modal.
  void Open();
  void RefreshClick();
  // The close button: the window is freed and its global cleared.
  void CloseClick();

  int32_t FKind = kAlipay;
  bool FFirstRefresh = true;
  Tvr_CloseButton* CloseButton = nullptr;  // children, owned by the window
  Tvr_Button* RefreshButton = nullptr;
};

// The phone payment window; none while it is closed.
inline Tvr_PhoneRechargeForm* vr_PhoneRechargeForm = nullptr;
