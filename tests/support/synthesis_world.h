#pragma once
// The synthesis windows' surroundings for tests: the window manager and
// cursor (UiDriver), the own character, stage, control bar, message log and
// request builder (CursorWorld), the shared confirmation and choice window,
// a recipe book written to the data folder and an item table of the items a
// test names. Everything is removed again at the end, the synthesis windows
// and the book included.
//
//   vdtest::SynthesisWorld s;
//   s.WriteBook({{20001, 1, 190070, 1, {{44001, 2}}}});
//   s.Items({vdtest::SynthesisItem(20001, "剑")});
//   OpenComChooseForm2(41001);
#include <cstdint>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "support/cursor_world.h"
#include "support/recipe_book_writer.h"
#include "support/ui_driver.h"
#include "ui/ok_cancel_form.h"
#include "windows/items/item_info_form.h"
#include "windows/items/marn_form.h"

namespace vdtest {

// An item record: its name (UTF-8, stored in GBK), kind (byte 133), use class
// and value (467, 468) and default attribute byte (173).
Item3Record SynthesisItem(uint16_t id, const std::string& utf8Name, uint8_t kind = 0, uint8_t useClass = 0,
                          int32_t useValue = 0, uint8_t attr = 0);

class SynthesisWorld {
 public:
  SynthesisWorld();
  ~SynthesisWorld();
  SynthesisWorld(const SynthesisWorld&) = delete;
  SynthesisWorld& operator=(const SynthesisWorld&) = delete;

  // Writes "dat\cmpnent.dat" and drops a book already loaded.
  void WriteBook(const std::vector<RecipeFields>& records);
  void WriteBookBytes(const std::string& bytes);
  // Installs an item table of exactly these records.
  void Items(const std::vector<Item3Record>& records);
  // The message log's notices since the last call.
  std::vector<std::string> Notices();
  // Moves the clock past the 1,500 ms gate of the single compose.
  void PastComposeGate();

  UiDriver ui;
  CursorWorld w;
  Tvr_OKCancelForm confirm;
  TMarn_Form choice;
  Tvr_ItemInfoForm tooltip;
};

}  // namespace vdtest
