#pragma once
// The child visit window: the children the family left in the nursery, one at
// a time, with their status sheet and a small scene in which the child's
// figure spins, walks, talks and (a baby) plays. Mode 1 visits the children
// not grown up; mode 2 lists the grown-up ones for taking back (list kind 117)
// and shows nothing itself.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/short_string.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;

// One child as the server sends it (63 bytes, little-endian).
struct ChildInfoRecord {
  static constexpr size_t kSize = 63;
  uint16_t Id = 0;
  uint8_t Guardian = 0;  // 1 the mother, else the father
  uint8_t Sex = 0;       // 1 boy, 2 girl
  uint8_t Stage = 0;     // 1..5, 5 grown up
  uint8_t TakenBack = 0;
  uint32_t Birthday = 0;  // game-calendar count
  ShortString<16> Name, Father, Mother;
  uint8_t FatherAffection = 0, MotherAffection = 0;  // sixteenths
};

// The last visits of the two parents (18 bytes); a value below 1.0: never.
struct ChildVisitRecord {
  static constexpr size_t kSize = 18;
  uint16_t Id = 0;
  double FatherVisit = 0, MotherVisit = 0;  // days since 30 December 1899
};

class TMarn_ViewChild : public Tvr_Form {
 public:
  TMarn_ViewChild();
  ~TMarn_ViewChild() override;

  // Mode 1 visiting, 2 taking back; Payload: a count byte, then the records.
  // Any read failure closes the window.
  void ShowChildren(int32_t Mode, const std::string& Payload);
  // A count byte, then the visit records; empty keeps the list. The texts of
  // the record shown are recomputed either way.
  void LoadVisits(const std::string& Payload);
  void ShowChild(uint8_t Stage, uint8_t Sex);
  void ShowPrevious();
  void ShowNext();
  // Parent 1 father, 2 mother; Text is left as it is when no visit entry
  // names the child.
  void LastVisitText(int32_t Parent, uint16_t ChildId, std::string& Text) const;
  void Close();

  void Animate(uint32_t Now);
  void NextTarget(uint32_t Now);
  void StartTalk(uint32_t Now);
  void PickPlayPoints();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // A date-time value as "yyyy/m/d,hh:mm".
  static std::string VisitDateText(double Value);

  std::vector<ChildInfoRecord> FChildren;
  uint8_t FChildCount = 0;
  uint16_t FIndex = 0;
  std::vector<ChildVisitRecord> FVisits;

  std::string FSexText, FBirthdayText, FGuardianText, FFatherAffectionText, FMotherAffectionText, FFatherVisitText,
      FMotherVisitText, FSpeech;

  int32_t FSprite = 0;
  uint8_t FFrame = 0, FDirection = 0, FAction = 1;
  int32_t FX = 0, FY = 0, FFromX = 0, FFromY = 0, FTargetX = 0, FTargetY = 0;
  uint16_t FSpeed = 100;
  uint32_t FMoveTick = 0;

  uint8_t FState = 0, FTurnCount = 0, FTurnLimit = 0;
  bool FTurnsDone = false;
  uint32_t FTurnTick = 0, FFrameTick = 0, FTalkTick = 0;

  struct TPoint16 {
    int16_t X = 0, Y = 0;
  };
  std::array<TPoint16, 6> FWalkPoints{};
  std::array<TPoint16, 3> FPlayPoints{};
  uint8_t FLastPoint = 0;

  uint8_t FWalkCount = 0, FRandomWalks = 0, FPlayStep = 0;
  bool FPlaying = false, FHidden = false;
  uint32_t FHideTick = 0;

  bool FSpeechShown = false;
  uint32_t FSpeechTick = 0;

  int32_t FBackPicture = -1, FScenePicture = -1, FFramePicture = -1;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FPreviousButton = nullptr;
  Tvr_Button* FNextButton = nullptr;

 private:
  void SetTarget(int32_t X, int32_t Y, uint32_t Now);
  std::string ParentSpeech() const;
  void Arrive(uint32_t Now);
};

// The child visit window; none while it is closed.
inline TMarn_ViewChild* vr_ViewChild = nullptr;
