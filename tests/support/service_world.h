#pragma once
// The world of the service (189), self-made martial-art (182) and item-family
// (190) messages, for table tests over the real dispatcher: the handler world
// plus the cursor, the item window, the command panel, the control bar, the
// shared countdown dialog, the battlefield manager and the martial-arts
// database, each installed in its global and removed at the end; the windows
// and objects the handlers make on first use are freed with the world.
//
//   vdtest::ServiceWorld w;
//   w.PlaceOwn(500, 100, 100);
//   w.NameItem(30001, "剑", 7);
//   w.Send(189, ...);
#include <cstdint>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "data/kf_manager.h"
#include "support/handler_world.h"
#include "ui/cursor.h"
#include "ui/marn_ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/items/item_form.h"

namespace vdtest {

class ServiceWorld : public HandlerWorld {
 public:
  ServiceWorld();
  ~ServiceWorld();

  // Items of the item table: id, name (UTF-8, stored as GBK) and the item
  // byte (full durability) a stall message without one takes.
  struct TItem {
    uint16_t Id = 0;
    std::string Name;
    uint8_t Byte = 0;
  };
  void UseNamedItems(const std::vector<TItem>& Items);
  // The ticker's notices (handlers) followed by the notices raised from the
  // lower layers (the own character's rules), GBK.
  std::vector<std::string> Notices() const;
  void ClearNotices();

  // The item window reads the item table as it is made: the table is
  // there (empty records) before it.
  struct TItemTableReady {
    TItemTableReady();
  };
  TItemTableReady itemTableReady;
  Tvr_Cursor cursor;
  Tvr_ItemForm itemForm;
  Tvr_CommandForm command;
  Tvr_ControlForm controlBar;
  TMarn_OKCancelForm okCancel;
  TQM qm;
  TVQ_KFManager kf;
};

}  // namespace vdtest
