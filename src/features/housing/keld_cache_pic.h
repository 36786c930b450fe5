#pragma once
// The decoded pictures of headquarters objects (8-bit sprites of the four
// archives pic\KComMrg3.Mrg, pic\KComMrg2.Mrg, pic\KComMrg.Mrg and
// pic\KComMrg4.Mrg, searched in that order) in 50 slots reused in turn, and
// the drawing of one object picture at a grid cell: the battle's swapped
// pictures, the nudges, the guardian figures, the see-through pieces in
// front of the own man or a guardian, the click targets and the trap effects.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "resources/mem8bit.h"
#include "resources/mrg_file.h"

class TKeld_KDraw;

class TKKeld_CachePic {
 public:
  static constexpr int32_t kSlots = 50;
  static constexpr int32_t kArchives = 4;

  explicit TKKeld_CachePic(TKeld_KDraw& Owner);

  // "t" and the id, left-padded with zeros to five digits.
  static std::string PictureName(int32_t Id);
  // The slot holding the picture, loading it into the next slot in turn
  // when none does. A picture no archive holds leaves the slot empty.
  int32_t GetSlot(uint16_t PictureId);
  const Tvr_Mem8bit& Sprite(int32_t Slot) const { return FSprites[static_cast<size_t>(Slot)]; }
  uint16_t SlotPicture(int32_t Slot) const { return FIds[static_cast<size_t>(Slot)]; }
  // One piece of object ObjectIndex at cell (CellX, CellY). ListKind: 0
  // floor, 1 standing, 2 template preview. State is the object's damage
  // state, passed on to the trap effects.
  void DrawPiece(int32_t VX, int32_t VY, uint8_t State, int32_t ObjectIndex, uint8_t Checker, uint8_t Tint,
                 uint16_t PictureId, uint8_t ListKind, int32_t CellY, int32_t CellX);
  // False for the walls, towers and pillars (pictures 18..32, 305..373 and
  // 920..956): they are never drawn see-through in front of the own man.
  static bool IsHoverable(uint16_t PictureId);
  // Pixels added to a picture's drawing position.
  static void NudgeOf(uint16_t PictureId, int32_t& DX, int32_t& DY);
  // The guardian (0..7) whose figure picture (1001..1008) this is; -1 for others.
  static int32_t GuardianOfFigure(uint16_t PictureId);
  // The archive of the marker sheet (pic\KComMrg.Mrg); none when missing.
  Tvr_MrgFile* MarkerArchive() { return FArchives[2].get(); }

  // The object last drawn see-through because it covers the own man.
  int32_t FCoveringObject = -1;
  uint8_t FCovering = 0;
  // The cell of the last guardian figure drawn; pieces up to five cells in
  // front of it are drawn see-through and cannot be clicked.
  int32_t FGuardianCellX = 0, FGuardianCellY = 0;
  uint8_t FGuardianCellSet = 0;

 private:
  void DrawGuardianFigure(int32_t VX, int32_t VY, int32_t ObjectIndex, uint16_t PictureId, int32_t CellY,
                          int32_t CellX);
  TKeld_KDraw& FOwner;
  // In search order.
  std::array<std::unique_ptr<Tvr_MrgFile>, kArchives> FArchives;
  std::array<Tvr_Mem8bit, kSlots> FSprites{};
  std::array<uint16_t, kSlots> FIds{};
  uint8_t FCursor = 0;
};
