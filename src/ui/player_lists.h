#pragma once
// The per-character ignore (".stp") and friend (".frd") list files that the
// message log's context menu adds to, with their older text forms, and the
// log's block and befriend actions on them. Counts larger than a file holds
// and name lengths beyond their field are read up to what is there; files
// are written through a temporary file and a rename.
#include <cstdint>
#include <string>
#include <vector>

struct TBlockRecord {
  int32_t PlayerId = 0;
  std::string Name;  // at most 16 bytes
};

struct TFriendRecord {
  std::string Mark;  // "__", or the ticked mark; at most 2 bytes
  std::string Name;  // at most 16 bytes
  int32_t PlayerId = 0;
};

namespace player_lists {

constexpr size_t kBlockRecordSize = 21;
constexpr size_t kFriendRecordSize = 45;

// "prlfile\" under the data root, or the current folder when there is none.
std::string ListFolder();
std::string BlockFileName(int32_t OwnId);       // "zr" + 10 digits + ".stp"
std::string BlockTextFileName(int32_t OwnId);   // "zr" + 10 digits + ".txt"
std::string FriendFileName(int32_t OwnId);      // "zr" + 11 digits + ".frd"
std::string FriendTextFileName(int32_t OwnId);  // "zr" + 11 digits + ".txt"

std::vector<TBlockRecord> ParseBlockFile(const std::string& Bytes);
std::string BuildBlockFile(const std::vector<TBlockRecord>& Records);
std::vector<TFriendRecord> ParseFriendFile(const std::string& Bytes);
std::string BuildFriendFile(const std::vector<TFriendRecord>& Records);
// Older text form of the ignore list: "id*name" lines; false when a line
// has no "*" (the lines before it are kept).
bool ParseBlockText(const std::string& Text, std::vector<TBlockRecord>& Records);

enum class TListResult { Added, AlreadyListed, UnknownPlayer, WriteFailed };

// Puts a known player on the own ignore list: reads the list (or migrates the
// older text form), adds the player, refills the settings' ignore ids and
// writes the ".stp". Notices go to the message log.
TListResult BlockPlayer(int32_t OwnId, int32_t TargetId);
// Puts a known player (id above 300) on the own friend list kept by the
// settings and writes the ".frd".
TListResult BefriendPlayer(int32_t OwnId, int32_t TargetId);
// "好友：name  上线罗！" / "下线罗！", or empty when no notice is due.
std::string FriendOnlineText(int32_t PlayerId, int32_t Online);

}  // namespace player_lists
