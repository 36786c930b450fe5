/*
 * Turns picture numbers into 16-bit pixels held in one fixed pool, and fills and blends the light
 * masks. A number resolves to an archive entry or a QR stream, whose header is checked before its
 * pixels go to the end of the pool and Commit adds a record and a slot. Later uses find the slot
 * through the record and raise its counter, Tick lowers it, and CompactPool drops expired slots
 * and slides the rest down. Record and slot name each other, so both must change together. A slot
 * pointer or pixel address holds only until the next load or compaction.
 */
#include "resources/cache_pic_db.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#include "base/data_root.h"
#include "base/file_log.h"
#include "platform/range_error.h"
#include "resources/display_surfaces.h"
#include "resources/mrg_file.h"
#include "resources/pixel_routines.h"

int32_t PoolBudget = 4000000;
std::array<std::array<Tvr_PlainPic, 2>, kLightKinds + 1> LightMasks;
Tvr_CachePicDB* vr_CachePicDB = nullptr;

namespace {

// The fifteen archives in number order, and the two whose entries are 8-bit sprites.
constexpr const char* kArchiveNames[] = {
    "pic\\menu.mrg",    "pic\\menu2.mrg",   "pic\\menu3.mrg",   "pic\\menu4.mrg",    "pic\\menu5.mrg",
    "pic\\menu6.mrg",   "pic\\menu7.mrg",   "pic\\menu8.mrg",   "pic\\menu9.mrg",    "pic\\menu10.mrg",
    "pic\\rtmenu1.mrg", "pic\\rtmenu2.mrg", "pic\\KComMrg.mrg", "pic\\KComMrg4.mrg", "pic\\smap.mrg",
};
constexpr int32_t kArchiveCount = 15;
// Both are indexes into kArchiveNames. LoadPicture chooses the sprite decoder by them, so they
// must follow any change in the order of the names.
constexpr int32_t kKComArchive = 12;
constexpr int32_t kKCom4Archive = 13;
// Name lookups try menu7 before menu6: a picture replaced in menu7 wins.
constexpr int32_t kSearchOrder[kArchiveCount] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14};

// Bytes 2C 01 00 00 give 300 on any host. The top byte is shifted as unsigned, since a value of
// 128 or more would reach the sign bit of an int.
int32_t Le32(const uint8_t* p) {
  return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24);
}

// W, H and S of a menu picture header: a size of 1 .. kMaxEntryPictureSide a
// side whose pixels take exactly S bytes.
bool ValidHeader(int32_t W, int32_t H, int32_t S) {
  // A 20 x 10 picture must state 400 bytes. The product is taken in 64 bits so that large header
  // values cannot wrap round to a matching S.
  return EntryPictureSizeOK(W, H) && int64_t{W} * H * 2 == S;
}

}  // namespace

int32_t PoolBudgetForMemoryClass(int32_t MemoryClass) {
  switch (MemoryClass) {
    case 0:
      return 1000000;
    case 1:
      return 2000000;
    default:
      return 4000000;
  }
}

void LoadLightMasks() {
  // Emptying first means an entry that is absent or refused below leaves no mask from an earlier
  // load.
  FreeLightMasks();
  // A damaged archive is logged and read as empty: no light masks, no lights.
  std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty("pic\\mask.mrg");
  Tvr_MrgFile& masks = *archive;
  for (int32_t kind = 1; kind <= kLightKinds; ++kind)
    for (int32_t variant = 0; variant < 2; ++variant) {
      // Kind 4, variant 1 gives 8 - 2 + 1 = 7.
      int32_t entry = 2 * kind - 2 + variant;
      if (entry >= masks.Count) continue;
      try {
        LightMasks[kind][variant].LoadFromMrg(masks, entry);
      } catch (const vd::RangeError& e) {
        // A damaged mask stays empty and draws no light.
        WriteErrorLog(masks.Path + ": light mask " + masks.NameOf(entry) + " refused: " + e.what());
        LightMasks[kind][variant].Attach(nullptr, 0, 0, 0);
      }
    }
}

void FreeLightMasks() {
  for (auto& kind : LightMasks)
    for (auto& mask : kind) mask.Attach(nullptr, 0, 0, 0);
}

Tvr_CachePicDB::Tvr_CachePicDB(const std::string& MenuPath) {
  OpenArchives(MenuPath);
  // Archive pictures take 0 to Total - 1 and the QR pictures Total + 1 and Total + 2. Number Total
  // has a record too, but SourceOf finds nothing for it, so it never loads.
  Pictures.assign(static_cast<size_t>(Total) + 3, TPictureRecord{});
  const int32_t budget = std::max(PoolBudget, 0);
  // 4,000,000 pixels become 8,000,000 bytes. Doubling in 64 bits and capping below INT32_MAX keeps
  // later byte counts within int32_t.
  PoolCapacity = static_cast<int32_t>(std::min<int64_t>(int64_t{budget} * 2, INT32_MAX - 8));
  // Zero-filled, as fresh pages: no picture ever shows what a previous run
  // left in memory, and the pool costs nothing until pictures are loaded.
  Pool.Reset(static_cast<size_t>(PoolCapacity / 2) + 4);
  // The help pages' picture is made when the first page is shown.
  FillPortraits();
}

// Defined here because the header only declares Tvr_MrgFile, and the unique_ptr members need the
// full type to delete it.
Tvr_CachePicDB::~Tvr_CachePicDB() = default;

void Tvr_CachePicDB::OpenArchives(const std::string& MenuPath) {
  Archives.clear();
  Bases.clear();
  int64_t base = 0;
  // A damaged archive (logged) costs only its own pictures, not every
  // window's: it is read as empty and its names are not found.
  for (int32_t k = 0; k < kArchiveCount; ++k) {
    Archives.push_back(Tvr_MrgFile::OpenOrEmpty(k == 0 ? MenuPath : std::string(kArchiveNames[k])));
    // An empty archive still takes its place in both vectors, so the fixed archive indexes stay
    // right. Archives of 100, 0 and 50 entries get bases 0, 100 and 100, and a Total of 150.
    Bases.push_back(static_cast<int32_t>(base));
    base += Archives.back()->Count;
  }
  Total = vd::Narrow<int32_t>(base);
  NewInfo = Tvr_MrgFile::OpenOrEmpty("pic\\newinfo.mrg");
  // The shared layout keeps the second help archive with the pictures; an
  // installation of its own keeps it at the top of the data folder.
  NewInfo2 =
      Tvr_MrgFile::OpenOrEmpty(DataRoot.find("share") != std::string::npos ? "pic\\newinfo2.mrg" : "newinfo2.mrg");
}

// Only the limits change: surfaces already made stay, and VideoUsed with them, until they are
// freed by the usual paths.
void Tvr_CachePicDB::SetPictureQuality(int32_t Quality) {
  switch (Quality) {
    case 0:
      VideoBudget = 430080;
      DirectWrite = true;
      break;
    case 1:
      VideoBudget = 1572864;
      DirectWrite = false;
      break;
    default:
      VideoBudget = 5242880;
      DirectWrite = false;
      break;
  }
}

int32_t Tvr_CachePicDB::GetPictureId(const std::string& Name) const {
  if (Name.empty()) return -1;
  for (int32_t k : kSearchOrder) {
    int32_t e = Archives[k]->IndexOf(Name);
    if (e >= 0) return Bases[k] + e;
  }
  return -1;
}

// These numbers are separate from those of GetPictureId. With 30 entries in newinfo, entry 4 of
// newinfo2 is page 34, and DrawInfoScreen subtracts the 30 again.
int32_t Tvr_CachePicDB::GetInfoPictureId(const std::string& Name) const {
  if (Name.empty()) return -1;
  int32_t e = NewInfo->IndexOf(Name);
  if (e >= 0) return e;
  e = NewInfo2->IndexOf(Name);
  return e >= 0 ? e + NewInfo->Count : -1;
}

int32_t Tvr_CachePicDB::GetPortraitId(int32_t Sex, int32_t Group, int32_t Index) const {
  if (Sex < 0 || Sex > 1 || Group < 0 || Group > 4 || Index < 1 || Index > 16) return -1;
  return Portraits[Sex][Group][Index];
}

// Needs the archives open and Bases filled, so the constructor calls it after OpenArchives.
void Tvr_CachePicDB::FillPortraits() {
  static constexpr const char* kSexPrefix[2] = {"hbd", "hgd"};
  static constexpr const char* kGroupCode[5] = {"00", "10", "20", "30", ""};
  static constexpr const char* kGroup4[2][4] = {{"hbd40", "hgd4001", "hbd50", "hbd5001"},
                                                {"hgd6", "hgd6001", "hgd7", "hgd7001"}};
  for (int32_t sex = 0; sex < 2; ++sex)
    for (int32_t group = 0; group < 5; ++group) {
      Portraits[sex][group][0] = -1;
      for (int32_t index = 1; index <= 16; ++index) {
        std::string name = std::string(kSexPrefix[sex]) + kGroupCode[group];
        // Indexes 6 to 16 get no digit and share one picture: for sex 0 and group 1, index 3 looks
        // up "hbd103" and index 9 "hbd10".
        if (index <= 5) name += static_cast<char>('0' + index);
        int32_t id = Archives[0]->IndexOf(name);
        if (id < 0) {
          int32_t e = Archives[1]->IndexOf(name);
          id = e >= 0 ? e + Bases[1] : -1;
        }
        Portraits[sex][group][index] = id;
      }
    }
  // Group 4 takes its final values here: listed names for indexes 1 to 4, numbered ones after, so
  // sex 1 with index 12 looks up "Nhg012". This search covers all the archives, not just the first
  // two.
  for (int32_t sex = 0; sex < 2; ++sex)
    for (int32_t index = 1; index <= 16; ++index)
      Portraits[sex][4][index] = GetPictureId(index <= 4 ? std::string(kGroup4[sex][index - 1])
                                                         : (sex == 0 ? "Nhb0" : "Nhg0") + std::to_string(index));
}

Tvr_CachePicDB::TSource Tvr_CachePicDB::SourceOf(int32_t Id) const {
  TSource s;
  if (Id == Total + 1 || Id == Total + 2) {
    s.Qr = Id - Total - 1;
    return s;
  }
  // An empty archive has an empty range and matches nothing. A number outside every range leaves
  // all three fields at -1.
  for (int32_t k = 0; k < kArchiveCount; ++k)
    if (Id >= Bases[k] && Id < Bases[k] + Archives[k]->Count) {
      s.Archive = k;
      s.Entry = Id - Bases[k];
      return s;
    }
  return s;
}

// -- Loading and the pool --

int64_t Tvr_CachePicDB::AllocPool(int32_t Size) {
  // Only finds room: PoolUsed moves in Commit, so a load that fails in between leaves the space
  // free. Comparing with the remaining room avoids overflow in PoolUsed + Size.
  if (Size < 0) return -1;
  if (Size > PoolCapacity - PoolUsed) CompactPool();
  if (Size > PoolCapacity - PoolUsed) return -1;
  return PoolUsed;
}

// Example: sizes 100 (expired), 40, 60 (expired) and 30. The second picture moves from 100 to 0
// and into slot 0, the fourth from 200 to 40 and into slot 1, and PoolUsed ends at 70.
void Tvr_CachePicDB::CompactPool() {
  int64_t shift = 0;
  int32_t write = -1;  // the first evicted slot, then the next free place
  int64_t used = 0;
  auto* bytes = reinterpret_cast<uint8_t*>(Pool.data());
  for (int32_t s = 0; s < SlotCount; ++s) {
    TCacheSlot& slot = Slots[s];
    TPictureRecord& rec = Pictures[slot.Id];
    if (slot.Counter == -1) {
      if (slot.Surface) {
        slot.Surface.reset();
        VideoUsed -= slot.Width * slot.Height * 2;
      }
      shift += rec.Size;
      // Address returns to -1, so the next draw loads the picture again.
      rec = TPictureRecord{};
      if (write < 0) write = s;
      continue;
    }
    used += rec.Size;
    if (write < 0) continue;
    // Source and target overlap when the picture is larger than the gap, hence memmove. Going
    // upwards in address order never overwrites pixels still to be moved.
    if (shift > 0 && rec.Size > 0) std::memmove(bytes + rec.Address - shift, bytes + rec.Address, rec.Size);
    rec.Address -= shift;
    rec.Slot = write;
    if (write != s) Slots[write] = std::move(slot);
    ++write;
  }
  PoolUsed = static_cast<int32_t>(used);
  if (write >= 0) {
    // Slots from write on are evicted or already moved out. With nothing evicted, write is still
    // -1 and the slots stay as they are.
    Slots.resize(static_cast<size_t>(write));
    SlotCount = write;
  }
}

void Tvr_CachePicDB::Commit(int32_t Id, int64_t Address, int32_t Size, int32_t W, int32_t H) {
  // SlotCount is read before it grows, so it is the index of the slot pushed below. Slots must
  // therefore stay in step with SlotCount.
  Pictures[Id] = TPictureRecord{Address, Size, SlotCount};
  TCacheSlot slot;
  slot.Id = Id;
  slot.Width = W;
  slot.Height = H;
  slot.Counter = 2;
  Slots.push_back(std::move(slot));
  ++SlotCount;
  PoolUsed += Size;
}

bool Tvr_CachePicDB::Store(int32_t Id, int32_t W, int32_t H, const uint8_t* LittleEndianPixels) {
  const int32_t size = W * H * 2;
  const int64_t address = AllocPool(size);
  // A picture larger than the free pool is not drawn this frame; its pixels
  // are never written past the pool's end.
  if (address < 0) return false;
  uint16_t* dst = Pool.data() + address / 2;
  if (size > 0) std::memcpy(dst, LittleEndianPixels, static_cast<size_t>(size));
  if constexpr (std::endian::native == std::endian::big)
    for (int64_t i = 0, n = int64_t{W} * H; i < n; ++i) dst[i] = static_cast<uint16_t>(dst[i] << 8 | dst[i] >> 8);
  Commit(Id, address, size, W, H);
  return true;
}

bool Tvr_CachePicDB::Store(int32_t Id, const Tvr_MemSur& Pic) {
  const int32_t w = Pic.Width, h = Pic.Height;
  // Checked in 64 bits before the 32-bit product below, which then cannot overflow because
  // PoolCapacity fits int32_t.
  if (int64_t{w} * h * 2 > PoolCapacity) return false;
  const int32_t size = w * h * 2;
  const int64_t address = AllocPool(size);
  if (address < 0) return false;
  uint16_t* dst = Pool.data() + address / 2;
  // Copied row by row, so the pool holds the rows packed without padding, as ViewOf and GetPixel
  // expect.
  for (int32_t y = 0; y < h; ++y) std::memcpy(dst + int64_t{y} * w, Pic.Row(y), static_cast<size_t>(w) * 2);
  Commit(Id, address, size, w, h);
  return true;
}

bool Tvr_CachePicDB::LoadPicture(int32_t Id) {
  const TSource src = SourceOf(Id);
  if (src.Qr >= 0) {
    // The QR manager's own streams: checked as entries are, but a stream the
    // manager has not filled yet may come later, so nothing is remembered.
    std::span<const uint8_t> stream;
    if (QrStreamSource) stream = QrStreamSource(src.Qr);
    if (stream.size() < kEntryHeaderBytes) return false;
    const int32_t w = Le32(stream.data()), h = Le32(stream.data() + 4), s = Le32(stream.data() + 8);
    if (!ValidHeader(w, h, s) || s > static_cast<int64_t>(stream.size()) - kEntryHeaderBytes) return false;
    return Store(Id, w, h, stream.data() + kEntryHeaderBytes);
  }
  if (src.Archive < 0) return false;
  Tvr_MrgFile& archive = *Archives[src.Archive];
  try {
    if (src.Archive == kKComArchive || src.Archive == kKCom4Archive) {
      archive.Seek(src.Entry, 0);
      SpriteDecoder.LoadFromMrg(archive, src.Entry);
      return Store(Id, SpriteDecoder);
    }
    uint8_t header[kEntryHeaderBytes];
    archive.ReadAt(src.Entry, header, kEntryHeaderBytes, 0);
    const int32_t w = Le32(header), h = Le32(header + 4), s = Le32(header + 8);
    if (!ValidHeader(w, h, s))
      return Refuse(
          Id, "size " + std::to_string(w) + " x " + std::to_string(h) + " with " + std::to_string(s) + " pixel bytes");
    // A 10 x 10 picture states 200 bytes, so its entry must hold at least 212 with the header.
    if (s > int64_t{archive.EntrySize(src.Entry)} - kEntryHeaderBytes) return Refuse(Id, "pixels cut short");
    // A picture larger than the whole pool is not drawn; the entry itself is sound.
    if (s > PoolCapacity) return false;
    const int64_t address = AllocPool(s);
    // Not a refusal: the entry is sound and may fit in a later frame, once other pictures have
    // expired.
    if (address < 0) return false;
    uint16_t* dst = Pool.data() + address / 2;
    // Reads straight into the pool. If this throws, Commit has not run, so the next load simply
    // reuses the partly filled space.
    archive.ReadNext(src.Entry, dst, s);
    if constexpr (std::endian::native == std::endian::big)
      for (int64_t i = 0, n = int64_t{w} * h; i < n; ++i) dst[i] = static_cast<uint16_t>(dst[i] << 8 | dst[i] >> 8);
    Commit(Id, address, s, w, h);
    return true;
  } catch (const vd::RangeError& e) {
    return Refuse(Id, e.what());
  }
}

bool Tvr_CachePicDB::Refuse(int32_t Id, const std::string& Why) {
  // Remembered, so that a window drawing the picture every frame does not
  // read the entry again each time; logged once for the same reason.
  Pictures[Id].Damaged = true;
  const TSource src = SourceOf(Id);
  // Id must belong to an archive: a QR number has Archive -1 and would index outside the vector.
  const Tvr_MrgFile& archive = *Archives[src.Archive];
  WriteErrorLog(archive.Path + ": picture " + archive.NameOf(src.Entry) + " (entry " + std::to_string(src.Entry) +
                ") refused: " + Why);
  return false;
}

// Drawn once a frame, a picture swings between 2 and 1. Each further draw in a frame adds one
// more, so pictures drawn often take longer to expire. The count stops at INT32_MAX rather than
// overflow.
void Tvr_CachePicDB::Bump(int32_t& Counter) {
  if (Counter > 0) {
    if (Counter < INT32_MAX) ++Counter;
  } else {
    Counter = 2;
  }
}

Tvr_CachePicDB::TCacheSlot* Tvr_CachePicDB::Use(int32_t Id) {
  if (!ValidId(Id) || Pictures[Id].Damaged) return nullptr;
  if (Pictures[Id].Address < 0) {
    // Loading sets the counter to 2.
    if (!LoadPicture(Id)) return nullptr;
    // Looked up only after loading, which may have compacted or regrown Slots.
    return &Slots[Pictures[Id].Slot];
  }
  TCacheSlot& slot = Slots[Pictures[Id].Slot];
  Bump(slot.Counter);
  return &slot;
}

const uint16_t* Tvr_CachePicDB::PixelsOf(int32_t Id) const {
  if (!ValidId(Id) || Pictures[Id].Address < 0) return nullptr;
  return Pool.data() + Pictures[Id].Address / 2;
}

void Tvr_CachePicDB::ViewOf(int32_t Id, const TCacheSlot& Slot, Tvr_PlainPic& View) const {
  // The view borrows pool memory, so it must not be kept across a load. Attach takes a writable
  // pointer, hence the cast.
  View.Attach(const_cast<uint16_t*>(PixelsOf(Id)), Slot.Width, Slot.Height, Slot.Width * 2);
  View.SetKeyEnabled(1);
  View.SetKeyColor(0);
}

bool Tvr_CachePicDB::IsCached(int32_t Id) const {
  return ValidId(Id) && Pictures[Id].Address >= 0;
}

bool Tvr_CachePicDB::HasSurface(int32_t Id) const {
  return IsCached(Id) && Slots[Pictures[Id].Slot].Surface != nullptr;
}

int32_t Tvr_CachePicDB::UsageCounter(int32_t Id) const {
  return IsCached(Id) ? Slots[Pictures[Id].Slot].Counter : -2;
}

bool Tvr_CachePicDB::PictureSize(int32_t Id, int32_t& Width, int32_t& Height) {
  Width = Height = 0;
  if (!ValidId(Id) || Pictures[Id].Damaged) return false;
  // Loading starts the counter at 2, but asking the size of a cached picture does not raise it, so
  // measuring alone does not keep a picture alive.
  if (Pictures[Id].Address < 0 && !LoadPicture(Id)) return false;
  const TCacheSlot& slot = Slots[Pictures[Id].Slot];
  Width = slot.Width;
  Height = slot.Height;
  return true;
}

bool Tvr_CachePicDB::IsOpaqueAt(int32_t Id, int32_t X, int32_t Y) const {
  return GetPixel(Id, X, Y) != 0;
}

// Neither loads nor raises the counter. In a picture 10 wide, point (3, 2) is pixel 2 * 10 + 3 =
// 23.
uint16_t Tvr_CachePicDB::GetPixel(int32_t Id, int32_t X, int32_t Y) const {
  const uint16_t* pixels = PixelsOf(Id);
  if (!pixels) return 0;
  const TCacheSlot& slot = Slots[Pictures[Id].Slot];
  if (X < 0 || Y < 0 || X >= slot.Width || Y >= slot.Height) return 0;
  return pixels[int64_t{Y} * slot.Width + X];
}

void Tvr_CachePicDB::Tick() {
  // A picture loaded at 2 and not drawn again reaches -1 after three ticks and stays there, the
  // value CompactPool looks for. Until then, and until a compaction, its pixels remain usable.
  for (int32_t s = 0; s < SlotCount; ++s)
    if (Slots[s].Counter >= 0) --Slots[s].Counter;
  if (HelpPageNo >= 0 && HelpCounter >= 0) --HelpCounter;
  // Only the surface goes; the decoded page stays in HelpPic, so showing the same page again needs
  // no decoding.
  if (HelpSurface && HelpCounter == -1) {
    HelpSurface.reset();
    VideoUsed -= kHelpSurfaceBytes;
  }
}

void Tvr_CachePicDB::FreeIdleSurfaces() {
  for (int32_t s = 0; s < SlotCount; ++s) {
    TCacheSlot& slot = Slots[s];
    // After a Tick, a picture drawn in the frame just ended still has at least 1 and keeps its
    // surface. The pool pixels stay, so a freed surface can be made again from them.
    if (slot.Counter < 1 && slot.Surface) {
      slot.Surface.reset();
      VideoUsed -= slot.Width * slot.Height * 2;
    }
  }
  if (HelpSurface && HelpCounter <= 0) {
    HelpSurface.reset();
    VideoUsed -= kHelpSurfaceBytes;
  }
}

void BlendLightCentred(const Tvr_PlainPic& Glow, int32_t CX, int32_t CY, bool Doubled) {
  if (!Glow.Pixels || !LightMap.Pixels) return;
  // A glow 64 wide centred on CX = 10 starts at x = -22, so left becomes 22, right stays 64 and dx
  // is 0. The 64-bit sums keep far-off centres from overflowing.
  const int64_t x = int64_t{CX} - Glow.Width / 2, y = int64_t{CY} - Glow.Height / 2;
  const int64_t left = std::max<int64_t>(0, -x), top = std::max<int64_t>(0, -y);
  const int64_t right = std::min<int64_t>(Glow.Width, std::min(800, LightMap.Width) - x);
  const int64_t bottom = std::min<int64_t>(Glow.Height, std::min(600, LightMap.Height) - y);
  // Nothing of the glow lies inside the frame and the map, so there is no rectangle to blend.
  if (left >= right || top >= bottom) return;
  const TRect rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                   static_cast<int32_t>(bottom)};
  const int32_t dx = static_cast<int32_t>(x + left), dy = static_cast<int32_t>(y + top);
  if (Doubled)
    BlitMaxDoubled565(Glow.Pixels, LightMap.Pixels, rect, dx, dy, Glow.Pitch, LightMap.Pitch);
  else
    BlitMax565(Glow.Pixels, LightMap.Pixels, rect, dx, dy, Glow.Pitch, LightMap.Pitch);
}
