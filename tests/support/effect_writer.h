#pragma once
// Fixtures of the skill effects: effect entries of the dat\KKF*.dat
// archives, 8-bit sprites of the pic\KongFu*.mrg archives, the archive set
// written into a test folder, and a recorder of the sound effects played.
//
//   vdtest::EffectEntry e = vdtest::OnePictureEffect(2, 0, 4, "501", 16, 8);
//   vdtest::KFArchiveSet set;
//   set.Add("dat\\KKF.dat", "100101", vdtest::EffectEntryBytes(e))
//      .Add("pic\\KongFu.mrg", "501", vdtest::Sprite8(16, 8, 0x0841));
//   set.WriteTo(dir);
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio_capture.h"

namespace vdtest {

class TempDir;

// One picture placed by a frame (75 bytes).
struct EffectElement {
  int16_t x = 0, y = 0;
  uint8_t check = 0;
  std::string name;  // the picture's entry name, at most 50 bytes
  uint16_t picNo = 0;
  uint8_t kept = 0;
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // source rectangle
};

// A record kept with the frame (77 bytes).
struct EffectOverlay {
  int16_t v1 = 0, v2 = 0;
  uint8_t v3 = 0;
  std::string text;  // at most 60 bytes
  int16_t v4 = 0;
  uint8_t v5 = 0;
  int32_t v6 = 0, v7 = 0;
};

struct EffectFrame {
  std::vector<EffectElement> elements;
  std::vector<EffectOverlay> overlays;
};

// An effect entry; its last frame index is frames.size() - 1.
struct EffectEntry {
  std::array<uint8_t, 3> header{};
  uint8_t leadIn = 0;  // last lead-in frame
  uint8_t kind = 0;
  std::vector<EffectFrame> frames;
  int16_t delay = 20;
  std::string sound1, sound2;
  int16_t sound1Frame = -1, sound2Frame = -1;
};

std::string EffectEntryBytes(const EffectEntry& e);

// Frames frames of one element each showing the whole picture (w x h) at the
// anchor; with flightMark, every frame's first element is picture "160"
// (placed before the picture) so that the whole effect is flight.
EffectEntry OnePictureEffect(uint8_t kind, uint8_t leadIn, int frames, const std::string& picture, int32_t w, int32_t h,
                             bool flightMark = false);

// An 8-bit picture entry of one colour (palette index 1; index 0 stays 0).
std::string Sprite8(int32_t w, int32_t h, uint16_t colour);
// A vertical strip of frames of frameHeight rows, frame k filled with colours[k].
std::string StripSprite8(int32_t w, int32_t frameHeight, const std::vector<uint16_t>& colours);
// An 8-bit picture entry whose pixels are given as colours (a palette is made of them).
std::string Pixels8(int32_t w, int32_t h, const std::vector<uint16_t>& pixels);

// The effect and picture archives of a test folder ("dat\\KKF3.dat",
// "pic\\KongFu.mrg", ...). Every archive the database opens is written, empty
// when nothing was added to it, and dat\KFAtr.dat too when absent.
class KFArchiveSet {
 public:
  KFArchiveSet& Add(const std::string& archive, const std::string& name, const std::string& data);
  void WriteTo(const TempDir& dir) const;

 private:
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> archives_;
};

// Records the sound effects the game plays. It writes Sound\Sounds.mrg with
// a long sound for every watched name, makes the sound manager over a capture
// device and switches effects on. Take() returns what was started since the
// last call (grouped by name, in the order given) and silences it again.
class SoundRecorder {
 public:
  SoundRecorder(const TempDir& dir, std::vector<std::string> names);
  ~SoundRecorder();
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  std::vector<std::string> Take();

 private:
  std::vector<std::string> names_;
  std::unique_ptr<platform::ScopedCaptureAudio> audio_;
};

}  // namespace vdtest
