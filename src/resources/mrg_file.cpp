/*
 * Opens an archive, checks and loads its index, and serves reads of single entries. The
 * constructor fills the entry table and a name table sorted for binary search; IndexOf then turns
 * a name into the record number that the other methods take. Entry reads all pass through
 * ReadInside, which checks the range, tries the read-ahead window, falls back to the file and then
 * moves the entry's cursor. Cursors, window and stream change on reads without a lock, so calls on
 * one object must not run at the same time.
 */
#include "resources/mrg_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/data_root.h"
#include "base/file_log.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"

namespace {

constexpr int32_t kRecordSize = 13;

// The bytes are joined as unsigned words, so the result depends on neither host byte order nor
// alignment: 01 02 00 00 gives 513 and four FF bytes give -1.
int32_t Int32At(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

[[noreturn]] void Malformed(const std::string& path, const std::string& what) {
  throw vd::RangeError("archive " + path + ": " + what);
}

// The name text: one name per line; CR LF, a lone CR or a lone LF end a
// line and a NUL ends the text. A last line without its end still counts.
std::vector<std::string> SplitNameLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t end = text.find('\0');
  if (end == std::string::npos) end = text.size();
  size_t i = 0;
  // Blank lines are kept, because a line's position is its record number: "a", CR LF, LF, "b"
  // yields "a", "" and "b".
  while (i < end) {
    size_t j = i;
    while (j < end && text[j] != '\r' && text[j] != '\n') ++j;
    lines.push_back(text.substr(i, j - i));
    if (j < end && text[j] == '\r' && j + 1 < end && text[j + 1] == '\n') ++j;
    i = j + 1;
  }
  return lines;
}

std::string UnderDataRoot(const std::string& path) {
  // DataRoot is looked for anywhere in the path, so a path that already went through here comes
  // back unchanged.
  return path.find(DataRoot) == std::string::npos ? DataRoot + path : path;
}

}  // namespace

// Count stays 0, so ValidIndex refuses every number and IndexOf finds nothing.
Tvr_MrgFile::Tvr_MrgFile(const std::string& path, TEmpty) : Path(UnderDataRoot(path)) {}

std::unique_ptr<Tvr_MrgFile> Tvr_MrgFile::OpenOrEmpty(const std::string& path) {
  try {
    return std::make_unique<Tvr_MrgFile>(path);
  } catch (const std::exception& e) {
    // This constructor is private, which make_unique cannot reach, hence the plain new.
    auto empty = std::unique_ptr<Tvr_MrgFile>(new Tvr_MrgFile(path, TEmpty{}));
    // The archive's own errors name it already; the line names it once.
    std::string reason = e.what();
    const std::string prefix = "archive " + empty->Path + ": ";
    if (reason.rfind(prefix, 0) == 0) reason.erase(0, prefix.size());
    WriteErrorLog(empty->Path + ": damaged archive, read as empty: " + reason);
    return empty;
  }
}

Tvr_MrgFile::Tvr_MrgFile(const std::string& path) {
  Path = UnderDataRoot(path);
  // A missing archive reads as an empty one; nothing is created on disk.
  if (!platform::FileExists(Path)) return;
  if (!Stream.Open(Path)) Malformed(Path, "cannot be opened for reading");
  FileSize = Stream.Size();

  uint8_t header[8];
  if (FileSize < 8 || Stream.ReadAt(0, header, 8) != 8) Malformed(Path, "shorter than its header");
  int32_t n = Int32At(header);
  int32_t l = Int32At(header + 4);
  if (n < 0 || l < 0) Malformed(Path, "negative entry count or name length");
  // Summed in 64 bits so that large header values cannot wrap before the two checks below; N = 2
  // and L = 10 give 8 + 26 + 10 = 44. Both checks come before the index is allocated, which bounds
  // that allocation by the file's size.
  int64_t dataStart = 8 + int64_t{kRecordSize} * n + l;
  if (dataStart > std::numeric_limits<int32_t>::max()) Malformed(Path, "index too large");
  if (dataStart > FileSize) Malformed(Path, "shorter than its index");
  Count = n;
  NameTextLength = l;
  DataStart = static_cast<int32_t>(dataStart);
  if (Count == 0) return;

  std::vector<uint8_t> index(static_cast<size_t>(kRecordSize) * Count);
  if (Stream.ReadAt(8, index.data(), static_cast<int64_t>(index.size())) != static_cast<int64_t>(index.size()))
    Malformed(Path, "index cut short");
  Entries.resize(static_cast<size_t>(Count));
  for (int32_t k = 0; k < Count; ++k) {
    const uint8_t* rec = index.data() + static_cast<size_t>(k) * kRecordSize;
    TMrgEntry& e = Entries[static_cast<size_t>(k)];
    e.Size = Int32At(rec);
    e.Position = Int32At(rec + 4);
    int64_t start = int64_t{DataStart} + e.Position;
    // An entry of size 0 may start exactly at the end of the file.
    if (e.Size < 0 || e.Position < 0 || start + e.Size > FileSize)
      Malformed(Path, "entry " + std::to_string(k) + " lies outside the file");
    e.Cursor = start;
  }

  std::string text(static_cast<size_t>(NameTextLength), '\0');
  if (Stream.ReadAt(8 + int64_t{kRecordSize} * Count, text.data(), NameTextLength) != NameTextLength)
    Malformed(Path, "name text cut short");
  std::vector<std::string> lines = SplitNameLines(text);
  // Line k names record k; lines beyond the index name nothing.
  size_t named = std::min(lines.size(), static_cast<size_t>(Count));
  Names.reserve(named);
  for (size_t k = 0; k < named; ++k)
    Names.push_back(TMrgName{lines[k], vd::GbkLower(lines[k]), static_cast<int32_t>(k)});
  // IndexOf searches with this same ordering of Key; change both together. Sorting also brings
  // equal keys side by side for the duplicate check, where two blank lines clash as well.
  std::sort(Names.begin(), Names.end(), [](const TMrgName& a, const TMrgName& b) { return a.Key < b.Key; });
  auto dup = std::adjacent_find(Names.begin(), Names.end(),
                                [](const TMrgName& a, const TMrgName& b) { return a.Key == b.Key; });
  if (dup != Names.end()) Malformed(Path, "name \"" + dup->Name + "\" occurs twice");
}

int32_t Tvr_MrgFile::IndexOf(const std::string& Name) const {
  std::string key = vd::GbkLower(Name);
  auto it = std::lower_bound(Names.begin(), Names.end(), key,
                             [](const TMrgName& a, const std::string& k) { return a.Key < k; });
  // lower_bound stops at the first key not less than the wanted one, which may be a different
  // name.
  return it != Names.end() && it->Key == key ? it->Index : -1;
}

int32_t Tvr_MrgFile::EntrySize(int32_t Index) const {
  return ValidIndex(Index) ? Entries[static_cast<size_t>(Index)].Size : -1;
}

int32_t Tvr_MrgFile::EntryPos(int32_t Index) const {
  if (!ValidIndex(Index)) return -1;
  const TMrgEntry& e = Entries[static_cast<size_t>(Index)];
  // With DataStart 44, Position 100 and Cursor 150 the result is 6.
  return vd::Narrow<int32_t>(e.Cursor - e.Position - DataStart);
}

// Index is not checked here; callers do that first. When a read throws, the cursor stays where it
// was.
void Tvr_MrgFile::ReadInside(int32_t Index, int64_t Pos, void* Buffer, int32_t Count) {
  TMrgEntry& e = Entries[static_cast<size_t>(Index)];
  int64_t start = int64_t{DataStart} + e.Position;
  // For an entry at 144 of size 20, reading 4 bytes at 160 ends at 164 and passes, while 5 bytes
  // throw. A Count of 0 is accepted even at the entry's end.
  if (Count < 0 || Pos < start || Pos + Count > start + e.Size)
    throw vd::RangeError("archive " + Path + ": read outside entry " + std::to_string(Index));
  // The file may have been cut short by another program since it was opened.
  if (Count > 0 && !ReadThroughWindow(Pos, Buffer, Count) && Stream.ReadAt(Pos, Buffer, Count) != Count)
    throw vd::RangeError("archive " + Path + ": read past the end of the file");
  e.Cursor = Pos + Count;
}

namespace {
constexpr int64_t kMrgWindowBytes = 32768;
// Larger reads go to the file directly: they gain nothing from the window.
constexpr int32_t kMrgWindowedReadMax = 4096;
}  // namespace

bool Tvr_MrgFile::ReadThroughWindow(int64_t Pos, void* Buffer, int32_t Count) {
  if (Count > kMrgWindowedReadMax) return false;
  // A window filled at 1000 with 32768 bytes ends at 33768: 100 bytes at 5000 come from memory,
  // but 16 bytes at 33760 refill it. The window starts at Pos, so reading backwards past its start
  // refills it too.
  if (Pos < WindowStart || Pos + Count > WindowStart + WindowSize) {
    if (!Window) Window = std::make_unique<uint8_t[]>(static_cast<size_t>(kMrgWindowBytes));
    const int64_t got =
        Stream.ReadAt(Pos, Window.get(), std::min(kMrgWindowBytes, std::max<int64_t>(FileSize - Pos, 0)));
    // Start and size are recorded even after a short read, so they describe what the window really
    // holds; ReadInside then tries the file directly.
    WindowStart = Pos;
    WindowSize = std::max<int64_t>(got, 0);
    if (Pos + Count > WindowStart + WindowSize) return false;
  }
  std::memcpy(Buffer, Window.get() + (Pos - WindowStart), static_cast<size_t>(Count));
  return true;
}

int32_t Tvr_MrgFile::ReadAt(int32_t Index, void* Buffer, int32_t Count, int32_t Offset) {
  if (!ValidIndex(Index)) return 0;
  // This moves the same cursor that ReadNext uses, so mixing the two on one entry changes where
  // ReadNext goes on.
  ReadInside(Index, int64_t{DataStart} + Entries[static_cast<size_t>(Index)].Position + Offset, Buffer, Count);
  return Count;
}

int32_t Tvr_MrgFile::ReadNext(int32_t Index, void* Buffer, int32_t Count) {
  if (!ValidIndex(Index)) return 0;
  ReadInside(Index, Entries[static_cast<size_t>(Index)].Cursor, Buffer, Count);
  return Count;
}

int32_t Tvr_MrgFile::ReadEntry(int32_t Index, void* Buffer) {
  if (!ValidIndex(Index)) return 0;
  const TMrgEntry& e = Entries[static_cast<size_t>(Index)];
  ReadInside(Index, int64_t{DataStart} + e.Position, Buffer, e.Size);
  return e.Size;
}

void Tvr_MrgFile::Seek(int32_t Index, int32_t Offset) {
  if (!ValidIndex(Index)) return;
  TMrgEntry& e = Entries[static_cast<size_t>(Index)];
  // Offset is not checked here; one outside the entry makes the next ReadNext throw.
  e.Cursor = int64_t{DataStart} + e.Position + Offset;
}

std::vector<uint8_t> Tvr_MrgFile::ReadEntryBytes(int32_t Index) {
  if (!ValidIndex(Index)) return {};
  // An entry of size 0 also gives an empty vector, so emptiness alone does not prove a bad Index.
  std::vector<uint8_t> bytes(static_cast<size_t>(Entries[static_cast<size_t>(Index)].Size));
  ReadEntry(Index, bytes.data());
  return bytes;
}

int32_t Tvr_MrgFile::ReadNextInt32(int32_t Index) {
  // Any returned number could be a real field value, so a bad Index throws here instead of giving
  // 0.
  if (!ValidIndex(Index)) throw vd::RangeError("archive " + Path + ": no entry " + std::to_string(Index));
  uint8_t b[4];
  ReadNext(Index, b, 4);
  return Int32At(b);
}

std::string Tvr_MrgFile::NameOf(int32_t Index) const {
  // Names is ordered by key, not by record, so this is a linear scan.
  for (const TMrgName& n : Names)
    if (n.Index == Index) return n.Name;
  return {};
}
