#pragma once
// The handler world with what the pastime messages reach besides: the
// window manager, the shared confirmation and text prompt, the command
// panel, the camera with its firework display, the martial-arts names and
// the data root (a fresh folder, for the game master's monitor file). Every
// window the messages make is freed at the end.
//
//   vdtest::PastimeWorld w;
//   w.Send(174, PayloadBuilder().Byte(5).Int(77));
//   w.NoticeTexts();
#include <cstdint>
#include <string>
#include <vector>

#include "data/kf_manager.h"
#include "support/handler_world.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"

namespace vdtest {

class PastimeWorld : public HandlerWorld {
 public:
  PastimeWorld();
  ~PastimeWorld();
  // The ticker's notices, oldest first.
  std::vector<std::string> NoticeTexts() const;
  // A man on the map (a known player of that name).
  Tvr_Man& AddNamedMan(int32_t id, const std::string& name);
  // A martial art's name for the game master's sheet.
  void NameSkill(uint16_t id, const std::string& name);

  Tvr_MenuHandler menus;
  Tvr_OKCancelForm confirm;
  Tvr_TextInputForm textInput;
  Tvr_CommandForm command;
  TVQ_KFManager kf;
  TempDir dataRoot;

 private:
  std::string savedDataRoot_;
};

}  // namespace vdtest
