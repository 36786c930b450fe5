#pragma once
// The sea headquarters' depot list: the five facility devices with how many
// are placed, how many there are in all and how many remain.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class TVLT_InquireDepotForm : public Tvr_Form {
 public:
  static constexpr int32_t kLines = 20, kRows = 5;
  // The facility kind each row counts as placed; its device item is 49053 + row.
  static constexpr std::array<uint8_t, kRows> kRowKinds = {30, 40, 20, 50, 60};
  static constexpr uint16_t kFirstDevice = 49053;

  // The placed counts come from the command panel's kept facility list.
  TVLT_InquireDepotForm();
  ~TVLT_InquireDepotForm() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // A facility list ([uint16 count][9-byte records]) counted into the placed counts.
  void CountPlaced(const std::string& List);
  // The remaining counts (repeated [uint16 item][3 bytes][uint16 count]) and the rows' lines.
  void SetCounts(const std::string& Body);
  void ShowModal();
  void Close();

  uint8_t FPage = 0;
  std::array<std::string, kLines> FLines;  // GBK
  std::array<uint16_t, kRows> FPlaced{}, FRemaining{}, FTotal{};
};

// The depot window; none while it is closed.
inline TVLT_InquireDepotForm* vr_InquireDepotForm = nullptr;
