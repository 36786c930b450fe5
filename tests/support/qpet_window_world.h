#pragma once
// The Q-pet window in its game surroundings for tests: the own character's
// item rules world (bags, requests, notices), a window manager driven in
// 20 ms frames with a recording canvas, the shared yes/no dialog, text
// prompt and message box, and the item tooltip, each installed in its global
// and removed again at the end. Item records make the feed items 54001..54017
// and a few other goods third-bag items.
//
//   vdtest::QPetWindowWorld w;
//   w.GivePet(52009, "Bao");        // Q-pet slot 1, current, with its companion
//   w.GiveMany(54002, 5);           // feed items in the third bag
//   Tqe_PetForm& form = w.OpenWindow();
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "support/item_rules_world.h"
#include "support/ui_driver.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/items/item_info_form.h"
#include "windows/social/qe_pet_form.h"
#include "world/own/role.h"

namespace vdtest {

// Third-bag goods that are no feed.
inline constexpr uint16_t kQPetWorldScroll = 20010;
inline constexpr uint16_t kQPetWorldHerb = 20011;

class QPetWindowWorld : public ItemRulesWorld {
 public:
  QPetWindowWorld();
  ~QPetWindowWorld();

  // Q-pet slot 1 taken with the kind and name and made current; the own man's
  // companion of the kind (unless Companion is false).
  QPetEntry& GivePet(int32_t Kind = 52001, const std::string& Name = "pet", bool Companion = true);
  // N entries of ItemId in its bag (value Value, byte Byte).
  void GiveMany(uint16_t ItemId, int32_t N, uint16_t Value = 0, uint8_t Byte = 1);
  // Opens the window as the command panel does (made once, registered, the
  // pet's values asked for) and runs one frame; the opening request is taken.
  Tqe_PetForm& OpenWindow();
  // Screen centre of feed cell k (0..11, rows of 4).
  TPoint FeedCellPoint(int32_t K) const;
  // The dirty-word list of the name checks (freed at the end).
  void SetDirtyWords(const std::vector<std::string>& Words);
  // The texts of the message boxes shown so far.
  const std::vector<std::string>& MessageBoxes() const { return messageBox.FShown; }

  UiDriver ui;
  Tvr_OKCancelForm confirm;
  Tvr_TextInputForm textInput;
  Tvr_MessageForm messageBox;
  Tvr_ItemInfoForm tooltip;

 private:
  bool ownFilter_ = false;
  // A window the game keeps in a global, freed at the end.
  template <class TWindow>
  void DropWindow(TWindow*& Window);
};

// Item records of the Q-pet window tests: the seventeen feed items and two
// other goods, all of a third-bag kind.
std::vector<Item3Record> QPetWindowItems();

}  // namespace vdtest
