#pragma once
// The windows of the colour-ball cards and of the number lottery's draw: the
// gift exchange window, the character trade with another player, the
// choose-one-character dialog, the draw animation and the results window.
//
// Placeholder: the counters, lines, marks and data the lottery messages give
// them, and how often each was shown.
// TODO(table, board and lottery games): their drawing, buttons and requests.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

// The 22 lottery characters by number 1..22 (index 0 is character 1).
// TODO(table, board and lottery games): the character names.
extern const std::array<std::string, 22> LotteryCharacterNames;
// The name of character 1..22; empty for any other number.
const std::string& LotteryCharacterName(int32_t Number);

// A lottery window shown modally, kept in Global, made and registered on
// first use, freed by the window manager when closed.
class TB_CardLotteryWindow : public Tvr_Form {
 public:
  TB_CardLotteryWindow() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowWindow();
  int32_t FShowCount = 0;

 protected:
  // Ends the window's modality and hands it to the window manager to free.
  void Release();
};

class TB_ChangeGiftForm : public TB_CardLotteryWindow {
 public:
  static TB_ChangeGiftForm& EnsureCreated();
  // Every counter "0", then each 3-byte entry (character 1..22, uint16
  // count); a character outside 1..22 is a range error.
  void SetCounts(const std::string& Entries);
  // Character 1..22 rises by one, with the notice naming it.
  void AddOne(int32_t Number);
  std::array<int32_t, 22> FCounts{};
};

class TB_ChangeWordForm : public TB_CardLotteryWindow {
 public:
  static TB_ChangeWordForm& EnsureCreated();
  void SetOwnCounts(const std::string& Entries);
  // The other player's name, when the man is on the map.
  void SetPartner(int32_t ManId);
  // List 0 own, 1 the other side's: every line the character name + "x 0".
  void ResetList(int32_t List);
  void SetOtherCount(int32_t Number, int32_t Count);
  void MarkConfirm(int32_t Side);
  void MarkSecondConfirm(int32_t Side);
  void SetMoney(int32_t Side, int32_t Value);
  // Closes and frees the window; the card exchange with a player is over.
  void Close();
  std::array<int32_t, 22> FOwnCounts{};
  std::array<std::array<std::string, 22>, 2> FLines;  // GBK
  std::string FPartnerName;                           // GBK
  std::array<uint8_t, 2> FConfirmed{};
  std::array<uint8_t, 2> FSecondConfirmed{};
  std::array<int32_t, 2> FMoney{};
};

class TB_ChooseWordForm : public TB_CardLotteryWindow {
 public:
  static TB_ChooseWordForm& EnsureShown();
};

class TB_DataForm : public TB_CardLotteryWindow {
 public:
  // Lists groups and hits of a draw.
  void ShowResults(int32_t Draw, int32_t Kind, const std::string& Data, int32_t D);
  std::vector<std::string> FResults;  // one "draw kind d bytes" record a call
};

class TB_LotteryAnim : public TB_CardLotteryWindow {
 public:
  // Frees a running animation, makes a new one and prepares the results window.
  static TB_LotteryAnim& Recreate();
  void Start(int32_t Draw, const std::array<int32_t, 7>& Numbers);
  int32_t FDraw = 0;
  std::array<int32_t, 7> FNumbers{};
  int32_t FStartCount = 0;
};

// Each none until first made (the trade window and the draw animation also
// after they are freed).
inline TB_ChangeGiftForm* vr_ChangeGiftForm = nullptr;
inline TB_ChangeWordForm* vr_ChangeWordForm = nullptr;
inline TB_ChooseWordForm* vr_ChooseWordForm = nullptr;
inline TB_DataForm* vr_DataForm = nullptr;
inline TB_LotteryAnim* vr_LotteryAnim = nullptr;
