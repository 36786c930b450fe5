#pragma once
// The teaching of martial arts: the master's teaching window, where he lists
// the arts his apprentices may learn from him with the level he teaches each
// to, and the apprentice's view of a master's teaching.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TMarn_Memo;
class TMarn_ScrollBar;
class Tvr_Button;
class Tvr_TabButton;
struct Rtolv_TeachTable;

class Ttolv_WuGonTrain : public Tvr_Form {
 public:
  static constexpr int32_t kShownRows = 7;

  // At (25, 52), 750 x 408: tab 1 (the basic arts) chosen, unclean.
  Ttolv_WuGonTrain();
  ~Ttolv_WuGonTrain() override;

  // Builds the default list when none is known (else shows the stored
  // introduction), corrects every entry against the own levels and sect
  // (one teaching request per corrected entry), then focus and modal.
  void ShowTeachList();
  // Selects the tab button of FTab and fills the left list's row count.
  void SwitchTab();
  // The answer of the level prompt for the selected entry.
  void LevelEntered(bool Ok, int32_t Value);
  // Sends every changed entry of the first 31 and a changed introduction.
  void Confirm();
  // The changed entries go back to what the server last acknowledged.
  void Cancel();
  // Restores unless clean, then ends the window.
  void Close();
  // The right list's row count (set when the list grows or is read).
  void SetTeachRows(int32_t Count);
  // The server's introduction (message 185/15) while the window exists: the
  // memo shows it when the master has typed nothing there.
  void IntroductionArrived(const std::string& Text);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The left row (data index) and the right row under a point; -1 for none.
  int32_t LeftRowAt(int32_t X, int32_t Y) const;
  int32_t RightRowAt(int32_t X, int32_t Y) const;

  uint8_t FTab = 1;  // 1 basic arts, 2 learned arts
  uint8_t FClean = 0;
  int32_t FSelected = 0;
  // The own learned arts in list order: index into the character's arts and
  // the name.
  std::vector<int32_t> FLearned;
  std::vector<std::string> FLearnedNames;  // GBK
  TMarn_Memo* FMemo = nullptr;
  std::array<Tvr_TabButton*, 2> FTabs{};
  TMarn_ScrollBar* FLeftBar = nullptr;
  TMarn_ScrollBar* FRightBar = nullptr;

 private:
  void AddBasicRow(Rtolv_TeachTable& T, int32_t Row);
  void AddLearnedRow(Rtolv_TeachTable& T, int32_t K);
  void Filled(Rtolv_TeachTable& T, int32_t Index);
  void PickEntry(int32_t Index);
  // The memo shows Text in its lines.
  void PutIntroduction(const std::string& Text);
  // Restores the changed entries of the first 31; the number of leading
  // entries with an art.
  int32_t RestoreEntries(Rtolv_TeachTable& T);
};

// The teaching window; none while it is closed.
inline Ttolv_WuGonTrain* vr_WuGonTrain = nullptr;

// One art an apprentice can learn now, with his own level.
struct Rtolv_LearnableTransWugon {
  std::string Name;  // GBK
  uint16_t Level = 0;
};

class Ttolv_WuGonTrainInfo : public Tvr_Form {
 public:
  static constexpr int32_t kLearnableRows = 31;

  // At (25, 52), 750 x 408; the accept and refuse buttons only while a
  // master's invitation waits.
  Ttolv_WuGonTrainInfo();
  ~Ttolv_WuGonTrainInfo() override;

  // The master's name and sect, his introduction, focus and modal, then the
  // arts of his list the player can learn now appended to the learnable list.
  void ShowMasterInfo(const std::string& Text);
  // The master's list's row count.
  void SetMasterRows(int32_t Count);
  void Accept();
  void Refuse();
  // Ends the view; an unanswered invitation is refused.
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  std::string FMasterName;    // GBK, at most 16 bytes
  std::string FSectName;      // GBK
  std::string FIntroduction;  // GBK, at most 100 bytes
  uint8_t FAnswered = 0;
  uint8_t FInvited = 0;  // made while an invitation waited
  std::vector<Rtolv_LearnableTransWugon> FLearnable;
  TMarn_ScrollBar* FMasterBar = nullptr;
  TMarn_ScrollBar* FLearnableBar = nullptr;

 private:
  void Answer(uint8_t Value);
};

// The master view; none while it is closed.
inline Ttolv_WuGonTrainInfo* vr_WuGonTrainInfo = nullptr;
