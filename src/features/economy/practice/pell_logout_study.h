#pragma once
// Offline practice: the character's learned arts in a list of nine rows; a
// click chooses an art when it passes the practice requirements, OK uses the
// practice token (item 37368) when one is carried and sends the art.
#include <cstdint>
#include <string>
#include <vector>

#include "features/growth/sivo_drill_wugon.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class TPell_Scroll;

class TPell_LogoutStudy : public Tvr_Form {
 public:
  static constexpr int32_t kRows = 9;
  static constexpr uint16_t kToken = 37368;

  TPell_LogoutStudy();
  ~TPell_LogoutStudy() override;

  // Refills the list from the learned arts, focused and modal.
  void Open();
  void Confirm();
  void CloseWindow();

  // Whether the art may be practised; a refusal shows its notice (some are silent).
  bool CheckSkill(uint16_t Id, uint16_t Level);
  bool CheckSect(uint16_t Id);
  bool CheckAttributes(int32_t Class, uint16_t Id);
  bool CheckLevelCap(uint16_t Id, uint16_t Level);
  bool CheckBasicArt(uint16_t Id, uint16_t Level);

  // The listed art under a screen point, -1 for none.
  int32_t ArtAt(int32_t X, int32_t Y) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::vector<std::string> FNames;  // GBK
  std::vector<uint16_t> FIds;
  std::vector<uint16_t> FLevels;
  std::vector<int32_t> FProficiencies;
  int32_t FFirstRow = 0;
  int32_t FLastRow = kRows - 1;
  int32_t FChosen = -1;
  TPell_Scroll* FScroll = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FOkButton = nullptr;
  int32_t FBackground = -1;
  // The server's practice caps, while the practice window is absent.
  TPracticeCaps FCaps{};
};

// The offline-practice window; none while closed.
inline TPell_LogoutStudy* vr_PellLogoutStudy = nullptr;
