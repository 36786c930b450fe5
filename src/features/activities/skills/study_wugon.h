#pragma once
// The martial-art learning window, in which the player spends learning points
// on the skills a teacher offers. The left list shows the offers with the
// highest level each reaches; the right list the own skills with level and
// proficiency. A double click learns one step of the selected offer, a right
// click asks for a number of points and learns as many steps as the points
// and the own 精 allow.
//
// Three openers fill the offered list and call FillSkillLists: an NPC teacher
// (the scene's teach effect, mode 0), a player teacher (the teaching table of
// message 185, mode 1) and a copy book (message 190, mode 2). The answers of
// message 104 come back through ApplyLearnResult while the window is open.
//
// The basic skills are 8001 + index in requests and results; the skill table
// names index 13 under 8015 and index 14 under 8014, so the lists hold the
// table's ids and every request and result exchanges the two again.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

class TMarn_StudyWugon : public Tvr_Form {
 public:
  static constexpr int32_t kRows = 8;
  static constexpr int32_t kReadingId = 55555;
  // The own list holds at most what a character can know: 15 basic skills,
  // reading and the learned arts' slots.
  static constexpr size_t kOwnMost = 15 + 1 + 50;
  // The thumbs' track.
  static constexpr int32_t kTrackTop = 177;
  static constexpr int32_t kTrackBottom = 325;

  // At (40, 100), 735 x 407, hidden, with its buttons and thumbs.
  TMarn_StudyWugon();
  ~TMarn_StudyWugon() override;

  // 8014 <-> 8015; every other id as it is.
  static int32_t ExchangeBasicId(int32_t Id);

  // Mode 1 sets the player-teacher mode. Fills the own list (basic skills,
  // reading, learned arts), keeps where the own man stands, shows both lists
  // from the top and makes the window modal.
  void FillSkillLists(int32_t Mode);
  // A double click: one step of the selected offer, after the checks.
  void LearnOne();
  // A right click on offered row Row (0-based on screen): asks for points.
  void AskPoints(int32_t Row);
  // The answer of the points question.
  void LearnPoints(bool Ok, int32_t Points);
  // Every painted frame: the timed learn and the quick point state.
  void TimedLearnTick();
  // Five numbers each ended by "@": skill id, level, proficiency, learning
  // points, 精.
  void ApplyLearnResult(const std::string& Text);
  // Ignored while a learn request is younger than 5,000 ms. A study that
  // still waits for this window's frame (the server's go, or the timed
  // learn) is given up with it.
  void Close();
  // The study cursor that only this window's frame ends goes with the
  // window: the command panel's study start and the timed learn are
  // cleared and the cursor comes back. Nothing when no study waits. Run by
  // Close, by whoever replaces the window, and by its freeing otherwise.
  void EndPendingStudy();

  // Scrolling of the offered (Left) and own lists.
  void ScrollList(bool Left, int32_t Delta);
  void ThumbMoved(bool Left);
  void UpdateThumbs();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void DblClick() override;

  // The offered list: name (GBK), skill id as the table names it, highest level.
  std::vector<std::string> FTeachNames;
  std::vector<int32_t> FTeachIds;
  std::vector<int32_t> FTeachMax;
  // The own list: name, id, level, proficiency.
  std::vector<std::string> FOwnNames;
  std::vector<int32_t> FOwnIds;
  std::vector<int32_t> FOwnLevels;
  std::vector<int32_t> FOwnExp;
  int32_t FLeftTop = 0, FRightTop = 0;
  int32_t FLeftSel = -1, FRightSel = -1;
  // Which list took the last selection: true for the offered one.
  bool FLastSelLeft = false;
  int32_t FOpenX = 0, FOpenY = 0, FOpenMap = 0;
  uint8_t FIdle = 1;
  uint32_t FLastRequest = 0;
  uint32_t FTimedStart = 0;
  int32_t FPoints = 0;
  uint32_t FQuickDelay = 0;
  int32_t FLearnSkill = 0;
  uint8_t FQuickActive = 0;
  int32_t FLearnCount = 0;
  // 0 NPC teacher, 1 player teacher, 2 copy book.
  int32_t FStudyMode = 0;
  // The teacher NPC (mode 0) or the teacher id the opener kept.
  int32_t FTeacher = 0;
  std::string FSectName;     // GBK
  std::string FTeacherName;  // GBK
  bool FOverOffer = false;
  // EndPendingStudy ran: the window's freeing leaves the study alone.
  bool FEnded = false;

  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FLeftUp = nullptr;
  Tvr_Button* FLeftDown = nullptr;
  Tvr_Button* FRightUp = nullptr;
  Tvr_Button* FRightDown = nullptr;
  Tvr_ScrollButton* FLeftThumb = nullptr;
  Tvr_ScrollButton* FRightThumb = nullptr;
  int32_t FTeachPicture = -1;

 private:
  // The own man stands where the window opened, on the same map.
  bool StillAtOpening() const;
  // The learn request of the current mode for Steps steps of the table id Id.
  void SendLearn(int32_t Id, int32_t Steps);
  // The offered row that is selected, -1 when the offered list does not
  // hold the last selection.
  int32_t SelectedOffer() const;
  int32_t OwnIndexOf(int32_t Id) const;
  // Step 7's test: a new art needs an empty slot among the 50.
  bool RefusedForFullSlots(int32_t Id) const;
  int32_t VisibleRows(bool Left) const;
};

// The learning window; none while it is closed.
extern TMarn_StudyWugon* vr_StudyWugon;
