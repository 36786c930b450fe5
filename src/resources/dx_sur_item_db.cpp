/*
 * Finds item pictures in the archives, keeps the decoded ones and draws them. A draw call asks for
 * the item's slot, which loads the picture on a miss by way of the item record, the entry name and
 * the archive search, and then copies from that slot. Icons and ground pictures use separate rings
 * that work alike, and the large picture has a cache of one. The slot counts must be set before
 * the object is made and the archives opened before the first draw, since a picture that was not
 * found stays cached as blank.
 */
#include "resources/dx_sur_item_db.h"

#include <algorithm>
#include <optional>

#include "base/data_root.h"
#include "base/file_log.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "resources/item_pictures.h"
#include "resources/mrg_file.h"
#include "resources/pixel_routines.h"

int32_t IconSlotCount = 200;
int32_t GroundSlotCount = 80;
Tvr_DXSurItemDB* vr_DXSurItemDB = nullptr;

namespace {

// Reuses the buffer when it already has the right size and belongs to the picture. The size has to
// be checked because a loaded entry may have left the picture with other dimensions.
void Clear(Tvr_PlainPic& Pic, int32_t W, int32_t H) {
  if (Pic.Width != W || Pic.Height != H || !Pic.Pixels || !Pic.Owned) Pic.SetSize(W, H);
  std::fill_n(Pic.Pixels, static_cast<size_t>(int64_t{W} * H), uint16_t{0});
}

std::unique_ptr<Tvr_PlainPic> KeyedPicture(int32_t W, int32_t H) {
  auto pic = std::make_unique<Tvr_PlainPic>();
  Clear(*pic, W, H);
  pic->SetKeyEnabled(1);
  pic->SetKeyColor(0);
  return pic;
}

// The names the item's record gives its pictures; none before the item
// table is loaded.
std::optional<vd::ItemPictureNames> PictureRecord(uint16_t ItemId) {
  return vd::AskItemPictures(ItemId);
}

}  // namespace

// Affects only an object made afterwards, since the constructor reads the counts once. Values
// below 0 act like 0 and values above 2 like 2.
bool ItemSlotCountsForQuality(int32_t Quality) {
  if (Quality >= 2) {
    IconSlotCount = 200;
    GroundSlotCount = 80;
  } else {
    IconSlotCount = 100;
    GroundSlotCount = 40;
  }
  return Quality >= 1;
}

std::string ItemPictureName(const char* Prefix, uint16_t Number) {
  // The precision pads with zeros, so 42 becomes "00042"; the largest 16-bit number, 65535, fills
  // the five digits exactly.
  return vd::Format("%s%.5d", Prefix, static_cast<int>(Number));
}

Tvr_DXSurItemDB::Tvr_DXSurItemDB(bool IconsOnSurface) : IconsOnSurface(IconsOnSurface) {
  // Outside input never sizes the rings past their tables.
  const int32_t icons = std::clamp(IconSlotCount, 1, kMaxIconSlots);
  const int32_t grounds = std::clamp(GroundSlotCount, 1, kMaxGroundSlots);
  Clear(LargePic, kItemLargeSize, kItemLargeSize);
  LargeSurface = CreateDisplaySurface(kItemLargeSize, kItemLargeSize);
  // The icon surface is a grid of 20 cells per row, with the row count rounded up: 200 slots give
  // 219 / 20 = 10 rows, a surface of 720 x 360, and 100 slots give 5 rows.
  if (IconsOnSurface) IconSurface = CreateDisplaySurface(20 * kItemIconSize, (icons + 19) / 20 * kItemIconSize);
  IconSlots.resize(static_cast<size_t>(icons));
  for (auto& slot : IconSlots) slot.Pic = KeyedPicture(kItemIconSize, kItemIconSize);
  GroundSlots.resize(static_cast<size_t>(grounds));
  for (auto& slot : GroundSlots) {
    slot.Pic = KeyedPicture(kItemGroundSize, kItemGroundSize);
    slot.Small = KeyedPicture(kItemGroundSmallSize, kItemGroundSmallSize);
  }
}

// Defined here rather than in the header because the archive pointers need the complete
// Tvr_MrgFile type to delete it.
Tvr_DXSurItemDB::~Tvr_DXSurItemDB() = default;

void Tvr_DXSurItemDB::OpenArchives(const std::string& Path) {
  // Releases the previous base archive before the new one is opened; the assignment alone would
  // keep the old one alive until the opening is done.
  ItemsArchive.reset();
  // A damaged archive (logged) costs only its own pictures: the game stage
  // is still entered and the other archives are searched as usual.
  ItemsArchive = Tvr_MrgFile::OpenOrEmpty(Path);
  AddArchive = Tvr_MrgFile::OpenOrEmpty(DataRoot + "pic\\add.mrg");
  for (int32_t n = 2; n <= 10; ++n)
    AddArchives[n - 2] = Tvr_MrgFile::OpenOrEmpty(DataRoot + vd::Format("pic\\add%d.mrg", n));
}

Tvr_MrgFile* Tvr_DXSurItemDB::ArchiveByNo(int32_t ArchiveNo) const {
  if (ArchiveNo == kItemsArchiveNo) return ItemsArchive.get();
  if (ArchiveNo == kAddArchiveNo) return AddArchive.get();
  // The array starts with add2, so number 2 is index 0 and number 10 is index 8.
  if (ArchiveNo >= 2 && ArchiveNo <= 10) return AddArchives[ArchiveNo - 2].get();
  return nullptr;
}

int32_t Tvr_DXSurItemDB::FindPictureEntry(const std::string& Name, int32_t& ArchiveNo) const {
  // Newest first: a later expansion overrides the earlier ones and the base.
  for (int32_t no = 10; no >= 0; --no) {
    const Tvr_MrgFile* archive = ArchiveByNo(no);
    // Before OpenArchives has run every pointer is null, and the search ends with -1.
    if (!archive) continue;
    int32_t entry = archive->IndexOf(Name);
    if (entry >= 0) {
      ArchiveNo = no;
      return entry;
    }
  }
  ArchiveNo = -1;
  return -1;
}

bool Tvr_DXSurItemDB::LoadPictureEntry(const std::string& Name, Tvr_PlainPic& Pic) {
  int32_t no;
  int32_t entry = FindPictureEntry(Name, no);
  if (entry < 0) return false;
  // A found entry implies an archive that is not null, so the pointer can be dereferenced without
  // another test. The entry index means something only together with this archive number.
  Tvr_MrgFile& archive = *ArchiveByNo(no);
  try {
    Pic.LoadFromMrg(archive, entry);
    return true;
  } catch (const vd::RangeError& e) {
    // Loaded once per slot use, so the line comes once per damaged picture.
    WriteErrorLog(archive.Path + ": item picture " + Name + " refused: " + e.what());
    return false;
  }
}

// -- Icons --

int32_t Tvr_DXSurItemDB::FindIconSlot(uint16_t ItemId) const {
  // The search may stop at the first free slot: slots fill in ascending order and are not emptied
  // again, so the item cannot lie behind a free one. Item number 0 marks a free slot.
  for (int32_t s = 0; s < static_cast<int32_t>(IconSlots.size()); ++s)
    if (IconSlots[s].ItemId == 0 || IconSlots[s].ItemId == ItemId) return s;
  return -1;
}

int32_t Tvr_DXSurItemDB::GetIconSlot(uint16_t ItemId) {
  int32_t s = FindIconSlot(ItemId);
  if (s < 0) {
    // Every slot holds another item: replace them in the order they were filled.
    IconRingPos = IconRingPos + 1 >= static_cast<int32_t>(IconSlots.size()) ? 0 : IconRingPos + 1;
    s = IconRingPos;
  } else if (IconSlots[s].ItemId != 0) {
    // A hit leaves the ring position alone, so replacement follows the order of loading, not of
    // last use.
    return s;
  } else {
    // The position follows the filling. With 200 slots the last free one leaves it at 199, so the
    // next new item wraps round to slot 0, the oldest.
    IconRingPos = s;
  }
  // The slot is claimed even if the picture turns out to be missing, which spares an archive
  // search on every later draw.
  IconSlots[s].ItemId = ItemId;
  LoadIcon(s, ItemId);
  if (IconsOnSurface) CopyIconToSurface(s);
  return s;
}

void Tvr_DXSurItemDB::LoadIcon(int32_t Slot, uint16_t ItemId) {
  Tvr_PlainPic& pic = *IconSlots[Slot].Pic;
  // Counts each filling of a slot, including those that find no picture.
  ++IconLoads;
  const std::optional<vd::ItemPictureNames> record = PictureRecord(ItemId);
  // An icon no archive holds shows as nothing, not as the slot's previous item.
  if (!record || !LoadPictureEntry(ItemPictureName("bm", record->PicNo), pic)) Clear(pic, kItemIconSize, kItemIconSize);
}

void Tvr_DXSurItemDB::CopyIconToSurface(int32_t Slot) {
  if (!IconSurface) return;
  const Tvr_PlainPic& pic = *IconSlots[Slot].Pic;
  // Slot 45 lies in column 5 of row 2, at x = 180 and y = 72. DrawIcon and PutIconOnDragSurface
  // compute the same cell, so the three must change together.
  const int32_t x = Slot % 20 * kItemIconSize, y = Slot / 20 * kItemIconSize;
  // The whole cell is rewritten: an icon entry smaller than 36 x 36 leaves
  // no trace of the cell's previous icon, a larger one is cut to the cell.
  for (int32_t j = 0; j < kItemIconSize; ++j) std::fill_n(IconSurface->Row(y + j) + x, kItemIconSize, uint16_t{0});
  // The copy is opaque and converts to the display's format, so later draws from this surface need
  // no conversion. Zero pixels stay 0 and still act as the key then.
  CopyToDisplay(pic, TRect{0, 0, std::min(pic.Width, kItemIconSize), std::min(pic.Height, kItemIconSize)}, *IconSurface,
                x, y, false);
}

void Tvr_DXSurItemDB::DrawIcon(int32_t X, int32_t Y, uint16_t ItemId, bool Transparent) {
  // The slot is fetched before the surface test, so the icon is loaded even when there is nothing
  // to draw on.
  int32_t s = GetIconSlot(ItemId);
  if (!BackSurface) return;
  if (IconsOnSurface && IconSurface) {
    const TRect cell = Bounds(s % 20 * kItemIconSize, s / 20 * kItemIconSize, kItemIconSize, kItemIconSize);
    DrawSurface(*IconSurface, cell, *BackSurface, X, Y, Transparent);
    return;
  }
  // Drawn from memory the icon is always keyed.
  CopyToDisplay(*IconSlots[s].Pic, TRect{0, 0, kItemIconSize, kItemIconSize}, *BackSurface, X, Y, true);
}

uint16_t GreyedIconPixel(uint16_t Pixel) {
  if (Pixel == 0) return 0;
  // Brightness from the 5-6-5 channels scaled to 0..255 (weights 30, 59, 11).
  const uint32_t r = (Pixel >> 11) * 255 / 31, g = ((Pixel >> 5) & 0x3F) * 255 / 63, b = (Pixel & 0x1F) * 255 / 31;
  // The weights add up to 100, so y stays within 0..255. Pure red 0xF800 has r = 255 and y = 7650
  // / 100 = 76, which packs as 9, 19, 9 into 0x4A69. The dark blue 0x0001 gives y = 0 and would
  // become the key without the last step.
  const uint32_t y = (r * 30 + g * 59 + b * 11) / 100;
  const uint16_t grey = static_cast<uint16_t>(((y >> 3) << 11) | ((y >> 2) << 5) | (y >> 3));
  // The darkest grey that is not the key colour, so no pixel of the icon drops out.
  return grey == 0 ? uint16_t{0x0821} : grey;
}

void Tvr_DXSurItemDB::DrawIconGreyed(int32_t X, int32_t Y, uint16_t ItemId) {
  const int32_t s = GetIconSlot(ItemId);
  if (!BackSurface) return;
  // Reads the slot's 5-6-5 picture, not the icon surface, whose pixels may be 5-5-5 and would be
  // split into the wrong channels.
  const Tvr_PlainPic& pic = *IconSlots[s].Pic;
  const int32_t w = std::min(pic.Width, kItemIconSize), h = std::min(pic.Height, kItemIconSize);
  if (w <= 0 || h <= 0) return;
  Tvr_PlainPic grey(w, h);
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i) grey.Row(j)[i] = GreyedIconPixel(pic.Row(j)[i]);
  CopyToDisplay(grey, TRect{0, 0, w, h}, *BackSurface, X, Y, true);
}

void Tvr_DXSurItemDB::PutIconOnDragSurface(uint16_t ItemId) {
  int32_t s = GetIconSlot(ItemId);
  if (!DragSurface) return;
  if (IconsOnSurface && IconSurface) {
    const TRect cell = Bounds(s % 20 * kItemIconSize, s / 20 * kItemIconSize, kItemIconSize, kItemIconSize);
    DrawSurface(*IconSurface, cell, *DragSurface, 0, 0, false);
    return;
  }
  // An icon smaller than the cell would otherwise leave parts of the one dragged before. These
  // rows are written without clipping, so the surface must be at least 36 x 36.
  for (int32_t j = 0; j < kItemIconSize; ++j) std::fill_n(DragSurface->Row(j), kItemIconSize, uint16_t{0});
  CopyToDisplay(*IconSlots[s].Pic, TRect{0, 0, kItemIconSize, kItemIconSize}, *DragSurface, 0, 0, false);
}

TPoint Tvr_DXSurItemDB::DragSurfaceOrigin(int32_t X, int32_t Y, const TDisplayWindow& Window) {
  // The border offset is added to the window's corner: with the window at (100, 50), the client
  // point (10, 20) becomes (113, 95), or (110, 70) without a border.
  if (Window.Bordered) return TPoint{Window.Left + X + 3, Window.Top + Y + 25};
  return TPoint{Window.Left + X, Window.Top + Y};
}

void Tvr_DXSurItemDB::DrawDragSurface(int32_t X, int32_t Y) {
  if (!DragSurface || !DragSurface->Pixels || !PrimarySurface) return;
  const TPoint at = DragSurfaceOrigin(X, Y, DisplayWindow);
  // Keyed drawing hides the right half of the 72-pixel surface as long as it holds only zeros, as
  // after an icon was put there.
  DrawSurface(*DragSurface, TRect{0, 0, DragSurface->Width, DragSurface->Height}, *PrimarySurface, at.X, at.Y, true);
}

// -- Large pictures --

bool Tvr_DXSurItemDB::DecodeLargePicture(uint16_t ItemId, Tvr_PlainPic& Pic) {
  const std::optional<vd::ItemPictureNames> record = PictureRecord(ItemId);
  if (!record) return false;
  int32_t no;
  int32_t entry = FindPictureEntry(ItemPictureName("jg", record->PicNo), no);
  if (entry < 0) return false;
  // Counted once an entry is found, before it is decoded, so a refused entry counts too.
  ++LargeDecodes;
  Tvr_MrgFile& archive = *ArchiveByNo(no);
  try {
    Decoder.LoadFromMrg(entry, archive);
  } catch (const vd::RangeError& e) {
    // An archive cut short under the running game.
    WriteErrorLog(archive.Path + ": item picture " + archive.NameOf(entry) + " refused: " + e.what());
    return false;
  }
  return Decoder.DecodeToPic(Pic, TRect{0, 0, kItemLargeSize, kItemLargeSize});
}

void Tvr_DXSurItemDB::DrawLargePicture(int32_t X, int32_t Y, uint16_t ItemId) {
  // LastLargeId starts at 0, so item 0 drawn first shows the zero-filled surface without any
  // decoding.
  if (ItemId != LastLargeId) {
    // A picture that cannot be had shows black, never the previous item's.
    if (!DecodeLargePicture(ItemId, LargePic)) Clear(LargePic, kItemLargeSize, kItemLargeSize);
    CopyToDisplay(LargePic, TRect{0, 0, kItemLargeSize, kItemLargeSize}, *LargeSurface, 0, 0, false);
    // Recorded after a failure as well, so a missing picture is not searched for again on each
    // frame.
    LastLargeId = ItemId;
  }
  if (BackSurface) DrawSurface(*LargeSurface, TRect{0, 0, kItemLargeSize, kItemLargeSize}, *BackSurface, X, Y, false);
}

void Tvr_DXSurItemDB::LoadLargePicture(uint16_t ItemId, Tvr_PlainPic& Pic) {
  // Leaves LargePic and LastLargeId alone, so the picture cached for drawing survives this call.
  if (!DecodeLargePicture(ItemId, Pic)) Clear(Pic, kItemLargeSize, kItemLargeSize);
}

void Tvr_DXSurItemDB::DrawIconPic(int32_t X, int32_t Y, const TRect& Rect, const Tvr_PlainPic& Pic) {
  if (BackSurface) CopyToDisplay(Pic, Rect, *BackSurface, X, Y, true);
}

// -- Ground pictures --

int32_t Tvr_DXSurItemDB::FindGroundSlot(uint16_t ItemId) const {
  // Follows the same rule as FindIconSlot: the result may be a free slot, so a caller must check
  // its ItemId before using its pictures.
  for (int32_t s = 0; s < static_cast<int32_t>(GroundSlots.size()); ++s)
    if (GroundSlots[s].ItemId == 0 || GroundSlots[s].ItemId == ItemId) return s;
  return -1;
}

int32_t Tvr_DXSurItemDB::GetGroundSlot(uint16_t ItemId) {
  int32_t s = FindGroundSlot(ItemId);
  if (s < 0) {
    GroundRingPos = GroundRingPos + 1 >= static_cast<int32_t>(GroundSlots.size()) ? 0 : GroundRingPos + 1;
    s = GroundRingPos;
  } else if (GroundSlots[s].ItemId != 0) {
    return s;
  } else {
    GroundRingPos = s;
  }
  GroundSlots[s].ItemId = ItemId;
  LoadGroundPictures(s, ItemId);
  return s;
}

void Tvr_DXSurItemDB::LoadGroundPictures(int32_t Slot, uint16_t ItemId) {
  TGroundSlot& slot = GroundSlots[Slot];
  // Counts slot fillings, found or not, like IconLoads.
  ++GroundLoads;
  // The shadow belongs to the pictures being replaced: it is made anew.
  slot.ShadowKind = 0;
  const std::optional<vd::ItemPictureNames> record = PictureRecord(ItemId);
  bool found = record && LoadPictureEntry(record->GroundPic, *slot.Pic);
  // The reduction reads rows of 36 pixels: an entry of another size counts as missing.
  if (!found || slot.Pic->Width != kItemGroundSize || slot.Pic->Height != kItemGroundSize) {
    Clear(*slot.Pic, kItemGroundSize, kItemGroundSize);
    Clear(*slot.Small, kItemGroundSmallSize, kItemGroundSmallSize);
    return;
  }
  // Every fourth row and column is dropped: row i takes source row i + i div 3,
  // and pixels 3j, 3j + 1, 3j + 2 take source pixels 4j, 4j + 1, 4j + 2.
  for (int32_t i = 0; i < kItemGroundSmallSize; ++i) {
    // Output row 3 reads source row 4, and the last row, 26, reads 26 + 8 = 34, within the 36 rows
    // checked above.
    const uint16_t* src = slot.Pic->Row(i + i / 3);
    uint16_t* dst = slot.Small->Row(i);
    // Nine groups of three make up the 27 pixels; the last, j = 8, fills 24 to 26 from source
    // pixels 32 to 34.
    for (int32_t j = 0; j < kItemGroundSmallSize / 3; ++j) {
      dst[3 * j] = src[4 * j];
      dst[3 * j + 1] = src[4 * j + 1];
      dst[3 * j + 2] = src[4 * j + 2];
    }
  }
}

bool Tvr_DXSurItemDB::DrawGroundPicture(int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y, uint16_t ItemId) {
  const Tvr_PlainPic& pic = *GroundSlots[GetGroundSlot(ItemId)].Pic;
  if (BackBuffer.Pixels) BackBuffer.DrawPic(X, Y, pic, 1);
  // The mouse is made relative to the picture's corner, so the test also works while BackBuffer
  // has no pixels and nothing is drawn.
  return pic.IsKeyAt(MouseX - X, MouseY - Y, 0);
}

bool Tvr_DXSurItemDB::DrawGroundPictureSmall(int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y, uint16_t ItemId) {
  const Tvr_PlainPic& pic = *GroundSlots[GetGroundSlot(ItemId)].Small;
  if (BackBuffer.Pixels) BackBuffer.DrawPic(X, Y, pic, 1);
  return pic.IsKeyAt(MouseX - X, MouseY - Y, 0);
}

void Tvr_DXSurItemDB::DrawGroundPictureCentred(int32_t X, int32_t Y, uint16_t ItemId, uint16_t, int32_t) {
  const Tvr_PlainPic& pic = *GroundSlots[GetGroundSlot(ItemId)].Pic;
  // 18 is half of the 36-pixel picture and must follow kItemGroundSize if that changes.
  if (BackBuffer.Pixels) BackBuffer.DrawPic(X - 18, Y - 18, pic, 1);
}

void Tvr_DXSurItemDB::DrawGroundShadow(int32_t X, int32_t Y, uint16_t ItemId, int32_t Kind) {
  // Searches without loading, so a shadow never pushes another item out of the ring. The next test
  // drops a free slot, which has no picture to cast one.
  int32_t s = FindGroundSlot(ItemId);
  if (s < 0 || GroundSlots[s].ItemId == 0 || (Kind != 1 && Kind != 2)) return;
  TGroundSlot& slot = GroundSlots[s];
  // A slot keeps one shadow for both sizes, so asking for the other kind rebuilds it, while
  // repeated calls with the same kind reuse it.
  if (Kind != slot.ShadowKind) {
    const Tvr_PlainPic& from = Kind == 1 ? *slot.Pic : *slot.Small;
    if (!slot.Shadow) slot.Shadow = KeyedPicture(from.Width, from.Height);
    if (slot.Shadow->Width != from.Width || slot.Shadow->Height != from.Height)
      Clear(*slot.Shadow, from.Width, from.Height);
    // The kind is recorded only when the mask was made; otherwise the test below skips the drawing
    // and the next call for this kind tries again.
    if (Tvr_PlainPic::MakeShadowMask(from, *slot.Shadow)) slot.ShadowKind = Kind;
  }
  if (Kind == slot.ShadowKind && BackBuffer.Pixels) BackBuffer.DrawPic(X, Y, *slot.Shadow, 1);
}
