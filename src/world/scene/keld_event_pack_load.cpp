// Loading a map's event entry: events, conditions and effects with their
// tagged lists and war records.
#include <algorithm>
#include <cstring>

#include "base/file_log.h"
#include "base/message_sink.h"
#include "platform/range_error.h"
#include "resources/lzss.h"
#include "resources/mrg_file.h"
#include "world/scene/keld_event_pack.h"

namespace keld_event_load_detail {

// The data of the entry ends inside a record.
struct TEntryEnds {};

// Little-endian fields of an unpacked event entry. Reading past the end
// throws TEntryEnds; a list is read only when all of its entries are there.
class TEventEntryReader {
 public:
  // Keeps only a pointer to the caller's bytes, so the buffer must outlive the reader;
  // ReadEventEntry holds it for the whole load.
  TEventEntryReader(const uint8_t* Data, size_t Length) : data_(Data), length_(Length) {}
  void Read(void* Out, size_t Count) {
    // Compares with what is left instead of adding to pos_, so a huge Count cannot wrap the sum.
    // The throw comes before the copy, leaving Out and pos_ untouched.
    if (Count > length_ - pos_) throw TEntryEnds{};
    std::memcpy(Out, data_ + pos_, Count);
    pos_ += Count;
  }
  uint8_t U8() {
    uint8_t v;
    Read(&v, 1);
    return v;
  }
  uint16_t U16() {
    uint8_t b[2];
    Read(b, 2);
    // Assembled byte by byte, low byte first, so the result does not depend on the host's byte
    // order: bytes 10 and 39 give 10 + 39 x 256 = 9994.
    return static_cast<uint16_t>(b[0] | b[1] << 8);
  }
  uint32_t U32() {
    uint8_t b[4];
    Read(b, 4);
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  // A 32-bit count of entries of EntrySize bytes, all of which must follow.
  size_t ListCount(size_t EntrySize) {
    const uint32_t n = U32();
    // The product is taken in 64 bits: a count of 0x40000000 with 4-byte entries would wrap to 0
    // in 32 bits and pass. Since the entries must all be present, the count is also a fair size
    // for the caller's vector, which is allocated before any entry is read.
    if (uint64_t{n} * EntrySize > length_ - pos_) throw TEntryEnds{};
    return n;
  }

 private:
  const uint8_t* data_;
  size_t length_;
  size_t pos_ = 0;
};

std::vector<int32_t> ReadNumbers(TEventEntryReader& In) {
  std::vector<int32_t> v(In.ListCount(4));
  for (int32_t& x : v) x = In.I32();
  return v;
}

// An entry takes 6 bytes in the file, 2 for the code and 4 for the value. Fields are read singly
// because the stored record has no padding, while the struct in memory may have some.
std::vector<CodeValue> ReadCodeValues(TEventEntryReader& In) {
  std::vector<CodeValue> v(In.ListCount(6));
  for (CodeValue& e : v) {
    e.Code = In.U16();
    e.Value = In.I32();
  }
  return v;
}

std::vector<CodeValue2> ReadCodeValue2s(TEventEntryReader& In) {
  std::vector<CodeValue2> v(In.ListCount(10));
  for (CodeValue2& e : v) {
    e.Code = In.U16();
    e.Value = In.I32();
    e.Value2 = In.I32();
  }
  return v;
}

// 15 bytes per entry: a tag byte, a 2-byte word and three 4-byte values. The size given to
// ListCount must stay in step with the reads in the loop.
std::vector<WarParam> ReadWarParams(TEventEntryReader& In) {
  std::vector<WarParam> v(In.ListCount(15));
  for (WarParam& p : v) {
    p.Tag = In.U8();
    p.Word = In.U16();
    p.Value1 = In.I32();
    p.Value2 = In.I32();
    p.Value3 = In.I32();
  }
  return v;
}

// Blocks of tag 0 (items), 1 (skills) and 2 (attributes) up to tag 255; any
// other tag carries no data, and a tag met again replaces its list.
void ReadTaggedLists(TEventEntryReader& In, std::vector<CodeValue>& Items, std::vector<CodeValue2>& Skills,
                     std::vector<CodeValue>& Attrs) {
  // Each pass takes at least one byte, so data without the closing 255 ends the loop through
  // TEntryEnds instead of running on.
  for (;;) {
    switch (In.U8()) {
      case 0:
        Items = ReadCodeValues(In);
        break;
      case 1:
        Skills = ReadCodeValue2s(In);
        break;
      case 2:
        Attrs = ReadCodeValues(In);
        break;
      case 255:
        return;
      default:
        break;
    }
  }
}

// Tests against the table's capacity, not against the number of records loaded: the events come
// first in the entry, when the condition and effect counts are still unknown. The runner tests
// effect numbers against the loaded count later.
void CheckNumbers(const std::vector<int32_t>& Numbers, int32_t TableSize, const char* What) {
  for (int32_t n : Numbers)
    if (n < 0 || n >= TableSize) throw vd::RangeError(std::string(What) + " number outside its table");
}

void ReadEvent(TEventEntryReader& In, TKeld_Event& E) {
  In.Read(E.Reserved.data(), E.Reserved.size());
  // Any stored value but 1 becomes 0, and Happen1 refuses an event whose status is 0.
  E.Status = In.U8() == 1 ? 1 : 0;
  E.Conditions = ReadNumbers(In);
  E.Effects = ReadNumbers(In);
  CheckNumbers(E.Conditions, TKeld_ConditionTable::kSize, "condition");
  CheckNumbers(E.Effects, TKeld_EffectTable::kSize, "effect");
}

// The kind byte decides which fields follow. Records carry no length of their own, so a branch
// that reads one byte too many or too few shifts everything after it in the entry. Fields a kind
// does not carry keep their cleared values.
void ReadCondition(TEventEntryReader& In, TKeld_Condition& C) {
  C.Clear();
  C.Kind = In.U8();
  const uint8_t k = C.Kind;
  if ((k >= 1 && k <= 4) || (k >= 11 && k <= 14)) {
    C.Param = In.U8();
    ReadTaggedLists(In, C.ItemList, C.SkillList, C.AttrList);
  } else if (k == 5) {
    C.Param = In.U8();
    for (int16_t& s : C.States) s = static_cast<int16_t>(In.U16());
  } else if (k == 6) {
    In.Read(C.Lower.data(), C.Lower.size());
    In.Read(C.Upper.data(), C.Upper.size());
  } else if (k == 7) {
    for (int32_t* v : {&C.Value0, &C.Value1, &C.Value2, &C.Value3, &C.Value4, &C.Value5}) *v = In.I32();
  } else if (k == 8) {
    C.Param = In.U8();
    C.AttrList = ReadCodeValues(In);
  } else if (k == 9) {
    C.Param = In.U8();
  } else if (k == 10 || k == 20) {
    C.Value1 = In.I32();
  } else if (k == 15) {
    // Three values in the file, but they go to Value1, Value3 and Value5; Value2 and Value4 stay
    // cleared.
    for (int32_t* v : {&C.Value1, &C.Value3, &C.Value5}) *v = In.I32();
  } else if ((k >= 16 && k <= 19) || k == 21 || k == 27 || k == 28) {
    C.Value3 = In.I32();
    C.Value5 = In.I32();
  } else if (k == 22) {
    // The stored order is Value1, Value0, Value3, not ascending; the order of this list is the
    // file's.
    for (int32_t* v : {&C.Value1, &C.Value0, &C.Value3}) *v = In.I32();
  } else if (k >= 23 && k <= 26) {
    C.AttrList = ReadCodeValues(In);
  } else if (k == 31) {
    for (int32_t* v : {&C.Value1, &C.Value2, &C.Value3}) *v = In.I32();
  } else if (k == 32) {
    for (int32_t* v : {&C.Value1, &C.Value2, &C.Value3, &C.Value4, &C.Value5}) *v = In.I32();
  }
  // 0, 29, 30 and 33..255 carry nothing.
}

void ReadWar(TEventEntryReader& In, TKeld_War& W) {
  W.BattleId = In.I32();
  W.Result1Event = In.I32();
  W.Result0Event = In.I32();
  W.Option = In.U8();
  W.Mode = In.U8();
  // A foe takes 26 bytes: a 2-byte id, a 21-byte name field and three single bytes.
  W.Foes.resize(In.ListCount(26));
  for (WarFoe& f : W.Foes) {
    f.Id = In.U16();
    uint8_t name[21];
    In.Read(name, sizeof name);
    // The first byte of the name field is its length and up to 20 characters follow. A stored
    // length of 200 is cut to 20, so the copy stays inside the buffer; the full 21 bytes are
    // consumed whatever the length.
    f.Name.assign(reinterpret_cast<const char*>(name + 1), std::min<size_t>(name[0], 20));
    f.Byte1 = In.U8();
    f.Byte2 = In.U8();
    f.Count = In.U8();
  }
  W.Status.UseValue = In.U8();
  W.Status.Value = In.I32();
  W.Status.Params = ReadWarParams(In);
  W.Status.Extras = ReadWarParams(In);
}

// As with conditions, the kind alone fixes the layout, so a new kind with data needs its own case
// here or the records after it are misread.
void ReadEffect(TEventEntryReader& In, TKeld_Effect& F, int32_t Number) {
  F.Clear();
  F.Kind = In.U8();
  // The effect remembers its own position in EffectTable.
  F.Index = Number;
  switch (F.Kind) {
    case 1:
    case 21:
      F.Texts = ReadNumbers(In);
      break;
    case 2:
      ReadWar(In, F.War);
      break;
    case 3:
      F.MapId = In.I32();
      F.X = In.I32();
      F.Y = In.I32();
      F.Direction = In.U8();
      break;
    case 4:
    case 5:
      F.Param1 = In.U8();
      F.Param2 = In.U8();
      ReadTaggedLists(In, F.ItemList, F.SkillList, F.AttrList);
      break;
    case 9:
      F.Number = In.I32();
      F.Choices.resize(In.ListCount(8));
      for (Choice& c : F.Choices) {
        c.TextId = In.I32();
        c.EventIndex = In.I32();
      }
      break;
    case 10:
    case 14:
    case 18:
    case 19:
    case 20:
    case 22:
    case 23:
      F.Number = In.I32();
      break;
    case 11:
    case 36:
      F.Value = In.I32();
      break;
    case 13:
      F.ExtraA = In.I32();
      F.ExtraB = In.I32();
      // Stored inverted: a 0 byte sets the flag, any other value clears it.
      F.ExtraFlag = In.U8() == 0;
      break;
    case 16:
      F.Events = ReadNumbers(In);
      break;
    case 25:
    case 26:
      F.Number = In.I32();
      // These kinds have no full war record but put their two follow-up events in the same fields
      // as kind 2, so RunResultEvent can read them without looking at the kind.
      F.War.Result1Event = In.I32();
      F.War.Result0Event = In.I32();
      break;
    case 27:
    case 34:
      F.Number = In.I32();
      F.Value = In.I32();
      break;
    case 28:
      F.AttrList = ReadCodeValues(In);
      break;
    case 29:
    case 30:
    case 31:
    case 35:
      // Same two fields as kinds 27 and 34 but stored the other way round, so the cases cannot be
      // merged.
      F.Value = In.I32();
      F.Number = In.I32();
      break;
    case 32:
      F.Number = In.I32();
      F.Events = ReadNumbers(In);
      break;
    default:
      break;  // 0, 6..8, 12, 15, 17, 24, 33 and 37..255 carry nothing
  }
}

// Reads a table's count and records. A count above the table is a range
// error; data that ends inside a record keeps the records read whole (Count)
// and throws TEntryEnds.
template <class TTable, class TReadRecord>
void ReadTable(TEventEntryReader& In, TTable& Table, const char* What, TReadRecord ReadRecord) {
  // Compared as unsigned, so a count with the top bit set is refused as too large and never
  // reaches the signed loop bound.
  const uint32_t count = In.U32();
  if (count > static_cast<uint32_t>(TTable::kSize))
    throw vd::RangeError(std::string(What) + " count " + std::to_string(count) + " above the table");
  for (int32_t i = 0; i < static_cast<int32_t>(count); ++i) {
    auto& record = Table.Items[static_cast<size_t>(i)];
    // A record left half read is cleared: the next map reuses it.
    try {
      ReadRecord(In, record, i);
    } catch (const TEntryEnds&) {
      record.Clear();
      Table.Count = i;
      throw;
    } catch (const vd::RangeError&) {
      record.Clear();
      Table.Count = i;
      throw;
    }
    // Count grows only after a record was read whole, so the records below Count are complete at
    // every moment, also when the next one throws.
    Table.Count = i + 1;
  }
}

}  // namespace keld_event_load_detail

// The three tables follow one another in one stream and must be read in this order. If the data
// ends among the events, the conditions and effects are not reached and keep the count 0 set by
// LoadEvents. That case still returns true; only a range error returns false.
bool TKeld_EventPack::ReadEventEntry(const std::vector<uint8_t>& Data, const std::string& Entry) {
  using namespace keld_event_load_detail;
  TEventEntryReader in(Data.data(), Data.size());
  try {
    ReadTable(in, EventTable, "event", [](TEventEntryReader& In, TKeld_Event& E, int32_t) { ReadEvent(In, E); });
    ReadTable(in, ConditionTable, "condition",
              [](TEventEntryReader& In, TKeld_Condition& C, int32_t) { ReadCondition(In, C); });
    ReadTable(in, EffectTable, "effect",
              [](TEventEntryReader& In, TKeld_Effect& F, int32_t N) { ReadEffect(In, F, N); });
  } catch (const TEntryEnds&) {
    WriteErrorLog("map events " + Entry + ": the entry ends inside a record; the records before it are kept");
  } catch (const vd::RangeError& e) {
    WriteErrorLog("map events " + Entry + " refused: " + e.what());
    return false;
  }
  return true;
}

void TKeld_EventPack::LoadEvents(const std::string& Entry) {
  // Emptied before the archives are searched, so a map whose entry is missing or unreadable does
  // not go on with the previous map's events.
  EventTable.ClearAll();
  ConditionTable.ClearAll();
  EffectTable.ClearAll();
  EventTable.Count = 0;
  ConditionTable.Count = 0;
  EffectTable.Count = 0;

  std::vector<uint8_t> packed;
  bool found = false, read = false;
  for (Tvr_MrgFile* archive : {EvtArchive3.get(), EvtArchive2.get()}) {
    // An archive that is not there counts as one without the entry, and the search moves on to the
    // other.
    const int32_t index = archive ? archive->IndexOf(Entry) : -1;
    if (index < 0) continue;
    found = true;
    try {
      packed = archive->ReadEntryBytes(index);
      read = true;
    } catch (const vd::RangeError& e) {
      WriteErrorLog("map events " + Entry + ": " + e.what());
    }
    // The first archive that has the entry settles the matter: when reading it fails, the older
    // archive is not tried in its place.
    break;
  }
  if (!found) WriteErrorLog("map events " + Entry + ": no entry in the event archives");
  if (read) {
    const auto len = static_cast<int32_t>(std::min<size_t>(packed.size(), INT32_MAX));
    const int32_t size = LzssUnpackedSize(packed.data(), len);
    // Never more room than the stream can fill (18 bytes from a 2-byte
    // reference and its share of a flag byte), whatever the header says.
    const int64_t bound = std::min<int64_t>(int64_t{len} * 9 + 32, INT32_MAX);
    // For 1000 packed bytes the bound is 9032. A header size of 5000 gives room for 5000, a header
    // size of 1000000 gives 9032, and a size of 0 or less also gives 9032.
    const auto room = static_cast<int32_t>(size <= 0 ? bound : std::min<int64_t>(size, bound));
    std::vector<uint8_t> data(static_cast<size_t>(room));
    const int32_t produced = LzssDecode(len, packed.data(), data.data(), room);
    if (produced != size) ShowDisplayMessage("Evt express error");
    // Cuts the buffer to what was really unpacked, so the reader meets the end of the data and not
    // the zeros behind it.
    data.resize(static_cast<size_t>(std::clamp(produced, 0, room)));
    if (!ReadEventEntry(data, Entry)) {
      // A refused entry leaves no part of itself behind.
      EventTable.ClearAll();
      ConditionTable.ClearAll();
      EffectTable.ClearAll();
      EventTable.Count = 0;
      ConditionTable.Count = 0;
      EffectTable.Count = 0;
    }
  }
  // Runs on every path, also after a missing or refused entry, because the lists come from the map
  // objects and not from the tables.
  BuildObjectLists();
}
