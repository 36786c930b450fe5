#pragma once
// The boxes of the hall's card and tile tables: the leave box (a background,
// two light buttons and text lines) and, built on it, the tile table's
// result sheet (winning patterns, tai "台" and money "两") and the card
// table's result sheet (winner, three losers, doubling marks, amounts), each
// with a 15-second countdown that chooses Over.
//
// None of them is a window: the owning game paints them from its Draw and
// hands them the presses of its MouseDown. Each lives in its global, made by
// the game that needs it and freed with that game.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ui/pell_select_form.h"

class TB_SGameBtn;
class TPell_Num;
class Tvr_MenuHandler;
class Tvr_Mem8bit;

class TPell_MsgForm {
 public:
  TPell_MsgForm();
  virtual ~TPell_MsgForm();
  TPell_MsgForm(const TPell_MsgForm&) = delete;
  TPell_MsgForm& operator=(const TPell_MsgForm&) = delete;

  void SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height);
  // Shows the box; hiding clears FVisible.
  void Show() { FVisible = 1; }
  // The background picture at the box's corner.
  virtual void Draw();
  // While visible: Draw, then both buttons.
  virtual void Paint(Tvr_MenuHandler& Manager);
  // Appends Text to the lines and Text2 to the second lines. Kind 1 lays the
  // n-th line out at (X + 75, Y + 26n + 31), 8 pixels a byte plus 8 wide,
  // 22 high (the name lines of the tile result sheet).
  void AddLine(const std::string& Text, const std::string& Text2, uint8_t Kind);
  void ClearLines();
  // A press while a light button is the window manager's hover object.
  void MouseDown(uint32_t Shift, int32_t X, int32_t Y);
  // The tile result sheet's Again: 152/186 [table][2], the sheet hidden and
  // the tile table waiting for the next hand.
  virtual void AgainClick();
  // The box behind a hover object, nullptr when it is none.
  static TPell_MsgForm* FromObject(const void* Object);

  std::unique_ptr<Tvr_Mem8bit> FBackground;
  uint16_t FLeft = 302, FTop = 228, FWidth = 196, FHeight = 144;
  uint8_t FVisible = 0;
  std::unique_ptr<TB_SGameBtn> FButton1, FButton2;
  std::vector<TPell_StrList> FLines;
  std::vector<TPell_StrList> FLines2;
};

// The tile table's result sheet.
class TPell_ScoreForm : public TPell_MsgForm {
 public:
  static constexpr int32_t kPatterns = 7;

  TPell_ScoreForm();
  ~TPell_ScoreForm() override;

  // Again and Over under the sheet, and the countdown, at the sheet's bounds.
  void CreateButtons();
  // Kind 1 a win without a loser, 2 a win with the player who dealt in, 3 a
  // drawn hand (no texts). The pattern lines come from the bits 0..6.
  void ShowResult(uint8_t Kind, int32_t Tai, uint8_t PatternBits);
  void Update();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // 152/186 [table][1], the table leave 152/22 [5][0], then the game ends.
  void OverClick();
  // The pattern text of bit Bit (GBK).
  static std::string PatternText(int32_t Bit);

  std::unique_ptr<Tvr_Mem8bit> FWinPic, FDealtInPic, FDrawPic;
  uint8_t FKind = 0;
  std::unique_ptr<TPell_Num> FCountdown;
  std::vector<TPell_StrList> FPatterns;
  TPell_StrList FTotal;
};

// The card table's result sheet.
class TPell_PScoreForm : public TPell_MsgForm {
 public:
  static constexpr int32_t kLoserRows = 3;

  TPell_PScoreForm();
  ~TPell_PScoreForm() override;

  void CreateButtons();
  // The deal's result (server message 184/204): [winner id][amount won],
  // then up to three [id][cards left][doubling bits][amount lost] rows. An
  // unknown player ends the filling; the rows before stay.
  void ShowResult(const std::string& Payload);
  void Update();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // 152/191 [table][2], the sheet hidden.
  void AgainClick() override;
  // 152/191 [table][1], the table leave 152/22 [5][0], then the game ends.
  void OverClick();
  // How often Bits can be halved before it reaches 1 (the "F_X2" marks).
  static int32_t DoublingCount(uint8_t Bits);

  std::unique_ptr<Tvr_Mem8bit> FMarkPic;
  std::unique_ptr<TPell_Num> FCountdown;
  std::array<int32_t, kLoserRows + 1> FDoublings{};  // rows 1..3
};

// The shared leave box of the card and tile tables, and their result sheets.
inline TPell_MsgForm* vr_PellMsgForm = nullptr;
inline TPell_ScoreForm* vr_PellScoreForm = nullptr;
inline TPell_PScoreForm* vr_PellPScoreForm = nullptr;

// The boxes belong to the table that made them. A table's object is freed
// after the frame in which it ended, so a new table may already run: it
// makes its own boxes (those left from the ended table go first), and the
// ended table frees only what is still its own.
//
// Makes the leave box into its global: at (439, 198), 186 x 90,
// "F_Confirm", with "Btn_LYes" and "Btn_LNO" calling Yes and No.
TPell_MsgForm* MakePellLeaveBox(std::function<void()> Yes, std::function<void()> No);
// Makes the result sheet into its global at (347, 108), 370 x 270, with its
// buttons and countdown.
template <class TSheet>
TSheet* MakePellSheet(TSheet*& Global) {
  delete Global;
  Global = new TSheet();
  Global->SetBounds(347, 108, 370, 270);
  Global->CreateButtons();
  return Global;
}
// Frees the box of a global when it is still Mine, and clears the global.
template <class TBox>
void FreeOwnPellBox(TBox*& Global, const TBox* Mine) {
  if (!Global || Global != Mine) return;
  delete Global;
  Global = nullptr;
}

// A request of the card and tile tables: 152, the sub-code, the bytes.
void SendPellRequest(int32_t SubCode, std::initializer_list<uint8_t> Bytes);

// Hands a press of a table's MouseDown to the light button, the small
// button or the box that is the window manager's hover object; false when
// it is none of them.
bool PressPellObject(uint32_t Shift, int32_t X, int32_t Y);

// The text with the blanks at both ends removed, by whole characters: bytes
// up to 32 and the double-byte blank, the ideographic space (A1 A1 in GBK,
// A1 40 as the glyph sets address it).
std::string TrimBlankText(const std::string& Text);
