#pragma once
// The guardian deity window that using a deity's statue opens: the deity of
// the selected slot with its six effects, experience, devotion and figure,
// and its seven actions (offering, flowers, follow, stop following,
// possession, end of possession, the point window). The point window
// distributes the deity's free points over the six effects.
#include <array>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_AddButton;

// The shown value of effect Effect (1..6) with Points points: 7 and 11 per
// point for effects 1 and 2, tenths of a per cent (4 and 3 per point) for
// effects 3..6, written "2.0%" ("0%" for no points).
std::string GodAngelEffectValue(int32_t Effect, int32_t Points);
// The label of effect 1..6.
const std::string& GodAngelEffectLabel(int32_t Effect);

// The deity record of the selected slot; nullptr without a selected slot
// (1, 2) holding a deity of kind 1..6.
const Tvr_StageCtrl::TGuardianDeityRecord* SelectedDeityRecord();

class TSivo_God_Angel : public Tvr_Form {
 public:
  static constexpr int32_t kFrames = 7;
  static constexpr uint32_t kFrameMs = 150;
  static constexpr uint8_t kPossessDevotion = 80;

  // At (250, 60), 445 x 410 on "m9_005".
  TSivo_God_Angel();
  ~TSivo_God_Angel() override;

  // Shows the window with the focus, modal.
  void ShowModal();
  void Close();
  void Offer();
  void OfferFlowers();
  void Follow();
  void Unfollow();
  void Possess();
  void EndPossession();
  void OpenPoints();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t FFrame = 0;
  uint32_t FFrameTick = 0;

 private:
  // Sends the slot request and closes the window.
  void SendAndClose(uint8_t SubCode, bool WithSlot);
};

class TSivo_God_Angel_Point : public Tvr_Form {
 public:
  static constexpr int32_t kEffectMost = 69;

  // At (300, 60), 298 x 354 on "m9_022"; the free points from the record.
  TSivo_God_Angel_Point();
  ~TSivo_God_Angel_Point() override;

  void ShowModal();
  void Close();
  void AddPoint(int32_t Effect);
  void RemovePoint(int32_t Effect);
  // Nothing allocated: closes; else asks to confirm the request.
  void Submit();
  void ConfirmResult(bool OK, const std::string& Request);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // Points allocated to effects 1..6 (at 0..5) and the free points left.
  std::array<int32_t, 6> FAllocated{};
  int32_t FFree = 0;
};

// The windows; none while closed.
inline TSivo_God_Angel* vr_GodAngel = nullptr;
inline TSivo_God_Angel_Point* vr_GodAngelPoint = nullptr;
