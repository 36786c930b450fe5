#pragma once
// The assistant ("内挂"): a desktop window beside the game window that uses
// potions and items on its own, moves the character, runs the headquarters
// synthesis and binds battle commands to keys. It works only while the server
// grants it (PlugInEnabled); its settings live in one ini file per character.
//
// The window's controls are plain objects (platform::DeskForm); the desktop
// shows them when it can, the game code and the tests read and change them.
#include <array>
#include <cstdint>
#include <string>

#include "base/vq_time.h"
#include "platform/desktop_form.h"

// Non-zero while the server grants the assistant; stored from the own
// character's full state. It also enables the batch card window's pacing.
inline int32_t PlugInEnabled = 0;

class TForm3 : public platform::DeskForm {
 public:
  // The window, built hidden (FormCreate).
  TForm3();
  ~TForm3() override;

  // The command "内挂" and F12 (Show true); the full state (Show false).
  void ToggleShow(bool Show);
  // Once per frame of the game stage.
  void PollTick();

  // Digits and backspace pass; every other typed character is dropped.
  static bool DigitFilter(char Key);
  // A number box's value: 0 when empty or not a number.
  int32_t EditValue(int Control) const;

  // The item choice rows: HP, inner force, kill aura, jing, shen, then the
  // first and the second periodic item.
  static constexpr int kItemRows = 7;
  // The id at the row list's position; 0 when none is chosen or the position
  // lies outside the row's table.
  int32_t ChosenItemId(int Row) const;
  // "数量:n" in the label: black above 0, else red showing 0.
  void ShowCount(int Label, int32_t Count);
  // The item-use family: with Use, one unit of the chosen item is used
  // (bag kind of the row); the row's count is shown, and a count of 0 clears
  // the row's tick.
  void UseLifeItem(bool Use) { UseRowItem(0, Use); }
  void UseInPowerItem(bool Use) { UseRowItem(1, Use); }
  void UseKillItem(bool Use) { UseRowItem(2, Use); }
  void UseSpiritItem(bool Use) { UseRowItem(3, Use); }
  void UseGodItem(bool Use) { UseRowItem(4, Use); }
  void UseTimedItem1(bool Use) { UseRowItem(5, Use); }
  void UseTimedItem2(bool Use) { UseRowItem(6, Use); }
  // The self-study list: the own character's learned martial arts.
  void RefreshSkillList();

  // -- Automation (form3_automation.cpp) --------------------------------------
  // The potions and the rest in a battle, then the two periodic items.
  void BattleAndItemTick();
  // False only in the life-and-death ring (battle kind 12, sub-kind 3,
  // number 100 on map 2807).
  bool RestAllowed() const;
  void SynthesisTick();
  // Requests FAutoSynthProduct's recipe when the own post allows it.
  void SendSynthesis();
  // "使用物品" of the first and the second periodic row.
  void Button1Click();
  void Button2Click();
  // "捐" (materials), "捐钱" and "领钱".
  void btn1Click();
  void btn2Click();
  void btn3Click();
  void cbb1Change();
  void cbb2Change() { ShowMaterialCount(); }
  // The item of the material chosen in cbb2; 0 when none is chosen.
  int32_t ChosenMaterialId() const;
  void ShowMaterialCount();

  // -- Place move (form3_move_map.cpp) ----------------------------------------
  void LoadMoveMap();
  void FillMoveTree();
  void TreeView1DblClick();
  void TreeReenableTick();

  // -- Hot keys (form3_hot_keys.cpp) ------------------------------------------
  static constexpr int kHotKeySlots = 15;
  // A key press in hot-key box Slot (0..14): the chord it shows, then no
  // other box keeps the same chord.
  void HotKeyDown(int Slot, uint16_t Key, uint32_t Shift);
  void CaptureChord(int Slot, uint16_t Key, uint32_t Shift);
  void RemoveDuplicateChord(const std::string& Chord, int Slot);
  // Every key press of the game window comes here first; true when a chord
  // ran its battle action (only during a battle).
  bool HandleHotKey(uint16_t Key, uint32_t Shift);

  // The settings file of a character: DataRoot + "mainpic\PlugIn_<id>.ini".
  static std::string SettingsPath(int32_t CharacterId);
  // The character whose settings the window holds (0 before the first load).
  int32_t SettingsOwner() const { return FSettingsOwner; }

  // -- Controls (indices into Controls) -------------------------------------
  int TabSheet1 = -1, TabSheet2 = -1, ts1 = -1, TabSheet3 = -1, TabSheet4 = -1, TabSheet5 = -1;
  std::array<int, 12> Edit{};  // Edit[1]..Edit[11]
  int Edit16 = -1, edt1 = -1, edt2 = -1;
  std::array<int, 57> CheckBox{};  // CheckBox[1]..CheckBox[56]
  std::array<int, 17> ComboBox{};  // ComboBox[1]..ComboBox[16]
  std::array<int, 13> lbl{};       // lbl[1]..lbl[12]
  int chk1 = -1, cbb1 = -1, cbb2 = -1, btn1 = -1, btn2 = -1, btn3 = -1;
  int Button1 = -1, Button2 = -1, Button6 = -1;
  int TreeView1 = -1;
  std::array<int, kHotKeySlots> HotKeyEdit{};  // Edit17..Edit31
  std::array<int, 11> RadioButton{};  // RadioButton[1]..RadioButton[10]

  // -- State -----------------------------------------------------------------
  bool FFirstUse = true;
  TvqTime_New FCheckTimer, FItem1Timer, FItem2Timer, FRestTimer, FMoveTimer;
  TvqTime_New FSynthTimer;

  // The automatic synthesis: its product (0 before the first pick, then the
  // last product picked), its success counter, the tick of "开始自动合成"
  // (the box chk1 shows it) and the text of lbl10 (as ToDisplayText gives
  // it; the label shows it). The server's replies change them.
  int32_t FAutoSynthProduct = 0;
  int32_t FSynthSuccess = 0;
  bool FChk1Checked = false;
  std::string FLbl10Caption;
  // Its failure counter and the text of lbl11 that shows it.
  int32_t FSynthFailures = 0;
  std::string FLbl11Caption;

 private:
  void FormCreate();
  void BuildAutoUseTab();
  void BuildSynthesisTab();
  void BuildBattleTab();
  void BuildGamesTab();
  void FillItemChoices();
  void DisableGamesTab();
  // Creation values of the controls the settings file keeps.
  void ResetSettingControls();
  void FirstUseInit();
  void RefreshCounts();
  void LoadSettings();
  void ReadSettings();
  void SaveSettings();
  void WriteSettings();
  void FormShow();
  void FormClose();
  void N3Click();
  void UseRowItem(int Row, bool Use);
  void SendFastWalk();
  void Button6Click();
  void BuildMoveMapTab();
  void BuildHotKeysTab();
  // The synthesis state into chk1, lbl10 and lbl11.
  void ShowSynthesisState();
  void DonateMaterialUnit(uint16_t ItemId);
  // One unit of a periodic row's item at once (Row 5 or 6); its tick stays.
  void UsePeriodicItemNow(int Row);
  // Runs hot-key slot Slot's battle action; Key is the key of a letter match.
  void RunHotKeySlot(int Slot, uint16_t Key);
  bool MatchSpecialChord(const std::string& Chord, uint16_t Key, uint32_t Shift) const;

  int AddEdit(const char* Name, int Parent, int Left, int Top, int Width, const std::string& Text);

  bool FMadePlugInCommon = false;
  // The first modifier pressed in a hot-key box (18 Alt, 17 Ctrl, 16
  // Shift), 0 when none.
  uint16_t HotKeyFirstModifier = 0;
  int32_t FSettingsOwner = 0;
};

// The assistant; made at program entry.
inline TForm3* Form3 = nullptr;
