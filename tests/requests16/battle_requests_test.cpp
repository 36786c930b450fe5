// Battle, martial-art and growth requests: the battle request's game-master
// rule, the slot table of the special arts, the reincarnation paths, the
// game-master queries with their answer slots, the study and drill windows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/study_wugon.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/request_rows.h"

using vdtest::RequestPattern;
using vdtest::RequestWorld;
using vdtest::RunRequestRows;

namespace {

using vdtest::P;

// Installs an object in its global for one test.
template <class T>
class Installed {
 public:
  // The global points into this object, so it is valid just as long as the Installed stands in the
  // test's scope.
  explicit Installed(T*& global) : global_(global) { global_ = &object; }
  // Resets to null, not to an earlier value, so two of these for the same global must not be
  // nested. The body runs before the object member is destroyed, so the global is already null by
  // then.
  ~Installed() { global_ = nullptr; }
  T object;

 private:
  // A reference to the pointer itself: a plain copy would leave the caller's global unchanged.
  T*& global_;
};

// The fixed values match what the battle lambda below passes, with the first Word at 0. A row with
// another w1 needs its own pattern, since that value also changes the target.
RequestPattern BattlePattern(int32_t target, int b6) {
  return P()
      .Byte(48)
      .DWord(target)
      .Byte(1)
      .Byte(2)
      .Byte(3)
      .Byte(4)
      .Byte(5)
      .Byte(b6)
      .DWord(57001)
      .DWord(99999)
      .Word(0)
      .Word(7)
      .Serial()
      .Check();
}

}  // namespace

TEST(BattleRequests, BattleRequestAndGameMasters) {
  // Returns a call for one table row. Both values are captured by copy because the row runs after
  // this lambda has returned.
  auto battle = [](int b6, int w1) {
    return [b6, w1](Tvr_MsgSender& s) { s.SendBattleRequest(70009, {1, 2, 3, 4, 5, b6}, 57001, 99999, w1, 7); };
  };
  // Own id 70001 is an ordinary player. With w1 at 12 the target 70009 is replaced by 0, while the
  // other fields stay as given.
  RunRequestRows({{"player fights", battle(1, 0), {BattlePattern(70009, 1)}},
                  {"player watches", battle(6, 0), {BattlePattern(70009, 6)}},
                  {"a w1 value drops the target",
                   battle(1, 12),
                   {P().Byte(48)
                        .DWord(0)
                        .Byte(1)
                        .Byte(2)
                        .Byte(3)
                        .Byte(4)
                        .Byte(5)
                        .Byte(1)
                        .DWord(57001)
                        .DWord(99999)
                        .Word(12)
                        .Word(7)
                        .Serial()
                        .Check()}}},
                 [](RequestWorld& w) { w.ownMan.FId = 70001; });
  // For a game master the sixth byte decides: 1 is refused and 6 goes out with the same bytes as
  // for a player.
  for (int32_t gm : {71, 400}) {
    SCOPED_TRACE(gm);
    RunRequestRows(
        {{"game master fights", battle(1, 0), {}}, {"game master watches", battle(6, 0), {BattlePattern(70009, 6)}}},
        [gm](RequestWorld& w) { w.ownMan.FId = gm; });
  }
  // The game-master range ends at 71 and 400.
  for (int32_t player : {70, 401}) {
    // 70 and 401 lie one step outside the range, so their request to fight must go through.
    SCOPED_TRACE(player);
    RunRequestRows({{"player fights", battle(2, 0), {BattlePattern(70009, 2)}}},
                   [player](RequestWorld& w) { w.ownMan.FId = player; });
  }
}

// For most arts from 5500 to 5529 the sender replaces the caller's slot with one of its own; 5506
// keeps the caller's. 5499 and 5530 check the two borders of the range.
TEST(BattleRequests, SpecialArtsCarryTheirSlot) {
  struct Case {
    int art, callerSlot, sent;
  };
  // No replaced slot in this table is 7, so a 7 in the request shows that the caller's slot was
  // passed on. For example, art 5509 called with 7 leaves as 97, 3, 5509.
  const Case cases[] = {
      {5500, 7, 11}, {5501, 7, 2},  {5502, 7, 11}, {5503, 7, 2},  {5504, 7, 11}, {5505, 7, 2}, {5506, 7, 7},
      {5507, 7, 0},  {5508, 7, 11}, {5509, 7, 3},  {5510, 7, 4},  {5511, 7, 11}, {5512, 7, 2}, {5513, 7, 11},
      {5514, 7, 2},  {5515, 7, 11}, {5516, 7, 2},  {5517, 7, 0},  {5518, 7, 11}, {5519, 7, 3}, {5520, 7, 4},
      {5521, 7, 4},  {5522, 7, 1},  {5523, 7, 11}, {5524, 7, 11}, {5525, 7, 11}, {5526, 7, 2}, {5527, 7, 11},
      {5528, 7, 3},  {5529, 7, 11}, {5499, 7, 7},  {5530, 7, 7},  {1001, 3, 3},
  };
  std::vector<vdtest::RequestRow> rows;
  for (const Case& c : cases)
    rows.push_back({std::to_string(c.art),
                    [c](Tvr_MsgSender& s) { s.SendSelectWugon(c.callerSlot, c.art); },
                    {P().Byte(97).Byte(c.sent).Word(c.art)}});
  RunRequestRows(rows);
}

TEST(BattleRequests, ReincarnationPaths) {
  // Path -> code byte; path 1 writes none.
  const std::pair<int, int> paths[] = {{2, 1}, {3, 3},  {4, 4},   {5, 2},   {6, 5},   {7, 6},    {8, 7},
                                       {9, 8}, {10, 9}, {11, 10}, {12, 11}, {13, 13}, {200, 200}};
  // Each attribute is written as one byte, so the request without a path code has 1 + 7 = 8 bytes,
  // and 9 with one.
  const std::array<int32_t, 7> attributes = {10, 20, 30, 40, 50, 60, 70};
  auto head = [] { return P().Byte(141).Byte(10).Byte(20).Byte(30).Byte(40).Byte(50).Byte(60).Byte(70); };
  std::vector<vdtest::RequestRow> rows;
  rows.push_back({"path 1", [&](Tvr_MsgSender& s) { s.SendTransmigration(attributes, 1); }, {head()}});
  // The codes follow no simple shift: 2 gives 1, 5 gives 2 and 13 gives 13. The path is copied
  // into the lambda because the rows run after the loop has ended; the attributes may be captured
  // by reference since they outlive the run.
  for (auto [path, code] : paths)
    rows.push_back({"path " + std::to_string(path),
                    [&, path = path](Tvr_MsgSender& s) { s.SendTransmigration(attributes, path); },
                    {head().Byte(code)}});
  // 200 still fits the code byte and is sent as itself; 256 does not fit and has to be refused.
  rows.push_back(vdtest::Refused("path 256", [&](Tvr_MsgSender& s) { s.SendTransmigration(attributes, 256); }));
  RunRequestRows(rows);
  EXPECT_EQ(head().Build().size(), 8u);
}

TEST(BattleRequests, ArtsForceAndPassThrough) {
  RunRequestRows({
      {"duel accepted", [](auto& s) { s.SendCmd49(1, 70002); }, {P().Byte(49).Byte(1).DWord(70002)}},
      {"internal force kind", [](auto& s) { s.SendCmd83(3); }, {P().Byte(83).Byte(3)}},
      {"read a book",
       [](auto& s) {
         s.SendCmd96({41001, 9, 12});
       },
       {P().Byte(96).Word(41001).Word(9).Byte(12)}},
      {"force without target", [](auto& s) { s.SendUseForce(4); }, {P().Byte(98).Byte(4).Serial().Check()}},
      {"force on a target",
       [](auto& s) { s.SendUseForce(10, 70002); },
       {P().Byte(98).Byte(10).Serial().Check().DWord(70002)}},
      {"self-made art invitation", [](auto& s) { s.SendCmd150Text(5, "xy"); }, {P().Byte(150).Byte(5).Raw("xy")}},
      {"self-made art cancelled", [](auto& s) { s.SendCmd150Text(10, ""); }, {P().Byte(150).Byte(10)}},
      {"battlefield request", [](auto& s) { s.SendCodeAndText(232, "\x01\x02"); }, {P().Byte(232).Raw("\x01\x02")}},
      vdtest::Refused("battlefield code above a byte", [](auto& s) { s.SendCodeAndText(256, ""); }),
      {"study without its window", [](auto& s) { s.SendCmd94(39032, 55555, 3); }, {}},
  });
  // Without a target the request ends at the check byte: 1 + 1 + 4 + 1 = 7 bytes. A target adds
  // its DWord and makes 11, so the length tells the two forms apart.
  RequestWorld w;
  w.sender.SendUseForce(4);
  w.sender.SendUseForce(4, 9);
  auto sent = w.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].size(), 7u);
  EXPECT_EQ(sent[1].size(), 11u);
  // The invitation also tells the player that it was sent. The list holds one notice, so the two
  // force requests before it left none.
  w.sender.SendCmd150Text(5, "x");
  EXPECT_EQ(vdtest::NoticeTexts(w), std::vector<std::string>{GBK("讯息已送出，等待对方回应")});
}

TEST(BattleRequests, StudyNeedsItsWindow) {
  // With vr_StudyWugon null the table above expects the same call to queue nothing.
  Installed<TMarn_StudyWugon> study(vr_StudyWugon);
  RunRequestRows({{"study",
                   [](auto& s) { s.SendCmd94(39032, 55555, 3); },
                   {P().Byte(94).Word(39032).Word(55555).Word(3).Serial().Check()}}});
}

// The window is optional, unlike in the study request: without one, or with one that has no
// exercise item, the last Word is 0. The item stands behind the check byte.
TEST(BattleRequests, DrillCarriesTheExerciseAndClosesItsWindow) {
  auto drill = [](Tvr_MsgSender& s) { s.SendDrill(1050, 4); };
  RunRequestRows({{"no window", drill, {P().Byte(99).Word(1050).Byte(4).Serial().Check().Word(0)}}});

  vr_DrillWugon = new TMarn_DrillWugon;
  RunRequestRows({{"window without exercise", drill, {P().Byte(99).Word(1050).Byte(4).Serial().Check().Word(0)}}});
  // The window stays open after a drill without an item, and the next step goes on using it.
  EXPECT_NE(vr_DrillWugon, nullptr);

  // With an item set, its id 48027 fills the last Word, and sending leaves the global null.
  vr_DrillWugon->FItemId = 48027;
  RunRequestRows({{"exercise item", drill, {P().Byte(99).Word(1050).Byte(4).Serial().Check().Word(48027)}}});
  EXPECT_EQ(vr_DrillWugon, nullptr);
}

TEST(BattleRequests, OfflineDrillLogsOut) {
  vr_DrillWugon = new TMarn_DrillWugon;
  vr_DrillWugon->FOffline = true;
  // Offline, the drill takes another form: 49, 131 and the art, without the second argument 4 and
  // without a serial. The logout, request 5, has to come after it.
  RunRequestRows(
      {{"offline", [](auto& s) { s.SendDrill(1050, 4); }, {P().Byte(49).Byte(131).Word(1050), P().Byte(5)}}});
  CloseDrillWugon();
}

// The offline drill's logout is the player's own quit: with automatic
// reconnection on and the practice running, the disconnect after it ends
// the game with its message and keeps nothing to reconnect with.
TEST(BattleRequests, TheOfflineDrillsLogoutQuitsWithoutReconnecting) {
  RequestWorld w;
  Tvr_GameSet options;
  vr_GameSet = &options;
  options.SetSpecial(TSpecialOption::AutoReconnect, 1);
  std::vector<std::string> ended;
  // Collects the end messages in place of showing them; the callback passed along is not run.
  w.stage.ShowEndMessage = [&ended](const std::string& text, const std::function<void()>&) { ended.push_back(text); };
  vr_DrillWugon = new TMarn_DrillWugon;
  vr_DrillWugon->FOffline = true;
  vr_DrillWugon->FIdle = 0;  // the practice runs: an activity to resume
  // Shows that there is something to resume in this state. Without this check the test could pass
  // merely because no reconnection was possible.
  ASSERT_TRUE(w.stage.SaveResumeAction()) << "a plain disconnect would reconnect";
  // Clears what the check above may have recorded, so that the result below comes from the drill
  // and the disconnect.
  w.stage.ResumeRecord = Tvr_StageCtrl::TResumeRecord{};
  w.sender.SendDrill(1050, 4);
  // The quit has to be marked before the connection ends, as OnDisconnected then gives the end
  // message and starts no resume.
  EXPECT_TRUE(w.stage.QuitRequested);
  w.stage.OnDisconnected();
  EXPECT_FALSE(w.stage.ResumeQuitStarted);
  EXPECT_EQ(ended, std::vector<std::string>{"server connected broken. type: 12"});
  CloseDrillWugon();
  vr_GameSet = nullptr;
}

TEST(BattleRequests, GameMasterQueries) {
  Installed<TQM> qm(QM);
  RequestWorld w;
  // 100 is a game-master id, and it serves below as the own man's id too.
  w.ownMan.FId = 100;
  // No answer starts at 0, so each one that a query clears can be seen.
  qm.object.FGmAnswers = {11, 12, 13, 14};

  w.sender.SendCmd150Id(0);
  w.sender.SendCmd150Id(3, 9601);
  w.sender.SendCmd150Id(2, 70002);
  EXPECT_EQ(w.Take(), (std::vector<std::string>{P().Byte(150).Byte(0).Build(), P().Byte(150).Byte(3).Word(9601).Build(),
                                                P().Byte(150).Byte(2).DWord(70002).Build()}));
  // A query clears the answer at the index of its code: 0, 3 and 2 were asked, and index 1 keeps
  // its 12. An old answer thus cannot pass for the new one.
  EXPECT_EQ(qm.object.FGmAnswers, (std::array<int32_t, 4>{0, 12, 0, 0}));
  EXPECT_EQ(qm.object.FGmLastAskedId, 70002);

  // The mouse resting on the same man, or on the own man, asks nothing.
  qm.object.FGmAnswers[2] = 55;
  // Had the query been repeated, index 2 would be back at 0; the 55 shows that a skipped query
  // leaves the answer alone.
  w.sender.SendCmd150Id(2, 70002);
  w.sender.SendCmd150Id(2, 100);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(qm.object.FGmAnswers[2], 55);

  w.sender.SendCmd150Id(2, 70003);
  EXPECT_EQ(w.Take().size(), 1u);
  // Code 3 carries its value as a Word, so 65536 is one too many. It throws and queues nothing.
  EXPECT_THROW(w.sender.SendCmd150Id(3, 65536), vd::RangeError);
  EXPECT_TRUE(w.Take().empty());
}
