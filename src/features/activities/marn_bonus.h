#pragma once
// The multi-purpose prompt, one small modal window with several layouts:
//   1  the introducer-bonus menu (also the hidden holder of the two
//      introducer questions),
//   2  the exchange of bonus points,
//   3  the two texts the server sends (report code and pass phrase),
//   4  the actions on a bag item of the item window (shortcut bar, drop,
//      give back, count),
//   5..7 the prize bundles of three event items.
// One instance at a time, kept in vr_MarnBonus.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"

class Tvr_Button;

class TMarn_Bonus : public Tvr_Form {
 public:
  // At (300, 200), 196 x 144, background "add004", hidden until shown.
  TMarn_Bonus();
  ~TMarn_Bonus() override;

  // Sets the mode and its layout, then focuses the window and makes it
  // modal. Mode 3: the payload holds the report code (bytes 1..10) and the
  // pass phrase (11..30); mode 4: the item name, "#@#" and the range text.
  void ShowMode(int32_t Mode, const std::string& Payload);
  // Frees the option list, ends modality and frees the window.
  void Close();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The option FOptionNo of the mode.
  void OptionChosen();
  // Option 1 of the item actions: the number prompt for the shortcut bar.
  void ChooseShortcutBar();
  // The answers of the introducer questions.
  void EnterAccount(bool Ok, const std::string& Text);
  void EnterName(bool Ok, const std::string& Text);
  void NameConfirmed(bool Ok, const std::string& Name);
  void GiveUpAnswered(bool Ok);
  // Letter 1..3 (A..C) of the bonus exchange.
  void ExchangeConfirmed(bool Ok, int32_t Letter);
  // The drop or give-back count (FOptionNo 2 or 3).
  void CountEntered(bool Ok, int32_t Count);
  void BundleConfirmed(bool Ok);
  // The give-back confirmation of the item window's item and count; the
  // prompt is gone by then.
  static void RecycleConfirmed(bool Ok);
  // The drop request for N entries of the item window's item.
  static void SendDropList(int32_t N);
  // The groups of the give-back of N entries of the item window's item
  // ("#" and 7-byte groups); the entries are taken out of the own bag.
  static std::string BuildRecycleList(int32_t N);
  static bool AllDigits(std::string_view Text);

  // The option under a screen point (0-based), -1 none.
  int32_t OptionAt(int32_t X, int32_t Y) const;
  TRect OptionRect(int32_t Index) const;

  int32_t FOptionNo = 0;
  uint8_t FPromptMode = 0;
  Tvr_Button* FCloseButton = nullptr;
  std::string FCodeText, FPassText;  // GBK; shown only here, wiped on close
  std::vector<std::string> FOptions;
  std::string FShortcutPrompt, FDropPrompt, FRecyclePrompt;
  std::string FHeldCount;
  std::string FItemName;  // GBK, of mode 4

 private:
  void AskIntroducerName();
  void ItemAction();
  void ChooseBundle();
  void WipeTexts();
};

// The prompt; none while closed.
inline TMarn_Bonus* vr_MarnBonus = nullptr;
