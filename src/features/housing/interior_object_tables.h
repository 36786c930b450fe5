#pragma once
// The two table files of an interior (house or headquarters): the object
// picture table (9-byte records: picture id, anchor mode, frame count, lift,
// a reserved 32-bit value) and the furniture template file (a count, the
// record sizes, then masked records of the footprint and the parts).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RObjectPicInfo {
  uint16_t PictureId = 0;
  uint8_t AnchorMode = 0;  // 0: left edge 48 px left of the centre; 1: at the centre
  uint8_t FrameCount = 0;  // 2 or more: frames id .. id + count - 1
  uint8_t Lift = 0;        // pixels the piece sorts and covers higher
  uint32_t Reserved = 0;
};

struct RTemplatePart {
  uint16_t PictureId = 0;
  int32_t DX = 0, DY = 0;  // cells from the template's cell
  uint8_t Flag = 0;
};

struct RFurnitureTemplate {
  static constexpr int32_t kMaxParts = 51;
  uint16_t TemplateId = 0;
  uint8_t Kind = 0;  // 2, 3: variants the cursor skips; 7: a flat object
  uint8_t Width = 0, Depth = 0;
  uint8_t PartCount = 0;
  std::array<RTemplatePart, kMaxParts> Parts{};
};

// A furniture category of an interior: its first template id, how many
// variants follow it and how many pieces the occupant (or the organisation)
// owns.
struct RFurnitureCategory {
  uint16_t FirstId = 0;
  uint16_t Variants = 0;
  uint16_t Owned = 0;
};

// One object piece of an interior drawing list.
struct RDrawPiece {
  uint16_t PictureId = 0;  // 0: a free entry
  int32_t CellX = 0, CellY = 0;
  int32_t XKey = 0, DepthKey = 0;  // map pixels
  uint16_t ObjectIndex = 0;        // the placed object's index in its layout slot
};

// The sort keys of a piece at its cell (map pixels, grid of GridWidth x
// GridHeight): the x key from the picture's anchor and its sprite's width,
// the depth key raised by the picture's lift.
void SetPieceKeys(RDrawPiece& Piece, const RObjectPicInfo& Info, int32_t SpriteWidth, int32_t GridWidth,
                  int32_t GridHeight);
// Piece into List after its Count entries, kept in (depth key, x key) order;
// the caller checks that the list has room. Count grows by one.
void InsertPieceSorted(RDrawPiece* List, int32_t& Count, const RDrawPiece& Piece);

class TInteriorObjectTables {
 public:
  static constexpr int32_t kMaxPictures = 2001;
  static constexpr int32_t kMaxTemplates = 1000;

  // HouseRules: the house's own adjustments (lifted pictures, the exchanged
  // parts 443 and 444).
  explicit TInteriorObjectTables(bool HouseRules) : FHouseRules(HouseRules) {}

  // Reads the picture table. A file that can't be read or breaks a limit is
  // refused with one log line; the table stays empty (every id gives record
  // 0, all zero). The index of ids is never cleared: a later record of the
  // same id wins.
  void LoadPictureTable(std::string_view Path);
  // Reads the template file and its record offsets; a bad file is refused
  // with one log line and no template has parts.
  void LoadTemplateFile(std::string_view Path);
  // The record of a picture id.
  const RObjectPicInfo& PicInfo(uint16_t PictureId) const { return FPictures[FPictureIndex[PictureId]]; }
  int32_t PictureCount() const { return FPictureCount; }
  int32_t TemplateCount() const { return FTemplateCount; }
  // Reads template T into Out (Out.TemplateId := T). An id past the file's
  // count, a record cut short or one of more than 51 parts reads as an empty
  // template; a part count of 0 leaves the old parts unused.
  void ReadTemplate(int32_t T, RFurnitureTemplate& Out) const;

 private:
  bool FHouseRules;
  std::array<RObjectPicInfo, kMaxPictures> FPictures{};
  std::vector<uint16_t> FPictureIndex = std::vector<uint16_t>(65536, 0);
  int32_t FPictureCount = 0;
  std::string FTemplateFile;
  std::array<int32_t, kMaxTemplates + 1> FTemplateOffsets{};
  int32_t FTemplateCount = 0;
};
