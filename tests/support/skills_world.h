#pragma once
// The own character's skill, wear, work, refill and pill rules for tests:
// the request world (request builder, own man, own character, scene, control
// bar, message log) on the headless host's clock, plus the per-character
// settings with their shortcut pages (vr_GameSet) and the cursor
// (vr_Cursor), each installed in its global and removed at the end.
//
//   vdtest::SkillsWorld w;
//   w.PutPageSlot(1, 5, 28203, 9, 1);
//   w.role.AutoUseTrainingPill();
//   EXPECT_EQ(w.Notices(), ...);
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "data/item_table.h"
#include "platform/headless_host.h"
#include "support/request_world.h"
#include "ui/cursor.h"

namespace vdtest {

class SkillsWorld {
 public:
  SkillsWorld();
  ~SkillsWorld();
  SkillsWorld(const SkillsWorld&) = delete;
  SkillsWorld& operator=(const SkillsWorld&) = delete;

  // The notices shown so far (GBK) and their colour indexes, oldest first.
  std::vector<std::string> Notices() const;
  std::vector<int32_t> NoticeColours() const;
  // The message history's lines, oldest first.
  std::vector<std::string> HistoryLines() const;
  // Writes slot 0..7 of shortcut page 1..50 (kind byte 1, page byte = page).
  void PutPageSlot(int32_t page, int32_t slot, uint16_t id, uint16_t value, uint8_t durability);
  // Writes the whole slot (its page byte set to the page).
  void PutPageSlot(int32_t page, int32_t slot, BeltSlot s);
  BeltSlot PageSlot(int32_t page, int32_t slot) const;
  // Makes page 1..50 current and loads it into the belt.
  void ShowPage(int32_t page);
  // Every queued request (see RequestWorld::Take).
  std::vector<std::string> Take() { return w.Take(); }
  // Moves the host's clocks on.
  void Advance(uint64_t ms) { host->Advance(ms); }

  platform::ScopedHeadlessHost host;
  RequestWorld w;
  Tvr_Role& role;
  Tvr_GameSet options;
  Tvr_Cursor cursor;
};

// An item of a bag kind with its full durability and its three effect pairs
// (kind, amount), named "item<id>".
Item3Record MakeEffectItem(uint16_t id, uint8_t kind, const std::array<ItemAttrPair, 3>& effects);
// An item of bag kind `kind` with a full durability and an end message: kind
// (record bytes 184..185) and text (the short string at 193, GBK).
Item3Record MakeEndMessageItem(uint16_t id, uint8_t kind, uint8_t fullDurability, uint16_t endKind,
                               const std::string& endText);

}  // namespace vdtest
