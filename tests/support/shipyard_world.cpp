/*
 * Supplies the data files, window globals and messages of a shipyard test and takes them down
 * again. WriteShipyardData turns the part table into ship item records and flat-coloured pictures,
 * with colours from YardPartColour and YardFigureColour, so that a pixel tells which part, stage
 * or figure frame was drawn. The constructor writes those files and points the globals at its own
 * members. Enter creates the shipyard and sends its opening message, so it comes before any Drag.
 * The destructor closes the windows and clears the globals before the members go.
 */
#include "support/shipyard_world.h"

#include "features/sea/build_ship.h"
#include "features/sea/do_ship_item.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/marn_main_sel_form.h"
#include "support/archive_writer.h"
#include "support/payload_builder.h"
#include "support/ship_writers.h"
#include "ui/marn_text_input_form.h"

namespace vdtest {

namespace {

// One 8-bit picture of Frames frames of W x H side by side (or stacked), frame k in Colours[k].
std::string YardStrip(int32_t w, int32_t h, const std::vector<uint16_t>& colours, bool stacked) {
  const int32_t n = static_cast<int32_t>(colours.size());
  const int32_t width = stacked ? w : w * n, height = stacked ? h * n : h;
  std::vector<uint8_t> indexes(static_cast<size_t>(width * height));
  // Frame k is painted with index k + 1, because palette entry 0 is the leading 0 put before the
  // colours. In a strip of three 52-pixel frames, x = 104 gives 104 / 52 = 2 and so index 3, the
  // third colour.
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      indexes[static_cast<size_t>(y * width + x)] = static_cast<uint8_t>(1 + (stacked ? y / h : x / w));
  std::vector<uint16_t> palette{0};
  palette.insert(palette.end(), colours.begin(), colours.end());
  return Pic8Entry(width, height, 0, 0, palette, PackRows8(width, height, indexes));
}

// The table's rows are filled by position, so the field order here must match them: {20, 2, 60,
// -2, 0, "Long"} is id 20 of kind 2 with durability 60, value -2 and capacity 0.
struct TYardPart {
  uint8_t id, kind, durability;
  int8_t value;
  uint8_t capacity;
  const char* name;
};
// A part of every category, 14 of them makeable (66 and durability 0 are not); 21 has no picture.
constexpr TYardPart kYardParts[] = {
    {5, 1, 50, 3, 0, "Sail"},    {9, 1, 40, 0, 0, "Oar"},    {10, 1, 30, 0, 0, "Mast"},  {20, 2, 60, -2, 0, "Long"},
    {21, 2, 60, 0, 0, "Mid"},    {22, 2, 60, 0, 0, "Mid2"},  {23, 2, 60, 0, 0, "Short"}, {24, 2, 60, 0, 0, "Short2"},
    {30, 3, 20, 0, 0, "Rudder"}, {40, 4, 80, 0, 0, "Plate"}, {45, 4, 80, 0, 0, "Wall"},  {50, 5, 70, 0, 10, "Hold"},
    {60, 6, 10, 0, 0, "Bunk"},   {66, 6, 10, 0, 0, "Flag"},  {71, 6, 0, 0, 0, "Broken"}, {100, 6, 90, 0, 0, "Tower"},
};

}  // namespace

// Ids lie 4 apart and stages run from 0 to 2, so no two parts share a colour: part 5 at stage 2 is
// 0x4016, part 9 at stage 0 is 0x4024.
uint16_t YardPartColour(int32_t id, int32_t stage) {
  return static_cast<uint16_t>(0x4000 + id * 4 + stage);
}

// Sixteen values per figure leave room for its eight frames: figure 1 ends at 0x6017 and figure 2
// begins at 0x6020.
uint16_t YardFigureColour(int32_t n, int32_t frame) {
  return static_cast<uint16_t>(0x6000 + n * 16 + frame);
}

// The payload carries no count; the pairs simply run to its end. {{10, 5}, {9, 5}} becomes the
// bytes 6, 10, 5, 9, 5.
std::string YardStockPayload(const std::vector<std::pair<uint8_t, uint8_t>>& entries) {
  PayloadBuilder b;
  b.Byte(6);
  for (const auto& [part, durability] : entries) b.Byte(part).Byte(durability);
  return b;
}

void WriteShipyardData(const TempDir& dir, const std::string& under) {
  std::vector<std::string> records;
  ArchiveWriter archive;
  for (const TYardPart& p : kYardParts) {
    ShipItemFields f;
    f.id = p.id;
    f.name = p.name;
    f.durability = p.durability;
    f.value = p.value;
    f.slotKind = p.kind;
    f.capacity = p.capacity;
    if (p.id == 5) {
      f.material = 44155;
      f.materialCount = 2;
      f.skill = 2;
      f.skillLevel = 3;
    }
    records.push_back(ShipItemBytes(f));
    // The skip comes after the record is stored, so part 21 is in the table while both its B and
    // its m picture are absent from the archive.
    if (p.id == 21) continue;
    char name[8];
    std::snprintf(name, sizeof name, "B%03u", p.id);
    archive.Add(name,
                YardStrip(52, 52, {YardPartColour(p.id, 0), YardPartColour(p.id, 1), YardPartColour(p.id, 2)}, false));
    std::snprintf(name, sizeof name, "m%03u", p.id);
    archive.Add(name, YardStrip(40, 40, {YardPartColour(p.id, 2)}, false));
  }
  dir.WriteFile(under + "dat\\ShipItem.dat", ShipItemFile(records));
  archive.Add("bsea001", YardStrip(800, 600, {kYardBackground}, false))
      .Add("Empty", YardStrip(60, 60, {kYardSlotFrame}, false))
      .Add("Empty03", YardStrip(52, 52, {0x3333, 0x3333, 0x3333}, false))
      .Add("bname", YardStrip(20, 10, {0x5555}, false))
      .Add("bcomp1", YardStrip(399, 507, {0x0841}, false))
      .Add("B070", YardStrip(52, 52, {0x7000, 0x7001, 0x7002}, false));
  // The eight frames are stacked, which makes each figure one picture of 50 x 400 pixels.
  for (int32_t n = 1; n <= 4; ++n) {
    std::vector<uint16_t> frames;
    for (int32_t f = 0; f < 8; ++f) frames.push_back(YardFigureColour(n, f));
    archive.Add("P00" + std::to_string(n), YardStrip(50, 50, frames, true));
  }
  dir.WriteFile(under + "pic\\MarnBoat.mrg", archive.Build());
}

ShipyardWorld::ShipyardWorld() {
  WriteShipyardData(dir);
  MenuHandler = &menus;
  vr_ControlForm = &controlBar;
  vr_CommandForm = &command;
  vr_TextInputForm = &prompt;
  // The man table keeps a player record for each man it adds: name those.
  const auto named = [this](Tvr_Man& Man, const std::string& Name) {
    Tvr_Player* p = players.PlayerOfId(Man.FId);
    if (!p) p = &AddPlayer(Man.FId, Name);
    p->SetName(Name);
    Man.FPlayer = p;
  };
  Tvr_Man& own = PlaceOwn(kOwnId, 300, 200);
  named(own, "Me");
  named(AddManAt(kOtherId, 320, 210, own.NowMap), "Bo");
  // Drains whatever the setup has sent, so that a test's first Sent() holds only the requests it
  // caused itself.
  Requests();
}

// The globals point at members of this object, which are destroyed after this body, so each must
// be cleared here. The windows are closed and the queues run while MenuHandler and the other
// globals are still set.
ShipyardWorld::~ShipyardWorld() {
  if (vr_DoShipItem) vr_DoShipItem->Close();
  if (vr_BuildStock) vr_BuildStock->Close();
  if (vr_MainSelForm) vr_MainSelForm->Close();
  if (vr_MarnTextInputForm) vr_MarnTextInputForm->Close();
  menus.ProcessQueues();
  delete vr_BuildShip;
  vr_BuildShip = nullptr;
  vr_TextInputForm = nullptr;
  vr_CommandForm = nullptr;
  vr_ControlForm = nullptr;
  MenuHandler = nullptr;
}

// The pending value is set before the message goes out, so that it is in place when the message is
// handled. An existing shipyard is reused. Each slot entry must hold three bytes, as they are read
// without a check. Enter(3, {{1, 10, 5}}) sends 4, 7, 3, the name length 3, "Ark", then 1, 10, 5.
bool ShipyardWorld::Enter(uint8_t hullKind, const std::vector<std::vector<uint8_t>>& slots, int32_t captain) {
  command.FPendingValue = captain;
  if (!vr_BuildShip) vr_BuildShip = new TMarn_BuildShip();
  PayloadBuilder b;
  b.Byte(4).Byte(7).Byte(hullKind).Byte(3).Raw("Ark");
  for (const auto& s : slots) b.Byte(s[0]).Byte(s[1]).Byte(s[2]);
  return Send(186, b);
}

// Without a shipyard the call does nothing, so a drag made before Enter passes silently. No mouse
// movement is sent between press and release.
void ShipyardWorld::Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  if (!vr_BuildShip) return;
  vr_BuildShip->MouseDown(fromX, fromY);
  vr_BuildShip->MouseUp(toX, toY);
}

}  // namespace vdtest
