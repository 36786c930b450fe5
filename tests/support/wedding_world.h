#pragma once
// The marriage windows' world for tests: the social windows' world (window
// manager in frames, request builder, known players, shared confirmation)
// with the option object (the friends), the command panel, the item table,
// the item tooltip and the game clock's double-hour, each in its global; the
// own character is "Me" (SocialWindowWorld::kOwnId). Server message 174 goes
// through the real dispatcher. Every picture of the marriage windows is an
// opaque rectangle, so that their buttons, tabs and cells take clicks.
//
//   vdtest::WeddingWorld w({vdtest::MakeGiftItem(12001, 1)});
//   w.Send(vdtest::BookingsPayload(1, vdtest::WeddingTime(4, 28), {}));
//   w.ClickSlot(2, 1);
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/game_set.h"
#include "data/item_table.h"
#include "support/data_writers.h"
#include "support/social_window_world.h"
#include "windows/control/command_form.h"
#include "windows/items/item_info_form.h"

namespace vdtest {

// A game calendar count: month 0..11, day 1..30 and the unit of the day 0..95.
int32_t WeddingTime(int32_t month0, int32_t day, int32_t unit = 0);
// A 36-byte wedding record (the name's length byte as given, 16 bytes of room).
std::string WeddingRecord(int32_t time, const std::string& name, const std::array<uint16_t, 3>& gifts = {});
// Message 174 sub-code 1 (booking) or 16 (view): the base time, then each
// booking's slot code and record.
std::string BookingsPayload(uint8_t subCode, int32_t baseTime,
                            const std::vector<std::pair<uint8_t, std::string>>& bookings);
// A gift as the change message and the requests carry it: item id, value, byte.
struct WeddingGift {
  uint16_t id = 0;
  uint16_t value = 0;
  uint8_t byte = 0;
};
// Message 174 sub-code 9: the gifts already set.
std::string GiftChangePayload(const std::vector<WeddingGift>& gifts);
// Request 138 sub-code 3 or 8 with three gift slots (missing ones empty).
std::string GiftRequest(uint8_t subCode, const std::vector<WeddingGift>& gifts);
// Message 174 sub-code 4: the result and the names (length byte + bytes each).
std::string InvitationResultPayload(uint8_t result, const std::vector<std::string>& names);
// Request 138 sub-code 4 with the names.
std::string InvitationRequest(const std::vector<std::string>& names);
// An item of a kind (record byte 133) and a trade class (byte 176), named "item<id>".
Item3Record MakeGiftItem(uint16_t id, uint8_t kind, uint8_t tradeClass = 0);

class WeddingWorld {
 public:
  static constexpr int32_t kOwnId = SocialWindowWorld::kOwnId;

  explicit WeddingWorld(const std::vector<Item3Record>& records = {});
  ~WeddingWorld();
  WeddingWorld(const WeddingWorld&) = delete;
  WeddingWorld& operator=(const WeddingWorld&) = delete;

  // Message 174 through the dispatcher, then one frame; false when it was refused.
  bool Send(const std::string& payload);
  // The game clock's current double-hour, 0..11.
  void SetHour(uint8_t hour);
  // A click on slot (day, slot) of the open booking table.
  void ClickSlot(int32_t day, int32_t slot);
  // The shared confirmation's answer.
  void Answer(bool ok);
  // Appends entries to bag 1..4 of the own character.
  void PutInBag(int bag, const std::vector<WeddingGift>& items, uint8_t state = 0);
  std::vector<std::string> Sent() { return social.Sent(); }
  std::vector<std::string> Notices() { return social.Notices(); }
  void ClickControl(const Tvr_GrBasic& control) { social.ClickControl(control); }
  UiDriver& ui() { return social.ui; }

  SocialWindowWorld social;
  ScopedItemRecords items;
  Tvr_GameSet gameSet;
  Tvr_ItemInfoForm tooltip;
  Tvr_CommandForm* panel = nullptr;
};

}  // namespace vdtest
