#pragma once
// The layout editor's window: the list of the five facility kinds with the
// devices held, the add and demolish modes, confirm and cancel.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;

// The five facility names of the editor's list, in list order, GBK.
const std::array<std::string, 5>& SeaFacilityNames();

class TSea_Build : public Tvr_Form {
 public:
  static constexpr int32_t kLines = 10, kListTexts = 20;

  TSea_Build();
  ~TSea_Build() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The device counts of the depot (repeated [uint16 item][3 bytes][uint16
  // count]): items 49053..49057 go to rows 0..4.
  void SetDeviceCounts(const std::string& Body);
  // Shown and focused, not modal.
  void ShowModeless();
  // The type of list row 0..4 when a device is held (0: none, with a notice).
  void PickFacility(int32_t Row);
  void ConfirmClick();
  void CancelClick();
  // Add mode (0) or demolish mode (1).
  void SetMode(uint8_t Mode);
  void PageTo(int32_t Page);
  void Close();
  // The five device records of the upload.
  std::string DeviceRecords() const;

  int32_t FSelected = -1;
  std::array<std::string, kLines> FLines;
  std::array<std::string, kListTexts> FListTexts;
  int32_t FPage = 0;
  std::array<int32_t, kListTexts> FDeviceCounts{};
  Tvr_Button* FPageDown = nullptr;
  Tvr_Button* FPageUp = nullptr;

 private:
  // The list line under a screen point, -1 none.
  int32_t LineAt(int32_t X, int32_t Y) const;
};

// The editor window; none outside the editing.
inline TSea_Build* vr_SeaBuild = nullptr;
