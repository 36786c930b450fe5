#pragma once
// The item transfer window's world: the window manager driven in frames, the
// request builder with its queues, the shared number prompt, the item
// tooltip, the game settings and item records, each in its global. The
// window's pictures are plain opaque rectangles so that its buttons and tabs
// can be clicked.
//
//   vdtest::ItemTransferWorld w({vdtest::MakeTransferItem(44015)});
//   w.PutInBag(4, {{44015}});
//   TMarn_ItemForm& form = w.Open(TMarn_ItemForm::kHqDonationMode);
//   w.ui.Click(w.ListCellPoint(0, 0).X, w.ListCellPoint(0, 0).Y);
#include <cstdint>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "data/item_table.h"
#include "features/family/marn_item_form.h"
#include "platform/geometry.h"
#include "support/data_writers.h"
#include "support/request_world.h"
#include "support/ui_driver.h"
#include "ui/text_input_form.h"
#include "windows/items/item_info_form.h"

class Tvr_Role;

namespace vdtest {

// An item record with the fields the transfer rules read: the pairing class
// (byte 132), the poison level it needs (170) and its trade class (176);
// named "item<id>".
Item3Record MakeTransferItem(uint16_t id, uint8_t pairClass = 0, uint16_t poisonNeed = 0, uint8_t tradeClass = 0);

// A bag entry of the own character: item, value, byte and bag state.
struct CarriedItem {
  uint16_t id = 0;
  uint16_t value = 0;
  uint8_t byte = 0;
  uint8_t state = 0;
};

// Appends entries to bag 1..4 of a character.
void PutInRoleBag(Tvr_Role& role, int bag, const std::vector<CarriedItem>& items);

class ItemTransferWorld {
 public:
  using Carried = CarriedItem;

  explicit ItemTransferWorld(const std::vector<Item3Record>& records);
  ~ItemTransferWorld();
  ItemTransferWorld(const ItemTransferWorld&) = delete;
  ItemTransferWorld& operator=(const ItemTransferWorld&) = delete;

  // Appends entries to bag 1..4 of the own character.
  void PutInBag(int bag, const std::vector<Carried>& items);
  // The same entry count times.
  void PutInBag(int bag, const Carried& item, int count);
  // Creates and registers the window of the mode, shows it with the totals
  // payload and lets one frame pass.
  TMarn_ItemForm& Open(uint8_t mode, const std::string& totals = {});
  // The centre of list cell (column, row) and of transfer cell (row, column)
  // on the screen.
  TPoint ListCellPoint(int32_t column, int32_t row) const;
  TPoint PutOnCellPoint(int32_t row, int32_t column) const;
  // A click on a control's centre.
  void ClickOn(const Tvr_GrBasic& control);
  // The player's answer to the open number prompt.
  void Answer(const std::string& digits);
  // Lets more than a second pass, so that OK is taken.
  void WaitForOk() { ui.Frames(51); }
  std::vector<std::string> Sent() { return world.Take(); }
  std::vector<std::string> Notices();

  UiDriver ui;
  RequestWorld world;
  ScopedItemRecords items;
  Tvr_GameSet gameSet;
  Tvr_ItemInfoForm tooltip;
  Tvr_TextInputForm* prompt = nullptr;
};

}  // namespace vdtest
