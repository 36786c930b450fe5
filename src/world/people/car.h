#pragma once
// A follower that walks behind its man: an escort cart or convoy, an escorted
// person, a hired mercenary or a hired master. Owned by its man.
//
// Placeholder: the owner, the kind the server gave, the shown name and the
// position, which is what attaching and detaching show so far; following,
// stopping and the per-frame step are recorded (FCalls, FStepCount).
// TODO(followers): classes, pictures and names by kind, following, stopping,
// speech, drawing and the mercenary window.
#include <cstdint>
#include <string>
#include <vector>

#include "world/people/call_record.h"

class Tvr_Man;

class Tvr_Car {
 public:
  explicit Tvr_Car(Tvr_Man* Owner) : FOwner(Owner) {}
  virtual ~Tvr_Car() = default;
  Tvr_Car(const Tvr_Car&) = delete;
  Tvr_Car& operator=(const Tvr_Car&) = delete;

  // The kind (an item or NPC code of the server); the shown name, picture and
  // class that go with a kind are not kept yet.
  void SetKind(int32_t Kind) {
    FCaptionColour = 0xFFFF;
    FKind = Kind;
  }
  void SetName(const std::string& Name) { FName = Name; }
  const std::string& GetName() const { return FName; }

  // Takes its place behind the owner's new target (X, Y).
  void FollowTo(int32_t X, int32_t Y) {
    RecordPeopleCall(FCalls, "FollowTo " + std::to_string(X) + " " + std::to_string(Y));
  }
  // Stops where it is.
  void StopAt() { RecordPeopleCall(FCalls, "StopAt"); }
  // One frame of movement, animation and speech.
  void Step() { ++FStepCount; }
  std::vector<std::string> FCalls;
  uint32_t FStepCount = 0;

  Tvr_Man* FOwner = nullptr;
  uint16_t FCaptionColour = 0;
  int32_t FKind = 0;
  std::string FName;  // GBK
  int32_t FX = 0, FY = 0;
};
