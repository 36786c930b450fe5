#pragma once
// The remains on the current map: a bag shown with the picture of item 40937
// and a caption of the owner's name. Remains are dragged onto the own man to
// pick them up; they are pending from that request until the server removes
// them or refuses the pick-up, and a pending remains is neither drawn nor
// dragged again.
//
// The table has 2800 slots with a live count and a high-water count; an
// addition fills the slot at the high-water count while no hole lies below
// it, else the first hole.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Tvr_Body {
 public:
  static constexpr uint16_t kPictureItem = 40937;

  int32_t Owner = 0;  // player id; 0 nobody
  std::string Name;   // GBK caption
  uint16_t X = 0, Y = 0;
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Pending = 0;
  uint8_t Held = 0;

  // Stores the fields and builds the caption.
  void Init(int32_t OwnerId, uint16_t Item, uint16_t AtX, uint16_t AtY, uint16_t ItemValue);
  // Mouse down on the remains: the cursor drags them (not while pending).
  void BeginDrag();
  // Mouse up: the drag ends and the remains are dropped onto Target.
  void EndDrag(const void* Target);
  // Onto the own man: the pick-up request, and the remains become pending.
  void DropOn(const void* Target);
  void Draw(int32_t CameraX, int32_t CameraY);
  void DrawCaption(int32_t CameraX, int32_t CameraY);
};

class Tvr_BodyManager {
 public:
  static constexpr int32_t kSlots = 2800;

  Tvr_BodyManager();
  ~Tvr_BodyManager();
  Tvr_BodyManager(const Tvr_BodyManager&) = delete;
  Tvr_BodyManager& operator=(const Tvr_BodyManager&) = delete;

  // A full table (2800 in use, no hole) is a range error.
  Tvr_Body* AddBody(int32_t Owner, uint16_t ItemId, uint16_t X, uint16_t Y, uint16_t Value);
  // Frees the remains of Slot; a remains the cursor drags ends its drag with
  // "物品已被别人捡走".
  void RemoveAt(int32_t Slot);
  // The first such remains not pending, else the first pending one.
  void RemoveBody(uint16_t ItemId, uint16_t Value, uint16_t X, uint16_t Y);
  int32_t FindBody(uint16_t ItemId, uint16_t Value, uint8_t Pending, uint16_t X, uint16_t Y) const;
  int32_t IndexOfBody(const Tvr_Body* Body) const;
  void MarkPending(Tvr_Body* Body);
  // The first remains of that item and value is draggable again, with the
  // notice of why.
  void PickRefused(uint16_t ItemId, uint16_t Value);
  void Clear();
  // Queues the remains in view (camera CX, CY) on the map's draw list.
  void QueueVisible(int32_t CX, int32_t CY);

  int32_t Count() const { return FCount; }
  int32_t HighWater() const { return FHighWater; }
  Tvr_Body* BodyAt(int32_t Slot) const;

 private:
  int32_t FCount = 0;
  std::array<std::unique_ptr<Tvr_Body>, kSlots> FBodies;
  int32_t FHighWater = 0;
};

// The remains; none outside the game stage.
extern Tvr_BodyManager* vr_BodyManager;
