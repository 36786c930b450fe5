#pragma once
// The crystal furnace of item 45032: two crystal materials and an optional
// additive go into three slots; the start request leaves at once, then five
// seconds of fire and smoke, then the slots' item ids go to the server,
// which makes the result.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_Mem8bit;
class TMarn_Grid;

class Ttolv_StoneMaker : public Tvr_Form {
 public:
  // The refining runs this long (more than 5,000 ms) before the done request.
  static constexpr uint32_t kBurnMs = 5001;
  static constexpr uint32_t kFrameMs = 60;
  static constexpr int32_t kBusyCursor = 15;

  // 516 x 326 at (140, 100); loads the fire and smoke sprites.
  Ttolv_StoneMaker();
  ~Ttolv_StoneMaker() override;
  // The window, created and registered when there is none.
  static Ttolv_StoneMaker& Open();
  void ShowModal();
  void Close();
  void Start();
  // Drops into slot N (1..3); true accepts.
  bool PutSlot(int32_t N, uint16_t ItemId, uint16_t Value, uint8_t Byte);
  bool PutSlot1(uint16_t ItemId, uint16_t Value, uint8_t Byte) { return PutSlot(1, ItemId, Value, Byte); }
  bool PutSlot2(uint16_t ItemId, uint16_t Value, uint8_t Byte) { return PutSlot(2, ItemId, Value, Byte); }
  bool PutSlot3(uint16_t ItemId, uint16_t Value, uint8_t Byte) { return PutSlot(3, ItemId, Value, Byte); }
  // Right click on slot N's item: back to the bag grid.
  void TakeSlot(int32_t N);
  void TakeSlot1() { TakeSlot(1); }
  void TakeSlot2() { TakeSlot(2); }
  void TakeSlot3() { TakeSlot(3); }
  // Whether slot N (1..3) takes the item.
  static bool SlotAccepts(int32_t N, uint16_t ItemId);
  // The refining step while a refining runs, after each paint.
  void Animate();
  // The server's restart of the countdown (188/94). Only the window's frame
  // ends the busy cursor, so without a window nothing is armed.
  static void Restart();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  Tvr_Button* FStartButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  TMarn_Grid* FBagGrid = nullptr;
  std::array<TMarn_Grid*, 3> FSlots{};
  std::array<uint16_t, 3> FSlotIds{};
  std::array<uint16_t, 3> FSlotBytes{};
  std::unique_ptr<Tvr_Mem8bit> FFire, FSmoke;
  uint8_t FFireFrame = 0;
  uint8_t FSmokeFrame = 0;
  TRect FFireRect{}, FSmokeRect{};
  // The animation tick and the refining start (0: none runs).
  std::array<uint32_t, 2> FBurnStart{};
};

// The crystal furnace; none while it is closed.
inline Ttolv_StoneMaker* vr_StoneMaker = nullptr;
