// The event receiver's weapon-attribute, battle-mark and map-notice branches
// (code 50, sub-codes 72..95 and 105..108) over the real dispatcher: each
// sub-code with its edge cases as rows.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "battle/engine/qm_fight.h"
#include "features/growth/event_state.h"
#include "net/field_codecs.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/event_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/cart_points.h"
#include "world/people/npc.h"
#include "world/scene/scene_ctrl.h"

namespace weapon_mark_events_test {

using vdtest::Bytes;
using vdtest::EventWorld;
using vdtest::PayloadBuilder;
using Row = vdtest::EventRow;

// A weapon record of Size bytes: item (key) at 0, owner at 2, the durability
// word at Durability, and a marker byte at 12 to tell records apart.
std::string WeaponRecord(size_t size, uint16_t item, int32_t owner, uint8_t marker = 0) {
  // The key and the owner take 6 bytes, so 18 zero bytes follow for a 24-byte record and 19 for a
  // 25-byte one. Size has to be above 12, or the marker would be written past the end.
  PayloadBuilder b;
  b.Word(item).Int(owner).Fill(size - 6, 0);
  std::string r = b;
  r[12] = static_cast<char>(marker);
  return r;
}

// Reads two bytes, low byte first: 84 03 gives 0x0384, which is 900. The caller has to keep at + 1
// inside the entry, since a bare pointer carries no length.
uint16_t WordOf(const uint8_t* r, size_t at) {
  return static_cast<uint16_t>(r[at] | r[at + 1] << 8);
}

std::vector<std::string> Texts(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* t : utf8) out.push_back(platform::Utf8ToGbk(t));
  return out;
}

TBattleEventMarks& Marks(EventWorld&) {
  return BattleEventMarks;
}

// Every row from empty weapon tables, no battle and the GM flag off.
void RunRows(const std::vector<Row>& rows) {
  EventWorld w;
  std::vector<Row> wrapped;
  for (const Row& r : rows) {
    Row c = r;
    // One world serves all rows, so each starts with a reset of what earlier ones may have left.
    // The row's own set-up is captured by value and runs last; run earlier, its weapon entries,
    // play time or battle would be wiped. It may be null, hence the test before the call.
    c.setUp = [setUp = r.setUp](EventWorld& w) {
      w.stage.AttributeWeaponTable = {};
      w.stage.AncientWeaponTable = {};
      vdtest::ReceivePlayTime(0);
      w.role.FEquip = {};
      EventOwnState = {};
      w.controlBar.FEventMapId = 0;
      // Ending a battle takes both steps: the world drops its fight, and the global QMFight must
      // not go on pointing at it. The row for 79 outside a battle checks that QMFight is null.
      w.fight.reset();
      QMFight = nullptr;
      vdtest::ReceiveGameMasterFlag(0);
      if (setUp) setUp(w);
    };
    wrapped.push_back(std::move(c));
  }
  vdtest::RunEventRows(w, wrapped);
  // The last row has no later reset to clean up after it, and QMFight is a global that would reach
  // the next test.
  w.fight.reset();
  QMFight = nullptr;
  vdtest::ReceiveGameMasterFlag(0);
}

TEST(WeaponMarkEvents, WeaponTables) {
  // A row holds its name, its set-up, the payload for code 50, the expected result of the
  // dispatcher and a check. A cut record in 75 makes the result false, while 74 or 107 without
  // enough data just stop and count as handled.
  RunRows({
      {"74 takes the first free own entry and tells the player", nullptr,
       PayloadBuilder().Byte(74).Raw(WeaponRecord(24, 900, 5000)), true,
       [](EventWorld& w) {
         EXPECT_EQ(WordOf(w.stage.AttributeWeaponTable[0].data(), 0), 900);
         EXPECT_EQ(w.stage.AttributeWeaponValue(1), 900);
         EXPECT_EQ(w.Notices(), Texts({"获得属性武器"}));
       }},
      {"74 with both own entries used drops the record but tells the player",
       [](EventWorld& w) { w.stage.AttributeWeaponTable[0][0] = w.stage.AttributeWeaponTable[1][0] = 1; },
       PayloadBuilder().Byte(74).Raw(WeaponRecord(24, 900, 5000)), true,
       [](EventWorld& w) {
         // The third entry is the first one for other men's weapons. It is free, yet the own
         // record must not spill into it.
         EXPECT_EQ(WordOf(w.stage.AttributeWeaponTable[2].data(), 0), 0);
         EXPECT_EQ(w.Notices(), Texts({"获得属性武器"}));
       }},
      {"74 empty ends the handling", nullptr, Bytes({74}), true,
       [](EventWorld& w) { EXPECT_TRUE(w.Notices().empty()); }},
      {"75 twice the same own item keeps one entry, another man's goes to 3-4", nullptr,
       PayloadBuilder()
           .Byte(75)
           .Word(0)
           .Raw(WeaponRecord(24, 900, 5000, 1))
           .Raw(WeaponRecord(24, 900, 5000, 2))
           .Raw(WeaponRecord(24, 901, 6000, 3)),
       true,
       [](EventWorld& w) {
         EXPECT_EQ(WordOf(w.stage.AttributeWeaponTable[0].data(), 0), 900);
         // The two records differ only in byte 12, so the 2 proves that a known key replaces its
         // entry. The second own entry therefore stays free, and the record owned by 6000 starts
         // the other half at index 2.
         EXPECT_EQ(w.stage.AttributeWeaponTable[0][12], 2) << "the second record overwrote the first";
         EXPECT_EQ(WordOf(w.stage.AttributeWeaponTable[1].data(), 0), 0);
         EXPECT_EQ(WordOf(w.stage.AttributeWeaponTable[2].data(), 0), 901);
       }},
      {"75 with a cut record keeps the whole ones", nullptr,
       PayloadBuilder().Byte(75).Word(0).Raw(WeaponRecord(24, 900, 5000)).Raw(std::string(5, 1)), false,
       [](EventWorld& w) { EXPECT_EQ(WordOf(w.stage.AttributeWeaponTable[0].data(), 0), 900); }},
      {"77 updates the entry of the equipped weapon",
       [](EventWorld& w) {
         // Writing only the low byte makes the key 44, as the high byte is 0 after the reset. The
         // entry is found through the same 44 in FEquip[5]; nothing in the message names the
         // weapon.
         w.stage.AttributeWeaponTable[3][0] = 44;
         w.role.FEquip[5] = {15901, 44, 0, 0};
       },
       PayloadBuilder().Byte(77).Word(7).Word(80).Byte(3), true,
       [](EventWorld& w) {
         const uint8_t* e = w.stage.AttributeWeaponTable[3].data();
         EXPECT_EQ(WordOf(e, 18), 7);
         EXPECT_EQ(WordOf(e, 14), 80);
         EXPECT_EQ(e[13], 3);
       }},
      {"77 without the equipped weapon in any entry changes nothing",
       [](EventWorld& w) { w.stage.AttributeWeaponTable[3][0] = 44; }, PayloadBuilder().Byte(77).Word(7).Word(80).Byte(3),
       true,
       [](EventWorld& w) {
         for (const auto& e : w.stage.AttributeWeaponTable) EXPECT_EQ(WordOf(e.data(), 14), 0);
       }},
      {"83 frees the entry of the item",
       [](EventWorld& w) {
         w.stage.AttributeWeaponTable[1][0] = 44;
         // A byte behind the key, which shows that the whole entry is zeroed and not merely its
         // key.
         w.stage.AttributeWeaponTable[1][9] = 5;
       },
       PayloadBuilder().Byte(83).Word(44), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.stage.AttributeWeaponTable[1], (std::array<uint8_t, 24>{}));
         EXPECT_EQ(w.stage.AttributeWeaponValue(2), 0);
       }},
      {"105 takes an own entry of the 25-byte table, the look-up follows", nullptr,
       [] {
         std::string r = WeaponRecord(25, 700, 5000);
         r[6] = static_cast<char>(0x34);
         r[7] = static_cast<char>(0x12);
         return std::string(PayloadBuilder().Byte(105).Raw(r));
       }(),
       true,
       [](EventWorld& w) {
         EXPECT_EQ(WordOf(w.stage.AncientWeaponTable[0].data(), 0), 700);
         EXPECT_EQ(w.stage.AncientWeaponValue(1), 700);
         EXPECT_EQ(w.stage.AncientWeaponItemId(1), 0x1234);
         EXPECT_EQ(w.Notices(), Texts({"获得属性武器"}));
       }},
      {"106 sorts own and other records into 1-20 and 21-40", nullptr,
       PayloadBuilder().Byte(106).Word(2).Raw(WeaponRecord(25, 700, 6000)).Raw(WeaponRecord(25, 701, 5000)), true,
       [](EventWorld& w) {
         // The own record comes second in the message but takes entry 1, so the owner decides the
         // half and not the order. Index 20 is entry 21, the first for other men.
         EXPECT_EQ(WordOf(w.stage.AncientWeaponTable[0].data(), 0), 701);
         EXPECT_EQ(WordOf(w.stage.AncientWeaponTable[20].data(), 0), 700);
         EXPECT_EQ(w.stage.AncientWeaponValue(21), 700);
       }},
      {"107 updates offsets 19, 15 and 14 of the equipped weapon's entry",
       [](EventWorld& w) {
         w.stage.AncientWeaponTable[30][0] = 45;
         w.role.FEquip[5] = {15901, 45, 0, 0};
       },
       PayloadBuilder().Byte(107).Word(9).Word(60).Byte(4), true,
       [](EventWorld& w) {
         // Each offset is one higher than in the 24-byte table, where 77 writes the same three
         // values to 18, 14 and 13.
         const uint8_t* e = w.stage.AncientWeaponTable[30].data();
         EXPECT_EQ(WordOf(e, 19), 9);
         EXPECT_EQ(WordOf(e, 15), 60);
         EXPECT_EQ(e[14], 4);
       }},
      {"107 without the third byte ends the handling",
       [](EventWorld& w) {
         // Two complete words arrive here, yet the one meant for offset 19 isn't stored. All three
         // values have to be read before the entry is touched, so that a short message can't leave
         // it half updated.
         w.stage.AncientWeaponTable[0][0] = 45;
         w.role.FEquip[5] = {15901, 45, 0, 0};
       },
       PayloadBuilder().Byte(107).Word(9).Word(60), true,
       [](EventWorld& w) { EXPECT_EQ(WordOf(w.stage.AncientWeaponTable[0].data(), 19), 0); }},
      {"108 frees the 25-byte entry", [](EventWorld& w) { w.stage.AncientWeaponTable[39][0] = 46; },
       PayloadBuilder().Byte(108).Word(46), true,
       [](EventWorld& w) { EXPECT_EQ(w.stage.AncientWeaponTable[39][0], 0); }},
  });
}

TEST(WeaponMarkEvents, NoticesAndMenus) {
  // Results without a text, such as 7 for 78 and 9 for 95, show nothing and still count as
  // handled. Mode 1 of 82 needs more than 1199 units of play time: 1200 sets the participation and
  // 1199 doesn't. The reset leaves 0, so those rows receive their own.
  RunRows({
      {"78 result 1", nullptr, Bytes({78, 1}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), Texts({"设定成功"})); }},
      {"78 result 6", nullptr, Bytes({78, 6}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), Texts({"合成失败"})); }},
      {"78 result 7 shows nothing", nullptr, Bytes({78, 7}), true,
       [](EventWorld& w) { EXPECT_TRUE(w.Notices().empty()); }},
      {"95 result 5", nullptr, Bytes({95, 5}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), Texts({"商城购买人数太拥挤了，请等待"})); }},
      {"95 result 9 shows nothing", nullptr, Bytes({95, 9}), true,
       [](EventWorld& w) { EXPECT_TRUE(w.Notices().empty()); }},
      {"95 empty ends the handling", nullptr, Bytes({95}), true,
       [](EventWorld& w) { EXPECT_TRUE(w.Notices().empty()); }},
      {"72 result 2", nullptr, Bytes({72, 2}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), Texts({"资格不符"})); }},
      {"72 result 3", nullptr, Bytes({72, 3}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), Texts({"已领过奖品.."})); }},
      {"82 mode 1 sets the participation after 1199 units", [](EventWorld&) { vdtest::ReceivePlayTime(1200); },
       Bytes({82, 1}), true, [](EventWorld&) { EXPECT_EQ(EventOwnState.Participation, 1); }},
      {"82 mode 1 at 1199 units leaves it", [](EventWorld&) { vdtest::ReceivePlayTime(1199); }, Bytes({82, 1}), true,
       [](EventWorld&) { EXPECT_EQ(EventOwnState.Participation, 0); }},
      {"82 mode 2 answers request 0x1F with the fixed value", nullptr, Bytes({82, 2}), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.Sent(),
                   std::vector<std::string>{std::string(1, 0x1F) + DWordToLEStr(protocol::kEventParticipationAnswer)});
       }},
      {"82 other modes clear the participation", [](EventWorld&) { EventOwnState.Participation = 1; }, Bytes({82, 0}),
       true, [](EventWorld&) { EXPECT_EQ(EventOwnState.Participation, 0); }},
      {"91 value 3 sends 31 09 05", nullptr, Bytes({91, 3}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x09, 0x05})}); }},
      {"93 copies the 80-byte event block", nullptr, PayloadBuilder().Byte(93).Fill(79, 7).Byte(9).Byte(1), true,
       [](EventWorld&) {
         // The payload has 81 bytes after the sub-code. Index 79 has to hold the 9, so the 1
         // behind it is no part of the block. In the next row two bytes arrive and neither may be
         // stored.
         EXPECT_EQ(EventOwnState.EventBlock[0], 7);
         EXPECT_EQ(EventOwnState.EventBlock[79], 9);
       }},
      {"93 shorter than the block ends the message", nullptr, Bytes({93, 1, 2}), false,
       [](EventWorld&) { EXPECT_EQ(EventOwnState.EventBlock[0], 0); }},
  });
}

TEST(WeaponMarkEvents, SightingsAndTheCart) {
  std::string town;
  Tvr_SceneCtrl::GetMapName(4000, town);
  // Place 24 is the last one that 92 accepts; 25 is refused and leaves the event map at the 0 from
  // the reset. A place on another map needs no cart here.
  RunRows({
      {"90 on map 4000 moves the point onto the world map",
       [](EventWorld& w) { w.AddNpcRecord(59001, GBK("花仙")); },
       PayloadBuilder().Byte(90).Word(59001).Word(4000).Word(100).Word(200), true,
       [town](EventWorld& w) {
         // The notice gives the world point: 100,200 on map 4000 becomes 12900,9800, which is
         // 12800 and 9600 more.
         EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("花仙") + " " + GBK("出现在") + town + "12900,9800"});
       }},
      {"90 on an unknown map has no place name; a GM sees the raw point",
       [](EventWorld& w) {
         w.AddNpcRecord(59001, GBK("花仙"));
         vdtest::ReceiveGameMasterFlag(1);
       },
       PayloadBuilder().Byte(90).Word(59001).Word(9999).Word(5).Word(6), true,
       [](EventWorld& w) {
         // For an unknown map the point stays as it came and no name stands before it. The game
         // master gets a second line with map, x and y as received, in colour 1.
         EXPECT_EQ(w.Notices(),
                   (std::vector<std::string>{GBK("花仙") + " " + GBK("出现在") + "5,6", "** 9999-5-6**"}));
         EXPECT_EQ(w.noteForm.FNotices.back().ColourIndex, 1);
       }},
      {"92 with place 0 hides the cart wherever a place is on this map",
       [](EventWorld& w) {
         w.PlaceOwnMan(320, 240, 3302);
         w.AddNpcAt(kCartNpcKind, 10, 10, 1);
         w.controlBar.FEventMapId = 3302;
       },
       Bytes({92, 0}), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.npcs.NpcAt(0)->FVisible, 0);
         EXPECT_EQ(w.controlBar.FEventMapId, 0);
       }},
      {"92 with a place on this map shows the cart there",
       [](EventWorld& w) {
         w.PlaceOwnMan(320, 240, 3302);
         w.AddNpcAt(kCartNpcKind, 10, 10, 0);
       },
       Bytes({92, 2}), true,
       [](EventWorld& w) {
         // The cart was added hidden at 10,10, so place 2 has to move it as well as show it. The
         // home position follows along, as FHomeY shows.
         const Tvr_NPC& n = *w.npcs.NpcAt(0);
         EXPECT_EQ(n.FVisible, 1);
         EXPECT_EQ(n.FX, 171);
         EXPECT_EQ(n.FHomeY, 399);
         EXPECT_EQ(w.controlBar.FEventMapId, 3302);
       }},
      {"92 with a place elsewhere only notes its map", nullptr, Bytes({92, 24}), true,
       [](EventWorld& w) { EXPECT_EQ(w.controlBar.FEventMapId, 10704); }},
      {"92 past the table is a range error", nullptr, Bytes({92, 25}), false,
       [](EventWorld& w) { EXPECT_EQ(w.controlBar.FEventMapId, 0); }},
  });
}

TEST(WeaponMarkEvents, FighterMarks) {
  // Puts the own fighter 5000 at index 0 of PlayerTable, 6000 at 1 and 6001 at 2. It runs as a
  // row's set-up or inside one, after the reset that ends any earlier battle.
  auto battle = [](EventWorld& w) { w.StartBattle({{6000, GBK("甲")}, {6001, GBK("乙")}}); };
  // 79 carries records of 13 bytes: fighter id, kind, a word, a 32-bit number and another word.
  // Kinds 1 to 4 are valid. The own state byte stands at kind - 1, so 5 would land on index 4,
  // past the four bytes, and has to be refused before it is written.
  RunRows({
      {"79 marks the own fighter and the battle; kinds 3 and 4 give the carried shape", battle,
       PayloadBuilder().Byte(79).Int(5000).Byte(3).Word(1).Int(2).Word(3).Int(6000).Byte(2).Word(7).Int(8).Word(9),
       true,
       [](EventWorld& w) {
         const Human& own = QMFight->PlayerTable[0];
         EXPECT_EQ(own.CloneShown, 1);
         // Kind 3 sets index 2, and only for the own fighter: kind 2 of fighter 6000 in the same
         // message leaves index 1 at 0.
         EXPECT_EQ(QMFight->SpecialMoveActive, (std::array<uint8_t, 4>{0, 0, 1, 0}));
         EXPECT_EQ(own.ShieldNpc, 1);
         EXPECT_EQ(own.ShieldLife, 2);
         EXPECT_EQ(Marks(w).Players[0].WordC, 3);
         const Human& other = QMFight->PlayerTable[1];
         EXPECT_EQ(other.Cloaked, 1);
         EXPECT_EQ(other.ShieldLife, 0) << "kind 2 keeps no values";
       }},
      {"79 kinds 1 and 4: the own fighter sees hidden fighters, another carries a shape", battle,
       PayloadBuilder().Byte(79).Int(5000).Byte(1).Word(0).Int(0).Word(0).Int(6001).Byte(4).Word(41000).Int(50).Word(0),
       true,
       [](EventWorld&) {
         EXPECT_EQ(QMFight->PlayerTable[0].SeesCloaked, 1);
         EXPECT_EQ(QMFight->SpecialMoveActive, (std::array<uint8_t, 4>{1, 0, 0, 0}));
         const Human& other = QMFight->PlayerTable[2];
         EXPECT_EQ(other.ShieldShown, 1);
         EXPECT_EQ(other.ShieldNpc, 41000);
         EXPECT_EQ(other.ShieldLife, 50);
         EXPECT_EQ(other.SeesCloaked, 0);
       }},
      {"79 outside a battle does nothing", nullptr, PayloadBuilder().Byte(79).Int(5000).Byte(3).Word(1).Int(2).Word(3),
       true, [](EventWorld&) { EXPECT_EQ(QMFight, nullptr); }},
      {"79 with kind 0 is a range error", battle, PayloadBuilder().Byte(79).Int(6000).Byte(0).Word(1).Int(2).Word(3),
       false, [](EventWorld&) {}},
      {"79 with kind 5 is a range error and keeps the own state bytes", battle,
       PayloadBuilder().Byte(79).Int(5000).Byte(5).Word(1).Int(2).Word(3), false,
       [](EventWorld&) { EXPECT_EQ(QMFight->SpecialMoveActive, (std::array<uint8_t, 4>{})); }},
      {"79 with a kind past the marks is a range error", battle,
       PayloadBuilder().Byte(79).Int(6000).Byte(200).Word(1).Int(2).Word(3), false, [](EventWorld&) {}},
      {"85 mode 1 clears the own marks, mode 2 takes the carried shape away",
       [battle](EventWorld& w) {
         battle(w);
         w.Send(50, PayloadBuilder().Byte(79).Int(5000).Byte(4).Word(1).Int(2).Word(3));
         w.Send(50, PayloadBuilder().Byte(79).Int(6000).Byte(4).Word(60001).Int(50).Word(0));
       },
       PayloadBuilder().Byte(85).Int(5000).Byte(4).Byte(1).Int(6000).Byte(4).Byte(2), true,
       [](EventWorld&) {
         EXPECT_EQ(QMFight->PlayerTable[0].ShieldShown, 0);
         EXPECT_EQ(QMFight->SpecialMoveActive[3], 0);
         // Mode 1 ends the showing and clears the own state byte at kind - 1, but the life of 2
         // stays. Mode 2 also zeroes the shape's NPC and life.
         EXPECT_EQ(QMFight->PlayerTable[0].ShieldLife, 2) << "mode 1 keeps the shape";
         EXPECT_EQ(QMFight->PlayerTable[1].ShieldShown, 0);
         EXPECT_EQ(QMFight->PlayerTable[1].ShieldNpc, 0);
         EXPECT_EQ(QMFight->PlayerTable[1].ShieldLife, 0);
       }},
      {"85 mode 2 on the own fighter keeps the own state byte",
       [battle](EventWorld& w) {
         battle(w);
         w.Send(50, PayloadBuilder().Byte(79).Int(5000).Byte(2).Word(0).Int(0).Word(0));
       },
       PayloadBuilder().Byte(85).Int(5000).Byte(2).Byte(2), true,
       [](EventWorld&) {
         EXPECT_EQ(QMFight->PlayerTable[0].Cloaked, 0);
         // The state byte that kind 2 has set outlasts mode 2, though the fighter's own mark is
         // gone; mode 1 is the one that clears it.
         EXPECT_EQ(QMFight->SpecialMoveActive[1], 1);
       }},
      {"81 a fall of the shape's life is the damage it took, shown from the pop-up's start",
       [battle](EventWorld& w) {
         battle(w);
         w.Send(50, PayloadBuilder().Byte(79).Int(6000).Byte(3).Word(65535).Int(100).Word(0));
         // This first fall, from 100 to 90, starts a pop-up for the step to age; a tick count of 0
         // at the end then shows a restart. The fall from 90 to 70 has to give 20, measured from
         // the last value and not from the first 100.
         w.Send(50, PayloadBuilder().Byte(81).Int(6000).Int(90));
         QMFight->RunStep();  // the pop-up ages
       },
       PayloadBuilder().Byte(81).Int(6000).Int(70), true,
       [](EventWorld&) {
         const Human& h = QMFight->PlayerTable[1];
         EXPECT_EQ(h.ShieldLife, 70);
         EXPECT_EQ(h.EffectResetG, 20);
         EXPECT_EQ(h.EffectTicksG, 0) << "the pop-up starts again";
       }},
      {"81 a rise of the shape's life shows nothing",
       [battle](EventWorld& w) {
         battle(w);
         w.Send(50, PayloadBuilder().Byte(79).Int(6000).Byte(3).Word(65535).Int(100).Word(0));
       },
       PayloadBuilder().Byte(81).Int(6000).Int(120), true,
       [](EventWorld&) {
         const Human& h = QMFight->PlayerTable[1];
         EXPECT_EQ(h.ShieldLife, 120);
         EXPECT_EQ(h.EffectResetG, 0);
       }},
      {"84 starts the counter pop-up of both fighters, the second with the target as its damage", battle,
       PayloadBuilder().Byte(84).Int(6000).Int(6001).Int(77), true,
       [](EventWorld&) {
         // Both pop-ups start at 1, but the 77 is kept only for the second id of the message. The
         // own fighter isn't named and has to stay at 0.
         EXPECT_EQ(QMFight->PlayerTable[1].EffectTicksH, 1);
         EXPECT_EQ(QMFight->PlayerTable[1].EffectResetH, 0);
         EXPECT_EQ(QMFight->PlayerTable[2].EffectTicksH, 1);
         EXPECT_EQ(QMFight->PlayerTable[2].EffectResetH, 77);
         EXPECT_EQ(QMFight->PlayerTable[0].EffectTicksH, 0);
       }},
      {"87 sets the siege roles, 88 the battle's byte", battle,
       PayloadBuilder().Byte(87).Int(6001).Byte(2).Int(123).Byte(1), true,
       [](EventWorld& w) {
         // The id 123 belongs to no fighter. Its record has to be passed over without failing the
         // message and without touching the own fighter at index 0.
         EXPECT_EQ(QMFight->PlayerTable[2].Kind5Stage, 2);
         EXPECT_EQ(QMFight->PlayerTable[0].Kind5Stage, 0);
         ASSERT_TRUE(w.Send(50, Bytes({88, 4})));
         EXPECT_EQ(Marks(w).BattleByte, 4);
       }},
  });
}

}  // namespace weapon_mark_events_test
