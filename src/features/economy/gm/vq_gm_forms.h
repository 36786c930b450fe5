#pragma once
// The game master's windows: the command window (22 commands, each asking
// its values through the shared prompts and sending one request 115), the
// list of locked accounts, the attribute list (the ids of the own map, a
// player's sheet, combat counts) and the special-function choice for a
// player picked in the id list. The three list windows share one layout of
// 12 scrolled rows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

// What the game-master tools keep beyond the life of their windows (the
// monitoring itself is the main form's GmRepeatOn, GmRepeatMinutes and
// GmRepeatTarget).
struct TGmToolState {
  int32_t TargetId = 0;     // the id last typed for a lock, jail or rename
  uint16_t ItemNumber = 0;  // the item of an item request
  int32_t ItemTarget = 0;
  std::string NameText;    // GBK: appended to the command requests once typed
  int32_t JumpTarget = 0;  // Alt+T jumps to this player again
  int32_t PickedId = 0;    // the man picked in the id list
};
inline TGmToolState vr_GmTools;

// One line of the command table: the caption by id group and the code sent.
struct TGmCommandLine {
  std::array<const char*, 3> Captions;  // UTF-8
  uint8_t Code;
};

class TVQ_ListForm : public Tvr_Form {
 public:
  static constexpr int32_t kRows = 12;
  explicit TVQ_ListForm(int32_t CloseX);
  ~TVQ_ListForm() override;

  // Rows shown and focus; modal.
  void Open();
  // The lines and their count (-1: all of them; a sheet may keep trailing
  // lines out of the scroll range), the top row back in range, then Open.
  void Fill(const std::vector<std::string>& Lines, int32_t Count = -1);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void UpdateThumb();
  // The line of row Row (from the top row) was clicked.
  virtual void RowAction(int32_t Line) { (void)Line; }
  virtual void DrawHeader() {}

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The row (0..FShown - 1) under a screen point, -1 for none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  std::vector<std::string> FLines;  // GBK
  int32_t FCount = 0;
  int32_t FTopRow = 0;
  int32_t FShown = 0;
  int32_t FSelected = -1;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  int32_t FTrack = -1;
  int32_t FBackground = -1;
};

class TVQ_GMForm : public TVQ_ListForm {
 public:
  static const std::array<TGmCommandLine, 22> kCommands;
  // 0: ids 70-80, 83-85, 87, 88, 91-95, 97-100; 1: ids 81, 82, 86, 89, 90,
  // 96, 157-159; 2: the other ids up to 400; -1 outside 70..400.
  static int32_t CommandGroup(int32_t OwnId);
  // Whether line number N (1..22) may run for the own id; Silent tells a
  // refusal that shows no notice.
  static bool Permitted(int32_t OwnId, int32_t N, bool& Silent);

  TVQ_GMForm();
  ~TVQ_GMForm() override;

  void RunCommand(int32_t Line);
  void IdEntered(bool Ok, int32_t V);
  void TextEntered(bool Ok, const std::string& Text);
  void NumberEntered(bool Ok, int32_t V);
  void SecondNumberEntered(bool Ok, int32_t V);
  void QuantityEntered(bool Ok, int32_t Q);
  void OrgNameEntered(bool Ok, const std::string& Text);
  void LockMinutesEntered(bool Ok, int32_t Minutes);
  // Also the special-function choice and the repeat key.
  static void Spectate(bool Ok, int32_t Player);
  static void ToggleGroundTransparency();
  void ListSceneIds();
  // Unregisters and frees the window and empties its global.
  static void FreeWindow();

  void RowAction(int32_t Line) override { RunCommand(Line); }
  void DrawHeader() override;

  uint8_t FCommand = 0;
  bool FMonitorMode = false;
};

class TVQ_LockForm : public TVQ_ListForm {
 public:
  TVQ_LockForm();
  ~TVQ_LockForm() override;
  void DrawHeader() override;
};

class TVQ_ShowAtrForm : public TVQ_ListForm {
 public:
  TVQ_ShowAtrForm();
  ~TVQ_ShowAtrForm() override;
  void PickMan(int32_t Line);
  void RowAction(int32_t Line) override { PickMan(Line); }
};

class TSIVO_SelForm : public Tvr_Form {
 public:
  TSIVO_SelForm();
  ~TSIVO_SelForm() override;
  void ShowModal();
  void CloseWindow();
  // The choice (0, 1) under a screen point, -1 for none.
  int32_t ChoiceAt(int32_t X, int32_t Y) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FBackground = -1;
};

// Each none until first made.
inline TVQ_ShowAtrForm* vr_ShowAtrForm = nullptr;
inline TVQ_LockForm* vr_LockForm = nullptr;
inline TVQ_GMForm* vr_GMForm = nullptr;
inline TSIVO_SelForm* vr_SivoSelForm = nullptr;
