#pragma once
// The wish lamps of the wish event: 36 lamps at fixed places on map 2808.
// A click on a free lamp asks to write a wish on it; a lamp that holds a
// wish opens it for reading and shows its author under the mouse. Once the
// own character's wish hangs on a lamp, free lamps refuse him for the day.
#include <array>
#include <cstdint>
#include <string>

class Ttolv_WishLight {
 public:
  static constexpr int32_t kWidth = 95, kHeight = 204, kFrames = 5;
  static constexpr uint32_t kFrameMs = 250;

  // The frame step, the lamp at the view origin (VX, VY), the mark of a lamp
  // with a wish, and the hover test on its opaque pixels (map 2808 only).
  void HoverTest(int32_t VX, int32_t VY);
  // "许愿者：" and the author under a lamp with a wish.
  void DrawAuthor();
  // Read the wish, refuse a second wish of the day, or ask for this lamp.
  void Click();

  int32_t FFrame = 0;
  int32_t FX = 0, FY = 0;
  int32_t FNumber = 0;  // 1..36
  int32_t FPicture = -1;
  int32_t FBlink = 0;
  uint32_t FFrameTick = 0;
  uint8_t FHasWish = 0;
  // The wisher's name ("不在线上" when he is not online) and the wish (GBK).
  std::string FAuthor, FWish;
};

class Ttolv_WhishLightHandler {
 public:
  static constexpr int32_t kLampCount = 36;
  static constexpr uint16_t kLampMap = 2808;

  // The 36 lamps at their places, all without a wish.
  static Ttolv_WhishLightHandler* Create();
  // Frees the lamps and the handler and empties the global.
  void Release();
  ~Ttolv_WhishLightHandler();

  // Lamp 1..36; nullptr for another number.
  Ttolv_WishLight* Lamp(int32_t N);
  // The lamp Object is, nullptr when it is none of these.
  Ttolv_WishLight* AsLamp(const void* Object);
  // Queues the lamps around the view on the map's draw list (map 2808 only).
  void Draw(int32_t ViewX, int32_t ViewY);

  std::array<Ttolv_WishLight, kLampCount> FLamps{};
  uint8_t FWishedToday = 0;
  // The lamp the server granted for writing.
  uint8_t FWishLamp = 0;

 private:
  Ttolv_WhishLightHandler();
};

// The wish lamps; none outside the event.
inline Ttolv_WhishLightHandler* vr_WishLightHandler = nullptr;
