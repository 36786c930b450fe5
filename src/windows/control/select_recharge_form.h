#pragma once
// The top-up choice of the game stage ("充 值 选 择"): a point card, or a
// payment through Alipay or WeChat shown as a QR picture.
#include "ui/form.h"

class Tvr_ModalButton;

class Tvr_SelectRechargeForm : public Tvr_Form {
 public:
  // Payment channel bits of the own character's mask.
  static constexpr uint16_t kAlipayChannel = 2;
  static constexpr uint16_t kWeChatChannel = 4;

  // Built hidden at (242, 188); made once by its first opener and reused.
  Tvr_SelectRechargeForm();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Focus on the Alipay button (which shows the window), the window modal.
  void Open();
  // The point card window, made and registered when needed, then opened.
  void PointCardClick();
  // The phone window of the service when its channel is open, else a
  // notice on the message log.
  void AlipayClick();
  void WeChatClick();

  Tvr_ModalButton* PointCardButton = nullptr;  // children, owned by the window
  Tvr_ModalButton* AlipayButton = nullptr;
  Tvr_ModalButton* WeChatButton = nullptr;

 private:
  void OpenPhoneWindow(uint16_t Channel);
};

// The top-up choice; none until it is first opened.
inline Tvr_SelectRechargeForm* vr_SelectRechargeForm = nullptr;
