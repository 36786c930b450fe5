#pragma once
// The scripted talks (kinds 1..40) of the headquarters guard (siege times,
// joining a running siege), the summit battle's guard, the travelling
// merchant of the inn item, the roadside encounters (a situation, four
// reactions, the outcome the server chose) and the story scenes of the
// ten-chapter story event (pages under a countdown). At most one talk exists,
// in vr_MarnNpcTalk; every opener tests it first.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;

class TMarn_NpcTalk : public Tvr_Form {
 public:
  static constexpr uint32_t kRoadsideMs = 300000;
  static constexpr uint32_t kStoryMs = 180000;
  static constexpr int32_t kLineLeft = 203, kLineTop = 230, kLineStep = 18;

  // 591 x 375 at (130, 70), picture "tlk002"; kinds 4 and 6..40 get the
  // next-page arrow "arr202". The opener registers it and calls ShowTalk.
  explicit TMarn_NpcTalk(int32_t Kind);
  ~TMarn_NpcTalk() override;

  // Fills the talk of its kind from Data and Value (the outcome 1..4 of a
  // roadside encounter), sets the speaker, then focus and modality.
  void ShowTalk(const std::string& Data = std::string(), int32_t Value = 0);
  // Out of modality, unregistered and queued to be freed; the global empty.
  void Close();
  bool IsOwnHeadquarters() const;
  void SetSpeaker(uint16_t NpcId);
  void SetSpeakerName(const std::string& Name);
  // The arrow.
  void NextPage();
  // The answer of the merchant question.
  void CallMerchant(bool OK);
  // The fight of the first roadside encounter; ObjectSlot names the map
  // object the fight is about (0 none).
  void StartRoadsideFight(int32_t ObjectSlot);
  // Runs the click on choice line FChosen (or on no line) for the kind.
  void RunChoice();

  // Story kinds 17..40: the chapter 1..10, the page count, the scene number
  // the tournament pop-up shows at the end and the speaker of a page.
  static int32_t StoryChapter(int32_t Kind);
  static int32_t StoryPageCount(int32_t Kind);
  static int32_t StoryScene(int32_t Kind);
  static uint16_t StorySpeaker(int32_t Kind, int32_t Page);
  // The story kind of a step of a chapter 1..10; 0 when the chapter has no
  // such step.
  static int32_t StoryKindOfStep(int32_t Step, int32_t Chapter);
  static bool IsStoryKind(int32_t Kind) { return Kind >= 17 && Kind <= 40; }
  static bool IsRoadsideKind(int32_t Kind) { return Kind >= 6 && Kind <= 16; }

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FKind = 0;
  std::string FPrompt;
  std::string FData;
  std::vector<std::string> FLines;
  int32_t FChosen = -1;
  int32_t FPortrait = -1;
  int32_t FFigure = -1;
  int32_t FNameX = 0, FNameY = 0;
  std::string FSpeakerName;
  Tvr_Button* FNextButton = nullptr;
  // The outcome 1..4 (kinds 6..16) or the page from 0 (kinds 17..40).
  int32_t FPage = 0;
  uint32_t FStartTick = 0;
  bool FCounting = false;

 private:
  void FillTalk();
  void StartCountdown();
  void ChooseSiegeTimes();
  void ChooseSiegeSide();
  void ChooseSummit();
  void ChooseInn();
  void ChooseRoadside();
  void EndStory();
  // The countdown ran out: the talk leaves without waiting for the frame.
  void TimeOut();
  int32_t LineAt(int32_t X, int32_t Y, int32_t Right, int32_t Height) const;
};

// The talk; none while closed.
inline TMarn_NpcTalk* vr_MarnNpcTalk = nullptr;

// The texts of the talks (marn_npc_talk_texts.cpp).
namespace npc_talk_texts {
const std::string& RoadsidePrompt(int32_t Row);
const std::string& RoadsideReaction(int32_t Row, int32_t Column);
const std::string& RoadsideOutcome(int32_t Row, int32_t Column);
std::string StoryPage(int32_t Kind, int32_t Page);
const std::string& SummitQuestion();
const std::string& SummitJoinChoice();
const std::string& SummitWarning();
}  // namespace npc_talk_texts
