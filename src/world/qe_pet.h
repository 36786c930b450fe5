#pragma once
// The pet companion that walks beside a man (the shown Q-pet). Owned by its man.
//
// Placeholder: the kind, name and position that the man records and the change
// of map give it, and the play flag pair that keeps it from following; its
// walks, stops and per-frame steps are recorded (FCalls, FUpdateCount).
// TODO(pet companion): the kind table, walking beside the owner, needs,
// speech, errands and drawing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/people/call_record.h"

class Tvr_Man;

class Tqe_Pet {
 public:
  explicit Tqe_Pet(Tvr_Man* Owner) : FOwner(Owner) {}
  virtual ~Tqe_Pet() = default;
  Tqe_Pet(const Tqe_Pet&) = delete;
  Tqe_Pet& operator=(const Tqe_Pet&) = delete;

  void SetKind(int32_t Kind) { FKind = Kind; }

  // Starts a walk to the spot beside the owner at (X, Y).
  void WalkBesideOwner(int32_t X, int32_t Y) {
    RecordPeopleCall(FCalls, "WalkBesideOwner " + std::to_string(X) + " " + std::to_string(Y));
  }
  void StopMove() { RecordPeopleCall(FCalls, "StopMove"); }
  void Update() { ++FUpdateCount; }
  std::vector<std::string> FCalls;
  uint32_t FUpdateCount = 0;
  // The play flag pair: with both set the pet is out playing and stays put
  // when its owner walks.
  std::array<uint8_t, 2> FPlayFlags{};

  Tvr_Man* FOwner = nullptr;
  int32_t FKind = 0;
  std::string FName;  // GBK
  int32_t FX = 0, FY = 0;
};

// Creates the man's pet when he has none, gives it the kind, the name when
// Name is not empty, and puts it at the man's position.
void SetManQPet(Tvr_Man& Man, int32_t Kind, const std::string& Name);
// Frees the man's pet.
void FreeManQPet(Tvr_Man& Man);
