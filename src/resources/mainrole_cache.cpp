// Sprite sets and their three caches: finding a set, composing one direction
// of it from its archive entry, and keeping each cache within its budget.
#include <algorithm>
#include <cstring>

#include "base/file_log.h"
#include "platform/range_error.h"
#include "resources/lzss.h"
#include "resources/mainrole.h"
#include "resources/mainrole_archives.h"
#include "resources/mainrole_figures.h"
#include "resources/mrg_file.h"

namespace {

constexpr int32_t kEntryHeader = 4 + 512;  // frame count and palette
// The decoder holds 700 x 700 pixels; a larger frame could never be drawn.
constexpr int64_t kMaxFramePixels = int64_t{kDecoderSide} * kDecoderSide;

uint32_t CacheLe32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// One direction of a set read from its entry, before it goes into a slot.
template <int32_t MaxFrames>
struct TComposed {
  TSpriteFrames<MaxFrames> Set;
  std::array<uint16_t, 256> Palette{};
};

// Reads direction Direction of the set in entry Index of Archive. False, with
// Why, when the entry is not a set this cache can hold: more frames than the
// scratch or a slot takes, records whose packed bytes run backwards or past
// the entry, or an entry the archive cannot deliver. Scratch receives the
// frame records.
template <int32_t MaxFrames>
bool ReadSet(Tvr_MrgFile& Archive, int32_t Index, int32_t Direction, std::vector<FrameRecord>& Scratch,
             TComposed<MaxFrames>& Out, std::string& Why) {
  if (Direction < 0 || Direction > 7) return false;
  int64_t size = Archive.EntrySize(Index);
  if (size < kEntryHeader) {
    Why = "shorter than its header";
    return false;
  }
  try {
    uint8_t header[kEntryHeader];
    Archive.ReadAt(Index, header, kEntryHeader, 0);
    uint32_t n = CacheLe32(header);
    if (n > Scratch.size()) {
      Why = std::to_string(n) + " frames";
      return false;
    }
    int64_t dataStart = kEntryHeader + int64_t{FrameRecord::kSize} * n;
    if (dataStart > size) {
      Why = "frame records cut short";
      return false;
    }
    for (size_t c = 0; c < 256; ++c) Out.Palette[c] = Le16(header + 4 + 2 * c);

    std::vector<uint8_t> records(static_cast<size_t>(FrameRecord::kSize) * n);
    if (n > 0) Archive.ReadAt(Index, records.data(), static_cast<int32_t>(records.size()), kEntryHeader);
    for (size_t k = 0; k < n; ++k) {
      const uint8_t* r = records.data() + k * FrameRecord::kSize;
      FrameRecord& f = Scratch[k];
      f.dx = static_cast<int16_t>(Le16(r));
      f.dy = static_cast<int16_t>(Le16(r + 2));
      f.width = Le16(r + 4);
      f.height = Le16(r + 6);
      f.end = CacheLe32(r + 8);
    }

    // Frames beyond 8 x (N div 8) belong to no direction.
    int32_t perDir = static_cast<int32_t>(n / 8);
    if (perDir > MaxFrames) {
      Why = std::to_string(perDir) + " frames a direction";
      return false;
    }
    int32_t first = Direction * perDir;
    uint32_t start = first == 0 ? 0 : Scratch[static_cast<size_t>(first - 1)].end;
    uint32_t prev = start;
    int64_t pixels = 0;
    for (int32_t i = 0; i < perDir; ++i) {
      const FrameRecord& f = Scratch[static_cast<size_t>(first + i)];
      if (f.end < prev) {
        Why = "packed frames out of order";
        return false;
      }
      prev = f.end;
      int64_t p = int64_t{f.width} * f.height;
      if (p <= kMaxFramePixels) pixels += p;
    }
    uint32_t finish = prev;
    if (int64_t{finish} > size - dataStart) {
      Why = "packed frames cut short";
      return false;
    }

    std::vector<uint8_t> packed(finish - start);
    if (!packed.empty())
      Archive.ReadAt(Index, packed.data(), static_cast<int32_t>(packed.size()),
                     static_cast<int32_t>(dataStart + start));

    TSpriteFrames<MaxFrames>& set = Out.Set;
    set.FrameCount = perDir;
    set.Size = static_cast<int32_t>(pixels);
    // Cleared, so a frame whose block unpacks short shows transparent pixels.
    set.Block.reset(new uint8_t[static_cast<size_t>(std::max<int64_t>(pixels, 1))]());
    int64_t outPos = 0;
    uint32_t inPos = start;
    for (int32_t i = 0; i < perDir; ++i) {
      const FrameRecord& f = Scratch[static_cast<size_t>(first + i)];
      set.Records[static_cast<size_t>(i)] = f;
      int64_t p = int64_t{f.width} * f.height;
      if (p <= kMaxFramePixels) {
        uint8_t* dst = set.Block.get() + outPos;
        // Each frame unpacks into its own width x height place and never beyond it.
        LzssDecode(static_cast<int32_t>(f.end - inPos), packed.data() + (inPos - start), dst, static_cast<int32_t>(p));
        set.Frames[static_cast<size_t>(i)] = dst;
        outPos += p;
      }
      inPos = f.end;
    }
    return true;
  } catch (const vd::RangeError& e) {
    // An archive shorter than its index says: the set is as good as missing.
    Why = e.what();
    return false;
  }
}

}  // namespace

template <class Slot>
void TSpriteCache<Slot>::Free(int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(Slots.size())) return;
  Slot& s = Slots[static_cast<size_t>(i)];
  if (!s.Occupied()) return;
  BytesInUse -= s.Set.Size;
  s = Slot{};
  IndexValid = false;
}

template <class Slot>
void TSpriteCache<Slot>::Trim() {
  IndexValid = false;
  const int32_t c = Cursor;
  auto at = [this](int32_t i) -> Slot& { return Slots[static_cast<size_t>(i)]; };
  // The oldest sets lie after the cursor...
  for (int32_t i = c + 1; i < Used; ++i) {
    Free(i);
    if (BytesInUse <= Budget) {
      int32_t gap = i - c;
      for (int32_t k = i + 1; k < Used; ++k) at(k - gap) = std::move(at(k));
      for (int32_t k = Used - gap; k < Used; ++k) at(k) = Slot{};
      return;
    }
  }
  // ...then come those from slot 0 on.
  for (int32_t k = 0; k < c; ++k) {
    Free(k);
    if (BytesInUse <= Budget) {
      for (int32_t m = k + 1; m <= c; ++m) at(m - (k + 1)) = std::move(at(m));
      for (int32_t m = c - k; m <= c; ++m) at(m) = Slot{};
      Cursor = c - (k + 1);
      return;
    }
  }
  // Only the new set is left, and it alone may be over the budget.
  if (c != 0) {
    at(0) = std::move(at(c));
    at(c) = Slot{};
  }
  Cursor = 0;
}

template <class Slot>
void TSpriteCache<Slot>::Reindex() {
  IndexFirstFree = Used;
  for (int32_t i = 0; i < Used; ++i)
    if (!Slots[static_cast<size_t>(i)].Occupied()) {
      IndexFirstFree = i;
      break;
    }
  size_t size = 16;
  int bits = 4;
  while (size < static_cast<size_t>(IndexFirstFree) * 2) size <<= 1, ++bits;
  Index.assign(size, {0, -1});
  IndexShift = 64 - bits;
  const size_t mask = size - 1;
  for (int32_t i = 0; i < IndexFirstFree; ++i) {
    const uint64_t key = Slots[static_cast<size_t>(i)].IndexKey();
    size_t h = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> IndexShift);
    // Of two slots with one key the lower is found, as a scan finds it.
    while (Index[h].second >= 0 && Index[h].first != key) h = (h + 1) & mask;
    if (Index[h].second < 0) Index[h] = {key, i};
  }
  IndexValid = true;
}

template <class Slot>
int32_t TSpriteCache<Slot>::Find(uint64_t Key, int32_t& FirstFree) {
  if (!IndexValid) Reindex();
  FirstFree = IndexFirstFree;
  const size_t mask = Index.size() - 1;
  for (size_t h = static_cast<size_t>((Key * 0x9E3779B97F4A7C15ull) >> IndexShift);; h = (h + 1) & mask) {
    if (Index[h].second < 0) return -1;
    if (Index[h].first == Key) return Index[h].second;
  }
}

template struct TSpriteCache<TBodySlot>;
template struct TSpriteCache<TLookSlot>;
template struct TSpriteCache<TSpecialSlot>;

template <class Slot, class NameOf, class WriteKey>
int32_t Tmainrole::FindOrCompose(TSpriteCache<Slot>& Cache, uint64_t Key, std::span<const int32_t> Archives,
                                 NameOf nameOf, int32_t Direction, bool KeepPalette, WriteKey writeKey) {
  int32_t firstFree;
  const int32_t found = Cache.Find(Key, firstFree);
  if (found >= 0) return found;
  Cache.Cursor = firstFree < Cache.Used ? firstFree : (Cache.Cursor + 1) % Cache.Used;

  const std::string name = nameOf();
  Tvr_MrgFile* archive = nullptr;
  int32_t index = -1;
  for (int32_t a : Archives) {
    index = Archives_[static_cast<size_t>(a)]->IndexOf(name);
    if (index >= 0) {
      archive = Archives_[static_cast<size_t>(a)].get();
      break;
    }
  }
  if (!archive) return -1;

  constexpr int32_t kMax = decltype(Slot{}.Set)::kMaxFrames;
  TComposed<kMax> composed;
  // A set that cannot be held leaves the slot at the cursor as it was.
  std::string why;
  if (!ReadSet(*archive, index, Direction, Scratch_, composed, why)) {
    if (!why.empty() && RefusedSets_.insert(archive->Path + '\n' + name).second)
      WriteErrorLog(archive->Path + ": sprite set " + name + " refused: " + why);
    return -1;
  }

  Cache.Free(Cache.Cursor);
  Slot& slot = Cache.Slots[static_cast<size_t>(Cache.Cursor)];
  writeKey(slot);
  slot.Set = std::move(composed.Set);
  slot.Set.Serial = ++NextSerial_;
  if constexpr (requires { slot.Palette; }) {
    if (KeepPalette) slot.Palette = composed.Palette;
  }
  Cache.SlotsChanged();
  Cache.BytesInUse += slot.Set.Size;
  if (Cache.BytesInUse > Cache.Budget) Cache.Trim();
  return Cache.Cursor;
}

void Tmainrole::GetBodySet(uint32_t Code, uint8_t Action, int32_t Direction, uint8_t Shadow, int32_t& Slot) {
  Slot = -1;
  const FigureRow* row = FigureRowOf(Code);
  if (!row || Direction < 0 || Direction > 7) return;
  auto dir = static_cast<uint8_t>(Direction);
  const int32_t archive[1] = {FigureArchive(Code, Action, *row)};
  Slot = FindOrCompose(
      Body_, TBodySlot::Key(Code, Action, dir, Shadow), archive,
      [&] { return (Shadow ? row->ShadowEntry : row->BodyEntry) + std::to_string(Action); }, Direction, true,
      [&](TBodySlot& s) {
        s.Code = static_cast<uint8_t>(Code);
        s.Action = Action;
        s.Direction = dir;
        s.Shadow = Shadow;
      });
}

void Tmainrole::GetLookSet(uint32_t Code, uint8_t Action, int32_t Direction, uint16_t LookId, int32_t& Slot,
                           int32_t& Colour) {
  Slot = -1;
  ShortString<4> modelField;
  LookModelOfView(LookId, Code, Colour, modelField);
  const std::string_view model = modelField.view();
  const FigureRow* row = FigureRowOf(Code);
  if (model.empty() || !row || Direction < 0 || Direction > 7) return;
  // This figure's MB models have their standing and walking sets the other way round.
  if (Code == 4 && model.find("MB") != std::string_view::npos) {
    if (Action == 2)
      Action = 3;
    else if (Action == 3)
      Action = 2;
  }
  auto dir = static_cast<uint8_t>(Direction);
  const int32_t archive[1] = {FigureArchive(Code, Action, *row)};
  bool composed = false;
  Slot = FindOrCompose(
      Look_, TLookSlot::Key(Code, Action, dir, model), archive,
      [&] { return row->LookPrefix + std::string(model) + ".cp" + std::to_string(Action); }, Direction, false,
      [&](TLookSlot& s) {
        s.Code = static_cast<uint8_t>(Code);
        s.Action = Action;
        s.Direction = dir;
        s.Model = std::string(model);
        composed = true;
      });
  if (Slot >= 0 && composed) SetLookPalette(Slot, row->PalettePrefix + std::string(model));
}

void Tmainrole::GetSpecialSet(int32_t Id, uint8_t Kind, int32_t Direction, int32_t& Slot) {
  Slot = -1;
  // Id 0 marks a free slot and kinds outside 1..6 name no set.
  if (Id == 0 || Kind < 1 || Kind > 6 || Direction < 0 || Direction > 7) return;
  auto dir = static_cast<uint8_t>(Direction);
  Slot = FindOrCompose(
      Special_, TSpecialSlot::Key(Id, Kind, dir), kSpecialSearchOrder,
      [&] { return "role\\" + ZeroPad4(Id) + SpecialKindSuffix(Kind) + ".cp"; }, Direction, true,
      [&](TSpecialSlot& s) {
        s.Id = Id;
        s.Kind = Kind;
        s.Direction = dir;
      });
}

void Tmainrole::LookModelOfView(uint16_t LookId, uint32_t Code, int32_t& Colour, ShortString<4>& Model) const {
  Colour = 0;
  Model = ShortString<4>{};
  bool male = IsMaleFigure(Code);
  if (!male && !IsFemaleFigure(Code)) return;
  std::string_view name = LookNames_[LookId][male ? 1 : 0].view();
  std::array<char, 6> buffer;
  bool family = Code == 5 || Code == 131 || (Code >= 20 && Code <= 25) || (Code >= 146 && Code <= 151);
  if (family) name = DefaultModelNameView(name, buffer);
  // A look drawn for one sex only still dresses the other, in its own colour.
  if (name.empty()) name = LookNames_[LookId][male ? 0 : 1].view();
  Model.assign(name.substr(0, 4));
  std::string_view digits = name.size() > 4 ? name.substr(4, 2) : std::string_view();
  bool numeric =
      !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  int32_t value = 0;
  if (numeric)
    for (char c : digits) value = value * 10 + (c - '0');
  // A palette record has six variants; a colour number beyond them takes the last.
  Colour = std::clamp(value, 0, 5);
}

void Tmainrole::LookModelOf(uint16_t LookId, uint32_t Code, int32_t& Colour, std::string& Model) const {
  ShortString<4> model;
  LookModelOfView(LookId, Code, Colour, model);
  Model = model.str();
}

void Tmainrole::SetLookPalette(int32_t Slot, const std::string& Name) {
  if (Slot < 0 || Slot >= static_cast<int32_t>(Look_.Slots.size())) return;
  int32_t found = 0;
  for (int32_t i = 0; i < PaletteCount_; ++i)
    if (Palettes_[static_cast<size_t>(i)].Name == Name) {
      found = i;
      break;
    }
  Look_.Slots[static_cast<size_t>(Slot)].PaletteIndex = found;
}

void Tmainrole::FreeBodySet(int32_t Slot) {
  Body_.Free(Slot);
}
void Tmainrole::TrimBodyCache() {
  Body_.Trim();
}
