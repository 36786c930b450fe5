#pragma once
// The shop, trade, bank, auction, mail and escort messages' world for table
// tests over the real handlers: the handler world (stage controller and
// transport, own man 500 named "Self", own character, scene, message log)
// plus the window manager, the shared confirmation and number dialogs, the
// cursor, the control bar with its mail bird and the NPC talk window, each
// in its global; the item records of ShopItems. Whatever the handlers left
// in the economy globals is freed at the end.
//
//   vdtest::ShopWorld w;
//   w.Give(vdtest::kRice, 1, 7);
//   w.Send(52, payload);
//   EXPECT_EQ(w.Notices(), ...);
#include <cstdint>
#include <string>
#include <vector>

#include "support/data_writers.h"
#include "support/handler_world.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/control_form.h"
#include "windows/items/talk_form.h"

namespace vdtest {

// Goods of the fixtures, all of the third bag.
inline constexpr uint16_t kRice = 30201;      // full durability 7, text "rice-text"
inline constexpr uint16_t kTea = 30202;       // full durability 3
inline constexpr uint16_t kLongName = 30203;  // a name of exactly 25 bytes
inline constexpr uint16_t kTicket = 40322;    // the lottery ticket
inline constexpr uint16_t kChest = 58099;     // the medicine chest
inline constexpr uint16_t kPouch = 40943;     // the waist pouch
inline constexpr uint16_t kWorkItem = 47073;  // a post-office work item

// Records of the goods above ("item<id>" but the long name).
std::vector<Item3Record> ShopItems();

class ShopWorld : public HandlerWorld {
 public:
  static constexpr int32_t kOwnId = 500;

  ShopWorld();
  ~ShopWorld();

  // An entry (state State) in the item's bag; its index.
  int32_t Give(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State = 0);
  // Entries of the item in its bag, any value, in that state (low 7 bits).
  int32_t Count(uint16_t ItemId, uint8_t State = 0) const;
  // Notices shown (GBK), oldest first; the history's lines.
  std::vector<std::string> Notices() const;
  Tvr_BirdButton& Bird() { return *controlBar.FBird; }

  ScopedItemRecords records;
  Tvr_MenuHandler menus;
  Tvr_OKCancelForm confirm;
  Tvr_TextInputForm prompt;
  Tvr_Cursor cursor;
  Tvr_ControlForm controlBar;
  Tvr_TalkForm talk;
};

}  // namespace vdtest
