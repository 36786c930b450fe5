#pragma once
// The organisation's rank view: its name, three numbers and the holders of
// the fifteen officer places (one leader, two, four and eight officers of
// the lower post kinds), with buttons to the rules window and, for the
// leader, to the rank entry. Opened by the rank list the server sends; the
// buttons answer the organisation table through the callback and free the
// window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "windows/social/org_window_kit.h"

class Tvr_FixedLabel;
class TMarn_Label;
class Tvr_ModalButton;
class Tvr_CloseButton;

class Tvr_ViewOrgRankForm : public Tvr_Form {
 public:
  static constexpr int32_t kPosts = 15;
  static constexpr int32_t kPostLabelWidth = 140;
  static constexpr int32_t kNameLabelWidth = 144;
  static constexpr int32_t kNumbersEndX = 615;

  // One post holder of the rank list.
  struct TOrgRankEntry {
    std::string Name;        // GBK, with the centring blanks in front
    uint8_t NameLength = 0;  // of the name as received
    uint8_t PostKind = 0;
    std::string Tooltip;  // GBK
  };

  // Builds the window and asks for the holy beast's feeding values when the
  // own organisation owns a site that feeds one.
  Tvr_ViewOrgRankForm();
  ~Tvr_ViewOrgRankForm() override;

  // Reads up to 15 entries of the rank list (name length, name, post kind,
  // tooltip length, tooltip); a list cut inside an entry is refused whole
  // (logged, nothing shown, false). Else the window takes the focus, becomes
  // modal and keeps the callback.
  bool ShowRanks(const std::string& Entries, org_windows::TOrgAnswer Callback);
  // The entries of a rank list, or false when one runs past the payload.
  static bool ParseEntries(const std::string& Entries, std::vector<TOrgRankEntry>& Out);

  static int32_t CentreOffset(int32_t N, int32_t W) { return org_windows::CentreOffset(N, W); }
  // Offset div 8 blanks.
  static std::string SpacePad(int32_t Offset);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Name and numbers into their labels, the feeding amount, and the entries
  // onto the first free label of their post kind.
  void DrawPosts();

  void ViewRulesClick();
  void ChangeRankClick();
  void CloseClick();

  // -- Fields ---------------------------------------------------------------------
  Tvr_FixedLabel* FNameLabel = nullptr;
  std::array<Tvr_FixedLabel*, 3> FNumberLabels{};
  std::array<TMarn_Label*, kPosts> FPostLabels{};  // labels 1..15 at [0..14]
  Tvr_ModalButton* FViewRulesButton = nullptr;
  Tvr_ModalButton* FChangeRankButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  uint16_t FNumberA = 0;
  int64_t FNumberB = 0;
  uint16_t FNumberC = 0;
  std::vector<TOrgRankEntry> FEntries;
  bool FBeastFlag = false;
  org_windows::TOrgAnswer FCallback;

 private:
  void LayoutPosts();
  void Finish(bool SendClosed);
};

// The rank view; none while it is closed.
inline Tvr_ViewOrgRankForm* vr_ViewOrgRankForm = nullptr;
