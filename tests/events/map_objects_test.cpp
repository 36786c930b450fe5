// The map objects: loading a map's list from generated archives, the slots,
// the area tests, the NPC and creature lists and the server's added NPCs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "features/housing/home_handle.h"
#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/event_pack_writer.h"
#include "support/message_box_capture.h"
#include "support/object_list_writer.h"
#include "support/outdoor_map_writer.h"
#include "support/trigger_world.h"
#include "world/people/npc_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/scene_handle.h"

using namespace vdtest;

namespace {

// A trigger world whose map lists and events are written first, then read by
// a fresh pack and object array.
class MapObjects : public ::testing::Test {
 protected:
  // Takes the writer by value so that a chain of Add calls on a temporary can be passed directly.
  void WriteObjects(const std::string& archive, ArchiveWriter entries) { w.data.WriteFile(archive, entries.Build()); }
  void WriteEvents(const std::string& entry, const EventPackWriter& events) {
    w.data.WriteFile("pic\\EvtMrg3.mrg", ArchiveWriter().Add(entry, events.Build()).Build());
  }
  TKeld_objArray& Load(int32_t map) {
    // The archives have to be reopened before loading, since the test wrote them after the world
    // was built. It happens on each call, so a test can rewrite a file and load again.
    w.ReopenArchives();
    w.objects->LoadMap(map);
    return *w.objects;
  }
  // Fetch the object anew after a Load rather than keeping the reference, because loading works
  // with a fresh array.
  TKeld_Object& Obj(int32_t slot) { return w.objects->Objects[static_cast<size_t>(slot)]; }

  TriggerWorld w;
  // Declared after the world, so it is destroyed before it. Tests read its texts to tell a load
  // that complained from a quiet one.
  MessageBoxCapture boxes;
};

// A plain NPC whose values follow from its slot: slot 5 gives record 39005 and the name "npc5".
// Tests change the type to 3 for a creature and can tell from the name which record filled a slot.
ObjectSpec Npc(uint16_t slot, std::vector<int32_t> events = {}) {
  ObjectSpec o;
  o.slot = slot;
  o.objType = 2;
  o.recordId = 39000 + slot;
  o.name = "npc" + std::to_string(slot);
  o.events = std::move(events);
  return o;
}

}  // namespace

// Four digits is the least width, not a limit: 7 is filled up to "0007" while 12345 keeps its five
// digits. Loading both maps shows that the lookup uses the same names.
TEST_F(MapObjects, EntryNamesArePaddedToFourDigits) {
  EXPECT_EQ(MapEntryName(7), "0007");
  EXPECT_EQ(MapEntryName(123), "0123");
  EXPECT_EQ(MapEntryName(1000), "1000");
  EXPECT_EQ(MapEntryName(12345), "12345");
  ObjectListWriter list;
  list.Add(Npc(3));
  WriteObjects("pic\\NpcMrg3.mrg", ArchiveWriter().Add("0007", list.Build()).Add("12345", list.Build()));
  EXPECT_EQ(Load(7).Count, 1);
  EXPECT_EQ(Obj(3).Name, "npc3");
  EXPECT_EQ(Load(12345).Count, 1);
}

TEST_F(MapObjects, TheHeaderEndingTellsTileMapsFromScenes) {
  struct Case {
    std::string header;
    bool sceneCells;
  };
  // The last three letters decide, and case counts in part: "Map" and "map" give tiles, "MAP" does
  // not. "ap" is shorter than the ending and has to count as a scene without reading before its
  // start.
  for (const Case& c : std::vector<Case>{
           {"TileMap", false}, {"Tilemap", false}, {"TileMAP", true}, {"Scene", true}, {"ap", true}, {"map", false}}) {
    SCOPED_TRACE(c.header);
    WriteObjects("pic\\NpcMrg3.mrg", ArchiveWriter().Add("1000", ObjectListWriter(c.header).Build()));
    Load(1000);
    EXPECT_EQ(Keld_Event->SceneCells, c.sceneCells);
  }
}

// Gives almost every field its own value, so that a field read at the wrong offset or width shows
// up. The negative numbers check the sign, and 65535 checks that the record id is read without
// one.
TEST_F(MapObjects, RecordsFillTheirSlotsAndARepeatedSlotKeepsTheLastValues) {
  ObjectSpec area;
  area.slot = 0;
  area.x = 10;
  area.y = 20;
  area.attr1 = 7;
  // The highest 16-bit value. Read as signed it would become -1, which is the mark of a free slot,
  // and the object would vanish.
  area.recordId = 65535;
  area.name = GBK("入口");
  area.extra1 = 4321;
  area.objType = 0;
  area.width = 96;
  area.height = 48;
  area.attr2 = 9;
  area.x2 = -5;
  area.y2 = 6;
  area.chance = 33;
  area.extra2 = -77;
  area.bytes1 = {1, 2, 3, 4, 5};
  area.bytes2 = {6, 7, 8, 9, 10};
  area.flagByte = 1;
  // The -1 in the middle is an ordinary entry for the loader: all three numbers are expected back
  // in the same order.
  area.events = {4, -1, 2};
  ObjectSpec hunter = Npc(2, {1});
  hunter.objType = 3;
  hunter.flagByte = 2;
  hunter.req1Code = 43;
  hunter.req1Mode = 1;
  hunter.req1Value = 1000;
  hunter.req2Code = 61;
  hunter.req2Mode = 3;
  hunter.req2Value = -4;
  // Both records name slot 5. The second has no events, so the 9 of the first must be gone
  // afterwards and not be left behind or merged.
  ObjectSpec first = Npc(5, {9});
  ObjectSpec again = Npc(5, {});
  again.objType = 1;
  again.name = "again";
  again.chance = 100;
  ObjectListWriter list;
  list.Add(area).Add(hunter).Add(first).Add(again);
  WriteObjects("pic\\NpcMrg3.mrg", ArchiveWriter().Add("1000", list.Build()));
  TKeld_objArray& a = Load(1000);

  // Four records fill three slots here, so Count is not the number of slots in use.
  EXPECT_EQ(a.Count, 4) << "the stored count, a repeated slot included";
  const TKeld_Object& o = Obj(0);
  EXPECT_EQ(o.Slot, 0);
  EXPECT_EQ(o.X, 10);
  EXPECT_EQ(o.Y, 20);
  EXPECT_EQ(o.Attr1, 7);
  EXPECT_EQ(o.RecordId, 65535) << "read as 16 bits, never -1";
  EXPECT_EQ(o.Name, GBK("入口"));
  EXPECT_EQ(o.Extra1, 4321);
  EXPECT_EQ(o.Width, 96);
  EXPECT_EQ(o.Height, 48);
  EXPECT_EQ(o.Attr2, 9);
  EXPECT_EQ(o.X2, -5);
  EXPECT_EQ(o.Y2, 6);
  EXPECT_EQ(o.Chance, 33);
  EXPECT_EQ(o.Extra2, -77);
  EXPECT_EQ(o.Bytes1, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(o.Bytes2, (std::array<uint8_t, 5>{6, 7, 8, 9, 10}));
  EXPECT_TRUE(o.Flag);
  EXPECT_EQ(o.Events, (std::vector<int32_t>{4, -1, 2}));
  EXPECT_EQ(o.Req1Code, 0) << "only creatures carry requirements";

  const TKeld_Object& h = Obj(2);
  EXPECT_FALSE(h.Flag) << "a flag byte other than 1 clears the flag";
  EXPECT_EQ(h.Req1Code, 43);
  EXPECT_EQ(h.Req1Mode, 1);
  EXPECT_EQ(h.Req1Value, 1000);
  EXPECT_EQ(h.Req2Code, 61);
  EXPECT_EQ(h.Req2Mode, 3);
  EXPECT_EQ(h.Req2Value, -4);

  const TKeld_Object& twice = Obj(5);
  EXPECT_EQ(twice.objType, 1);
  EXPECT_EQ(twice.Name, "again");
  EXPECT_EQ(twice.Chance, 100);
  EXPECT_TRUE(twice.Events.empty());
  EXPECT_EQ(Obj(1).RecordId, -1) << "slots not named stay free";
  EXPECT_TRUE(boxes.texts.empty());
}

// Map 1000 is in both archives and map 2000 in the older one alone. One object for map 1000 means
// the newer list replaces the older one; a merge would give three.
TEST_F(MapObjects, TheNewerArchiveIsSearchedFirst) {
  ObjectListWriter older, newer;
  older.Add(Npc(1)).Add(Npc(2));
  newer.Add(Npc(3));
  WriteObjects("pic\\NpcMrg2.mrg", ArchiveWriter().Add("1000", older.Build()).Add("2000", older.Build()));
  WriteObjects("pic\\NpcMrg3.mrg", ArchiveWriter().Add("1000", newer.Build()));
  EXPECT_EQ(Load(1000).Count, 1);
  EXPECT_EQ(Load(2000).Count, 2);
}

TEST_F(MapObjects, ASizeMismatchIsShownAndTheListStillLoads) {
  ObjectListWriter list;
  list.Add(Npc(4));
  std::string packed = list.Build();
  // Shifts one byte of the built list by one so that its stated size no longer fits. The sum is
  // formed from an unsigned byte, so a value above 127 is not taken as negative.
  packed[4] = static_cast<char>(static_cast<uint8_t>(packed[4]) + 1);
  WriteObjects("pic\\NpcMrg3.mrg", ArchiveWriter().Add("1000", packed));
  Load(1000);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"NpC express error"});
  EXPECT_EQ(Obj(4).Name, "npc4");
}

TEST_F(MapObjects, ASlotOutsideTheArrayEndsTheListAndACutRecordToo) {
  ObjectListWriter bad;
  // Slot 3200 lies outside the array and sits between two good records, which shows both halves of
  // the rule: what came before stays, and what follows is not read.
  bad.Add(Npc(1)).Add(Npc(3200)).Add(Npc(2));
  ObjectListWriter cut;
  // The count promises two records, but the second breaks off after 40 bytes. The loader must
  // notice this before it writes to slot 2, so even the name there stays empty.
  cut.Add(Npc(1)).Count(2).Tail(ObjectRecord(Npc(2)).substr(0, 40));
  WriteObjects("pic\\NpcMrg3.mrg", ArchiveWriter().Add("1000", bad.Build()).Add("2000", cut.Build()));
  Load(1000);
  EXPECT_EQ(Obj(1).Name, "npc1") << "objects before the bad record stay";
  EXPECT_EQ(Obj(2).RecordId, -1) << "nothing after it is read";
  EXPECT_EQ(Keld_Event->NpcCount, 1) << "the events and lists of the map still load";
  Load(2000);
  EXPECT_EQ(Obj(1).Name, "npc1");
  EXPECT_EQ(Obj(2).RecordId, -1) << "a record cut short leaves its slot free";
  EXPECT_TRUE(Obj(2).Name.empty());
}

// Loads a map with an NPC, a creature, an event and an effect, then one that has no entry in any
// archive.
TEST_F(MapObjects, AMapWithoutAListKeepsNothingOfThePreviousMap) {
  EventPackWriter events;
  events.Event(1, {}, {0}).Effect(EffTexts(1, {5}));
  WriteEvents("1000", events);
  ObjectListWriter list;
  list.Add(Npc(1, {0}));
  ObjectSpec wolf = Npc(2);
  wolf.objType = 3;
  list.Add(wolf);
  WriteObjects("pic\\NpcMrg3.mrg", ArchiveWriter().Add("1000", list.Build()));
  Load(1000);
  // These make sure there is something to clear; without them the zeros at the end would also pass
  // if the first load had failed.
  ASSERT_EQ(Keld_Event->NpcCount, 1);
  ASSERT_EQ(Keld_Event->HunterCount, 1);
  ASSERT_EQ(Keld_Event->EventTable.Count, 1);
  // Calls LoadMap on the existing array and not the Load helper, which would start from a fresh
  // one and hide anything left over.
  w.objects->LoadMap(3000);
  EXPECT_EQ(w.objects->Count, 0);
  EXPECT_EQ(Obj(1).RecordId, -1);
  EXPECT_EQ(Keld_Event->NpcCount, 0);
  EXPECT_EQ(Keld_Event->HunterCount, 0);
  EXPECT_EQ(Keld_Event->EventTable.Count, 0);
  EXPECT_EQ(Keld_Event->EffectTable.Count, 0);
}

TEST_F(MapObjects, SlotsAreClearedFoundAndCopied) {
  TKeld_objArray& a = *w.objects;
  // A slot counts as taken as soon as its record id is not -1, so this fills the array without
  // loading a map. Count has to be set by hand beside it.
  for (TKeld_Object& o : a.Objects) o.RecordId = 1;
  a.Count = TKeld_objArray::kSlots;
  EXPECT_EQ(a.FindFreeSlot(), -1) << "a full array";
  TKeld_Object& o = a.Objects[17];
  o.Name = "x";
  o.X2 = 44;
  o.Events = {1, 2};
  o.Req1Code = 3;
  // Clearing frees the slot and lowers Count by one, but it does not reset the whole object: X2
  // keeps its 44. Code that reuses a slot must not expect defaults in such fields.
  a.ClearSlot(17);
  EXPECT_EQ(a.Count, TKeld_objArray::kSlots - 1);
  EXPECT_EQ(a.FindFreeSlot(), 17);
  EXPECT_EQ(o.RecordId, -1);
  EXPECT_TRUE(o.Name.empty());
  EXPECT_TRUE(o.Events.empty());
  EXPECT_EQ(o.Req1Code, 0);
  EXPECT_EQ(o.Slot, 0);
  EXPECT_EQ(o.X2, 44) << "the NPC-list values stay";
  a.ClearAll();
  EXPECT_EQ(a.Count, 0);
  EXPECT_EQ(a.FindFreeSlot(), 0);

  // CopyFrom leaves out the same kind of values: X2 and Chance keep what the target had, and
  // Extra2 stays at -1 although the source holds 3.
  TKeld_Object from;
  from.X = 5;
  from.RecordId = 9;
  from.objType = 3;
  from.Width = 60;
  from.Req2Value = 8;
  from.Events = {7};
  from.X2 = 1;
  from.Chance = 50;
  from.Extra2 = 3;
  TKeld_Object to;
  to.X2 = 99;
  to.Chance = 10;
  to.CopyFrom(from);
  EXPECT_EQ(to.X, 5);
  EXPECT_EQ(to.RecordId, 9);
  EXPECT_EQ(to.objType, 3);
  EXPECT_EQ(to.Width, 60);
  EXPECT_EQ(to.Req2Value, 8);
  EXPECT_EQ(to.Events, (std::vector<int32_t>{7}));
  EXPECT_EQ(to.X2, 99);
  EXPECT_EQ(to.Chance, 10);
  EXPECT_EQ(to.Extra2, -1);
}

// Type 0 is a box from the top left corner of its cell, while types 2 and 3 are centred. The rows
// sit on the edges, because that is where the two kinds of box differ in what they exclude.
TEST_F(MapObjects, AreaTests) {
  struct Case {
    std::string name;
    bool sceneCells;
    uint8_t objType;
    int32_t x, y, width, height;
    int32_t px, py;
    bool inside;
  };
  // Cell (2, 3) with tiles of 48 starts at (96, 144). A width of 96 then covers 96 to 191, and 192
  // is outside. The centred box of width 5 at cell (1, 1) lies around (48, 48); half of 5 is 2 in
  // whole numbers and the distance must stay below it, so 1 is in and 2 is out.
  const std::vector<Case> cases = {
      {"top-left box, corner", false, 0, 2, 3, 96, 48, 96, 144, true},
      {"top-left box, last pixel", false, 0, 2, 3, 96, 48, 191, 191, true},
      {"top-left box, right edge excluded", false, 0, 2, 3, 96, 48, 192, 150, false},
      {"top-left box, bottom edge excluded", false, 0, 2, 3, 96, 48, 100, 192, false},
      {"top-left box, left of it", false, 0, 2, 3, 96, 48, 95, 150, false},
      {"width 0 holds nothing", false, 0, 2, 3, 0, 48, 96, 144, false},
      {"scene cells of 20 pixels", true, 0, 2, 3, 20, 20, 40, 60, true},
      {"centred box width 5, dx 1", false, 2, 1, 1, 5, 5, 49, 47, true},
      {"centred box width 5, dx 2", false, 2, 1, 1, 5, 5, 50, 48, false},
      {"centred box width 5, dx -1", false, 2, 1, 1, 5, 5, 47, 49, true},
      {"centred box width 5, dy 2", false, 3, 1, 1, 5, 5, 48, 46, false},
      {"not placed", false, 0, -1, 0, 1000, 1000, -48, 0, false},
      {"not placed, centred", false, 1, -1, 0, 1000, 1000, -48, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cell size is not part of the object: Contains reads it from the shared event pack, so
    // each row has to set it first.
    Keld_Event->SceneCells = c.sceneCells;
    TKeld_Object o;
    o.objType = c.objType;
    o.X = c.x;
    o.Y = c.y;
    o.Width = c.width;
    o.Height = c.height;
    EXPECT_EQ(o.Contains(c.px, c.py), c.inside);
  }
  Keld_Event->SceneCells = false;
  TKeld_Object npc;
  npc.objType = 2;
  npc.X = 1;
  npc.Y = 1;
  npc.Width = npc.Height = 50;
  TKeld_Object area;
  area.Width = area.Height = 100;
  // The item worn in place 7 closes the centred NPC for 23045 and 23046, and 23047 just past them
  // opens it again. The point is the middle of the box, so the position cannot be the cause.
  for (uint16_t state : {23045, 23046}) {
    w.role.FEquip[7].ItemId = state;
    EXPECT_FALSE(npc.Contains(48, 48)) << state;
    EXPECT_TRUE(area.Contains(10, 10)) << "trigger areas are not refused";
  }
  w.role.FEquip[7].ItemId = 23047;
  EXPECT_TRUE(npc.Contains(48, 48));
  w.ownMan.FArtKind = 2;
  EXPECT_FALSE(npc.Contains(48, 48)) << "a travel show running";
  w.ownMan.FArtKind = 0;
}

// On a house map an area whose event changes to a house interior also asks whether a house stands
// there. The other areas show where that question is not asked.
TEST_F(MapObjects, HouseMapAreasLeadOnlyIntoOpenHouses) {
  EventPackWriter events;
  // Event number i has the one effect number i, so slot i below leads to effect i: two numbers in
  // the 23000s, then 22001, then a talk.
  events.Event(1, {}, {0}).Event(1, {}, {1}).Event(1, {}, {2}).Event(1, {}, {3});
  events.Effect(EffMapChange(23001, 1, 1, 0)).Effect(EffMapChange(23100, 1, 1, 0));
  events.Effect(EffMapChange(22001, 1, 1, 0)).Effect(EffTexts(1, {1}));
  WriteEvents("21001", events);
  ObjectListWriter list("Scene");
  for (uint16_t i = 0; i < 4; ++i) {
    // All four areas lie on the same spot with the same size, so different answers at (10, 10) can
    // come from their events alone.
    ObjectSpec o;
    o.slot = i;
    o.width = o.height = 40;
    o.events = {i};
    list.Add(o);
  }
  ObjectSpec bare;
  bare.slot = 4;
  bare.width = bare.height = 40;
  list.Add(bare);
  WriteObjects("pic\\NpcMrg3.mrg", ArchiveWriter().Add("21001", list.Build()));
  Ttolv_homeHandle home;
  vr_HomeHandle = &home;
  Load(21001);
  ASSERT_TRUE(Keld_Event->SceneCells);
  w.ownMan.NowMap = 21001;
  // A refusal still has an effect: the door is marked as pointed at and the plot number is kept,
  // although Contains returns false.
  EXPECT_FALSE(Obj(0).Contains(10, 10)) << "no house stands on plot 23001";
  EXPECT_TRUE(home.FDoorHover);
  EXPECT_EQ(home.FHoverMap, 23001);
  Rtolv_EmptySpace built;
  // The same plot number as in the effect of slot 0. Once it is in the area's list, the test that
  // failed above succeeds with nothing else changed.
  built.HouseMaps = {23001, 23002};
  built.HouseType = 4;
  home.FAreaPlots = {built};
  EXPECT_TRUE(Obj(0).Contains(10, 10));
  EXPECT_TRUE(Obj(1).Contains(10, 10)) << "a map number ending in 00";
  EXPECT_TRUE(Obj(2).Contains(10, 10)) << "not a house interior";
  EXPECT_TRUE(Obj(3).Contains(10, 10)) << "not a map change";
  EXPECT_EQ(home.FHoverMap, 0);
  // Set to false by hand so that the next call would be caught if it touched the mark; an area
  // without events must leave it alone.
  home.FDoorHover = false;
  EXPECT_TRUE(Obj(4).Contains(10, 10)) << "an area without events takes the plain box";
  EXPECT_FALSE(home.FDoorHover);
  // With the plots gone, slot 0 would be refused on map 21001 again. That it is accepted on 20001
  // shows that the own man's map switches the house check on.
  home.FAreaPlots.clear();
  w.ownMan.NowMap = 20001;
  EXPECT_TRUE(Obj(0).Contains(10, 10)) << "off the house maps";
  // The handle is a local object, so the global pointer to it is cleared before the test ends.
  vr_HomeHandle = nullptr;
}

TEST_F(MapObjects, TheHouseDoorTheOwnManStandsInStaysPointedAtInTheFrame) {
  // Two house doors of map 21001: slot 1 (cells 5,5) leads into 23001, slot
  // 6 (cells 20,20) into 23002.
  EventPackWriter events;
  // Event 0 leads into 23001 and event 1 into 23002. No plots are listed, so both doors belong to
  // houses that are not open, which is when the hover map is set.
  events.Event(1, {}, {0}).Event(1, {}, {1});
  events.Effect(EffMapChange(23001, 1, 1, 0)).Effect(EffMapChange(23002, 1, 1, 0));
  WriteEvents("21001", events);
  ObjectListWriter list("Scene");
  // Scene cells are 20 pixels, so the doors cover 100 to 139 and 400 to 439. The door under the
  // mouse has the higher slot, so simply keeping the last door in slot order would name 23002 in
  // both cases.
  for (const auto& [slot, cell, event] : {std::tuple<uint16_t, int32_t, int32_t>{1, 5, 0}, {6, 20, 1}}) {
    ObjectSpec o;
    o.slot = slot;
    o.x = o.y = cell;
    o.width = o.height = 40;
    o.events = {event};
    list.Add(o);
  }
  WriteObjects("pic\\NpcMrg3.mrg", ArchiveWriter().Add("21001", list.Build()));
  Ttolv_homeHandle home;
  vr_HomeHandle = &home;
  TVQ_SceneHandle sceneData;
  // 60 cells of 20 pixels make 1200 in each direction, enough to hold both doors and both places
  // of the own man.
  sceneData.GridRows = sceneData.GridCols = 60;
  vr_SceneHandle = &sceneData;
  Load(21001);
  w.scene.FMapId = 21001;
  w.scene.FSceneKind = 1;
  w.ui.Move(410, 410);  // over the door of 23002
  struct Case {
    int32_t ownX, ownY;
    int16_t pointed;
  };
  const Case cases[] = {
      {110, 110, 23001},  // standing in the door of 23001: that house is the one named
      {300, 300, 23002},  // in no door: the house under the mouse
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownX);
    w.PlaceOwnMan(c.ownX, c.ownY, 21001);
    // Goes through the frame update and not Contains, since the order in which the mouse and the
    // own man are tested within one frame decides which door is named.
    w.scene.Update();
    EXPECT_TRUE(home.FDoorHover);
    EXPECT_EQ(home.FHoverMap, c.pointed);
  }
  vr_SceneHandle = nullptr;
  vr_HomeHandle = nullptr;
}

// Builds the conditions up one at a time on the same object, so each failure is followed by the
// single change that lifts it.
TEST_F(MapObjects, CreatureRequirements) {
  TKeld_Object o;
  o.objType = 3;
  EXPECT_TRUE(o.MeetsRequirements());
  o.Req1Code = 43;
  // Mode 0 asks for at least the value: 100 passes, while 0 here and 99 at the end fail.
  o.Req1Mode = 0;
  o.Req1Value = 100;
  EXPECT_FALSE(o.MeetsRequirements()) << "combat experience 0 is short of 100";
  w.role.FCombatExp = 100;  // attribute 43
  w.role.FFame = 5;         // attribute 61
  EXPECT_TRUE(o.MeetsRequirements());
  o.Req2Code = 61;
  // Mode 1 asks for less than the value. A fame of 5 fails against 5 and passes against 6, and the
  // first requirement has to hold as well.
  o.Req2Mode = 1;
  o.Req2Value = 5;
  EXPECT_FALSE(o.MeetsRequirements()) << "the second requirement fails";
  o.Req2Value = 6;
  EXPECT_TRUE(o.MeetsRequirements());
  // The own id can refuse the creature too, with both requirements met: 90 is turned away and 401
  // is not.
  w.ownMan.FId = 90;
  EXPECT_FALSE(o.MeetsRequirements());
  w.ownMan.FId = 401;
  EXPECT_TRUE(o.MeetsRequirements());
  w.role.FEquip[7].ItemId = 23046;
  EXPECT_FALSE(o.MeetsRequirements());
  w.role.FEquip[7].ItemId = 0;
  // Puts a copy into slot 9 to reach it through the pack, which looks it up by number and has to
  // refuse a number outside the array.
  w.objects->Objects[9] = o;
  EXPECT_TRUE(Keld_Event->ObjectMeetsRequirements(9));
  // The role is read anew on each call: 99 is one short of 100, so an object that passed a moment
  // ago now fails.
  w.role.FCombatExp = 99;
  EXPECT_FALSE(Keld_Event->ObjectMeetsRequirements(9));
  EXPECT_FALSE(Keld_Event->ObjectMeetsRequirements(3200)) << "a slot outside the array";
}

// The ten values are taken from the first event when it is disabled, has no condition and holds a
// single talk. Events 1 to 4 each break one of these points and leave all ten at zero.
TEST_F(MapObjects, NpcValuesComeFromAPlainTalkAsTheFirstEvent) {
  EventPackWriter events;
  events.Event(0, {}, {0});     // 0: disabled, one talk: the values
  events.Event(1, {}, {0});     // 1: enabled
  events.Event(0, {0}, {0});    // 2: with a condition
  events.Event(0, {}, {0, 1});  // 3: two effects
  events.Event(0, {}, {1});     // 4: not a talk
  events.Condition(CondNone(0));
  // The -1 in second place is expected as 0. The tenth number, 20, does not arrive either: the
  // last value stays 0, so nine texts are taken at most.
  events.Effect(EffTexts(1, {11, -1, 13, 14, 15, 16, 17, 18, 19, 20}));
  events.Effect(EffNumber(14, 3));
  WriteEvents("1000", events);
  ObjectListWriter list;
  for (uint16_t i = 0; i < 5; ++i) list.Add(Npc(i, {i}));
  // Not placed, since x is -1. Its flag and Attr2 are set so that the list can be seen to drop
  // them, while the five bytes, the name and the record id still come through.
  ObjectSpec hidden = Npc(5);
  hidden.x = -1;
  hidden.flagByte = 1;
  hidden.attr2 = 7;
  hidden.bytes1 = {1, 1, 1, 1, 1};
  list.Add(hidden);
  // A creature with the same flag byte goes to the other list and keeps its flag, so it does not
  // add to the six NPCs.
  ObjectSpec wolf = Npc(6);
  wolf.objType = 3;
  wolf.flagByte = 1;
  list.Add(wolf);
  WriteObjects("pic\\NpcMrg3.mrg", ArchiveWriter().Add("1000", list.Build()));
  Load(1000);
  const TKeld_EventPack& p = *Keld_Event;
  ASSERT_EQ(p.NpcCount, 6);
  EXPECT_EQ(p.NpcList[0].Values, (std::array<int32_t, 10>{11, 0, 13, 14, 15, 16, 17, 18, 19, 0}));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.NpcList[static_cast<size_t>(i)].Values, (std::array<int32_t, 10>{})) << i;
  const NpcListEntry& e = p.NpcList[5];
  EXPECT_EQ(e.Slot, 5);
  EXPECT_EQ(e.RecordId, 39005);
  EXPECT_EQ(e.Name, "npc5");
  EXPECT_EQ(e.X, -1);
  EXPECT_EQ(e.Flag, 0) << "an NPC not placed shows no flag";
  EXPECT_EQ(e.Attr2, 0);
  EXPECT_EQ(e.Bytes1, (std::array<uint8_t, 5>{1, 1, 1, 1, 1}));
  ASSERT_EQ(p.HunterCount, 1);
  EXPECT_EQ(p.HunterList[0].Slot, 6);
  EXPECT_EQ(p.HunterList[0].Flag, 1);
}

// Both lists end the walk over the slots when they are full, and not just their own part of it.
// Each map therefore puts one object of the other kind behind the crowd, which must not be listed.
TEST_F(MapObjects, ListsStopAtTheir801stNpcAnd501stCreature) {
  ObjectListWriter npcs;
  for (uint16_t i = 0; i < 805; ++i) npcs.Add(Npc(i));
  ObjectSpec late = Npc(900);
  late.objType = 3;
  npcs.Add(late);
  ObjectListWriter hunters;
  // 503 creatures in slots 0 to 502: the first 500 are counted, the one in slot 500 is written to
  // the next entry, and the walk ends there.
  for (uint16_t i = 0; i < 503; ++i) {
    ObjectSpec h = Npc(i);
    h.objType = 3;
    hunters.Add(h);
  }
  hunters.Add(Npc(1000));
  WriteObjects("pic\\NpcMrg3.mrg", ArchiveWriter().Add("1000", npcs.Build()).Add("2000", hunters.Build()));
  Load(1000);
  EXPECT_EQ(Keld_Event->NpcCount, 800);
  EXPECT_EQ(Keld_Event->NpcList[800].Slot, 800) << "the 801st is written but not counted";
  EXPECT_EQ(Keld_Event->HunterCount, 0) << "the walk stopped before the creature after it";
  Load(2000);
  EXPECT_EQ(Keld_Event->HunterCount, 500);
  EXPECT_EQ(Keld_Event->HunterList[500].Slot, 500);
  EXPECT_EQ(Keld_Event->NpcCount, 0);
}

// The first point collects the objects under it into the list; the second decides the return
// value. In these calls the second point lies in an area, so 1 turns into -1 through the blocked
// spot alone.
TEST_F(MapObjects, ObjectsAtCollectsInSlotOrderAndTestsTriggersWhereTheManMayStand) {
  TKeld_objArray& a = *w.objects;
  // Any record id other than -1 makes the slot count as used. The slots are filled as 7, 3, 12 so
  // that a list of 3, 7 proves slot order and not the order of filling.
  auto put = [&](int32_t slot, uint8_t kind, int32_t x, int32_t y, int32_t size) {
    TKeld_Object& o = a.Objects[static_cast<size_t>(slot)];
    o.RecordId = 1;
    o.objType = kind;
    o.X = x;
    o.Y = y;
    o.Width = o.Height = size;
  };
  put(7, 2, 2, 2, 200);    // centred on (96, 96)
  put(3, 0, 1, 1, 96);     // 48..143
  put(12, 0, 10, 10, 48);  // 480..527
  vdtest::OutdoorFiles::Standard().WriteTo(w.data);
  TKeld_Draw draw;
  draw.MapWidth = 20;
  draw.MapHeight = 20;
  vr_KeldDraw = &draw;
  Keld_Event->SceneCells = false;
  std::vector<int32_t> l;
  EXPECT_EQ(Keld_Event->ObjectsAt(100, 100, 500, 500, l), 1);
  EXPECT_EQ(l, (std::vector<int32_t>{3, 7}));
  l.clear();
  // (500, 500) lies in the area of slot 12. Blocking it changes the result to -1, but the list for
  // the first point is filled as before.
  draw.SetBlocked(500, 500, true);
  EXPECT_EQ(Keld_Event->ObjectsAt(100, 100, 500, 500, l), -1) << "a blocked spot triggers nothing";
  EXPECT_EQ(l, (std::vector<int32_t>{3, 7}));
  l.clear();
  EXPECT_EQ(Keld_Event->ObjectsAt(1000, 1000, 100, 100, l), 1);
  EXPECT_TRUE(l.empty());
  vr_KeldDraw = nullptr;

  TVQ_SceneHandle scene;
  scene.GridRows = 40;
  scene.GridCols = 40;
  vr_SceneHandle = &scene;
  Keld_Event->SceneCells = true;  // cells of 20: slot 3 covers 20..115
  l.clear();
  EXPECT_EQ(Keld_Event->ObjectsAt(0, 0, 30, 50, l), 1);
  // The grid index is row times the side plus column: y = 50 gives row 2 and x = 30 gives column
  // 1. Swapping the two would block another cell and the call would still return 1.
  scene.WalkGrid[static_cast<size_t>(50 / 20) * TVQ_SceneHandle::kGridSide + 30 / 20] = 1;
  EXPECT_EQ(Keld_Event->ObjectsAt(0, 0, 30, 50, l), -1) << "scene cells are taken row first";
  vr_SceneHandle = nullptr;
}

// Follows one message into the object array, the NPC list and the NPC manager, then sends messages
// that must change none of them.
TEST_F(MapObjects, TheServerAddsAnNpcInTheLowestFreeSlot) {
  Tvr_NPCManager npcs;
  vr_NPCManager = &npcs;
  TKeld_objArray& a = *w.objects;
  for (int32_t s = 0; s < 4; ++s) a.Objects[static_cast<size_t>(s)].RecordId = 1;
  a.Count = 4;
  TKeld_Object& slot = a.Objects[4];
  // Left over from an earlier user of the slot. Since ClearSlot keeps such values, the handler has
  // to reset them itself before it fills in the new NPC.
  slot.X2 = 77;
  slot.Bytes1 = {1, 2, 3, 4, 5};
  // 258 is 256 + 2 and does not fit one byte, so reading the event numbers too narrowly would turn
  // it into 2.
  const std::string payload = ServerNpcPayload(39010, 12, 34, 5, 999, GBK("掌柜"), {3, 258});
  Keld_Event->HandleObjectMessage(41, payload);
  EXPECT_EQ(slot.objType, 2);
  EXPECT_EQ(slot.RecordId, 39010);
  EXPECT_EQ(slot.X, 12);
  EXPECT_EQ(slot.Y, 34);
  EXPECT_EQ(slot.Attr1, 5);
  EXPECT_EQ(slot.Slot, 4) << "the free slot, not the message's";
  EXPECT_EQ(slot.Name, GBK("掌柜"));
  EXPECT_EQ(slot.Events, (std::vector<int32_t>{3, 258}));
  EXPECT_EQ(slot.X2, 0) << "a new NPC starts from the defaults";
  EXPECT_EQ(slot.Bytes1, (std::array<uint8_t, 5>{255, 255, 255, 255, 255}));
  // Slot 4 was taken, so the count becomes 4 + 1 = 5.
  EXPECT_EQ(a.Count, 5) << "the list position's count";
  EXPECT_EQ(Keld_Event->NpcList[4].RecordId, 39010);
  ASSERT_NE(npcs.FirstNpc(), nullptr);
  EXPECT_EQ(npcs.FirstNpc()->FNumber, 4);
  // The manager holds pixels: cell 12 becomes 12 * 48 = 576.
  EXPECT_EQ(npcs.FirstNpc()->FX, 12 * 48);

  // A short payload, another kind, no room: nothing changes.
  for (size_t cut = 0; cut < payload.size(); ++cut) Keld_Event->HandleObjectMessage(41, payload.substr(0, cut));
  Keld_Event->HandleObjectMessage(40, payload);
  EXPECT_EQ(a.FindFreeSlot(), 5);
  // Fills slots 5 to 800, so the lowest free one is 801. The array has room there, but the NPC
  // list ends at entry 800, and the message is dropped.
  for (int32_t s = 5; s < 801; ++s) a.Objects[static_cast<size_t>(s)].RecordId = 1;
  Keld_Event->HandleObjectMessage(41, payload);
  EXPECT_EQ(a.Objects[801].RecordId, -1) << "slots above 800 have no NPC-list entry";
  for (TKeld_Object& o : a.Objects) o.RecordId = 1;
  a.Count = 3199;
  EXPECT_NO_FATAL_FAILURE(Keld_Event->HandleObjectMessage(41, payload)) << "no free slot adds nothing";
  EXPECT_EQ(a.Count, 3199);
  // Still the one NPC from the first message: none of the refused ones reached the manager.
  EXPECT_EQ(npcs.Count(), 1);
  vr_NPCManager = nullptr;
}
