#pragma once
// The plain two-column list of the players held in a jail, opened at a
// jailer: to bail a prisoner out (mode 0: a click asks for the bail and sends
// the rescue request) or only to look (mode 2: the own row marked). The
// server's jail list fills it; created on first use, never freed, hidden by
// its close button.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

struct JailListEntry {
  int32_t PlayerId = 0;
  std::string Name;  // GBK, at most 16 bytes
  uint32_t ReleaseTime = 0;
};

class Tqe_PureListForm : public Tvr_Form {
 public:
  static constexpr int32_t kPageRows = 10;
  static constexpr uint8_t kBail = 0;
  static constexpr uint8_t kLookOnly = 2;

  Tqe_PureListForm();
  ~Tqe_PureListForm() override;

  // The jail map of a jailer's area byte; -1 for the areas whose jail takes
  // no visitors, 0 for bytes of no area.
  static int32_t JailListNumber(uint8_t Area);
  // The release time as "mm月dd日" + double hour + "时" + quarter + "刻".
  static std::string ReleaseTimeText(uint32_t Count);

  // The entries of a jail list, as the server's list gives them.
  void SetEntries(std::vector<JailListEntry> Entries);
  // The names and times of the entries, the row count, focus and modality.
  void ShowList(uint8_t Mode);
  void RescueConfirmed(bool OK);
  void ScrollUpClick();
  void ScrollDownClick();
  void ThumbMoved();
  void UpdateThumb();
  // Row I of the page on the screen: its click box.
  TRect RowBox(int32_t I) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FMode = 0;
  std::string FTitle;  // GBK
  std::vector<JailListEntry> FEntries;
  std::vector<std::string> FNames;  // GBK
  std::vector<std::string> FTimes;  // GBK
  int32_t FCount = 0;
  int32_t FVisibleRows = 0;
  int32_t FTopRow = 0;
  int32_t FSelected = -1;
  // The jail whose list is shown (-1 for a jailer without visitors: nothing is asked).
  int32_t FListNumber = 0;
  std::string FRescuedName;  // GBK
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;
  int32_t FTrackPicture = -1;

 private:
  void DrawRow(int32_t Row, int32_t Entry, uint16_t Fore, uint16_t Back, int32_t Wrap, bool Opaque);
};

// The jail list; none while it was never opened.
inline Tqe_PureListForm* vr_PureListForm = nullptr;
