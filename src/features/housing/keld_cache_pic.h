#pragma once
// The decoded pictures of headquarters objects (8-bit sprites of the four
// archives pic\KComMrg3.Mrg, pic\KComMrg2.Mrg, pic\KComMrg.Mrg and
// pic\KComMrg4.Mrg, searched in that order) in 50 slots reused in turn, and
// the drawing of one object picture at a grid cell.
//
// Placeholder: DrawPiece draws the plain sprite (colour-keyed, anchored as
// the house pieces, tinted while arranging, with the click target of the
// object's kind in the normal view); the nudges, guardian figures, the
// see-through covering and the trap effects are not drawn yet.
// TODO(headquarters object pictures): the whole piece drawing.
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
  // when none does; a picture in no archive keeps the slot's old pixels.
  int32_t GetSlot(uint16_t PictureId);
  const Tvr_Mem8bit& Sprite(int32_t Slot) const { return FSprites[static_cast<size_t>(Slot)]; }
  uint16_t SlotPicture(int32_t Slot) const { return FIds[static_cast<size_t>(Slot)]; }
  // One piece of object ObjectIndex at cell (CellX, CellY). ListKind: 0
  // floor, 1 standing, 2 template preview.
  void DrawPiece(int32_t VX, int32_t VY, uint8_t State, int32_t ObjectIndex, uint8_t Checker, uint8_t Tint,
                 uint16_t PictureId, uint8_t ListKind, int32_t CellY, int32_t CellX);
  // The archive of the marker sheet (pic\KComMrg.Mrg); none when missing.
  Tvr_MrgFile* MarkerArchive() { return FArchives[2].get(); }

 private:
  TKeld_KDraw& FOwner;
  // In search order.
  std::array<std::unique_ptr<Tvr_MrgFile>, kArchives> FArchives;
  std::array<Tvr_Mem8bit, kSlots> FSprites{};
  std::array<uint16_t, kSlots> FIds{};
  uint8_t FCursor = 0;
};
