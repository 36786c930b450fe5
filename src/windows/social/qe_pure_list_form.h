#pragma once
// The plain list window (the jail list): the players held in a jail, asked of
// the server by list number.
//
// Placeholder: the title, mode and list number it is given; the jail map of
// a jailer's sect is complete.
// TODO(organisations, social, pets and contests windows): the list itself.
#include <cstdint>
#include <string>

#include "platform/code_page.h"
#include "ui/form.h"

class Tqe_PureListForm : public Tvr_Form {
 public:
  Tqe_PureListForm() : FTitle(GBK("狱中玩家名单")) {}
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // The jail map of a sect code (a jailer NPC's list byte); -1 for the
  // sects without a jail, 0 for codes that are no sect.
  static int32_t JailMapOfSect(uint8_t Sect);
  std::string FTitle;  // GBK
  uint8_t FMode = 0;   // 0 or 2, by the jailer's service
  int32_t FListNumber = 0;
};

// The jail list; none while it was never opened.
inline Tqe_PureListForm* vr_PureListForm = nullptr;
