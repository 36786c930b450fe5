#pragma once
// The world of the organisation, school, children and event messages for
// table tests over the real dispatcher: the handler world (people, own
// character, schools, organisations, children and kids, stage controller,
// request builder, message log) plus a window manager, the shared
// confirmation, the timed confirmation, the text prompt and the command
// panel, each in its global. Windows the handlers register are freed at the
// end, the newest and the older ones alike.
//
//   vdtest::OrgMsgWorld w;             // own man 500 on the map
//   w.AddPlayer(501, "Li");
//   w.Send(78, vdtest::PayloadBuilder().Int(501).Int(500));
//   auto said = w.Notices();
#include <cstdint>
#include <string>
#include <vector>

#include "support/handler_world.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"

namespace vdtest {

class OrgMsgWorld : public HandlerWorld {
 public:
  static constexpr int32_t kOwnId = 500;

  OrgMsgWorld();
  ~OrgMsgWorld();

  // The notices shown so far (GBK), oldest first; emptied.
  std::vector<std::string> Notices();
  // The requests queued so far; emptied.
  std::vector<std::string> Sent() { return Requests(); }
  // An organisation record with its name and the members of places 1..15.
  Tvr_Organization& AddOrg(uint16_t id, const std::string& name, const std::vector<int32_t>& members = {});
  // How many registered windows are of type T.
  template <class T>
  int32_t WindowsOf() const {
    int32_t n = 0;
    for (size_t i = 0; i < menus.Forms().size(); ++i)
      if (dynamic_cast<T*>(menus.Forms()[i])) ++n;
    return n;
  }

  Tvr_MenuHandler menus;
  Tvr_OKCancelForm confirm;
  TMarn_OKCancelForm timed;
  Tvr_TextInputForm prompt;
  Tvr_CommandForm command;
};

}  // namespace vdtest
