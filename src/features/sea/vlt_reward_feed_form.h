#pragma once
// The sea headquarters leader's window that sets the reward paid per unit of
// the holy beast's feeding.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Editor;

class TVLT_RewardFeedForm : public Tvr_Form {
 public:
  static constexpr int32_t kMostReward = 10000;

  TVLT_RewardFeedForm();
  ~TVLT_RewardFeedForm() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void ShowModal();
  // OK or Enter: the typed value checked and sent.
  void Confirm();
  void Close();

  Tvr_Editor* FEdit = nullptr;
};

// The reward window; none while it is closed.
inline TVLT_RewardFeedForm* vr_RewardFeedForm = nullptr;
