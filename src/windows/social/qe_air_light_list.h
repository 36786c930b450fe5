#pragma once
// The small pick list that drops down beside a dialog: the sky-lantern
// window's themes and classic wishes, the name entry dialog's friends or
// organisations, and (through Tqe_OrgMemberForm) the organisation's members.
// The background picture chosen at creation fixes the layout; the purpose
// given when it opens decides what a click on a line does. The owner
// registers it with the window manager; it is not modal and it takes the
// modality away from its owner when it opens.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/pop_form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

// Where the parts of one layout stand, relative to the list.
struct TAirLightLayout {
  const char* Picture;
  int32_t Width, Height;
  int32_t UpX, UpY, DownX, DownY;
  int32_t ThumbX, ThumbY, TravelMin, TravelMax;
  int32_t TrackX, TrackY, TrackHeight;  // TrackHeight 0: no track picture
  int32_t TextX, FirstY;
  int32_t HitX0, HitX1, HoverX0;
  uint16_t LineColour, HoverColour, HoverBox, SelectedColour;
};

class Tqe_AirLightList : public Tvr_PopForm {
 public:
  // Purposes of a showing.
  static constexpr uint8_t kTheme = 0;
  static constexpr uint8_t kWish = 1;
  static constexpr uint8_t kNamePick = 3;
  static constexpr uint8_t kOrgMembers = 4;
  static constexpr int32_t kRowPitch = 17;
  static constexpr int32_t kRowHeight = 16;

  // The layout of the picture ("tnd005", "tnd006", "add007" or "alf001"; any
  // other name takes the first and is logged), visible, empty, top line 0.
  explicit Tqe_AirLightList(const std::string& PictureName);

  // Counts the lines, takes the owner's modality away and queues the list
  // to be shown and focused.
  void ShowList(uint8_t Purpose);
  void CloseList();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void UpdateThumb();
  // Empties both columns.
  void ClearLines();
  void AddLine(const std::string& Line, const std::string& Second = std::string());

  // Row R (0-based among the shown rows) on the screen: its click box.
  TRect RowBox(int32_t R) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  const TAirLightLayout& Layout() const { return *FLayout; }
  int32_t LineCount() const { return static_cast<int32_t>(FLines.size()); }

  std::string FPictureName;
  std::vector<std::string> FLines;   // GBK
  std::vector<std::string> FSecond;  // GBK, same length as FLines
  uint8_t FShowSecond = 0;
  uint8_t FPurpose = 0;
  int32_t FMaxRows = 0;
  int32_t FShownRows = 0;
  int32_t FTopLine = 0;
  int32_t FSelected = 0;
  int32_t FTrackPicture = -1;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;  // "alf001" only

 protected:
  // The shown lines, the hover and selection marks and the second column.
  void PaintLines(Tvr_MenuHandler& Manager);
  // What a click on line Index does, by purpose.
  void Apply(int32_t Index);

 private:
  const TAirLightLayout* FLayout = nullptr;
};
