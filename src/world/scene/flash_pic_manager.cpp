// The light-effect definitions and the frames loaded for them.
#include "world/scene/flash_pic_manager.h"

#include <algorithm>

#include "base/data_root.h"
#include "base/file_log.h"
#include "platform/files.h"
#include "platform/range_error.h"
#include "platform/read_only_file.h"
#include "resources/mrg_file.h"

TFlashPicManager* vr_FlashPicManager = nullptr;

namespace flash_pic_detail {

// Builds the value from the lowest byte up, so it does not depend on the machine's byte order or
// on p being aligned. The bytes are widened to unsigned before the shift, which keeps a set top
// bit defined: 01 02 00 00 gives 513, FF FF FF FF gives -1.
int32_t Int32Of(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

uint16_t Uint16Of(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// A short string of Room bytes of room: a length byte, then the bytes; a
// length beyond the room is cut to it.
std::string ShortStringOf(const uint8_t* p, size_t Room) {
  // Cutting the length keeps a damaged length byte from reading into the next field: with Room 50,
  // a length byte of 60 yields 50 bytes.
  const size_t length = std::min<size_t>(p[0], Room);
  return std::string(reinterpret_cast<const char*>(p + 1), length);
}

const char* const kFlashPicFile = "dat\\SingleFlashPic.dat";

}  // namespace flash_pic_detail

// Reads by fixed offset rather than by casting to a struct, since the fields are packed and many
// are unaligned (FrameWidth starts at 119). Data must hold kBytes: the last string starts at 154
// and takes 1 + 128 bytes, ending exactly at 283. Bytes 108 to 113 are not read.
TFlashPicRecord TFlashPicRecord::Read(const uint8_t* Data) {
  using namespace flash_pic_detail;
  TFlashPicRecord r;
  r.Id = Int32Of(Data);
  r.Enabled = Data[4];
  r.Archive = ShortStringOf(Data + 5, 50);
  r.Entry = ShortStringOf(Data + 56, 50);
  r.Kind = Data[107];
  r.LoopStart = Uint16Of(Data + 114);
  r.FrameTime = Uint16Of(Data + 116);
  r.SizeMode = Data[118];
  r.FrameWidth = Int32Of(Data + 119);
  r.FrameHeight = Int32Of(Data + 123);
  r.AnchorMode = Data[127];
  r.OffsetX = Int32Of(Data + 128);
  r.OffsetY = Int32Of(Data + 132);
  r.BattleAdjust = Data[136];
  r.BattleX = Int32Of(Data + 137);
  r.BattleY = Int32Of(Data + 141);
  r.OutdoorAdjust = Data[145];
  r.OutdoorX = Int32Of(Data + 146);
  r.OutdoorY = Int32Of(Data + 150);
  r.Name = ShortStringOf(Data + 154, 128);
  return r;
}

void TFlashPicManager::Load() {
  using namespace flash_pic_detail;
  // Both lists are emptied before the file is opened, so each early return leaves no effects from
  // a previous load. Frames that somebody else still holds live on through their shared pointer.
  Records.clear();
  Loaded.clear();
  const std::string path = DataRoot + kFlashPicFile;
  platform::ReadOnlyFile file;
  if (!file.Open(path)) return;
  uint8_t head[4];
  if (file.ReadAt(0, head, 4) != 4) return;
  // Taken as unsigned, so a negative stored count becomes a huge one and is cut by the file size
  // below.
  const auto stated = static_cast<uint32_t>(Int32Of(head));
  if (stated == 0) return;
  // The count is taken no further than the records the file holds.
  const int64_t held = std::max<int64_t>(file.Size() - 4, 0) / TFlashPicRecord::kBytes;
  // A file of 953 bytes has 949 after the count, and 949 / 283 gives 3 whole records: a stated 5
  // becomes 3 and is logged.
  const int64_t count = std::min<int64_t>(stated, held);
  if (count < stated)
    WriteErrorLog(path + ": " + std::to_string(stated) + " effects stated, " + std::to_string(count) + " held");
  std::vector<uint8_t> bytes(static_cast<size_t>(count) * TFlashPicRecord::kBytes);
  if (count > 0 &&
      file.ReadAt(4, bytes.data(), static_cast<int64_t>(bytes.size())) != static_cast<int64_t>(bytes.size())) {
    WriteErrorLog(path + ": the effect records cannot be read");
    return;
  }
  Records.reserve(static_cast<size_t>(count));
  for (int64_t k = 0; k < count; ++k)
    Records.push_back(TFlashPicRecord::Read(bytes.data() + k * TFlashPicRecord::kBytes));
  // One null entry per record, so Loaded and Records keep the same size and LoadFrames can use
  // that size as its upper id limit.
  Loaded.resize(Records.size());
}

// The pointer goes into Records and is valid only until the next Load.
const TFlashPicRecord* TFlashPicManager::FindRecord(int32_t Id) const {
  for (const TFlashPicRecord& r : Records)
    if (r.Id == Id) return &r;
  return nullptr;
}

std::shared_ptr<TSingleFlashPicMem> TFlashPicManager::FindLoaded(int32_t Id) const {
  for (const std::shared_ptr<TSingleFlashPicMem>& m : Loaded)
    if (m && m->Record.Id == Id) return m;
  return nullptr;
}

// Frames already loaded are returned without looking at the definition again. A failed load leaves
// nothing in Loaded, so the next call for that id tries again, and logs again where the refusal is
// logged.
std::shared_ptr<TSingleFlashPicMem> TFlashPicManager::GetPicture(int32_t Id) {
  if (std::shared_ptr<TSingleFlashPicMem> loaded = FindLoaded(Id)) return loaded;
  const TFlashPicRecord* record = FindRecord(Id);
  if (!record) return nullptr;
  switch (record->Kind) {
    case 1:
      return LoadFrames(Id);
    case 2:
      return LoadKind2();
    case 3:
      return LoadKind3();
    default:
      return nullptr;
  }
}

// The definition is checked in full before a slot is touched. From then on the slot is filled in
// place, and each refusal resets it, so that FindLoaded cannot hand out half-loaded frames.
std::shared_ptr<TSingleFlashPicMem> TFlashPicManager::LoadFrames(int32_t Id) {
  const TFlashPicRecord* record = FindRecord(Id);
  if (!record || record->Kind != 1) return nullptr;
  // The frames of id k live at position k - 1: other ids have no place.
  if (Id < 1 || static_cast<size_t>(Id) > Loaded.size()) {
    WriteErrorLog("light effect " + std::to_string(Id) + " refused: id outside 1.." + std::to_string(Loaded.size()));
    return nullptr;
  }
  if (record->SizeMode > 1 || (record->AnchorMode != 1 && record->AnchorMode != 2)) {
    WriteErrorLog("light effect " + std::to_string(Id) + " refused: unknown size or anchor mode");
    return nullptr;
  }
  // The archive path comes from the file: it stays under the data root.
  if (!platform::IsSafeRelativeName(record->Archive)) {
    WriteErrorLog("light effect " + std::to_string(Id) + " refused: archive path outside the data folder");
    return nullptr;
  }
  // A reference to the vector entry itself: resetting it clears the manager's entry, and mem below
  // must not be used after such a reset.
  std::shared_ptr<TSingleFlashPicMem>& slot = Loaded[static_cast<size_t>(Id - 1)];
  if (!slot) slot = std::make_shared<TSingleFlashPicMem>();
  slot->Record = *record;
  const std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty(record->Archive);
  const int32_t index = archive->IndexOf(record->Entry);
  // A missing entry is not logged here; the test for missing pixels below decides.
  if (index >= 0) {
    try {
      archive->Seek(index, 0);
      slot->Frames.LoadFromMrg(*archive, index);
    } catch (const vd::RangeError& e) {
      WriteErrorLog(archive->Path + ": light effect picture " + record->Entry + " refused: " + e.what());
      slot.reset();
      return nullptr;
    }
  }
  TSingleFlashPicMem& mem = *slot;
  // Extra2 is the frame height in size mode 0, but a zero is refused in both modes.
  if (!mem.Frames.Pixels || mem.Frames.Extra2 == 0) {
    slot.reset();
    return nullptr;
  }
  mem.Frames.SetKeyColor(0);
  mem.Frames.SetKeyEnabled(1);
  if (record->SizeMode == 0) {
    mem.FrameWidth = mem.Frames.Extra1;
    mem.FrameHeight = mem.Frames.Extra2;
  } else {
    mem.FrameWidth = record->FrameWidth;
    mem.FrameHeight = record->FrameHeight;
  }
  // Both sizes are divisors just below, so zero and negative values must stop here.
  if (mem.FrameWidth <= 0 || mem.FrameHeight <= 0) {
    WriteErrorLog("light effect " + std::to_string(Id) + " refused: empty frame size");
    slot.reset();
    return nullptr;
  }
  // More than one frame across means a horizontal strip. With frames of 100 x 100, a 400 x 100
  // picture gives across 4 and direction 1; a 100 x 300 picture gives across 1, so the height is
  // divided instead: 3 frames, direction 2.
  const int32_t across = mem.Frames.Width / mem.FrameWidth;
  if (across > 1) {
    mem.FrameCount = across;
    mem.Direction = 1;
  } else {
    mem.FrameCount = mem.Frames.Height / mem.FrameHeight;
    mem.Direction = 2;
  }
  if (mem.FrameCount < 1) {
    WriteErrorLog("light effect " + std::to_string(Id) + " refused: the picture is smaller than one frame");
    slot.reset();
    return nullptr;
  }
  return slot;
}
