/*
 * Stateless helpers for addressing and composing a gift message: they find the man under the mouse
 * or a player's id, trim and join text, and pack an id into bytes. A missing manager gives a null
 * man or id 0.
 */
#include "windows/social/social_gift_kit.h"

#include "ui/menu_handler.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace social_gift {

Tvr_Man* HoverMan() {
  const void* hover = MenuHandler ? MenuHandler->FHoverObject : nullptr;
  if (!hover || !vr_Mans) return nullptr;
  if (vr_Mans->MyRole && vr_Mans->MyRole == hover) return vr_Mans->MyRole;
  for (int32_t slot = 0; slot < vr_Mans->Top(); ++slot)
    if (Tvr_Man* man = vr_Mans->ManAt(slot); man && man == hover) return man;
  return nullptr;
}

std::string TrimBlanks(const std::string& Text) {
  size_t b = 0, e = Text.size();
  while (b < e && (Text[b] == ' ' || Text[b] == '\t')) ++b;
  while (e > b && (Text[e - 1] == ' ' || Text[e - 1] == '\t')) --e;
  return Text.substr(b, e - b);
}

std::string JoinTrimmedLines(const std::vector<std::string>& Lines) {
  std::string out;
  // An empty line still adds its blank: " a " and "" together give "a" and two blanks.
  for (const std::string& line : Lines) out += TrimBlanks(line) + ' ';
  return out;
}

std::string IdBytes(int32_t Id) {
  // Unsigned, so negative ids shift cleanly too: 0x01020304 gives the bytes 04 03 02 01.
  const auto u = static_cast<uint32_t>(Id);
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
  return out;
}

int32_t PlayerIdOfName(const std::string& Name) {
  if (!vr_PlayerManager) return 0;
  const Tvr_Player* player = vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(Name));
  return player ? player->FId : 0;
}

}  // namespace social_gift
