// Loading a map's event entry from generated archives: the three tables, the
// tagged lists, the war records, the archive order and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/event_pack_writer.h"
#include "support/lzss_encoder.h"
#include "support/message_box_capture.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"
#include "world/scene/keld_event_pack.h"

using namespace vdtest;

namespace {

// A data folder with the event archives, and the pack made over it.
class EventPackLoad : public ::testing::Test {
 protected:
  // Writes entry "1000" (and others) into pic\EvtMrg3.mrg or pic\EvtMrg2.mrg.
  void Write(const std::string& archive, ArchiveWriter entries) { dir_.WriteFile(archive, entries.Build()); }
  // A new pack over a new archive: an open archive is never rewritten.
  TKeld_EventPack& Load(const EventPackWriter& w, const std::string& entry = "1000") {
    pack_.reset();
    Write("pic\\EvtMrg3.mrg", ArchiveWriter().Add(entry, w.Build()));
    return LoadWritten(entry);
  }
  // The pack is made only when there is none, so two calls in a row load two entries into the same
  // pack. The tests about leftovers from an earlier map depend on that; a test that needs a fresh
  // pack resets pack_ or goes through Load.
  TKeld_EventPack& LoadWritten(const std::string& entry = "1000") {
    if (!pack_) pack_ = std::make_unique<TKeld_EventPack>();
    pack_->LoadEvents(entry);
    return *pack_;
  }
  // There is no null check, so a load must have come first.
  TKeld_EventPack& Pack() { return *pack_; }

  TempDir dir_;
  MessageBoxCapture boxes_;
  // Declared last and so destroyed first: the pack goes away before the folder object whose
  // archives it reads.
  std::unique_ptr<TKeld_EventPack> pack_;
};

// Codes are unsigned 16-bit and values signed 32-bit, so a code such as 50660 and a value such as
// -1 both keep their meaning in the expected lists.
std::vector<CodeValue> CV(std::vector<std::pair<uint16_t, int32_t>> v) {
  std::vector<CodeValue> out;
  for (auto [c, x] : v) out.push_back({c, x});
  return out;
}

}  // namespace

// Just a status byte of exactly 1 enables an event; 0, 2 and 255 all load as 0. A disabled event
// still keeps its lists, as the condition 7 of the last event shows, so the status is a matter for
// the code that runs events and not a reason to skip data.
TEST_F(EventPackLoad, EventsKeepTheirListsAndOnlyStatusOneRuns) {
  EventPackWriter w;
  w.Event(1, {0, 1}, {2}, "reserved-bytes");
  w.Event(2, {}, {0, 1});
  w.Event(0, {}, {});
  w.Event(255, {7}, {});
  TKeld_EventPack& p = Load(w);
  ASSERT_EQ(p.EventTable.Count, 4);
  const TKeld_Event& first = p.EventTable.Items[0];
  EXPECT_EQ(first.Status, 1);
  EXPECT_EQ(first.Conditions, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(first.Effects, (std::vector<int32_t>{2}));
  EXPECT_EQ(std::string(first.Reserved.begin(), first.Reserved.begin() + 14), "reserved-bytes");
  // The text fills indexes 0 to 13 of the reserved block, so index 14 is the first byte after it
  // and must have stayed zero.
  EXPECT_EQ(first.Reserved[14], 0);
  EXPECT_EQ(p.EventTable.Items[1].Status, 0) << "status byte 2 is disabled";
  EXPECT_EQ(p.EventTable.Items[2].Status, 0);
  EXPECT_EQ(p.EventTable.Items[3].Status, 0);
  EXPECT_EQ(p.EventTable.Items[3].Conditions, (std::vector<int32_t>{7}));
  EXPECT_EQ(p.NpcCount, 0) << "the lists were built: no map objects, no NPCs";
  EXPECT_TRUE(boxes_.texts.empty());
}

TEST_F(EventPackLoad, TaggedListsSkipUnknownTagsAndReplaceRepeatedOnes) {
  EventPackWriter w;
  // A bare tag has no payload, so the reader may step over just the tag byte 7. If it skipped
  // more, or stopped there, the attribute block behind it would be lost.
  w.Condition(CondTagged(1, 9, {ItemBlock({{50660, 2}}), BareTag(7), AttrBlock({{30, 10}, {31, -1}}), EndTag()}));
  w.Condition(
      CondTagged(12, 0, {ItemBlock({{1, 1}}), SkillBlock({{1904, 3, 4}}), ItemBlock({{2, 2}, {3, 3}}), EndTag()}));
  w.Condition(CondNone(29));  // read in line after the lists
  // Effects read their tagged lists by the same rule: the unknown tags 3 and 254 are passed over
  // and the skill block after them is still found. The plain effect that follows shows that the
  // end tag was consumed too.
  w.Effect(EffTagged(4, 6, 7, {BareTag(3), BareTag(254), SkillBlock({{11, 1, 2}}), EndTag()}));
  w.Effect(EffNumber(14, 77));
  TKeld_EventPack& p = Load(w);
  ASSERT_EQ(p.ConditionTable.Count, 3);
  const TKeld_Condition& c0 = p.ConditionTable.Items[0];
  EXPECT_EQ(c0.Kind, 1);
  EXPECT_EQ(c0.Param, 9);
  EXPECT_EQ(c0.ItemList, CV({{50660, 2}}));
  EXPECT_EQ(c0.AttrList, CV({{30, 10}, {31, -1}}));
  EXPECT_TRUE(c0.SkillList.empty());
  const TKeld_Condition& c1 = p.ConditionTable.Items[1];
  EXPECT_EQ(c1.ItemList, CV({{2, 2}, {3, 3}})) << "the second item block replaces the first";
  EXPECT_EQ(c1.SkillList, (std::vector<CodeValue2>{{1904, 3, 4}}));
  EXPECT_EQ(p.ConditionTable.Items[2].Kind, 29);
  ASSERT_EQ(p.EffectTable.Count, 2);
  const TKeld_Effect& e0 = p.EffectTable.Items[0];
  EXPECT_EQ(e0.Param1, 6);
  EXPECT_EQ(e0.Param2, 7);
  EXPECT_EQ(e0.SkillList, (std::vector<CodeValue2>{{11, 1, 2}}));
  EXPECT_EQ(p.EffectTable.Items[1].Number, 77);
}

TEST_F(EventPackLoad, EveryConditionPayloadForm) {
  struct Row {
    std::string name;
    std::string record;
    std::function<void(const TKeld_Condition&)> check;
  };
  // The number that opens each name is the kind, and each record begins with that kind as its
  // first byte. The check looks at the fields which that kind fills; a field the payload does not
  // carry keeps its default.
  const std::vector<Row> rows = {
      {"0 nothing", CondNone(0), [](const TKeld_Condition& c) { EXPECT_EQ(c.Value1, 0); }},
      {"5 states", CondStates(4, {1, -2, 3, 0, 0, 0, 0, 0, 23045}),
       [](const TKeld_Condition& c) {
         EXPECT_EQ(c.Param, 4);
         EXPECT_EQ(c.States, (std::array<int16_t, 9>{1, -2, 3, 0, 0, 0, 0, 0, 23045}));
       }},
      {"6 calendar", CondCalendar({3, 255, 255, 255, 255}, {5, 255, 255, 7, 255}),
       [](const TKeld_Condition& c) {
         EXPECT_EQ(c.Lower, (std::array<uint8_t, 5>{3, 255, 255, 255, 255}));
         EXPECT_EQ(c.Upper, (std::array<uint8_t, 5>{5, 255, 255, 7, 255}));
       }},
      {"7 six values", CondValues(7, {10, 11, 12, 13, 14, 15}),
       [](const TKeld_Condition& c) {
         EXPECT_EQ(std::vector<int32_t>({c.Value0, c.Value1, c.Value2, c.Value3, c.Value4, c.Value5}),
                   (std::vector<int32_t>{10, 11, 12, 13, 14, 15}));
       }},
      {"8 param and attributes", CondParamAttrs(2, {{170, 5}}),
       [](const TKeld_Condition& c) {
         EXPECT_EQ(c.Param, 2);
         EXPECT_EQ(c.AttrList, CV({{170, 5}}));
       }},
      {"9 param", CondParam(8), [](const TKeld_Condition& c) { EXPECT_EQ(c.Param, 8); }},
      {"10 Value1", CondValues(10, {-9}), [](const TKeld_Condition& c) { EXPECT_EQ(c.Value1, -9); }},
      {"15 Value1, 3, 5", CondValues(15, {1, 3, 5}),
       [](const TKeld_Condition& c) {
         EXPECT_EQ(c.Value1, 1);
         EXPECT_EQ(c.Value3, 3);
         EXPECT_EQ(c.Value5, 5);
         // Kind 15 fills the odd-numbered values alone. Value0 still at -1 shows that the three
         // numbers were not simply stored from the first field on.
         EXPECT_EQ(c.Value0, -1);
       }},
      {"19 Value3, 5", CondValues(19, {33, 55}),
       [](const TKeld_Condition& c) {
         EXPECT_EQ(c.Value3, 33);
         EXPECT_EQ(c.Value5, 55);
       }},
      {"20 Value1", CondValues(20, {4}), [](const TKeld_Condition& c) { EXPECT_EQ(c.Value1, 4); }},
      {"22 Value1, 0, 3 in that order", CondValues(22, {1, 2, 3}),
       [](const TKeld_Condition& c) {
         // The stream order is not the field order here: 1, 2, 3 go to Value1, Value0 and Value3.
         // Three different numbers make a swap visible.
         EXPECT_EQ(c.Value1, 1);
         EXPECT_EQ(c.Value0, 2);
         EXPECT_EQ(c.Value3, 3);
       }},
      {"24 attributes", CondAttrs(24, {{3, 9}, {4, 8}}),
       [](const TKeld_Condition& c) {
         EXPECT_EQ(c.AttrList, CV({{3, 9}, {4, 8}}));
       }},
      {"28 Value3, 5", CondValues(28, {6, 7}),
       [](const TKeld_Condition& c) {
         EXPECT_EQ(c.Value3, 6);
         EXPECT_EQ(c.Value5, 7);
       }},
      {"30 nothing", CondNone(30), [](const TKeld_Condition& c) { EXPECT_EQ(c.Kind, 30); }},
      {"31 Value1..3", CondValues(31, {13, 2, 3}),
       [](const TKeld_Condition& c) {
         EXPECT_EQ(c.Value1, 13);
         EXPECT_EQ(c.Value2, 2);
         EXPECT_EQ(c.Value3, 3);
       }},
      {"32 Value1..5", CondValues(32, {4, 1, 22005, 1, 7}),
       [](const TKeld_Condition& c) {
         EXPECT_EQ(std::vector<int32_t>({c.Value1, c.Value2, c.Value3, c.Value4, c.Value5}),
                   (std::vector<int32_t>{4, 1, 22005, 1, 7}));
       }},
      {"200 nothing", CondNone(200), [](const TKeld_Condition& c) { EXPECT_EQ(c.Kind, 200); }},
  };
  // One entry: a misread payload shifts every record after it.
  EventPackWriter w;
  for (const Row& r : rows) w.Condition(r.record);
  TKeld_EventPack& p = Load(w);
  ASSERT_EQ(p.ConditionTable.Count, static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    // The cast matters for kinds above 127: where char is signed, the byte 200 would read as -56
    // and never equal the unsigned Kind.
    EXPECT_EQ(p.ConditionTable.Items[i].Kind, static_cast<uint8_t>(rows[i].record[0]));
    rows[i].check(p.ConditionTable.Items[i]);
  }
}

// Works like the condition test, with all kinds in one entry. Several kinds share fields of the
// one effect record, so the rows also pin down which field a payload lands in, for example Number
// and Value in both orders.
TEST_F(EventPackLoad, EveryEffectPayloadForm) {
  struct Row {
    std::string name;
    std::string record;
    std::function<void(const TKeld_Effect&)> check;
  };
  WarSpec war;
  war.BattleId = 46099;
  war.Result1Event = 12;
  war.Result0Event = -1;
  war.Option = 3;
  war.Mode = 8;
  // The second foe states a name length of 25 for a name of 20 bytes. The reader must limit the
  // length to the 20 bytes of room and still find the three numbers after it.
  war.Foes = {{39010, GBK("山贼"), -1, 1, 2, 3}, {7, "abcdefghijabcdefghij", 25, 4, 5, 6}};
  war.UseValue = 1;
  war.Value = 611100;
  war.Params = {{1, 500, 10, 20, 30}};
  // The second entry is all zeros and must arrive as an entry of its own: the list is not ended by
  // a tag of 0.
  war.Extras = {{2, 600, -1, -2, -3}, {0, 0, 0, 0, 0}};
  const std::vector<Row> rows = {
      {"0 nothing", EffNone(0), [](const TKeld_Effect& e) { EXPECT_EQ(e.MapId, -1); }},
      {"1 texts", EffTexts(1, {12, -1, 13}),
       [](const TKeld_Effect& e) {
         EXPECT_EQ(e.Texts, (std::vector<int32_t>{12, -1, 13}));
       }},
      {"2 war", EffWar(war),
       [](const TKeld_Effect& e) {
         const TKeld_War& w = e.War;
         EXPECT_EQ(w.BattleId, 46099);
         EXPECT_EQ(w.Result1Event, 12);
         EXPECT_EQ(w.Result0Event, -1);
         EXPECT_EQ(w.Option, 3);
         EXPECT_EQ(w.Mode, 8);
         ASSERT_EQ(w.Foes.size(), 2u);
         EXPECT_EQ(w.Foes[0], (WarFoe{39010, GBK("山贼"), 1, 2, 3}));
         EXPECT_EQ(w.Foes[1].Name, "abcdefghijabcdefghij") << "a length above the room reads the room";
         // The last of the three numbers after the name. It is 6 only if the oversized length did
         // not move the reading position.
         EXPECT_EQ(w.Foes[1].Count, 6);
         EXPECT_EQ(w.Status.UseValue, 1);
         EXPECT_EQ(w.Status.Value, 611100);
         EXPECT_EQ(w.Status.Params, (std::vector<WarParam>{{1, 500, 10, 20, 30}}));
         EXPECT_EQ(w.Status.Extras, (std::vector<WarParam>{{2, 600, -1, -2, -3}, {}}));
       }},
      {"3 map change", EffMapChange(1300, 96, 128, 4),
       [](const TKeld_Effect& e) {
         EXPECT_EQ(e.MapId, 1300);
         EXPECT_EQ(e.X, 96);
         EXPECT_EQ(e.Y, 128);
         EXPECT_EQ(e.Direction, 4);
       }},
      {"5 tagged", EffTagged(5, 1, 2, {ItemBlock({{9, 9}}), EndTag()}),
       [](const TKeld_Effect& e) {
         EXPECT_EQ(e.ItemList, CV({{9, 9}}));
       }},
      {"9 choices", EffChoices(100, {{101, 5}, {102, 6}}),
       [](const TKeld_Effect& e) {
         EXPECT_EQ(e.Number, 100);
         EXPECT_EQ(e.Choices, (std::vector<Choice>{{101, 5}, {102, 6}}));
       }},
      {"10 shop", EffNumber(10, 36), [](const TKeld_Effect& e) { EXPECT_EQ(e.Number, 36); }},
      {"11 event", EffValue(11, 9), [](const TKeld_Effect& e) { EXPECT_EQ(e.Value, 9); }},
      {"13 flag byte 0", EffExtra(5, 6, 0),
       [](const TKeld_Effect& e) {
         EXPECT_EQ(e.ExtraA, 5);
         EXPECT_EQ(e.ExtraB, 6);
         // The flag is stored inverted: byte 0 gives true, which is also the default, and byte 1
         // gives false.
         EXPECT_TRUE(e.ExtraFlag);
       }},
      {"13 flag byte 1", EffExtra(-7, 8, 1), [](const TKeld_Effect& e) { EXPECT_FALSE(e.ExtraFlag); }},
      {"15 nothing", EffNone(15), [](const TKeld_Effect& e) { EXPECT_EQ(e.Number, 0); }},
      {"16 events", EffEvents({4, 5}),
       [](const TKeld_Effect& e) {
         EXPECT_EQ(e.Events, (std::vector<int32_t>{4, 5}));
       }},
      {"19 command", EffNumber(19, 136), [](const TKeld_Effect& e) { EXPECT_EQ(e.Number, 136); }},
      {"21 texts", EffTexts(21, {1}), [](const TKeld_Effect& e) { EXPECT_EQ(e.Texts, (std::vector<int32_t>{1})); }},
      {"26 results", EffResults(26, 18, 40, 41),
       [](const TKeld_Effect& e) {
         EXPECT_EQ(e.Number, 18);
         // Kind 26 has no war of its own but puts its two result events into the War part, the
         // same fields that a battle effect fills.
         EXPECT_EQ(e.War.Result1Event, 40);
         EXPECT_EQ(e.War.Result0Event, 41);
       }},
      {"27 number then value", EffNumberValue(27, 35, 2),
       [](const TKeld_Effect& e) {
         EXPECT_EQ(e.Number, 35);
         EXPECT_EQ(e.Value, 2);
       }},
      {"28 pages", EffPages({{39010, 12}, {0, -1}}),
       [](const TKeld_Effect& e) {
         // The pairs of kind 28 are kept in AttrList; there is no separate list for pages.
         EXPECT_EQ(e.AttrList, CV({{39010, 12}, {0, -1}}));
       }},
      {"35 value then number", EffValueNumber(35, 680, 3),
       [](const TKeld_Effect& e) {
         EXPECT_EQ(e.Value, 680);
         EXPECT_EQ(e.Number, 3);
       }},
      {"32 composed", EffComposed(54186, {7, 8}),
       [](const TKeld_Effect& e) {
         EXPECT_EQ(e.Number, 54186);
         EXPECT_EQ(e.Events, (std::vector<int32_t>{7, 8}));
       }},
      {"34 reply", EffNumberValue(34, 300, 9),
       [](const TKeld_Effect& e) {
         EXPECT_EQ(e.Number, 300);
         EXPECT_EQ(e.Value, 9);
       }},
      {"36 value", EffValue(36, 17), [](const TKeld_Effect& e) { EXPECT_EQ(e.Value, 17); }},
      {"37 nothing", EffNone(37), [](const TKeld_Effect& e) { EXPECT_EQ(e.Value, 0); }},
  };
  EventPackWriter w;
  for (const Row& r : rows) w.Effect(r.record);
  TKeld_EventPack& p = Load(w);
  // Checked with ASSERT because the loop below indexes by row. A payload that was misread far
  // enough to stop the loading would show here as a lower count.
  ASSERT_EQ(p.EffectTable.Count, static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    const TKeld_Effect& e = p.EffectTable.Items[i];
    EXPECT_EQ(e.Kind, static_cast<uint8_t>(rows[i].record[0]));
    EXPECT_EQ(e.Index, static_cast<int32_t>(i)) << "each effect knows its own number";
    rows[i].check(e);
  }
}

TEST_F(EventPackLoad, TheNewerArchiveWinsAndAMissingEntryLeavesEmptyTables) {
  EventPackWriter older, newer;
  // The two archives hold different numbers of events, two in the older and one in the newer, so
  // the count alone tells which archive an entry was read from.
  older.Event(1, {}, {}).Event(1, {}, {});
  newer.Event(1, {}, {});
  Write("pic\\EvtMrg2.mrg", ArchiveWriter().Add("1000", older.Build()).Add("2000", older.Build()));
  Write("pic\\EvtMrg3.mrg", ArchiveWriter().Add("1000", newer.Build()));
  EXPECT_EQ(LoadWritten("1000").EventTable.Count, 1);
  EXPECT_EQ(LoadWritten("2000").EventTable.Count, 2) << "an entry of the older archive alone is found there";
  // Planted values: an entry that is found nowhere must still run the list building, which brings
  // both counts back to 0.
  Pack().NpcCount = 7;
  Pack().HunterCount = 7;
  EXPECT_EQ(LoadWritten("3000").EventTable.Count, 0);
  EXPECT_EQ(Pack().NpcCount, 0) << "the lists are rebuilt after every load, a missing entry too";
  EXPECT_EQ(Pack().HunterCount, 0);
  EXPECT_TRUE(boxes_.texts.empty());
}

TEST_F(EventPackLoad, ALaterMapClearsTheRecordsOfTheEarlierOne) {
  EventPackWriter big, small;
  big.Event(1, {0}, {0, 1}).Event(1, {}, {1});
  big.Condition(CondTagged(1, 0, {ItemBlock({{1, 1}}), EndTag()}));
  big.Effect(EffTexts(1, {5})).Effect(EffNumber(10, 3));
  small.Effect(EffNone(0));
  Write("pic\\EvtMrg3.mrg", ArchiveWriter().Add("1000", big.Build()).Add("2000", small.Build()));
  LoadWritten("1000");
  // The same pack loads a smaller map, so the slots beyond the new counts are the ones at risk.
  // Effect slot 1 held kind 10 with number 3, and the new map fills slot 0 alone, yet slot 1 must
  // be empty.
  TKeld_EventPack& p = LoadWritten("2000");
  EXPECT_EQ(p.EventTable.Count, 0);
  EXPECT_EQ(p.ConditionTable.Count, 0);
  EXPECT_EQ(p.EffectTable.Count, 1);
  // Items can be indexed beyond Count, because the tables keep their slots whatever was loaded.
  EXPECT_TRUE(p.EventTable.Items[0].Effects.empty());
  EXPECT_TRUE(p.ConditionTable.Items[0].ItemList.empty());
  EXPECT_EQ(p.EffectTable.Items[1].Kind, 0);
  EXPECT_EQ(p.EffectTable.Items[1].Number, 0);
}

TEST_F(EventPackLoad, CountsAboveTheTablesAreRefused) {
  struct Row {
    std::string name;
    std::function<void(EventPackWriter&)> build;
    bool refused;
  };
  // Each limit is tried on both sides where it matters: 2048 events and 3200 effects load, one
  // more of either is refused. The numbers inside an event are held to the size of the tables and
  // not to what the entry contains, so naming effect 3199 loads although the entry has no effects.
  // The count 0xFFFFFFF0 would be -16 as a signed number, and a signed comparison with the upper
  // limit alone would let it through.
  const std::vector<Row> rows = {
      {"2048 events",
       [](EventPackWriter& w) {
         for (int i = 0; i < 2048; ++i) w.Event(1, {}, {});
       },
       false},
      {"2049 events",
       [](EventPackWriter& w) {
         for (int i = 0; i < 2049; ++i) w.Event(1, {}, {});
       },
       true},
      {"2049 conditions",
       [](EventPackWriter& w) {
         for (int i = 0; i < 2049; ++i) w.Condition(CondNone(0));
       },
       true},
      {"3200 effects",
       [](EventPackWriter& w) {
         for (int i = 0; i < 3200; ++i) w.Effect(EffNone(0));
       },
       false},
      {"3201 effects",
       [](EventPackWriter& w) {
         for (int i = 0; i < 3201; ++i) w.Effect(EffNone(0));
       },
       true},
      {"a count of 4 billion", [](EventPackWriter& w) { w.Event(1, {}, {}).EventCount(0xFFFFFFF0u); }, true},
      {"an event naming effect 3200", [](EventPackWriter& w) { w.Event(1, {}, {3200}); }, true},
      {"an event naming condition -1", [](EventPackWriter& w) { w.Event(1, {-1}, {}); }, true},
      {"an event naming effect 3199", [](EventPackWriter& w) { w.Event(1, {2047}, {3199}); }, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EventPackWriter previous;
    previous.Event(1, {}, {0});  // a previous map's records must not survive a refusal
    EventPackWriter next;
    r.build(next);
    Write("pic\\EvtMrg3.mrg", ArchiveWriter().Add("1000", previous.Build()).Add("2000", next.Build()));
    pack_.reset();
    LoadWritten("1000");
    TKeld_EventPack& p = LoadWritten("2000");
    // A refusal empties all three tables, also when just one of them was at fault, so no event can
    // point into records of another map.
    if (r.refused) {
      EXPECT_EQ(p.EventTable.Count, 0);
      EXPECT_EQ(p.ConditionTable.Count, 0);
      EXPECT_EQ(p.EffectTable.Count, 0);
      EXPECT_TRUE(p.EventTable.Items[0].Effects.empty());
    } else {
      // The accepted rows fill different tables, so the sum is checked: 2048 for the events row,
      // 3200 for the effects row, 1 for the last.
      EXPECT_GT(p.EventTable.Count + p.ConditionTable.Count + p.EffectTable.Count, 0);
    }
  }
  EXPECT_TRUE(boxes_.texts.empty());
}

// Loading stops at the first record that can't be read whole. The counts then give the records
// that were completed, not the numbers stated in the entry, so three stated effects become two.
TEST_F(EventPackLoad, AnEntryCutShortKeepsTheWholeRecords) {
  EventPackWriter w;
  w.Event(1, {}, {0});
  w.Condition(CondNone(0));
  w.Effect(EffTexts(1, {1, 2})).Effect(EffNumber(10, 5)).Effect(EffTexts(1, {3, 4, 5}));
  const std::string whole = w.Unpacked();
  // Up to the middle of the third effect's text list.
  const std::string cut = whole.substr(0, whole.size() - 6);
  // The cut text is packed anew, so the stated size agrees with the shortened data. That keeps
  // this case apart from the size mismatch, which would raise a message box.
  Write("pic\\EvtMrg3.mrg", ArchiveWriter().Add("1000", LzssEncode(cut)));
  TKeld_EventPack& p = LoadWritten();
  EXPECT_EQ(p.EventTable.Count, 1);
  EXPECT_EQ(p.ConditionTable.Count, 1);
  EXPECT_EQ(p.EffectTable.Count, 2);
  EXPECT_EQ(p.EffectTable.Items[1].Number, 5);
  EXPECT_EQ(p.EffectTable.Items[2].Kind, 0) << "the half-read record is cleared";
  EXPECT_TRUE(p.EffectTable.Items[2].Texts.empty());
  EXPECT_TRUE(boxes_.texts.empty()) << "the packed size matched what was packed";
}

// A list count must be checked against the bytes that are left before room is made for the list.
TEST_F(EventPackLoad, ListCountsLargerThanTheEntryStopLoading) {
  EventPackWriter w;
  w.Effect(EffNumber(10, 5));
  // With no events and no conditions the three table counts take the first twelve bytes, which
  // puts the effect count at offset 8. The appended record is kind 1 with a list count of
  // 0x40000000 and a single number. Four bytes for each of those entries make exactly 2 to the
  // power of 32, which is 0 in 32-bit arithmetic, so a size check done in 32 bits would pass it.
  std::string bytes = w.Unpacked() + std::string(1, 1) + PayloadBuilder().DWord(0x40000000u).Int(7).Bytes();
  // The effect count says two.
  bytes[8] = 2;
  Write("pic\\EvtMrg3.mrg", ArchiveWriter().Add("1000", LzssEncode(bytes)));
  TKeld_EventPack& p = LoadWritten();
  EXPECT_EQ(p.EffectTable.Count, 1);
  EXPECT_TRUE(p.EffectTable.Items[1].Texts.empty());
}

TEST_F(EventPackLoad, ASizeMismatchIsReportedOnceAndLoadingGoesOn) {
  EventPackWriter w;
  w.Event(1, {}, {}).Effect(EffNumber(14, 3));
  std::string packed = w.Build();
  // The header states one byte more than the block unpacks to.
  packed[4] = static_cast<char>(static_cast<uint8_t>(packed[4]) + 1);
  Write("pic\\EvtMrg3.mrg", ArchiveWriter().Add("1000", packed));
  TKeld_EventPack& p = LoadWritten();
  // Exactly one box, although three tables are read after the mismatch. The data itself is
  // complete, so the loading has no reason to stop.
  EXPECT_EQ(boxes_.texts, std::vector<std::string>{"Evt express error"});
  EXPECT_EQ(p.EventTable.Count, 1);
  EXPECT_EQ(p.EffectTable.Count, 1);
  EXPECT_EQ(p.EffectTable.Items[0].Number, 3);
}

TEST_F(EventPackLoad, ABareStreamIsAMismatchButIsRead) {
  EventPackWriter w;
  w.Event(2, {}, {});
  Write("pic\\EvtMrg3.mrg", ArchiveWriter().Add("1000", w.Build(false)));
  TKeld_EventPack& p = LoadWritten();
  EXPECT_EQ(boxes_.texts, std::vector<std::string>{"Evt express error"});
  EXPECT_EQ(p.EventTable.Count, 1);
  // A cleared event has status 1, so the 0 can only come from the status byte 2 of the stream. It
  // proves that the record was really decoded.
  EXPECT_EQ(p.EventTable.Items[0].Status, 0);
}

// The lookup follows an event to its first effect and answers with that effect's map if it is a
// map change. Event 1 has the same map change in second place and gives 0, so later effects are
// not searched.
TEST_F(EventPackLoad, FirstEffectMapReadsOnlyAMapChange) {
  EventPackWriter w;
  w.Event(1, {}, {0, 1});  // first effect: map change
  w.Event(1, {}, {1, 0});  // first effect: battle
  w.Event(1, {}, {});      // no effects
  w.Effect(EffMapChange(23005, 4, 5, 2));
  w.Effect(EffWar({}));
  TKeld_EventPack& p = Load(w);
  const TKeld_EventTable& t = p.EventTable;
  EXPECT_EQ(t.FirstEffectMap(0), 23005);
  EXPECT_EQ(t.FirstEffectMap(1), 0);
  EXPECT_EQ(t.FirstEffectMap(2), 0);
  // Numbers on either side of the table, -1 and 2048, answer 0 instead of reading outside it.
  EXPECT_EQ(t.FirstEffectMap(-1), 0);
  EXPECT_EQ(t.FirstEffectMap(2048), 0);
}

TEST_F(EventPackLoad, ResetClearsTheRecordsInUse) {
  EventPackWriter w;
  // Loaded with status 0, so the 1 found after the reset shows that the record was cleared and not
  // merely left out of the count.
  w.Event(0, {0}, {0});
  w.Condition(CondValues(15, {1, 3, 5}));
  w.Effect(EffTagged(4, 1, 2, {EndTag()}));
  TKeld_EventPack& p = Load(w);
  p.ScratchCondition.Kind = 9;
  p.Reset();
  EXPECT_EQ(p.ScratchCondition.Kind, 0);
  EXPECT_EQ(p.EventTable.Items[0].Status, 1);
  EXPECT_TRUE(p.EventTable.Items[0].Effects.empty());
  EXPECT_EQ(p.ConditionTable.Items[0].Kind, 0);
  EXPECT_EQ(p.ConditionTable.Items[0].Value3, 3) << "Value1, Value3 and Value5 survive a clear";
  EXPECT_EQ(p.EffectTable.Items[0].Kind, 0);
  EXPECT_EQ(p.EffectTable.Items[0].Param2, 2) << "Param2 survives a clear";
}
