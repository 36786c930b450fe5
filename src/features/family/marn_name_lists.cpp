/*
 * Loads and saves a character's block list and friend list, each in a file named after the
 * character's own id. Reading prefers the binary record file and falls back to an older text file
 * only when the binary one does not exist. Writing produces the binary form, then removes the text
 * file and copies the list to vr_GameSet. In memory a list is a set of parallel string vectors,
 * where one index means one entry, so entries must be added or skipped in all of them together.
 */
#include "features/family/marn_name_lists.h"

#include <algorithm>

#include "app/game_set.h"
#include "app/game_set_bytes.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "base/text_helpers.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/text_format.h"
#include "ui/note_form.h"
#include "world/people/player_manager.h"

namespace name_lists {
namespace {

// A friend record holds the mark first, then the name's length byte at 3 with 16 bytes of text at
// 4 to 19, then the id at 20. Reader and builder share these offsets, so a change here makes
// existing files unreadable.
constexpr size_t kFriendNameAt = 3;
constexpr size_t kFriendIdAt = 20;

// A length byte and its room; a length beyond the room reads the room.
std::string NameListShortText(const std::string& b, size_t at, size_t room) {
  const size_t n = std::min<size_t>(gameset_bytes::U8(b, at), room);
  return b.substr(at + 1, n);
}

void PutNameListShortText(std::string& b, size_t at, const std::string& text, size_t room) {
  // A text longer than its room keeps whole characters.
  const size_t n = vd::GbkCutPoint(text, room);
  gameset_bytes::PutU8(b, at, static_cast<uint8_t>(n));
  // Replaces n bytes with n bytes, so the block keeps its size and later records stay in place.
  // The unused rest of the room keeps the zeros the builder filled in.
  b.replace(at + 1, n, text, 0, n);
}

// The records a file of that record size holds in full, and whether that is
// as many as its count says.
size_t NameListWholeRecords(const std::string& bytes, size_t size, bool* complete) {
  size_t count = 0, held = 0;
  if (bytes.size() >= 2) {
    count = gameset_bytes::U16(bytes, 0);
    held = (bytes.size() - 2) / size;
  }
  // A count of 5 with room for only 3 full records returns 3 and reports incomplete. Bytes after
  // the counted records are ignored, while a file under 2 bytes, even an empty one, counts as
  // incomplete.
  if (complete) *complete = bytes.size() >= 2 && held >= count;
  return std::min(count, held);
}

void NameListNotice(const std::string& text) {
  // Without a note form the notice is dropped; the log entry of a read fault is written
  // regardless.
  if (vr_NoteForm) vr_NoteForm->ShowNotice(text, 0);
}

// A file that is there but cannot be read whole: the player hears of it, the
// log says which.
void NameListReadFault(const std::string& name) {
  WriteErrorLog("name list: " + name + " could not be read whole");
  NameListNotice(GBK("读档不完整"));
}

}  // namespace

const std::string& PlainMark() {
  static const std::string mark = "__";
  return mark;
}
const std::string& ChannelMark() {
  return GBK("“");
}

std::string ListFolder() {
  return CharacterFileFolder();
}
std::string BlockFileName(int32_t OwnId) {
  return Tvr_GameSet::BlockListFileName(OwnId);
}
std::string BlockTextFileName(int32_t OwnId) {
  // Pads to ten digits where the friend file uses eleven, and only that keeps the two names apart:
  // id 123 gives zr0000000123.txt here and zr00000000123.txt there.
  return vd::Format("zr%.10d.txt", OwnId);
}
std::string FriendFileName(int32_t OwnId) {
  return Tvr_GameSet::FriendListFileName(OwnId);
}
std::string FriendTextFileName(int32_t OwnId) {
  return vd::Format("zr%.11d.txt", OwnId);
}

std::vector<TMarn_BlockRd> ParseBlockFile(const std::string& Bytes, bool* Complete) {
  std::vector<TMarn_BlockRd> out;
  const size_t n = NameListWholeRecords(Bytes, kBlockRdSize, Complete);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 2 + i * kBlockRdSize;
    // Keeps the raw length byte beside the capped name, so that ReadBlockList can still recognise
    // and drop a damaged record.
    out.push_back(
        {gameset_bytes::I32(Bytes, at), gameset_bytes::U8(Bytes, at + 4), NameListShortText(Bytes, at + 4, kNameRoom)});
  }
  return out;
}

std::vector<TMarn_FriendRd> ParseFriendFile(const std::string& Bytes, bool* Complete) {
  std::vector<TMarn_FriendRd> out;
  const size_t n = NameListWholeRecords(Bytes, kFriendRdSize, Complete);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 2 + i * kFriendRdSize;
    out.push_back({NameListShortText(Bytes, at, kMarkRoom), gameset_bytes::U8(Bytes, at + kFriendNameAt),
                   NameListShortText(Bytes, at + kFriendNameAt, kNameRoom),
                   gameset_bytes::I32(Bytes, at + kFriendIdAt)});
  }
  return out;
}

std::string BuildBlockFile(const TBlockList& List) {
  // The shortest vector decides, so uneven lists are never read past their end; entries beyond
  // kMaxEntries are not saved.
  const size_t n = std::min({List.Ids.size(), List.Names.size(), kMaxEntries});
  std::string b(2 + n * kBlockRdSize, '\0');
  gameset_bytes::PutU16(b, 0, static_cast<uint16_t>(n));
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 2 + i * kBlockRdSize;
    // Ids are text in the lists and become numbers only here; the record starts with the id in 4
    // bytes, then the name's length byte and text.
    gameset_bytes::PutI32(b, at, StrToIntOrZero(List.Ids[i]));
    PutNameListShortText(b, at + 4, List.Names[i], kNameRoom);
  }
  return b;
}

std::string BuildFriendFile(const TFriendList& List) {
  const size_t n = std::min({List.Names.size(), List.Marks.size(), List.Ids.size(), kMaxEntries});
  std::string b(2 + n * kFriendRdSize, '\0');
  gameset_bytes::PutU16(b, 0, static_cast<uint16_t>(n));
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 2 + i * kFriendRdSize;
    PutNameListShortText(b, at, List.Marks[i], kMarkRoom);
    PutNameListShortText(b, at + kFriendNameAt, List.Names[i], kNameRoom);
    gameset_bytes::PutI32(b, at + kFriendIdAt, StrToIntOrZero(List.Ids[i]));
  }
  return b;
}

std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < Text.size()) {
    size_t end = Text.find_first_of("\r\n", i);
    if (end == std::string::npos) {
      lines.push_back(Text.substr(i));
      break;
    }
    lines.push_back(Text.substr(i, end - i));
    // Steps over CR LF as one break and over a lone CR or LF as one each. "a", CR LF, CR LF, "b"
    // gives "a", an empty line and "b"; a break at the very end adds no empty line.
    i = end + ((Text[end] == '\r' && end + 1 < Text.size() && Text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

std::string TrimSpaces(const std::string& Text) {
  // Every byte up to 32 counts as blank, so tabs and control characters go too. The unsigned casts
  // matter: with a signed char, the bytes of GBK characters would be negative and be trimmed as
  // blanks.
  size_t first = 0, last = Text.size();
  while (first < last && static_cast<uint8_t>(Text[first]) <= ' ') ++first;
  while (last > first && static_cast<uint8_t>(Text[last - 1]) <= ' ') --last;
  return Text.substr(first, last - first);
}

bool MayBeFriend(const std::string& Name, int32_t* KnownId) {
  const Tvr_Player* player =
      vr_PlayerManager ? vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(Name)) : nullptr;
  // Filled in even when the answer is no; 0 means that no player of that name is known. Unknown
  // names are accepted, and only known players with a reserved id are refused.
  if (KnownId) *KnownId = player ? player->FId : 0;
  return !player || player->FId > kLastReservedId;
}

TBlockList ReadBlockList(const std::string& Folder, int32_t OwnId) {
  TBlockList list;
  const std::string binary = Folder + BlockFileName(OwnId);
  const std::string text = Folder + BlockTextFileName(OwnId);
  std::string bytes;
  if (platform::FileExists(binary)) {
    // A failed read does not return early: whatever records can be parsed from the bytes are kept,
    // and one notice below covers both a failed read and a short file.
    bool complete = platform::ReadFile(binary, bytes);
    bool whole = false;
    for (const TMarn_BlockRd& r : ParseBlockFile(bytes, &whole)) {
      // A name length beyond its field only comes from a damaged file.
      if (r.NameLength > kNameRoom) continue;
      list.Ids.push_back(std::to_string(r.Id));
      list.Names.push_back(r.Name);
    }
    if (!complete || !whole) NameListReadFault(BlockFileName(OwnId));
  } else if (platform::FileExists(text)) {
    if (!platform::ReadFile(text, bytes)) {
      NameListReadFault(BlockTextFileName(OwnId));
      return list;
    }
    // Lines of the older form: the id, "*" and the name, neither trimmed.
    for (const std::string& line : SplitLines(bytes)) {
      if (TrimSpaces(line).empty()) continue;
      // Only the first star separates, so "123*A*B" gives id "123" and name "A*B". Neither byte of
      // a GBK character can be a star, so the cut cannot split one.
      const size_t star = line.find('*');
      if (star == std::string::npos) continue;
      list.Ids.push_back(line.substr(0, star));
      list.Names.push_back(line.substr(star + 1));
      if (list.Ids.size() == kMaxEntries) break;
    }
  }
  return list;
}

TFriendList ReadFriendList(const std::string& Folder, int32_t OwnId) {
  TFriendList list;
  const std::string binary = Folder + FriendFileName(OwnId);
  const std::string text = Folder + FriendTextFileName(OwnId);
  std::string bytes;
  if (platform::FileExists(binary)) {
    bool complete = platform::ReadFile(binary, bytes);
    bool whole = false;
    for (const TMarn_FriendRd& r : ParseFriendFile(bytes, &whole)) {
      // Skips the entry before anything is added, which keeps the three vectors the same length.
      // The file itself still holds the entry until the list is next written.
      if (r.NameLength > kNameRoom || TrimSpaces(r.Name).empty() || !MayBeFriend(r.Name)) continue;
      // The stored id stays, even when the known player of that name has another.
      list.Marks.push_back(r.Mark);
      list.Names.push_back(r.Name);
      list.Ids.push_back(std::to_string(r.Id));
    }
    if (!complete || !whole) NameListReadFault(FriendFileName(OwnId));
  } else if (platform::FileExists(text)) {
    if (!platform::ReadFile(text, bytes)) {
      NameListReadFault(FriendTextFileName(OwnId));
      return list;
    }
    for (const std::string& line : SplitLines(bytes)) {
      const std::string trimmed = TrimSpaces(line);
      if (trimmed.empty() || trimmed.size() > kNameRoom) continue;
      int32_t known = 0;
      if (!MayBeFriend(line, &known)) continue;
      // The line's first 16 bytes, never half a double-byte character.
      list.Names.push_back(TrimSpaces(line.substr(0, vd::GbkCutPoint(line, kNameRoom))));
      list.Marks.push_back(PlainMark());
      // The older form has names only, so the mark is the plain one and the id comes from the
      // known player, or is "0" when there is none.
      list.Ids.push_back(std::to_string(known));
      if (list.Names.size() == kMaxEntries) break;
    }
  }
  return list;
}

bool WriteBlockList(const std::string& Folder, int32_t OwnId, const TBlockList& List) {
  const bool written = platform::WriteFileAtomic(Folder + BlockFileName(OwnId), BuildBlockFile(List));
  if (written) {
    // The older form goes only once its entries live in the record file.
    const std::string text = Folder + BlockTextFileName(OwnId);
    // A failed delete is only logged and the save still counts as written, since the reader
    // ignores the text file once the record file exists.
    if (platform::FileExists(text) && !platform::DeleteFile(text))
      WriteErrorLog("name list: " + BlockTextFileName(OwnId) + " could not be deleted");
  } else {
    WriteErrorLog("name list: " + BlockFileName(OwnId) + " could not be written");
  }
  // Done even when the write failed, so the running game follows the new list; the result tells
  // the caller whether it was also saved.
  if (vr_GameSet) vr_GameSet->BlockList = List.Ids;
  return written;
}

bool WriteFriendList(const std::string& Folder, int32_t OwnId, const TFriendList& List) {
  const bool written = platform::WriteFileAtomic(Folder + FriendFileName(OwnId), BuildFriendFile(List));
  if (written) {
    const std::string text = Folder + FriendTextFileName(OwnId);
    if (platform::FileExists(text) && !platform::DeleteFile(text))
      WriteErrorLog("name list: " + FriendTextFileName(OwnId) + " could not be deleted");
  } else {
    WriteErrorLog("name list: " + FriendFileName(OwnId) + " could not be written");
  }
  if (vr_GameSet) {
    // The three copies belong together by index, so they are replaced as a set, again whether or
    // not the file was written.
    vr_GameSet->FriendNames = List.Names;
    vr_GameSet->FriendMarks = List.Marks;
    vr_GameSet->FriendIds = List.Ids;
  }
  return written;
}

}  // namespace name_lists
