#pragma once
// The windows of mercenaries, the little devil, horses, costumes, the
// castration warning and the stall look in their game surroundings: the own
// character's item rules world (bags, requests, notices), a window manager
// driven in 20 ms frames with a recording canvas, the shared yes/no dialog
// and text prompt, the housing state and the child manager, each installed
// in its global and removed again at the end with every window these
// features make on first use.
//
//   vdtest::MercenaryWorld w;
//   w.Give(46012);                       // devil food in the third bag
//   HandleDevilPetMessage(DevilGrowth(150));
#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/home_handle.h"
#include "support/item_rules_world.h"
#include "support/ui_driver.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "world/own/child_manager.h"

namespace vdtest {

class MercenaryWorld : public ItemRulesWorld {
 public:
  MercenaryWorld();
  ~MercenaryWorld();

  // Answers the open yes/no question or text prompt.
  void AnswerConfirm(bool Ok);
  void AnswerText(bool Ok, const std::string& Text = {});
  // The own man's school (player record) and a learned art at a level.
  void SetSchool(uint16_t School);
  void LearnArt(uint16_t Art, uint16_t Level);

  UiDriver ui;
  Tvr_OKCancelForm confirm;
  Tvr_TextInputForm textInput;
  Ttolv_homeHandle homes;
  TMarn_ChildManager children;
};

// Item records of these windows: the devil food 46010..46012, the devil item,
// the costume items 48018 and 58012..58016, all of a third-bag kind.
std::vector<Item3Record> MercenaryWorldItems();

// Server payloads (from the sub-code on).
// 183, 50: a kind byte and its value (1 growth as 16 bits, 3 hunger and 4
// skill as a byte, 2, 5 and 6 as 32 bits).
std::string DevilValue(uint8_t Kind, int64_t Value);
// 183, 51: the name.
std::string DevilName(const std::string& Name);
// One mercenary of the 183/3 and 183/7 lists.
struct MercenaryRecord {
  uint8_t Kind = 1;
  std::string Name;
  uint8_t Level = 1;
  int32_t Exp = 0, Qi = 0, QiMax = 0;
  uint8_t Mode = 0;
};
std::string MercenaryList(uint8_t SubCode, const std::vector<MercenaryRecord>& Records);
// One 22-byte stable record of 172/8 (name length byte as given, the name
// padded or cut to 14 bytes).
std::string StableRecord(uint8_t Slot, uint8_t Kind, const std::string& Name, uint16_t Stamina = 0,
                         uint16_t MaxStamina = 0, uint8_t Tameness = 0, int32_t NameLength = -1);

}  // namespace vdtest
