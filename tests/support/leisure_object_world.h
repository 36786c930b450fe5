#pragma once
// The map's leisure objects for tests (campfires and their grill, the wish
// tree, sand castles, stalls, the wish lamps): the cursor world (own man 5
// at map 1000, request builder, camera, command panel, placed objects) plus
// the window manager on a 20 ms clock, known players and organisations and
// the ground items, each installed in its global and removed at the end;
// and the payloads of the server's object messages.
#include <cstdint>
#include <string>
#include <vector>

#include "support/cursor_world.h"
#include "support/payload_builder.h"
#include "support/ui_driver.h"
#include "world/people/gd_item_manager.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

namespace vdtest {

class LeisureObjectWorld : public CursorWorld {
 public:
  static constexpr int32_t kOwnId = 5;

  LeisureObjectWorld();
  ~LeisureObjectWorld();

  // A known player, of organisation OrgId when it is not 0.
  Tvr_Player& AddPlayer(int32_t Id, const std::string& Name, uint16_t OrgId = 0);
  // Another man on the map at (X, Y).
  Tvr_Man& AddManAt(int32_t Id, int32_t X, int32_t Y);
  // A known organisation.
  void AddOrg(int32_t Id, const std::string& Name);
  // Server message 184 with the sub-code and its payload, handled now; false
  // when the handling ended on a short payload.
  bool Send184(uint8_t SubCode, const std::string& Payload);
  // The texts of the notices shown since the last call.
  std::vector<std::string> Notices();
  // The message log's lines added since the last call.
  std::vector<std::string> LogLines();

  UiDriver ui;
  Tvr_PlayerManager players;
  Tvr_OrgManager orgs;
  Tvr_GdItemManager ground;

 private:
  size_t loggedLines_ = 0;
};

// The object messages' records.
// 184/20: [id][x][y][grill][fire].
std::string CampfireRecord(int32_t Id, uint16_t X, uint16_t Y, uint8_t Grill, uint8_t Fire);
// 184/90: [id][x][y][variant][progress].
std::string CastleRecord(int32_t Id, uint16_t X, uint16_t Y, uint8_t Variant, uint8_t Progress);
// One stall goods entry: [kind][item id].
std::string StallGoods(const std::vector<uint16_t>& Items, uint8_t Kind = 1);
// 189/46: a sign stall with its goods, lines and owner name.
std::string SignStallRecord(int32_t Owner, int32_t X, int32_t Y, uint8_t Style, uint8_t State,
                            const std::vector<uint16_t>& Goods, const std::vector<std::string>& Lines,
                            const std::string& Name);

}  // namespace vdtest
