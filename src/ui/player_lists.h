#pragma once
// The message log's block and befriend actions on the per-character name
// lists, and the friend's on-line notice. The files themselves are read and
// written by the name lists of the family windows.
#include <cstdint>
#include <string>
#include <vector>

namespace player_lists {

enum class TListResult { Added, AlreadyListed, UnknownPlayer, ListFull, WriteFailed };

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
