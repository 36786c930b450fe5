#pragma once
// The contest windows' world for tests: the window manager driven in 20 ms
// frames over a recording canvas that knows every picture of the windows,
// the request builder with its queues, the shared text prompt and the item
// tooltip, and the man table with the own man (kOwnId) in it. The windows
// the contest messages make are freed with the world. One world at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "support/request_world.h"
#include "support/ui_driver.h"
#include "ui/text_input_form.h"
#include "windows/items/item_info_form.h"

namespace vdtest {

class ContestWorld {
 public:
  static constexpr int32_t kOwnId = 700;

  ContestWorld();
  ~ContestWorld();
  ContestWorld(const ContestWorld&) = delete;
  ContestWorld& operator=(const ContestWorld&) = delete;

  // A man of the table with a player record of that name.
  Tvr_Man& AddMan(int32_t id, const std::string& name);
  // The message 169 handler, as the dispatcher calls it.
  void Receive169(const std::string& payload);

  // A left click on the centre of a control.
  void ClickControl(const Tvr_GrBasic& control);
  // Requests 155 queued since the last call, oldest first (others dropped).
  std::vector<std::string> ContestRequests();
  // Notices shown since the last call (GBK), oldest first.
  std::vector<std::string> Notices();

  UiDriver ui;
  RequestWorld world;
  Tvr_TextInputForm textInput;
  Tvr_ItemInfoForm tooltip;
  std::vector<Tvr_Player*> players;
};

}  // namespace vdtest
