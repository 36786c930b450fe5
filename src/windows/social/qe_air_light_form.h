#pragma once
// The sky-lantern window: the player writes a short theme and a wish (or
// takes them from two lists of ready-made texts) and sends the lantern to a
// player named in the name entry dialog or clicked on the map. Sending asks
// the server to release the lantern (152, 1), speaks the wish on the lantern
// channel and writes a line to the own message log. Created on the first
// lantern use and kept; each use resets and shows it.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_Editor;
class Tvr_Label;
class Tvr_ScrollButton;
class Tqe_AirLightList;
class Tqe_GeneralMemo;

// The wish memo of the lantern window: the general memo as it stands.
using Tqe_AirLightMemo = Tqe_GeneralMemo;

class Tqe_AirLightForm : public Tvr_Form {
 public:
  static constexpr int32_t kThemeBytes = 8;
  static constexpr int32_t kWishShownBytes = 56;
  static constexpr int32_t kListRows = 6;

  Tqe_AirLightForm();
  ~Tqe_AirLightForm() override;

  // Labels back, boxes, names and the item emptied.
  void Reset();
  // Focus, modality, and both send buttons offered.
  void ShowMode();

  void ThemeToggleClick();
  void WishToggleClick();
  // Frees both lists and ends the modality.
  void CloseLists();
  void CloseClick();
  void SendByNameClick();
  void SendByClickClick();
  void NameEntered(bool Ok, const std::string& Name);
  void TargetPicked();
  // The lantern to a player: 152, 1, the wish on the lantern channel, the log line.
  void SendLantern(int32_t TargetId, const std::string& TargetName);
  // The picks of the two lists.
  void ThemePicked(const std::string& Line);
  void WishPicked(int32_t Index, const std::string& Line);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::string FTargetName;  // GBK
  std::string FTheme;       // GBK
  std::string FWish;        // GBK
  uint16_t FItem = 0;
  uint8_t FThemeListOpen = 0;
  uint8_t FWishListOpen = 0;
  Tqe_AirLightList* FThemeList = nullptr;  // registered separately while they exist
  Tqe_AirLightList* FWishList = nullptr;
  int32_t FOverlay1 = -1;
  int32_t FOverlay2 = -1;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FNameButton = nullptr;
  Tvr_Button* FClickButton = nullptr;
  Tvr_Button* FThemeToggle = nullptr;
  Tvr_Button* FWishToggle = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;
  Tvr_Editor* FThemeEdit = nullptr;
  Tvr_Label* FThemeLabel = nullptr;
  Tvr_Label* FWishLabel = nullptr;
  Tqe_AirLightMemo* FMemo = nullptr;

 private:
  void FreeList(Tqe_AirLightList*& List);
};

// The window; none before its first opener made it.
inline Tqe_AirLightForm* vr_AirLightForm = nullptr;
