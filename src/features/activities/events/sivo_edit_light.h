#pragma once
// The light-effect preview stage of a self-made martial art (scene kind 10):
// a wide background, the performer (and the partner of a combined art) in
// an attack pose, three target figures, and the four chosen effects played
// one after the other with a one-step overlap while the sound plays.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/mem8bit.h"
#include "resources/plain_pic.h"

class TSIVO_EditLight {
 public:
  // Decodes the background, saves the scene kind and sets kind 10, opens the
  // button bar, hides the HUD windows and loads the gauge picture.
  TSIVO_EditLight();
  ~TSIVO_EditLight();
  TSIVO_EditLight(const TSIVO_EditLight&) = delete;
  TSIVO_EditLight& operator=(const TSIVO_EditLight&) = delete;

  // Flag 1 loads the strips afresh, flag 2 reuses the sprites (replay with
  // new lights). Plays the sound and starts over at step 0.
  void LoadEffect(int32_t CreatorId, int32_t PartnerId, int32_t Flag, const std::string& SoundFile, uint8_t Light1,
                  uint8_t Light2, uint8_t Light3, uint8_t Light4);
  // Scene kind 10 hooks.
  void Draw();
  void Animate();
  // Frames of effect number N: 6 up to 80, else 12.
  static int32_t EffectFrames(int32_t N);
  // "1" + the effect number with at least three digits.
  static std::string StripName(int32_t N);

  std::unique_ptr<Tvr_PlainPic> FBackground;
  std::vector<uint8_t> FDecodeBuffer;
  Tvr_Mem8bit FGauge;
  std::array<Tvr_Mem8bit, 4> FStrips;
  std::array<int32_t, 4> FEnds{};
  uint32_t FTimerMark = 0;
  bool FTimerFired = false;
  uint8_t FAction = 5;
  int32_t FFigureFrame = 0;
  int32_t FBarStep = 0;
  int32_t FEffectX = 200, FEffectY = 50;
  int32_t FCreatorId = 0, FPartnerId = 0;
  std::string FSoundFile;
  int32_t FLayerA = 5, FLayerB = 5;
  int32_t FCellA = 0, FCellB = 0;
  // The cells the next Draw shows: taken at the start of each Animate.
  int32_t FDrawCellA = 0, FDrawCellB = 0;
  int32_t FStep = 0;

 private:
  void DrawPerformer(class Tvr_Man* Man, int32_t X, int32_t Y, int32_t GaugeX, int32_t GaugeY, bool OwnGauge);
  void DrawLayer(int32_t Layer, int32_t Cell);
};

// Opens the stage when none exists (else keeps it) and loads the effects
// with Flag 1 on a new stage, else with ReuseFlag (0: leave it alone).
void OpenLightPreview(int32_t CreatorId, int32_t PartnerId, const std::string& SoundFile,
                      const std::array<uint8_t, 4>& Lights, int32_t ReuseFlag);

// The preview stage; none while it is closed.
inline TSIVO_EditLight* vr_EditLight = nullptr;
