#pragma once
// The frame animation window: a small modal window (254 x 194 at 273, 130)
// that plays one of two cut-scenes of 240 x 180 JPEG frames from
// pic\smlanti.mrg over the frame picture "antibg", then calls OnFinished and
// closes. Mode 0 is the short sequence (157 frames), mode 1 the long one (239
// frames). At most one window exists, held by vr_JPGAnim.
//
// It draws into the frame's back buffer: the scene paints it there under the
// frame's light. The window manager paints it too, after the frame has been
// composed; that drawing only steps the animation (on time, so twice a frame
// is the same as once) and never shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Mem8bit;
class Tvr_MrgFile;
class Tvr_PlainPic;

class TB_JPGAnim : public Tvr_Form {
 public:
  // Makes the window of Mode into vr_JPGAnim, registers and shows it, unless
  // one exists; then focuses the window and makes it modal. The caller sets
  // OnFinished on vr_JPGAnim right after.
  static void Open(uint8_t Mode);

  explicit TB_JPGAnim(uint8_t Mode);
  ~TB_JPGAnim() override;

  // The frame list of each sequence, the first frame decoded.
  void LoadShortSequence();
  void LoadLongSequence();
  void MakeModal();
  // Ends the modality and queues the window to be freed; vr_JPGAnim is cleared.
  void Close();
  // Claims the hover under the mouse, paints the children and draws.
  void Paint(Tvr_MenuHandler& Manager) override;
  // Steps the animation, then draws the frame picture and the frame.
  void Draw() override;
  // Shows the next frame once the current one has stayed more than its
  // time; after the last one calls OnFinished, then Close.
  void Step();

  // The entry name of frame K (1-based) of a sequence.
  static std::string FrameName(uint8_t Mode, int32_t K, bool Simplified);
  static constexpr int32_t kShortFrames = 157;
  static constexpr int32_t kLongFrames = 239;

  std::function<void()> OnFinished;
  std::unique_ptr<Tvr_PlainPic> FFramePic;
  std::unique_ptr<Tvr_MrgFile> FFrameArchive;
  std::unique_ptr<Tvr_Mem8bit> FAnimBack;
  std::vector<int32_t> FFrameEntries;
  uint8_t FFramePos = 0;
  uint32_t FLastStep = 0;
  int32_t FStepMs = 0;
  uint8_t FAnimMode = 0;

 private:
  void LoadSequence(int32_t Frames, int32_t StepMs);
  // Decodes the frame at FFramePos; a missing entry keeps the frame shown.
  void DecodeFrame();
};

// The animation window; none while it is closed.
inline TB_JPGAnim* vr_JPGAnim = nullptr;
