#pragma once
// What the flower and sky-lantern windows share when they send a gift: the
// man the player clicked on the map, the trimming of the memo's lines and the
// receiver's id as it leads the chat line.
#include <cstdint>
#include <string>
#include <vector>

class Tvr_Man;

namespace social_gift {

// The man of the man table under the mouse (the window manager's hover);
// nullptr for anything else, so a stale hover never reads a freed man.
Tvr_Man* HoverMan();
// Blanks and tabs removed at both ends.
std::string TrimBlanks(const std::string& Text);
// Each line trimmed and followed by one blank, joined in order.
std::string JoinTrimmedLines(const std::vector<std::string>& Lines);
// The id as 4 bytes, low byte first.
std::string IdBytes(int32_t Id);
// The id of the known player of that name, 0 when the table does not hold it.
int32_t PlayerIdOfName(const std::string& Name);

}  // namespace social_gift
