#pragma once
// One light-effect player of a person (every man has three): the effect it
// plays, its current frame and the lifetime the server granted, counted down
// while the effect is drawn; when it runs out the player switches off and
// tells the server.
#include <cstdint>
#include <memory>
#include <string>

class TSingleFlashPicMem;

class TSingleFlashPicDraw {
 public:
  // Arms the player with effect Id for Seconds (0 = permanent). False when
  // the effect cannot be loaded or the player plays another effect; the same
  // effect again restarts its lifetime.
  bool Start(int32_t Id, int32_t Seconds);
  // Draws the current frame for the owner's map point (X, Y) and the view
  // origin, and advances the frame and the countdown.
  void Draw(int32_t X, int32_t Y, int32_t OriginX, int32_t OriginY);
  void NextFrame();
  bool IsReady() const;
  bool IsEmpty() const { return !FHolder; }
  void Clear();
  // The effect bound, 0 when none.
  int32_t EffectId() const;
  const std::shared_ptr<TSingleFlashPicMem>& GetPicture() const { return FHolder; }
  // "(1天1时)", "(2分5秒)", "(永久)"; "失效" without an effect (GBK).
  void RemainingText(std::string& Text) const;

  uint8_t FReserved[4] = {};
  std::shared_ptr<TSingleFlashPicMem> FHolder;
  int32_t FFrame = 0;
  uint32_t FLastTick = 0;
  int32_t FSecondsLeft = 0;  // 0 = permanent
  int32_t FMsCarry = 0;
  bool FActive = false;
};
