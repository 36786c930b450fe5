/*
 * Reads two binary tables, the object pictures and the furniture templates, and prepares the
 * sorted list of pieces to draw. Each loader checks a file completely before replacing its
 * members, so a refused file changes nothing. Templates stay in their file form, and ReadTemplate
 * decodes one on each call through the offsets that LoadTemplateFile worked out. When drawing,
 * SetPieceKeys must fill a piece's keys before InsertPieceSorted places it by them.
 */
#include "features/housing/interior_object_tables.h"

#include <algorithm>
#include <string>

#include "base/file_log.h"
#include "battle/client/qm.h"
#include "platform/files.h"
#include "resources/store_keys.h"

namespace {

// Picture id 2 bytes, anchor mode, frame count and lift 1 each, reserved value 4.
constexpr size_t kPictureRecordSize = 9;
// Fixed fields of a template record before its parts.
constexpr size_t kTemplateHeadSize = 1 + 20 + 4 + 4 + 1 + 1 + 1 + 1;
// Picture id 2 bytes, the two signed offsets 4 each, flag 1.
constexpr size_t kTemplatePartSize = 11;

// Low byte first. The casts to uint8_t matter where char is signed: a byte of 0x80 or more would
// otherwise spread ones over the high bits. Callers make sure that both bytes exist.
uint16_t ObjTableWord(const std::string& B, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(B[At]) | static_cast<uint8_t>(B[At + 1]) << 8);
}

uint32_t ObjTableDword(const std::string& B, size_t At) {
  return static_cast<uint32_t>(static_cast<uint8_t>(B[At])) |
         static_cast<uint32_t>(static_cast<uint8_t>(B[At + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(B[At + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(B[At + 3])) << 24;
}

bool IsLiftedHousePicture(uint16_t Id) {
  return Id == 113 || Id == 114 || Id == 201 || Id == 207 || Id == 212 || Id == 213 || Id == 219;
}

}  // namespace

void TInteriorObjectTables::LoadPictureTable(std::string_view Path) {
  std::string bytes;
  if (!platform::ReadFile(Path, bytes)) {
    WriteErrorLog("object picture table " + std::string(Path) + ": cannot be read");
    return;
  }
  // Leftover bytes that do not fill a whole record are ignored.
  const size_t count = bytes.size() / kPictureRecordSize;
  if (count > static_cast<size_t>(kMaxPictures)) {
    WriteErrorLog("object picture table " + std::string(Path) + ": more than 2001 records, refused");
    return;
  }
  // Checked whole before anything is kept, so a refused file leaves the table empty.
  std::array<RObjectPicInfo, kMaxPictures> records{};
  for (size_t i = 0; i < count; ++i) {
    const size_t at = i * kPictureRecordSize;
    RObjectPicInfo& r = records[i];
    r.PictureId = ObjTableWord(bytes, at);
    r.AnchorMode = static_cast<uint8_t>(bytes[at + 2]);
    r.FrameCount = static_cast<uint8_t>(bytes[at + 3]);
    r.Lift = static_cast<uint8_t>(bytes[at + 4]);
    r.Reserved = ObjTableDword(bytes, at + 5);
    if (FHouseRules && IsLiftedHousePicture(r.PictureId)) {
      // The lift is one byte, so adding 16 to 240 would wrap to 0; 239 is the highest value
      // accepted.
      if (r.Lift > 255 - 16) {
        WriteErrorLog("object picture table " + std::string(Path) + ": lift beyond 255, refused");
        return;
      }
      r.Lift = static_cast<uint8_t>(r.Lift + 16);
    }
  }
  FPictures = records;
  FPictureCount = static_cast<int32_t>(count);
  // When two records share a picture id, the later one is found.
  for (size_t i = 0; i < count; ++i) FPictureIndex[records[i].PictureId] = static_cast<uint16_t>(i);
}

// The file holds a 2-byte count, one 4-byte size per record, then the records. Two records of 44
// and 33 bytes start at 2 + 4 x 2 = 10 and 54, and the last offset is 87. That extra offset lets
// ReadTemplate take the end of record T from entry T + 1.
void TInteriorObjectTables::LoadTemplateFile(std::string_view Path) {
  std::string bytes;
  if (!platform::ReadFile(Path, bytes)) {
    WriteErrorLog("furniture template file " + std::string(Path) + ": cannot be read");
    return;
  }
  auto refuse = [&Path](const char* Why) {
    WriteErrorLog("furniture template file " + std::string(Path) + ": " + Why + ", refused");
  };
  if (bytes.size() < 2) return refuse("no record count");
  const int32_t n = ObjTableWord(bytes, 0);
  if (n > kMaxTemplates) return refuse("more than 1000 templates");
  if (bytes.size() < 2 + 4 * static_cast<size_t>(n)) return refuse("record sizes cut short");
  std::array<int32_t, kMaxTemplates + 1> offsets{};
  // Summed in 64 bits, so huge sizes in the file cannot wrap round and pass the test against the
  // file's length.
  int64_t at = 2 + 4 * static_cast<int64_t>(n);
  offsets[0] = static_cast<int32_t>(at);
  for (int32_t i = 1; i <= n; ++i) {
    at += ObjTableDword(bytes, 2 + 4 * static_cast<size_t>(i - 1));
    if (at > static_cast<int64_t>(bytes.size())) return refuse("a record runs past the end");
    offsets[static_cast<size_t>(i)] = static_cast<int32_t>(at);
  }
  FTemplateFile = std::move(bytes);
  FTemplateOffsets = offsets;
  FTemplateCount = n;
}

// Any failure gives a template of kind 0 without size or parts, but its TemplateId is still set,
// with a negative T stored as 0. Entries of Out.Parts beyond PartCount keep their old contents, so
// callers must go by PartCount.
void TInteriorObjectTables::ReadTemplate(int32_t T, RFurnitureTemplate& Out) const {
  Out.TemplateId = static_cast<uint16_t>(T < 0 ? 0 : T);
  auto empty = [&Out]() {
    Out.Kind = 0;
    Out.Width = Out.Depth = 0;
    Out.PartCount = 0;
  };
  // Without the file, or past its count, a template has no parts.
  if (FTemplateFile.empty() || T < 0 || T >= FTemplateCount) return empty();
  const std::string& b = FTemplateFile;
  size_t at = static_cast<size_t>(FTemplateOffsets[static_cast<size_t>(T)]);
  const size_t end = static_cast<size_t>(FTemplateOffsets[static_cast<size_t>(T) + 1]);
  if (at + kTemplateHeadSize > end) {
    WriteErrorLog("furniture template " + std::to_string(T) + ": record cut short");
    return empty();
  }
  // Kind, width and depth are stored XORed with fixed masks, and the same XOR restores them. The
  // part count is stored plain.
  const uint8_t kind = static_cast<uint8_t>(b[at]) ^ store_keys::kTemplateKindMask;
  at += 1 + 20 + 4 + 4;  // kind, reserved bytes, two reserved masked values
  const uint8_t width = static_cast<uint8_t>(b[at]) ^ store_keys::kTemplateWidthMask;
  const uint8_t depth = static_cast<uint8_t>(b[at + 1]) ^ store_keys::kTemplateDepthMask;
  const uint8_t parts = static_cast<uint8_t>(b[at + 3]);
  at += 4;
  // Both limits are needed: the first protects the Parts array, the second the record. A 55-byte
  // record has room for (55 - 33) / 11 = 2 parts.
  if (parts > RFurnitureTemplate::kMaxParts || at + parts * kTemplatePartSize > end) {
    WriteErrorLog("furniture template " + std::to_string(T) + ": bad part count");
    return empty();
  }
  Out.Kind = kind;
  Out.Width = width;
  Out.Depth = depth;
  Out.PartCount = parts;
  for (size_t i = 0; i < parts; ++i, at += kTemplatePartSize) {
    RTemplatePart& p = Out.Parts[i];
    p.PictureId = ObjTableWord(b, at);
    p.DX = static_cast<int32_t>(ObjTableDword(b, at + 2));
    p.DY = static_cast<int32_t>(ObjTableDword(b, at + 6));
    p.Flag = static_cast<uint8_t>(b[at + 10]);
    // House rules exchange these two pictures. The else keeps a 443 just turned into 444 from
    // being turned back.
    if (FHouseRules && p.PictureId == 443)
      p.PictureId = 444;
    else if (FHouseRules && p.PictureId == 444)
      p.PictureId = 443;
  }
}

void SetPieceKeys(RDrawPiece& Piece, const RObjectPicInfo& Info, int32_t SpriteWidth, int32_t GridWidth,
                  int32_t GridHeight) {
  int32_t cx = 0, cy = 0;
  TQM::CellCentre(cx, cy, Piece.CellX, Piece.CellY, 0, 0, GridWidth, GridHeight);
  // Sprites up to the 96 pixels of a cell are not shifted. One 200 wide on a cell centre at x =
  // 480 gets XKey 380 in mode 0 and 428 in mode 1; other modes leave XKey as the caller set it.
  const int32_t half = SpriteWidth >= 97 ? SpriteWidth / 2 : 0;
  if (Info.AnchorMode == 0)
    Piece.XKey = cx - half;
  else if (Info.AnchorMode == 1)
    Piece.XKey = cx - half + 48;
  // Lift lowers the key, so a lifted piece sorts ahead of an unlifted one on the same cell.
  Piece.DepthKey = cy - Info.Lift;
}

// List must already be in order and have room for one more piece, as no capacity is checked. Depth
// decides first, then x. upper_bound puts a piece with equal keys after those already there, so
// equal pieces keep the order in which they were added.
void InsertPieceSorted(RDrawPiece* List, int32_t& Count, const RDrawPiece& Piece) {
  RDrawPiece* const end = List + Count;
  RDrawPiece* const at = std::upper_bound(List, end, Piece, [](const RDrawPiece& a, const RDrawPiece& b) {
    return a.DepthKey != b.DepthKey ? a.DepthKey < b.DepthKey : a.XKey < b.XKey;
  });
  // Moves the tail from its last piece backwards, since source and target overlap and a forward
  // copy would overwrite pieces not yet moved.
  std::move_backward(at, end, end + 1);
  *at = Piece;
  ++Count;
}
