#pragma once
// One skill effect as it is played: the frames read from an effect archive
// entry (or assembled for a self-made skill), the pictures those frames use,
// and the state of the play in progress (lead-in, flight path, frame timer,
// sounds). The martial-arts database hands out handles by index and plays
// them once per frame until a play reports its end.
//
// Effect entry (little-endian, read field after field): three header bytes,
// the last lead-in frame L, the kind K, the last frame index F; F + 1 frame
// blocks (element count E, overlay count V, V overlay records of 77 bytes, E
// element records of 75 bytes); the int16 frame delay; the two sound names
// (length byte + 60 bytes each); the int16 frames of both sounds; 2 spare bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/short_string.h"
#include "base/vq_time.h"
#include "platform/geometry.h"

class Tvr_MrgFile;
class TVQ_KFManager;

// One picture placed by a frame (75 bytes stored).
struct TKFElement {
  static constexpr size_t kSize = 75;
  int16_t X = 0;  // offset from the anchor point
  int16_t Y = 0;
  uint8_t Check = 0;  // a picture number beyond the picture list ends the frame's drawing
  ShortString<50> PicName;
  uint16_t PicNo = 0;  // index into the effect's picture list once the pictures are loaded
  uint8_t Kept = 0;
  TRect Src;               // the part of the picture drawn
  int32_t NameNumber = 0;  // PicName read as a decimal number (0 when it is none)

  static TKFElement FromBytes(const uint8_t* bytes);
};

// A record kept with its frame and not drawn (77 bytes stored).
struct TKFOverlay {
  static constexpr size_t kSize = 77;
  int16_t Value1 = 0;
  int16_t Value2 = 0;
  uint8_t Value3 = 0;
  ShortString<60> Text;
  int16_t Value4 = 0;
  uint8_t Value5 = 0;
  int32_t Value6 = 0;
  int32_t Value7 = 0;

  static TKFOverlay FromBytes(const uint8_t* bytes);
};

struct TKFFrame {
  std::vector<TKFElement> Elements;
  std::vector<TKFOverlay> Overlays;
  uint8_t ElementCount = 0;
  uint8_t OverlayCount = 0;
  int32_t Numbered = 0;  // elements given a picture number

  // The first element's picture name; empty for a frame without elements.
  std::string_view FirstName() const { return Elements.empty() ? std::string_view() : Elements[0].PicName.view(); }
};

// One distinct picture of an effect.
struct TKFPicture {
  int32_t NameNumber = 0;  // 0: no picture archive holds the name
  Tvr_MrgFile* Archive = nullptr;
  int32_t Entry = -1;
  int32_t Slot = 0;  // slot of the skill picture cache it was last found in, 0 = none
  int32_t Width = 0;
};

// What an effect entry holds.
struct TKFEffectRecord {
  int32_t LastFrame = 0;  // F
  std::vector<TKFFrame> Frames;
  int16_t Delay = -1;
  uint8_t Kind = 0;
  ShortString<60> Sound1;
  ShortString<60> Sound2;
  int16_t Sound1Frame = -1;
  int16_t Sound2Frame = -1;
  int32_t LeadIn = 0;  // L: frames 0..L come before the flight
};

// A picture name read as a decimal number; 0 for an empty or non-numeric name.
int32_t KFNameNumber(std::string_view Name);

class TVQ_KFHandle {
 public:
  static constexpr int kPictureMapSize = 100;
  static constexpr int kStepPixels = 70;
  static constexpr int32_t kLastFrameIndex = 79;

  TVQ_KFHandle();
  TVQ_KFHandle(const TVQ_KFHandle&) = delete;
  TVQ_KFHandle& operator=(const TVQ_KFHandle&) = delete;

  // Reads the entry of the archive named Name and locates its pictures in the
  // manager's picture archives. Throws vd::RangeError for an entry shorter
  // than its fields.
  void LoadFromArchive(Tvr_MrgFile& Archive, int32_t Entry, const std::string& Name, const TVQ_KFManager& KF);
  // Gives every named element its picture number, locating each distinct
  // picture name once.
  void LoadPictures(const TVQ_KFManager& KF);
  // Picture number recorded for a picture name number; -1 when absent.
  int32_t FindPictureNumber(int32_t NameNumber) const;
  static bool IsSpecialEffect(const std::string& Name);

  // One tick of a play; true when the play ended. Play draws additively,
  // PlayKeyed with the pictures' colour key.
  bool Play(const TVQ_KFManager& KF, int32_t CasterX, int32_t CasterY, int32_t TargetX, int32_t TargetY);
  bool PlayKeyed(const TVQ_KFManager& KF, int32_t CasterX, int32_t CasterY, int32_t TargetX, int32_t TargetY);
  // Makes the next call start a new play.
  void Rearm();

  // One step of the flight path from the current path point towards (QX, QY),
  // both offsets from the caster.
  void StepPath(int32_t QX, int32_t QY);
  // Adds the side points of the fan kinds after every four path entries.
  void AddFanPoints();
  // Frame timer; true when the frame sequence came to its end.
  bool AdvanceFrame(const TVQ_KFManager& KF);
  bool DrawFrameAdd(const TVQ_KFManager& KF, int32_t X, int32_t Y);
  bool DrawFrameKeyed(const TVQ_KFManager& KF, int32_t X, int32_t Y);

  std::array<uint8_t, 3> FHeader{};
  // (picture name number, picture number) pairs; the ring position wraps after 100.
  std::array<std::pair<int32_t, int32_t>, kPictureMapSize> FPictureMap{};
  int32_t FPictureMapPos = 0;
  std::vector<TKFPicture> FPictures;
  TKFEffectRecord FEffect;
  // Flight path: offsets from the caster.
  std::vector<int32_t> FPathX, FPathY;
  // Fan side points, upper and lower.
  std::vector<int32_t> FFanUpperX, FFanUpperY, FFanLowerX, FFanLowerY;
  TvqTime FFrameTimer;
  TvqTime FSoundTimer;
  int32_t FFrameDelay = 15;
  int32_t FCasterX = 0, FCasterY = 0;
  int32_t FTargetX = 0, FTargetY = 0;
  int32_t FPointX = 0, FPointY = 0;
  int32_t FStepCount = 0;
  int32_t FMirrorPhase = 0;
  float FDistance = 0;
  int32_t FRoundedDistance = 0;
  uint8_t FSetupPending = 1;
  int32_t FPathIndex = 0;
  bool FSpecial = false;
  bool FSoundOnce = false;  // the once-per-play sound has played
  bool FSoundDone = false;  // this play's frame sound has played
  uint8_t FLeadIn = 1;
  int32_t FCustomFrames = 0;
  int32_t FCurrentFrame = 0;

 private:
  // The frame being shown; nullptr when the effect has no such frame.
  const TKFFrame* CurrentFrame() const;
  void SetUpFlight(int32_t QX, int32_t QY);
  // Draws frame FCurrentFrame at (X, Y); returns whether every drawn element was on screen.
  bool DrawElements(int32_t X, int32_t Y, bool Keyed);
  void PlayFrameSounds(bool Visible);
  bool DrawAtPath(const TVQ_KFManager& KF, size_t Index, bool Keyed);
  bool DrawByKind(const TVQ_KFManager& KF, bool Keyed);
};
