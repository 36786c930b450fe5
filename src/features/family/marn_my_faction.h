#pragma once
// The windows of a player-founded sect (a school of id 99 or above): the
// sect command window with its three pages of commands and the founding
// requirements, the rules and punishments window, the status and duty
// window, the feature window and the notes window with its note editor.
// Each window exists once, kept in its global while it is open; the sect
// message handler (code 191) opens the four answer windows.
//
// The command window is in marn_my_faction.cpp, the rules in
// marn_faction_rule.cpp, the status in marn_faction_member.cpp, the
// features in marn_faction_feature.cpp and the notes in
// marn_faction_record.cpp. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/menu_handler.h"
#include "ui/pop_form.h"
#include "windows/list_window.h"

class Tvr_AddButton;
class Tvr_Button;
class Tvr_CloseButton;
class Tvr_Editor;
class Tvr_EditOrgRule;
class Tvr_FixedLabel;
class Tvr_ModalButton;
class TMarn_Memo;
class TMarn_ScrollBar;

namespace sect_windows {
// The own school id (0 without a player record) and the own man's id.
uint16_t OwnSchoolId();
int32_t OwnManId();
// The own character heads the sect of its school.
bool OwnHeadsSect();
void SectNotice(const std::string& Text);
// Text at a screen point in the 16- (Font 0) or 24-pixel (Font 2) glyphs; a
// back colour of 0 draws no cell.
void SectText(int32_t X, int32_t Y, uint16_t Back, uint16_t Fore, const std::string& Text, int32_t Wrap = 600,
              int32_t Font = 0);
bool SectInside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B);
// Ends modality when the window holds it, unregisters the window and queues
// it to be freed after the current handler.
void DropWindow(Tvr_GrBasic* Form);
// Focuses the window and makes it the modal one.
void TakeModality(Tvr_GrBasic* Form);
// The text of a length byte and up to Room bytes at Offset of a block that
// holds them (the length is capped at Room).
std::string ShortText(const std::string& Block, size_t Offset, size_t Room);
// A row scroll bar of the sect windows ("scr001", "scr002", "scr003" on
// "vscrBG1") over the rectangle, Rows rows shown at a time.
TMarn_ScrollBar* MakeSectScrollBar(Tvr_GrBasic* Parent, int32_t L, int32_t T, int32_t W, int32_t H, int32_t Rows);
// The rows of a bar shown now: from its top row, at most its visible rows.
int32_t ShownRowsOf(const TMarn_ScrollBar* Bar);
// Text padded with blanks to Width bytes ("%-Ns"): the list rows' helper.
using ::PadRight;
}  // namespace sect_windows

// -- Sect command window ----------------------------------------------------------------

class TMarn_MyFactionForm : public Tvr_Form {
 public:
  static constexpr size_t kStatusBytes = 104;
  static constexpr int32_t kFoundingSeconds = 60;

  // 300 x 400 at (275, 65); page 1, no merger check pending.
  TMarn_MyFactionForm();
  ~TMarn_MyFactionForm() override;

  // The page of the command panel's FLastSectPage, focused and modal.
  void ShowModal();
  // Keeps the page on the command panel, ends modality and frees the window
  // after the current handler.
  void Close();
  // The command under the screen point on the current page, 0 when none.
  int32_t HitCommand(int32_t X, int32_t Y) const;
  // The permission chain, then the command's action.
  void ExecuteCommand(int32_t Id);
  // The notice of the first permission check that refuses command Id
  // (empty when all pass).
  static std::string PermissionRefusal(int32_t Id);
  // The notice of the first founding requirement the own character misses
  // (empty when all are met).
  static std::string FoundingRefusal();
  // The caption of command Id (empty for no command).
  static const std::string& CommandCaption(int32_t Id);
  // The number of buttons on page 1..3.
  static int32_t ButtonCount(int32_t Page);

  void DonateResult(bool OK, int32_t Amount);
  void NominateResult(bool OK, const std::string& Name);
  void JoinFormallyResult(bool OK);
  void MergeVoteResult(bool OK);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FSectPage = 1;
  // Set by command 113: the next status reply is the merger check, which the
  // sect message handler runs over FSectStatus.
  bool FMergeCheckPending = false;
  std::string FSectStatus = std::string(kStatusBytes, '\0');
  int32_t FBackPicture = -1, FPlatePicture = -1, FTitlePicture = -1;
  Tvr_CloseButton* FCloseButton = nullptr;

 private:
  void FoundSect();
  void CloseAndSend(int32_t SubCode, const std::string& Data = std::string());
  void Hide();
  // The tab 1..3 under the screen point, 0 when none.
  int32_t HitTab(int32_t X, int32_t Y) const;
  bool FClosed = false;
};

// -- Sect rules and punishments -----------------------------------------------------------

class TMarn_PunishPop : public Tvr_PopForm {
 public:
  explicit TMarn_PunishPop(class TMarn_FactionRule* AOwner);
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The kind list's entry (0-based) under the screen point, -1 when none.
  int32_t EntryAt(int32_t X, int32_t Y) const;
  TMarn_FactionRule* FOwner = nullptr;
};

class TMarn_FactionRule : public Tvr_Form {
 public:
  static constexpr size_t kBlockBytes = 1570;
  static constexpr int32_t kRules = 15;
  static constexpr int32_t kConditions = 5;
  static constexpr size_t kRuleRoom = 101;
  static constexpr size_t kPunishOffset = 1515;
  static constexpr size_t kPunishBytes = 11;
  // Box numbers (0-based): 0, 1 condition 1; 2, 3 condition 4; 4, 5 condition 5.
  static constexpr int32_t kBoxes = 6;

  // Mode 1: the head edits; mode 2: members read. Rows 1..5, the rules view.
  explicit TMarn_FactionRule(int32_t Mode);
  ~TMarn_FactionRule() override;

  void LoadRules(const std::string& Payload);
  void SplitRuleTexts();
  // Line 1 (with its number prefix) and line 2 of a rule text.
  static std::pair<std::string, std::string> SplitRule(int32_t Number, const std::string& Text);
  void ApplyPunishRecords();
  // Rule n (1..15) as stored in the block.
  std::string BlockRuleText(int32_t N) const;

  void ShowRuleEditing();
  void ShowPunishments();
  void PageUp();
  void PageDown();
  void EditRule(int32_t Row);
  void RuleEdited(bool OK, const std::string& Text);
  void ToggleTick(int32_t Condition);
  void ChoosePunishment(int32_t Condition);
  void ChoosePunishmentKind(int32_t Entry);
  void PunishTimeResult(bool OK, int32_t Minutes);
  // The rules whose text changed, as byte n, byte length, text.
  std::string CollectRuleChanges() const;
  // Stops at the first failure: its notice, its box focused; true when all pass.
  bool ValidatePunishments();
  void OkClick();
  void CancelClick();
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FMode = 0;
  std::string FRuleBlock = std::string(kBlockBytes, '\0');
  std::array<std::array<std::string, 2>, kRules> FRuleLines{};
  int32_t FFirstRow = 1, FLastRow = 5;
  bool FEditingRules = false;
  bool FPunishView = false;
  std::array<uint8_t, kConditions> FTicked{}, FKind{}, FMinutes{};
  int32_t FCurrentCondition = 0;
  int32_t FPendingKind = 0;
  int32_t FEditedRule = 0;
  std::string FSectName;
  std::vector<std::string> FKindNames;
  std::array<Tvr_Editor*, kBoxes> FBoxes{};
  TMarn_PunishPop* FPunishPop = nullptr;
  Tvr_EditOrgRule* FRuleEditor = nullptr;
  Tvr_FixedLabel* FNameLabel = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_Button* FRuleButton = nullptr;
  Tvr_Button* FPunishButton = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  std::array<Tvr_Button*, 5> FEditButtons{};
  std::array<Tvr_AddButton*, kConditions> FAddButtons{};

 private:
  void FocusBox(int32_t Box);
  void ShowBoxes();
  bool FClosed = false;
};

// -- Sect status and duties ---------------------------------------------------------------

class TMarn_MyFactionMember : public Tvr_Form {
 public:
  static constexpr size_t kHolderBytes = 136;
  static constexpr size_t kMemberBytes = 27;
  static constexpr int32_t kDutyRows = 8;

  struct TMember {
    std::string Name;   // GBK, at most 16 bytes
    std::string Title;  // GBK, at most 8 bytes
    bool Formal = false;
  };

  // Mode 1: the head assigns the duties; mode 2: the sect's status.
  explicit TMarn_MyFactionMember(int32_t Mode);
  ~TMarn_MyFactionMember() override;

  void ShowStatus(const std::string& Payload);
  void SetDuties();
  void ReloadDutyHolders();
  void DutyHolderResult(bool OK, const std::string& Name);
  void Close();
  // The duty caption of duty 1..4.
  static const std::string& DutyCaption(int32_t Duty);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FMode = 0;
  std::string FStatus = std::string(104, '\0');
  std::array<std::string, kDutyRows> FHolderNames{};
  std::vector<TMember> FMembers;
  std::vector<std::string> FDutyRows;
  std::vector<std::string> FMemberRows;
  std::array<int32_t, kDutyRows> FHolderIds{};
  int32_t FSelectedRow = -1;
  std::string FPaymentDayText, FFoundingDateText;
  std::array<std::string, 10> FSigns{};
  TMarn_ScrollBar* FDutyBar = nullptr;
  TMarn_ScrollBar* FMemberBar = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;

 private:
  void PickTalkTarget(const std::string& Name);
  bool FClosed = false;
};

// -- Sect features ------------------------------------------------------------------------

class TMarn_MyFactionFeature : public Tvr_Form {
 public:
  static constexpr int32_t kFeatures = 10;
  static constexpr uint8_t kFoundingPoints = 10;
  static constexpr uint16_t kUnchanged = 0x0841;
  static constexpr uint16_t kRaised = 0xF800;

  TMarn_MyFactionFeature();
  ~TMarn_MyFactionFeature() override;

  // Kind 1..12 the founding kind's start row with 10 points; kind 0 the
  // payload's points and values. False (nothing shown) for another kind.
  bool LoadFeatures(int32_t Kind, const std::string& Payload);
  static const std::array<int16_t, kFeatures>& StartValues(int32_t Kind);
  static const std::string& FeatureName(int32_t Feature);
  // Feature 1..10.
  void RaiseFeature(int32_t Feature);
  void LowerFeature(int32_t Feature);
  void OkClick();
  void CancelClick();
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  uint8_t FStartPoints = 0, FPointsLeft = 0;
  std::array<int16_t, kFeatures> FValues{}, FBaseValues{};
  std::array<uint16_t, kFeatures> FValueColours{};
  std::array<Tvr_AddButton*, kFeatures> FRaiseButtons{}, FLowerButtons{};

 private:
  void ShowRaiseButtons(bool Shown);
  bool FClosed = false;
};

// -- Sect notes -----------------------------------------------------------------------------

class TMarn_EditMemo : public Tvr_Form {
 public:
  TMarn_EditMemo();
  ~TMarn_EditMemo() override;
  void SetText(const std::string& Text);
  void OkClick();
  void CancelClick();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void CapturedMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

  TMarn_Memo* FMemo = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  bool FDragging = false;
  int32_t FGrabX = 0, FGrabY = 0;
};

class TMarn_MyFactionRecord : public Tvr_Form {
 public:
  static constexpr int32_t kNotes = 15;
  static constexpr size_t kNoteBytes = 117;
  static constexpr size_t kTitleBytes = 16;
  static constexpr size_t kTextBytes = 100;

  TMarn_MyFactionRecord();
  ~TMarn_MyFactionRecord() override;

  void LoadNotes(const std::string& Payload);
  void ShowText(const std::string& Text);
  void SelectNote(int32_t Index);
  void TitleResult(bool OK, const std::string& Text);
  void DeleteResult(bool OK);
  void OpenNoteEditor();
  // The note editor's OK: the selected note's new text.
  void NoteEdited(const std::string& Text);
  // The changes request's bytes (n, length, text per changed note).
  std::string CollectChanges() const;
  void Close();
  static const std::string& Placeholder();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::array<std::string, kNotes> FNotes{};  // the records' texts as received
  std::vector<std::string> FTitles, FTexts;
  int32_t FSelected = 0;
  std::array<std::string, 5> FShownLines{};  // title, then up to four lines
  bool FIsHead = false;
  TMarn_EditMemo* FNoteEditor = nullptr;
  TMarn_ScrollBar* FScrollBar = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;

 private:
  void MakeModal();
  bool FClosed = false;
};

// Each window while it is open (the rule window: the newest).
inline TMarn_MyFactionFeature* vr_MyFactionFeature = nullptr;
inline TMarn_FactionRule* vr_FactionRule = nullptr;
inline TMarn_MyFactionForm* vr_MyFactionForm = nullptr;
inline TMarn_MyFactionMember* vr_MyFactionMember = nullptr;
inline TMarn_MyFactionRecord* vr_MyFactionRecord = nullptr;
