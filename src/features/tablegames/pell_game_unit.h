#pragma once
// The moving sprite of the shark games: one frame of a horizontal frame strip
// ("pic\PellGame.mrg", colour key 0), stepped once per frame by its owner
// game and moved by one of nine movement modes inside the owner's play area:
//   0  still (frames only)               5  catch: steers on the pointer's x
//   1  race: strip scrolling right with  6  race: runner steering toward its
//      its wrapped part at the left         target, 30 ms steps
//   2  training, race: slides in at the  7  plays its frames once, then stops
//      left edge and out at the right    8  race: placed at its target x,
//   3  training, catch: steers toward       30 ms steps
//      its target, stops under the mouse
//   4  training, catch: slides down from the top edge out at the bottom
// A mode that does not belong to its owner's kind does nothing. In modes 3,
// 5, 6 and 8 the lead point is the sprite's centre and the trail point its
// target; in modes 1, 2 and 4 they are the leading and trailing coordinates
// of the sliding sprite. The unit is no window: the owner calls Update and
// Paint from its own hooks and sets the halted flag, the target and the
// speeds directly.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_MenuHandler;
class Tvr_MrgFile;

// What a unit reads of the game it belongs to: the game's kind and its play
// area (left, top, right, bottom).
struct TPell_UnitOwner {
  enum : uint8_t { kNone, kTraining, kCatch, kRace };
  explicit TPell_UnitOwner(uint8_t Kind = kNone, TRect Area = {}) : FOwnerKind(Kind), FArea(Area) {}
  uint8_t FOwnerKind;
  TRect FArea;
};

// The archive of every shark-game picture.
inline constexpr const char* kSharkGameArchive = "pic\\PellGame.mrg";

// The shark strip of colour 1 black, 2 blue, 3 green, 4 red ("A_S_Black"...);
// "" (no picture) for any other colour.
std::string SharkPictureEntry(int32_t Colour);
// True when a corner of R lies in Box, right and bottom edges outside: the
// touch test of the shark games.
bool AnyCornerIn(const TRect& R, const TRect& Box);

// A count or score sent to the server as one byte: above 255 it stays 255
// rather than wrapping around to a small number.
uint8_t SharkScoreByte(int32_t Value);

class TPell_GameUnit {
 public:
  static constexpr uint32_t kStepMs = 30;

  // The strip of EntryName from the shark games' archive (none for an empty
  // name), frame tick now, frame interval 300 ms, mode 0, not halted.
  TPell_GameUnit(const std::string& EntryName, const TPell_UnitOwner* Owner, uint8_t FrameCount);
  // The same from an archive the owner holds open.
  TPell_GameUnit(Tvr_MrgFile& Archive, const std::string& EntryName, const TPell_UnitOwner* Owner,
                 uint8_t FrameCount);
  ~TPell_GameUnit();
  TPell_GameUnit(const TPell_GameUnit&) = delete;
  TPell_GameUnit& operator=(const TPell_GameUnit&) = delete;

  void Place(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t Speed, uint8_t Mode);
  void Launch(int32_t X, int32_t Y, int32_t Speed);
  void Spawn(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t Speed, const std::string& EntryName);
  // One frame: the frame animation and one movement step.
  void Update();
  // Draws when visible.
  void Paint(Tvr_MenuHandler* Manager);
  void Draw();

  // The centre (modes 3, 5, 6, 8).
  int32_t CentreX() const { return FLeadX; }
  int32_t CentreY() const { return FLeadY; }
  // The target point (modes 3, 5, 6, 8).
  void SetTarget(int32_t X, int32_t Y) {
    FTrailX = X;
    FTrailY = Y;
  }

  std::unique_ptr<Tvr_Mem8bit> FPicture;
  const Tvr_Mem8bit* FWrapPicture = nullptr;  // mode 1: the picture again
  // Where the sprite stands; modes 6 and 8 draw it at the area's left edge
  // (first columns cut off) while it stands left of it.
  int32_t FX = 0, FY = 0;
  int32_t FW = 0, FH = 0;
  int32_t FSpeed = 0;
  int32_t FRaceSpeed = 0;
  double FSpeedFactor = 0;
  int32_t FWrapX = 0;
  uint8_t FMode = 0;
  uint8_t FVisible = 0;
  uint8_t FHalted = 0;
  TRect FSource, FWrapSource;
  const TPell_UnitOwner* FOwner = nullptr;
  uint8_t FFrameCount = 1;
  uint8_t FFrame = 0;
  uint32_t FFrameTick = 0;
  uint32_t FFrameInterval = 300;
  uint32_t FStepTick = 0;
  int32_t FLeadX = 0, FLeadY = 0, FTrailX = 0, FTrailY = 0;
  std::string FEntryName;

 private:
  uint8_t OwnerKind() const { return FOwner ? FOwner->FOwnerKind : uint8_t{TPell_UnitOwner::kNone}; }
  TRect Area() const { return FOwner ? FOwner->FArea : TRect{}; }
  void LoadPicture(Tvr_MrgFile* Archive, const std::string& EntryName);
  void ScrollRight();
  void SlideRight();
  void SlideDown();
  void Steer(bool PointerX);
  void RunToTarget();
  void PlaceAtTarget();
  void ShowInArea();
};
