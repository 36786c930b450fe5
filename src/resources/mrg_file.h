#pragma once
// The .mrg archive: pictures, sprites, sounds, maps and many tables are read
// through it. Layout (little-endian): N (int32), L (int32), N index records of
// 13 bytes (size, position from the data start, a cursor slot, one spare
// byte), L bytes of names (one per line, line k names record k), then the
// entry data from DataStart = 8 + 13N + L.
//
// Entries are numbered by their record (the line of their name). Every read
// stays inside its entry: a read that would leave it, an archive shorter than
// its index says, or a name that occurs twice raises vd::RangeError. A
// missing archive is an empty archive; the client never writes archives.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/read_only_file.h"

class Tvr_MrgFile {
 public:
  struct TMrgEntry {
    int32_t Size = 0;
    int32_t Position = 0;  // from DataStart
    int64_t Cursor = 0;    // absolute file position of the next ReadNext
  };
  struct TMrgName {
    std::string Name;
    std::string Key;    // Name with ASCII letters lowered: the sort and search key
    int32_t Index = 0;  // the record the name's line belongs to
  };

  // Opens the archive. A Path that does not contain DataRoot is taken
  // relative to it ("pic\items.mrg").
  explicit Tvr_MrgFile(const std::string& Path);
  // Opens the archive like the constructor, except that a damaged one (cut
  // short, a name twice, unreadable) costs only its own entries: one error
  // log line names the file and the reason, and the archive reads as empty.
  static std::unique_ptr<Tvr_MrgFile> OpenOrEmpty(const std::string& Path);
  Tvr_MrgFile(const Tvr_MrgFile&) = delete;
  Tvr_MrgFile& operator=(const Tvr_MrgFile&) = delete;

  // Entry number of Name, compared without regard to ASCII case; -1 when absent.
  int32_t IndexOf(const std::string& Name) const;
  // The entry's size; -1 when Index is out of range.
  int32_t EntrySize(int32_t Index) const;
  // The entry's cursor as an offset from its first byte; -1 when Index is out of range.
  int32_t EntryPos(int32_t Index) const;
  // Reads Count bytes from Offset of the entry and leaves the cursor after
  // them. Returns Count; 0 (nothing read) when Index is out of range.
  int32_t ReadAt(int32_t Index, void* Buffer, int32_t Count, int32_t Offset);
  // Reads Count bytes from the entry's cursor and advances it.
  int32_t ReadNext(int32_t Index, void* Buffer, int32_t Count);
  // Reads the whole entry (EntrySize bytes) and leaves the cursor after it.
  int32_t ReadEntry(int32_t Index, void* Buffer);
  // Sets the entry's cursor to Offset; nothing when Index is out of range.
  void Seek(int32_t Index, int32_t Offset);

  // Conveniences over the operations above.
  // The whole entry; empty when Index is out of range.
  std::vector<uint8_t> ReadEntryBytes(int32_t Index);
  // A little-endian signed 32-bit field at the entry's cursor.
  int32_t ReadNextInt32(int32_t Index);
  // The names in line order (record order); an absent line gives "".
  std::string NameOf(int32_t Index) const;

  int32_t Count = 0;           // N
  int32_t NameTextLength = 0;  // L
  int32_t DataStart = 8;       // 8 + 13N + L
  std::string Path;            // as opened, data root included

 private:
  struct TEmpty {};
  // An archive without entries, standing in for the damaged one at Path.
  Tvr_MrgFile(const std::string& Path, TEmpty);
  bool ValidIndex(int32_t Index) const { return Index >= 0 && Index < Count; }
  // Reads Count bytes at file position Pos, which must lie inside entry Index.
  void ReadInside(int32_t Index, int64_t Pos, void* Buffer, int32_t Count);
  // Small reads come from a window of the file read ahead in one call, so
  // that neighbouring entries (the tiles of a map, the parts of a sprite
  // set) cost one read of the file between them. False when the file no
  // longer holds the bytes.
  bool ReadThroughWindow(int64_t Pos, void* Buffer, int32_t Count);

  std::vector<TMrgEntry> Entries;
  std::vector<TMrgName> Names;  // sorted without regard to case
  platform::ReadOnlyFile Stream;
  int64_t FileSize = 0;
  std::unique_ptr<uint8_t[]> Window;  // made on the first small read
  int64_t WindowStart = 0;
  int64_t WindowSize = 0;  // bytes of the file in Window
};
