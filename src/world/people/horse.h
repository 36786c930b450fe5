#pragma once
// A man's horse: it follows behind him, walks up to him when the own player
// wants to ride, and carries him while he rides. Owned by its man; drawn only
// on the outdoor tile map. The server confirms mounting and dismounting.
// Ticks are vr_NowTime milliseconds compared by unsigned differences. Main
// thread only.
#include <array>
#include <cstdint>
#include <string>

class Tvr_Man;

class Tvr_Horse {
 public:
  static constexpr int32_t kKinds = 6;
  // One row of the horse table.
  struct THorseRow {
    const char* Name;  // UTF-8 here; stored as GBK
    int32_t ExperienceStep;
    uint16_t FoodMax;
    uint16_t Speed;
    uint16_t Figure;
    int32_t StableFee;  // taking the horse out of the stable (the stable window)
  };
  static const std::array<THorseRow, kKinds> kHorseTable;
  static constexpr uint32_t kSpeechLife = 2000;  // ms

  explicit Tvr_Horse(Tvr_Man* Owner) : FOwner(Owner) {}
  virtual ~Tvr_Horse() = default;
  Tvr_Horse(const Tvr_Horse&) = delete;
  Tvr_Horse& operator=(const Tvr_Horse&) = delete;

  // Kind 0..5 (a range error for any other): name, speed value, figure, food
  // and food maximum from the kind's row.
  void SetKind(int32_t Kind);
  const std::string& GetName() const { return FName; }
  void SetName(const std::string& Name) { FName = Name; }

  // The own player's wish to ride (or to get off) his own horse.
  void RequestMount();
  // Right click on the own horse: the naming window.
  void OpenNameWindow();
  // Takes the follow place behind the owner's new target (X, Y).
  void Follow(int32_t X, int32_t Y);
  // Stands where it is (the owner stopped or got off).
  void Halt();
  // The owner sits on it.
  void SetRidden();
  // Asks the server to let the owner get off.
  void SendDismount();
  // One frame of the walk, the approach, the ride, the animation and speech.
  void Tick();

  // The figure at (x - VX, y - VY).
  void Draw(int32_t VX, int32_t VY);
  void DrawAt(int32_t VX, int32_t VY) { Draw(VX, VY); }
  // The name, and for the own horse its attack, experience and food.
  void DrawCaption(int32_t VX, int32_t VY);
  // Width 0..50 of the own horse's experience bar for the record's level
  // and experience; empty outside the table's rows.
  static int32_t ExperienceBarWidth(uint8_t Level, uint32_t Experience);
  // Width 0..50 of the food bar; empty for a maximum of 0 or less.
  static int32_t FoodBarWidth(int32_t Food, int32_t FoodMax);
  // The food bar's colour by width.
  static uint16_t FoodBarColour(int32_t Width);

  Tvr_Man* FOwner = nullptr;
  // The speech of the mount record and its run-out in Update. No message and
  // no step gives a horse a speech, so a horse never shows one.
  uint8_t FSpeechShown = 0;
  uint8_t FMountRequested = 0;
  uint32_t FSpeechTime = 0;
  std::string FSpeechText;  // GBK
  int32_t FKind = 0;
  int32_t FFigure = 0;
  std::string FName;  // GBK
  int32_t FFood = 0;
  int32_t FFoodMax = 0;
  // The own horse's experience, kept across a change to or from map 8119.
  uint32_t FExperience = 0;
  int32_t FX = 0, FY = 0;
  int32_t FTargetX = 0, FTargetY = 0;
  int32_t FSpeed = 330;
  uint32_t FWalkTime = 0;
  uint32_t FFrameTime = 0;
  int32_t FStartX = 0, FStartY = 0;
  // 0 standing, 1 following, 2 walking to its owner to be mounted, 3 ridden.
  uint8_t FState = 0;
  uint8_t FDir = 0;
  uint8_t FFrame = 0;
  uint8_t FFrameCount = 8;
  uint16_t FFrameGap = 120;

 private:
  bool IsOwnHorse() const;
  // One frame of the leg of states 1 and 2; true when the target is reached.
  bool WalkLeg(int32_t Speed, uint32_t Now);
};
