#pragma once
// The decoded pictures of house interior objects (8-bit sprites of
// pic\HomeObj.mrg) in 150 slots reused in turn, and the drawing of one
// object picture at a grid cell into the frame's back picture.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "resources/mem8bit.h"
#include "resources/mrg_file.h"

class TSIVO_KDraw;

class TKSIVO_CachePic {
 public:
  static constexpr int32_t kSlots = 150;

  // Opens the archive (none when it is missing: nothing is loaded) for the
  // renderer whose tables, grid and animation state the drawing reads.
  explicit TKSIVO_CachePic(TSIVO_KDraw& Owner);

  // "t" and the id, left-padded with zeros to five digits.
  static std::string PictureName(int32_t Id);
  // The slot holding the picture, loading it into the next slot in turn
  // when none does.
  int32_t GetSlot(uint16_t PictureId);
  const Tvr_Mem8bit& Sprite(int32_t Slot) const { return FSprites[static_cast<size_t>(Slot)]; }
  uint16_t SlotPicture(int32_t Slot) const { return FIds[static_cast<size_t>(Slot)]; }
  // Draws one piece. ListKind: 0 floor, 1 standing, 2 template preview;
  // Checker and Tint choose the arrangement scene's blit; ObjectIndex is the
  // placed object the piece belongs to (0 for none).
  void DrawPiece(int32_t VX, int32_t VY, int32_t CellX, int32_t CellY, uint16_t PictureId, uint8_t ListKind,
                 uint8_t Checker, uint8_t Tint, int32_t ObjectIndex);
  // Pixels added to a picture's drawing position.
  static void NudgeOf(uint16_t PictureId, int32_t& DX, int32_t& DY);
  Tvr_MrgFile* Archive() { return FArchive.get(); }

  // The object last drawn as a checkerboard because it covers the own man.
  int32_t FCoveringObject = -1;
  uint8_t FCovering = 0;

 private:
  TSIVO_KDraw& FOwner;
  std::unique_ptr<Tvr_MrgFile> FArchive;
  std::array<Tvr_Mem8bit, kSlots> FSprites{};
  std::array<uint16_t, kSlots> FIds{};
  uint8_t FCursor = 0;
};
