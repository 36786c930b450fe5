#pragma once
// The two personal name lists of a character on the local disk: the blocked
// talkers (".stp") and the friends (".frd"), each with its older text form
// that is read only while no record file exists. This is the one reader and
// writer of these files: the name-list window, the settings at game start,
// the message log's block and befriend actions and the friend drop-down of
// the text prompt all go through it.
#include <cstdint>
#include <string>
#include <vector>

// One blocked talker: 21 bytes on disk.
struct TMarn_BlockRd {
  int32_t Id = 0;
  uint8_t NameLength = 0;  // as stored; above 16 only in a damaged file
  std::string Name;        // the stored name bytes, at most 16
};

// One friend: 45 bytes on disk.
struct TMarn_FriendRd {
  std::string Mark;  // "__", or the friends-channel mark
  uint8_t NameLength = 0;
  std::string Name;
  int32_t Id = 0;  // 0 when no player of that name was known
};

namespace name_lists {

constexpr size_t kBlockRdSize = 21;
constexpr size_t kFriendRdSize = 45;
constexpr size_t kNameRoom = 16;
constexpr size_t kMarkRoom = 2;
// The count is 16 bits: a list never grows beyond it.
constexpr size_t kMaxEntries = 0xFFFF;
// Known players with ids up to this one are the game's own characters: never friends.
constexpr int32_t kLastReservedId = 300;

// The blocked talkers in memory: ids (decimal texts) and names, in file order.
struct TBlockList {
  std::vector<std::string> Ids;
  std::vector<std::string> Names;
};
// The friends in memory: names, marks ("__" or the mark) and ids (decimal texts).
struct TFriendList {
  std::vector<std::string> Names;
  std::vector<std::string> Marks;
  std::vector<std::string> Ids;
};

// The marks of a friend.
const std::string& PlainMark();    // "__"
const std::string& ChannelMark();  // the friends-channel partner

// DataRoot + "prlfile\"; DataRoot itself when that folder is missing (the
// names never fall back on the working folder).
std::string ListFolder();
std::string BlockFileName(int32_t OwnId);       // "zr" + 10 digits + ".stp"
std::string BlockTextFileName(int32_t OwnId);   // "zr" + 10 digits + ".txt"
std::string FriendFileName(int32_t OwnId);      // "zr" + 11 digits + ".frd"
std::string FriendTextFileName(int32_t OwnId);  // "zr" + 11 digits + ".txt"

// The records of a record file, as far as it holds whole ones; Complete is
// false when the file ends before the records its count announces.
std::vector<TMarn_BlockRd> ParseBlockFile(const std::string& Bytes, bool* Complete = nullptr);
std::vector<TMarn_FriendRd> ParseFriendFile(const std::string& Bytes, bool* Complete = nullptr);
// A record file of the entries (names cut to 16 bytes, marks to 2).
std::string BuildBlockFile(const TBlockList& List);
std::string BuildFriendFile(const TFriendList& List);
// Lines split at CR, LF or CR LF.
std::vector<std::string> SplitLines(const std::string& Text);
// Spaces and control characters off both ends.
std::string TrimSpaces(const std::string& Text);

// The lists of a character by the reading rules: the record file, else the
// older text file, else empty. Names over 16 bytes and friends who are the
// game's own characters are left out; a file that cannot be read whole
// shows "读档不完整" and keeps what was read. Folder ends in a backslash.
TBlockList ReadBlockList(const std::string& Folder, int32_t OwnId);
TFriendList ReadFriendList(const std::string& Folder, int32_t OwnId);
// Whether a name may be a friend: no known player bears it, or his id is above 300.
bool MayBeFriend(const std::string& Name, int32_t* KnownId = nullptr);

// Writes the record file (through a temporary file), then deletes the older
// text file, and refills the settings' lists from the same entries (also
// when the write fails, which is logged). False when the write failed.
bool WriteBlockList(const std::string& Folder, int32_t OwnId, const TBlockList& List);
bool WriteFriendList(const std::string& Folder, int32_t OwnId, const TFriendList& List);

}  // namespace name_lists
