#pragma once
// A follower that walks behind its man: an escort cart or convoy, an escorted
// person, a hired mercenary or a hired master. Owned by its man.
//
// The follower walks in timed legs towards a place behind its man whenever he
// starts a walk, its kind fixes its class, picture and shown name, it says a
// line over its head when clicked, and the own mercenary opens the mercenary
// window when double-clicked. Ticks are vr_NowTime milliseconds compared by
// unsigned differences. Main thread only.
#include <cstdint>
#include <string>

class Tvr_Man;

// Which constant table a follower's line comes from (car_speech.cpp).
enum class TCarLineTable : uint8_t { None, Escort, HomeTown, Season, Festival, Lore, Bodyguard };
struct TCarLine {
  TCarLineTable Table = TCarLineTable::None;
  int32_t Row = 0;    // the escort table's row 0..5
  int32_t Index = 0;  // 0-based entry of the row or table
};

class Tvr_Car {
 public:
  static constexpr int32_t kSpeechOffsetX = -83, kSpeechOffsetY = -118;
  static constexpr uint32_t kSpeechLife = 2000;  // ms

  explicit Tvr_Car(Tvr_Man* Owner);
  virtual ~Tvr_Car() = default;
  Tvr_Car(const Tvr_Car&) = delete;
  Tvr_Car& operator=(const Tvr_Car&) = delete;

  // Caption colour white, kind, class, picture code and shown name by the
  // kind; a kind in no row keeps the class, picture and name it had.
  void SetKind(int32_t Kind);
  void SetName(const std::string& Name) { FName = Name; }
  const std::string& GetName() const { return FName; }
  // A valuable escort: the own man may not ride while his cart is one.
  bool IsValuableEscort() const;
  static bool IsValuableEscortKind(int32_t Kind);
  // Clicking a follower with the attack command targets its man.
  int32_t GetOwnerTargetId() const;

  // Takes its place behind the owner's new target (X, Y).
  void FollowTo(int32_t X, int32_t Y);
  // Stops where it is.
  void StopAt();
  // One frame of movement, animation and speech.
  void Step();

  void Say(const std::string& Text);
  // A line by class, kind, roll and calendar; nothing when it is empty.
  void Speak();
  // The line Speak would say now (draws the rolls from the game's random
  // source); Table None for none.
  TCarLine PickLine() const;
  // The text of a picked line (GBK; empty for None).
  std::string LineText(const TCarLine& Line) const;
  // The own mercenary double-clicked.
  void OpenMercenaryWindow();

  void Draw(int32_t CameraX, int32_t CameraY);
  void DrawCaption(int32_t CameraX, int32_t CameraY);
  void DrawSpeech(int32_t CameraX, int32_t CameraY);

  // Origin and destination place (0..4) of an escorted-person kind; false for
  // another kind.
  static bool EscortPlaces(int32_t Kind, int32_t& Origin, int32_t& Destination);

  Tvr_Man* FOwner = nullptr;
  int32_t FSpeechX = kSpeechOffsetX, FSpeechY = kSpeechOffsetY;
  uint8_t FSpeechShown = 0;
  uint32_t FSpeechTime = 0;
  std::string FSpeechText;  // GBK
  uint16_t FCaptionColour = 0;
  int32_t FKind = 0;
  int32_t FClass = 0;
  int32_t FPicture = 0;
  std::string FName;  // GBK
  int32_t FX = 0, FY = 0;
  int32_t FTargetX = 0, FTargetY = 0;
  int32_t FSpare = 330;
  uint32_t FStepTime = 0;
  uint32_t FFrameTime = 0;
  int32_t FStartX = 0, FStartY = 0;
  uint8_t FWalking = 0;
  uint8_t FDir = 0;
  uint8_t FFrame = 0;
  uint8_t FFrameCount = 8;
  uint16_t FFrameInterval = 120;

 private:
  // The owner's speed plus 20 (at least 1).
  int32_t StepSpeed() const;
  bool OwnersFollower() const;
};
