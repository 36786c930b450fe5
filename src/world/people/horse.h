#pragma once
// A man's horse: it follows behind him, or carries him while he rides.
// Owned by its man.
//
// Placeholder: the kind with its row of the horse table, the name, food,
// experience, position and state, which is what mounting and the change of
// map show so far; following, halting, being ridden and the per-frame step
// are recorded (FCalls, FTickCount) and set the state.
// TODO(mounts): following, the mount request, riding, feeding, drawing and
// the caption.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/people/call_record.h"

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
  };
  static const std::array<THorseRow, kKinds> kHorseTable;

  explicit Tvr_Horse(Tvr_Man* Owner) : FOwner(Owner) {}
  virtual ~Tvr_Horse() = default;
  Tvr_Horse(const Tvr_Horse&) = delete;
  Tvr_Horse& operator=(const Tvr_Horse&) = delete;

  // Kind 0..5 (a range error for any other): name, speed value, figure, food
  // and food maximum from the kind's row.
  void SetKind(int32_t Kind);
  const std::string& GetName() const { return FName; }
  void SetName(const std::string& Name) { FName = Name; }

  // Takes the follow place behind the owner's new target (X, Y).
  void Follow(int32_t X, int32_t Y) {
    FState = 1;
    RecordPeopleCall(FCalls, "Follow " + std::to_string(X) + " " + std::to_string(Y));
  }
  void Halt() {
    FState = 0;
    RecordPeopleCall(FCalls, "Halt");
  }
  void SetRidden() {
    FState = 3;
    RecordPeopleCall(FCalls, "SetRidden");
  }
  void Tick() { ++FTickCount; }
  std::vector<std::string> FCalls;
  uint32_t FTickCount = 0;

  Tvr_Man* FOwner = nullptr;
  int32_t FKind = 0;
  int32_t FFigure = 0;
  std::string FName;  // GBK
  int32_t FFood = 0;
  int32_t FFoodMax = 0;
  // The own horse's experience, kept across a change to or from map 8119.
  uint32_t FExperience = 0;
  int32_t FX = 0, FY = 0;
  int32_t FSpeed = 330;
  // 0 standing, 1 following, 2 walking to its owner to be mounted, 3 ridden.
  uint8_t FState = 0;
  uint8_t FDir = 0;
};
