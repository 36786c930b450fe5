#pragma once
// The pet companion: the Q-pet that walks beside a man on the map. Owned by
// its man (Tvr_Man::FPet), made the first time he shows a Q-pet.
//
// It keeps its own position and walks in timed legs to a spot beside its
// owner whenever he moves; while the server reports it away it wanders on its
// own, searching its way on the walk grid around the view, until it leaves
// the view (gone). The own man's pet also carries copies of the current
// Q-pet's values: it grows hungry and tired, reports that on the message log,
// follows its condition with its mood, runs errands and asks the server to
// bring it back when an errand is over. A click on any pet makes it say a
// line in a bubble.
//
// Ticks are vr_NowTime milliseconds compared by unsigned differences. Main
// thread only. The map pass draws a pet by Draw (depth list), its bubble and
// return notice by DrawQPetSpeechAndReturn (top layer) and its caption by
// DrawCaption while it is the hovered object.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/vq_time.h"

class Tvr_Man;

class Tqe_Pet {
 public:
  static constexpr uint32_t kNeedsInterval = 120000;  // ms between two needs checks
  static constexpr uint32_t kSpeechLife = 2000;       // ms a bubble stays
  static constexpr uint32_t kReturnNoticeLife = 15000;
  static constexpr uint32_t kReturnRequestEvery = 3000;
  static constexpr int32_t kSpeechOffsetX = -53;

  explicit Tqe_Pet(Tvr_Man* Owner);
  virtual ~Tqe_Pet();
  Tqe_Pet(const Tqe_Pet&) = delete;
  Tqe_Pet& operator=(const Tqe_Pet&) = delete;

  // Everything to its starting value (the kind and name stay): no
  // appearance, position 0, standing, speech off, SideX and SideY 30, the
  // needs clock started now, a new return timer, the return request armed.
  void Reset();
  // Stores the kind and applies the kind table: appearance, the side (drawn
  // at random for most kinds), the offsets and the speech height.
  void SetKind(int32_t Kind);

  // Starts a walk to the spot beside the owner at (X, Y) by his facing and
  // the scene kind.
  void WalkBesideOwner(int32_t X, int32_t Y);
  // Starts a walk to (X, Y) (negative coordinates taken as 0, the goal
  // snapped onto a cell a follower can stand on).
  void WalkTo(int32_t X, int32_t Y);
  void StopMove();
  // One frame: needs, the walk, the animation, the bubble's end and, while
  // away, the wandering step.
  void Update();
  // The wandering step towards (PX, PY) on the walk grid around the view;
  // only in scene kinds 0 and 1.
  void WanderToward(int32_t PX, int32_t PY);

  // The map pass (view origin (VL, VT)): the pet, its glow, and for the own
  // pet away on an errand the return request.
  void Draw(int32_t VL, int32_t VT);
  // The name line (and for the own pet the satiety and fatigue lines).
  void DrawCaption(int32_t VL, int32_t VT);

  // -- Needs, speech and errands (qe_pet_needs.cpp) ---------------------------------
  // Own man's pet only: every 120,000 ms satiety falls and hunger and fatigue
  // are reported; at every call the mood follows the condition.
  void CheckNeeds();
  // A click on the pet: a line in the bubble (not while the owner rides a
  // public cart).
  void Speak();
  // The line the pet would say now (GBK; empty for none).
  void PickSpeech(std::string& Text);
  void ShowSpeech(const std::string& Text);
  // True once the errand that started at ErrandStart is over; arms the
  // return timer the first time.
  bool ErrandDone(uint32_t ErrandStart);
  // The errand's limit in milliseconds (D x 1000 + 2000, or 22,000 for play);
  // 0 for a play errand not yet under way.
  uint32_t ErrandLimit() const;

  bool IsOwnPet() const;
  int32_t GetX() const { return FX; }
  int32_t GetY() const { return FY; }

  // -- Fields, in the order of the record --------------------------------------------
  int32_t FKind = 0;  // 52001..52019
  int32_t FMoney = 0;
  std::string FName;        // GBK, at most 10 bytes
  int32_t FAppearance = 0;  // 20500..20518, 0 until a known kind is set
  Tvr_Man* FOwner = nullptr;
  int32_t FX = 0, FY = 0;
  int32_t FStartX = 0, FStartY = 0;
  int32_t FTargetX = 0, FTargetY = 0;  // within 0..65535
  uint8_t FMoving = 0;
  // Copies of the current Q-pet's values (own man's pet only).
  uint8_t FTameness = 0;
  int32_t FGrowth = 0;
  uint8_t FSatiety = 0, FFatigue = 0, FLearning = 0, FStrength = 0, FStamina = 0, FSpeed = 0, FHealth = 0, FMood = 0,
          FGrowthPoints = 0;
  uint8_t FState = 0;  // the Q-pet's state byte (1 sick)
  uint8_t FFrame = 0;
  uint8_t FFrameCount = 8;
  uint32_t FFrameInterval = 120;
  uint32_t FSegmentStart = 0;
  uint32_t FLastFrameTime = 0;
  // The speech bubble.
  uint8_t FSpeechShown = 0;
  uint32_t FSpeechTime = 0;
  std::string FSpeechText;  // GBK
  int32_t FSpeechX = kSpeechOffsetX, FSpeechY = 0;
  // Where the pet stands beside its owner.
  int32_t FSideX = 30, FSideY = 30, FBack = 0;
  uint32_t FLastNeedsCheck = 0;
  uint32_t FNeedsInterval = kNeedsInterval;
  std::array<int32_t, 7> FSkills{};
  // Paces the return request while the errand is over.
  std::unique_ptr<TvqTime> FReturnTimer;
  uint8_t FReturnRequestArmed = 1;
  uint8_t FDir = 0;
  // Errands: the activity flags of kinds 1..6, the play flag pair (both set
  // while out playing: the pet then stays put when its owner walks), the
  // good-spirits flag and the return notice with its start and picture, and
  // the milliseconds already spent when the errand was reported.
  std::array<uint8_t, 6> FActivity{};
  std::array<uint8_t, 2> FPlayFlags{};
  uint8_t FGoodSpirits = 0;
  uint8_t FReturnNotice = 0;
  uint32_t FReturnNoticeTime = 0;
  int32_t FReturnNoticePicture = -1;
  uint32_t FErrandElapsed = 0;
  // Set while the pet carries the backpack (item 58205), which adds 20 to
  // its load.
  uint8_t FBackpack = 0;
  uint8_t FAway = 0;          // the server reports it away from its owner
  uint8_t FNeedsPlacing = 0;  // back: put beside the owner at the next draw
  uint8_t FGone = 0;          // away and out of view or stuck: not drawn
  uint8_t FHidden = 0;        // on an errand of kind 100 or above: not drawn

 private:
  // The owner's speed plus 40.
  int32_t WalkSpeed() const;
};

// Creates the man's pet when he has none, gives it the kind, the name when
// Name is not empty, and puts it at the man's position.
void SetManQPet(Tvr_Man& Man, int32_t Kind, const std::string& Name);
// Frees the man's pet.
void FreeManQPet(Tvr_Man& Man);
// "<Q宝讯息>" + Text on the message history: type 0 kind 11, 1 kind 14, 2
// kind 10.
void AddQPetMessage(const std::string& Text, int32_t Type);
// The map view's top layer for a pet of its draw list (view origin (VL,
// VT)): its bubble, and the own pet's return notice.
void DrawQPetSpeechAndReturn(Tqe_Pet& Pet, int32_t VL, int32_t VT);
// The glow level (0 none, 1..4) of the own character's current Q-pet growth.
int32_t QPetGlowLevel(int32_t Growth);
