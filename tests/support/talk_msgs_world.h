#pragma once
// The world of message 169's talk, state, list, reward, sparring, tournament
// and horse-race families: the service world plus the shared choice window,
// the plain confirmation dialog, the organisation table entries and a helper
// for the 169 payloads; the windows and objects these handlers make on first
// use, the inlay records, the list-menu calls and the server clock are
// cleared with the world.
//
//   vdtest::TalkMsgsWorld w;
//   w.PlaceOwn(500, 100, 100);
//   w.Send169(46, {2, 8});
#include <cstdint>
#include <string>
#include <vector>

#include "support/service_world.h"
#include "ui/ok_cancel_form.h"
#include "windows/items/marn_form.h"

namespace vdtest {

class TalkMsgsWorld : public ServiceWorld {
 public:
  TalkMsgsWorld();
  ~TalkMsgsWorld();

  // Message 169 with the sub-code and the bytes after it; false when the
  // guard caught a range error.
  bool Send169(uint8_t sub, const std::string& rest = {});
  // The title of the list menu shown (one entry, none when no menu is
  // shown); the menu is closed.
  std::vector<std::string> ListMenus();
  // Notices of colour index Colour, GBK, oldest first.
  std::vector<std::string> NoticesOfColour(int32_t Colour) const;
  // An organisation of the table.
  void AddOrg(uint16_t id, const std::string& gbkName);

  TMarn_Form choice;
  Tvr_OKCancelForm confirm;
};

}  // namespace vdtest
