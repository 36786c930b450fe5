#pragma once
// The chat colour windows: TMarn_SetNoteColor lists the eight chat channels
// in their colours and restores the defaults on "重设"; TMarn_SelectColor, the
// picker, edits one channel's 5-6-5 colour from the palette picture or the
// red, green and blue fields. A chosen colour goes into the settings' colour
// list at once.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_Editor;

class TMarn_SetNoteColor : public Tvr_Form {
 public:
  static constexpr int32_t kChannels = 8;

  TMarn_SetNoteColor();
  ~TMarn_SetNoteColor() override;

  // The message log's entry: a new window into the global, registered and shown modal.
  static void OpenWindow();
  static const std::string& ChannelName(int32_t Channel);
  // Focus and modality.
  void ShowModal();
  // Ends modality, unregisters and frees the window and clears the global.
  void Close();
  // The eight channels' colours := their starting colours, together.
  static void RestoreDefaults();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FSelectedChannel = -1;
  Tvr_CloseButton* FCloseButton = nullptr;
};

class TMarn_SelectColor : public Tvr_Form {
 public:
  TMarn_SelectColor();
  ~TMarn_SelectColor() override;

  void Open(int32_t Channel);
  void Accept();
  void CancelClick();
  // Ends modality, frees the picker, clears its global and gives the colour window modality back.
  void Close();
  // FColor into the components and the fields; the fields into FColor.
  void SplitColor();
  void JoinColor();
  // The field limits (32, 64, 32): a field reaching its limit is emptied;
  // else a field that differs from its component joins the colour.
  void CheckFields();
  // The preview's fill colour: 5-6-5 as it is, converted on a 5-5-5 display.
  static uint16_t PreviewColor(uint16_t Color, bool Display555);
  // Whether a point relative to the window lies on the colour field or a swatch.
  static bool OnPalette(int32_t X, int32_t Y);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FChannel = 0;
  uint16_t FColor = 0;
  int32_t FRed = 0, FGreen = 0, FBlue = 0;
  Tvr_Editor* FRedEdit = nullptr;
  Tvr_Editor* FGreenEdit = nullptr;
  Tvr_Editor* FBlueEdit = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
};

// The colour window and the picker; none while closed.
inline TMarn_SetNoteColor* vr_SetNoteColor = nullptr;
inline TMarn_SelectColor* vr_SelectColor = nullptr;
