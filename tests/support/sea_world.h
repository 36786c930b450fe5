#pragma once
// The world the ship (186), sea headquarters (194) and land-service (188)
// handlers reach, for table tests over the real dispatcher: the house world
// plus the shared choice window, message box, cursor, a recorder of the sea
// sounds and the ship world (installed on demand); every sea, lamp, box and
// prompt window the handlers make is freed at the end, and the weather is
// reset.
//
//   vdtest::SeaWorld w;
//   w.Ships();  // the ship world exists
//   w.Send(188, vdtest::PayloadBuilder().Byte(82).Word(10000).Word(100).Word(200));
#include <cstdint>
#include <string>
#include <vector>

#include "features/sea/boat_manager.h"
#include "support/effect_writer.h"
#include "support/house_world.h"
#include "support/temp_dir.h"
#include "ui/cursor.h"
#include "ui/message_form.h"
#include "windows/items/marn_form.h"

namespace vdtest {

class SeaWorld : public HouseWorld {
 public:
  SeaWorld();
  ~SeaWorld();

  // The ship world, made on first call.
  TMarn_BoatManager& Ships();
  // A facility of kind at (x, y) in slot, its last shell's target (fx, fy);
  // the table's count covers the slot.
  Ttolv_SeaZoneEqu& PutFacility(int32_t slot, uint8_t kind, uint16_t x, uint16_t y, uint16_t fx = 0, uint16_t fy = 0);
  // The message boxes shown, oldest first.
  std::vector<std::string> Boxes() const { return message.FShown; }

  TempDir dir;
  SoundRecorder sounds;
  TMarn_Form choice;
  Tvr_MessageForm message;
  Tvr_Cursor cursor;
};

// One sea-zone facility record of a facility list (9 bytes).
std::string FacilityRecord(uint8_t kind, uint16_t x, uint16_t y);

}  // namespace vdtest
