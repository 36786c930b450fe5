// The caption column over a man: name preparation, colours, the order and
// places of its lines, the site emblems, the ride-view column and the name
// beside a heart ride.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_set.h"
#include "base/settings.h"
#include "battle/client/qm.h"
#include "data/const_tables.h"
#include "data/school_names.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/handler_messages.h"
#include "support/handler_world.h"
#include "support/man_draw_recorder.h"
#include "support/man_record_writer.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/people_world.h"
#include "support/request_world.h"

namespace {

// Fills in the fields of a man, calls one of his caption methods and compares what the
// ManDrawRecorder caught: texts with place, colours and style, pictures with their rectangles. The
// fixture holds the people world, the settings published through vr_GameSet and the recorder; two
// tests outside it build their own world and drive the man by server messages. The recorder adds
// up what successive draws give, so a test that draws again clears it first unless it wants the
// sum. The settings, the game master flag, vr_Commute and QM are global, so what a test installs
// there is taken out again at its end.
class ManCaptions : public ::testing::Test {
 protected:
  ManCaptions() { vr_GameSet = &set; }
  // The settings object is a member and dies with the fixture, so the global pointer to it has to
  // go first. Doing this and the flag in the destructor also covers a test that an ASSERT ended
  // early.
  ~ManCaptions() override {
    vr_GameSet = nullptr;
    vdtest::ReceiveGameMasterFlag(0);
  }
  vdtest::PeopleWorld w;
  Tvr_GameSet set;
  vdtest::ManDrawRecorder rec;
};

// Takes ints so that codes above 0x7F can be listed without a cast. Appending byte by byte keeps
// zero bytes too: {0, 'a'} gives a string of two bytes, where a C string would end at the first.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

TEST_F(ManCaptions, NamePreparationAtTheEdges) {
  struct Case {
    std::string name, shown;
  };
  // A space or zero byte at an edge becomes a line feed, and a two-byte mark there becomes A1 B7,
  // while the same codes inside the name stay: "ab" + A1 A3 changes, a + A1 A3 + b does not. A
  // lead byte without its second byte, as in the last row, is left as it is.
  const Case cases[] = {
      {" ab", "\nab"},
      {"ab ", "ab\n"},
      {"a b", "a b"},
      {Bytes({'a', 'b', 0xA1, 0xA3}), Bytes({'a', 'b', 0xA1, 0xB7})},
      {Bytes({0xA1, 0xA3, 'a'}), Bytes({0xA1, 0xB7, 'a'})},
      {Bytes({'a', 0xA1, 0xA3, 'b'}), Bytes({'a', 0xA1, 0xA3, 'b'})},
      {Bytes({0xC4, 0xE3, 0xA3, 0xBB}), Bytes({0xC4, 0xE3, 0xA1, 0xB7})},
      // The caption's own 56 codes: the last four pairs of the ban list of
      // name characters stay at the edges.
      {Bytes({'a', 'b', 0xFF, 0xFF}), Bytes({'a', 'b', 0xA1, 0xB7})},
      {Bytes({'a', 'b', 0xFC, 0x61}), Bytes({'a', 'b', 0xFC, 0x61})},
      {Bytes({0xC8, 0x58, 'a'}), Bytes({0xC8, 0x58, 'a'})},
      {Bytes({0, 'a'}), Bytes({0x0A, 'a'})},
      {Bytes({'a', 0xC4}), Bytes({'a', 0xC4})},
  };
  Tvr_Man& man = w.AddManAt(5, 0, 0);
  for (const Case& c : cases) {
    man.SetName(c.name);
    EXPECT_EQ(man.GetCaptionName(), c.shown);
  }
  // The first argument is the length of the character in bytes, and the last is 0 for a single
  // byte. C8 1D and C8 1E stand on the two sides of a bound, and a length of 3 is refused even for
  // a space.
  EXPECT_TRUE(Tvr_Man::IsEdgePunctuation(1, 0x20, 0));
  EXPECT_FALSE(Tvr_Man::IsEdgePunctuation(1, 'a', 0));
  EXPECT_TRUE(Tvr_Man::IsEdgePunctuation(2, 0xFF, 0xFF));
  EXPECT_TRUE(Tvr_Man::IsEdgePunctuation(2, 0xC8, 0x1D));
  EXPECT_FALSE(Tvr_Man::IsEdgePunctuation(2, 0xC8, 0x1E));
  EXPECT_FALSE(Tvr_Man::IsEdgePunctuation(3, 0x20, 0));
}

// A man renamed by the server (code 181 sub-code 30, the name as sent). The
// caption's edge rule has its own 56 codes: the ban list of name characters
// without its last four (C858 萖, FD74 齮, FCAB, FC61 黙), so the drawn name
// keeps those at its edges, while 。 (A1 A3) there becomes A1 B7.
TEST(ManCaptionEdges, TheDrawnNameKeepsTheLastFourBannedCodesAtItsEdges) {
  struct Case {
    std::string name, shown;
  };
  // The last row is sent as C1 D6 A1 A3 and drawn as C1 D6 A1 B7: the letter before the mark is
  // untouched.
  const Case cases[] = {
      {GBK("萖林"), GBK("萖林")},
      {GBK("林齮"), GBK("林齮")},
      {GBK("黙林"), GBK("黙林")},
      {Bytes({'a', 0xFC, 0xAB}), Bytes({'a', 0xFC, 0xAB})},
      {GBK("林。"), Bytes({0xC1, 0xD6, 0xA1, 0xB7})},
  };
  vdtest::HandlerWorld w;
  w.PlaceOwn(500, 100, 100);
  vdtest::ManRecord record;
  record.x = 120;
  record.y = 100;
  record.name = GBK("林");
  // The man has to be in the list before the rename, because message 181 finds him by his id 6000.
  ASSERT_TRUE(w.Send(2, vdtest::MenInfoPayload({{6000, 1000, record}})));
  Tvr_Man* man = w.men.ManAt(w.men.IndexOfId(6000));
  ASSERT_NE(man, nullptr);
  for (const Case& c : cases) {
    ASSERT_TRUE(w.Send(181, vdtest::PayloadBuilder().Byte(30).Int(6000).Raw(c.name)));
    // The stored name equals the bytes sent, which shows that the edge rule works on the drawn
    // text and leaves the record alone.
    ASSERT_EQ(man->GetName(), c.name);
    // A recorder made anew for each name holds one draw, and the name is the last line of the
    // column, hence back() below.
    vdtest::ManDrawRecorder rec;
    man->DrawCaptions(0, 0);
    ASSERT_FALSE(rec.Texts().empty());
    EXPECT_EQ(rec.Texts().back().Text, c.shown);
  }
}

TEST_F(ManCaptions, OnTheSecondServerTheNameCarriesItsPrefixCutToFiveBytes) {
  Tvr_Commute commute;
  Tvr_Commute* const saved = vr_Commute;
  vr_Commute = &commute;
  Tvr_Man& man = w.AddManAt(5, 0, 0);
  man.SetName("Hero");
  // Five bytes would be "abcd" and half of a two-byte character. The half is dropped, so the
  // caption is "abcd", a space and the name, not a broken code in front of it.
  man.FNamePrefix = "abcd" + GBK("天下");  // the fifth byte begins a character
  EXPECT_EQ(man.GetCaptionName(), "Hero");
  commute.FSecondServer = true;
  EXPECT_EQ(man.GetCaptionName(), "abcd Hero");
  man.FNamePrefix = "ab";
  EXPECT_EQ(man.GetCaptionName(), "ab Hero");
  // Puts back the pointer found at the start, since the local object it was replaced with ends
  // here.
  vr_Commute = saved;
}

TEST_F(ManCaptions, NameColourRows) {
  struct Case {
    int32_t kill, goodEvil;
    uint16_t colour;
  };
  // The kill value goes before the good-evil value: 1 with 1000 gives F800, though 1000 without a
  // kill gives more than 350 and so FFFF. The middle band includes both its ends, -350 and 350;
  // one step beyond either changes the colour.
  const Case cases[] = {{1, 1000, 0xF800}, {0, 350, 0xFFE0},  {0, 351, 0xFFFF},
                        {0, -350, 0xFFE0}, {0, -351, 0x07FF}, {0, 0, 0xFFE0}};
  Tvr_Man& man = w.AddManAt(5, 0, 0);
  for (const Case& c : cases) {
    man.FKillValue = c.kill;
    man.FGoodEvil = c.goodEvil;
    EXPECT_EQ(man.CaptionColour(), c.colour) << c.kill << " " << c.goodEvil;
  }
}

TEST_F(ManCaptions, SchoolLines) {
  struct Case {
    uint16_t school;
    std::string line;  // empty: no school line
  };
  // A built-in school shows its name and the rank title with nothing between. A founded one, 150
  // here, shows its own name, a space, the man's title in it and then the rank title. The ids with
  // an empty line have no line at all, even though the rank title hook would give a text for them.
  const Case cases[] = {{5, ""},
                        {10, SectName(10) + GBK("剑圣")},
                        {11, SectName(11) + GBK("剑圣")},
                        {16, ""},
                        {41, ""},
                        {42, ""},
                        {150, GBK("新派") + " " + GBK("长老") + GBK("剑圣")}};
  EXPECT_EQ(BuiltInSchoolName(10), SectName(10));
  EXPECT_FALSE(BuiltInSchoolName(10).empty());
  EXPECT_TRUE(BuiltInSchoolName(16).empty());
  EXPECT_TRUE(BuiltInSchoolName(9).empty());
  EXPECT_EQ(BuiltInSchoolNames().size(), 32u);
  ManDrawHooks.FRankTitle = [](int32_t, int32_t, uint8_t) { return GBK("剑圣"); };
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  man.SetName("A");
  for (const Case& c : cases) {
    // Name and title are set for the built-in schools as well, so rows 10 and 11 also show that
    // these two fields are ignored there.
    man.FPlayer->FSchoolId = c.school;
    man.FPlayer->SetSchoolName(GBK("新派"));
    man.FPlayer->SetSchoolTitle(GBK("长老"));
    rec.Clear();
    man.DrawCaptions(0, 0);
    bool found = false;
    // The line is picked out by its colour and not by its place. The check of found after the loop
    // is what catches a line that is missing altogether.
    for (const auto& t : rec.Texts())
      if (t.Fore == 0x07E0) {
        found = true;
        EXPECT_EQ(t.Text, c.line) << c.school;
      }
    EXPECT_EQ(found, !c.line.empty()) << c.school;
  }
}

TEST_F(ManCaptions, TheRankTitleComesFromTheFactionTable) {
  w.men.InstallDrawHooks();
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  man.SetName("A");
  man.FPlayer->FSchoolId = 11;
  // School 11's title row (the ninth of the table), second column.
  w.factions.FTitleHolders[8][1] = 5;
  // The expected title is asked from the same table, so this checks the way from the table to the
  // caption and not the wording. It must not be empty, or a caption without a title would pass as
  // well.
  const std::string title = w.factions.GetRankTitle(5, 11, man.GetFigureCode());
  ASSERT_FALSE(title.empty());
  rec.Clear();
  man.DrawCaptions(0, 0);
  std::vector<std::string> school;
  for (const auto& t : rec.Texts())
    if (t.Fore == 0x07E0) school.push_back(t.Text);
  EXPECT_EQ(school, std::vector<std::string>{SectName(11) + title});
}

TEST_F(ManCaptions, LinesInTheirOrderWithColoursAndStyles) {
  vdtest::ReceiveGameMasterFlag(1);
  set.SetSpecial(TSpecialOption::SkillTitles, 1);
  Tvr_Man& man = w.AddManAt(77, 400, 300);
  man.SetName("Bob");
  man.SetNickname("Nick");
  man.FLifeTitle = 11;  // 工匠 新手
  man.FPlayer->FSchoolId = 10;
  man.FPlayer->FOrgId = 9;
  {
    // The message needs a stage to arrive on, and the braces take that stage away again before
    // anything is drawn.
    vdtest::ScopedMessageStage stage;
    vdtest::ReceiveThirdRebirth(77);
  }
  w.orgs.OrgAt(w.orgs.AddOrg(9))->FName = GBK("九帮");
  w.players.FSelfArtsFirstId = 77;
  w.players.FLeaderTitles = {0, 77, 0};
  w.rankUnion.FLeaderId = 77;
  // Naming the man's own organisation 9 as the featured one moves its name up among the titles in
  // F800 and drops its ordinary line.
  ManDrawHooks.FFeaturedOrgId = [] { return 9; };
  man.DrawCaptions(100, 100);
  struct Line {
    std::string text;
    uint16_t fore;
    uint8_t style;
  };
  // From top to bottom. The id in the first row comes from the game master flag set above. The
  // school stands without a rank title because this test sets no hook for it.
  const Line lines[] = {
      {"77", 0xFFE0, 0},
      {GBK("自创第一人"), 0xFE04, 1},
      {GBK("武林霸主"), 0xFE04, 1},
      {GBK("天下第一帮"), 0xFE04, 1},
      {GBK("九帮"), 0xF800, 1},
      {GBK("群雄之首"), 0xFFE0, 1},
      {SectName(10), 0x07E0, 0},
      {GBK("工匠新手"), 0xFE04, 0},
      {"Nick", 0xFFE0, 0},
      {"Bob", 0xFFE0, 0},
  };
  ASSERT_EQ(rec.Texts().size(), std::size(lines)) << "no second organisation line for the featured one";
  for (size_t i = 0; i < std::size(lines); ++i) {
    EXPECT_EQ(rec.Texts()[i].Text, lines[i].text) << i;
    EXPECT_EQ(rec.Texts()[i].Fore, lines[i].fore) << i;
    EXPECT_EQ(rec.Texts()[i].Style, lines[i].style) << i;
    EXPECT_EQ(rec.Texts()[i].X, 400 - 100 - 40) << i;
    EXPECT_EQ(rec.Texts()[i].Y, 300 - 100 - 118 + 18 * static_cast<int32_t>(i)) << i;
  }
  EXPECT_EQ(rec.Texts().back().Back, 0x001F) << "the second marker's back colour";
  EXPECT_EQ(rec.Texts()[8].Back, 0) << "the nickname";
}

TEST_F(ManCaptions, LifeTitleOnlyWithItsOptionAndWithinTheTable) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  // The first and the last title of the table and the one just past it, which draws nothing even
  // with the option on.
  for (uint8_t title : {uint8_t{1}, uint8_t{110}, uint8_t{111}}) {
    for (uint8_t option : {uint8_t{0}, uint8_t{1}}) {
      set.SetSpecial(TSpecialOption::SkillTitles, option);
      man.FLifeTitle = title;
      rec.Clear();
      man.DrawCaptions(0, 0);
      size_t titles = 0;
      for (const auto& t : rec.Texts()) titles += t.Fore == 0xFE04 ? 1 : 0;
      EXPECT_EQ(titles, option && title <= 110 ? 1u : 0u) << int(title) << " " << int(option);
      if (titles) {
        EXPECT_EQ(rec.Texts()[0].Text, title == 1 ? GBK("伐木新手") : GBK("厨师宗师"));
      }
    }
  }
}

TEST_F(ManCaptions, SiteEmblemsByCount) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  man.FPlayer->FOrgId = 3;
  // Indexed by site number, so place 0 is spare. The hook holds the array by reference, and later
  // changes to it count at the next draw without setting the hook again.
  std::array<int32_t, 10> sites{};  // sites 1..9
  ManDrawHooks.FSiteOrgId = [&](int32_t s) { return sites[static_cast<size_t>(s)]; };
  ManDrawHooks.FSiteEmblem = [](int32_t s) { return 100 + s; };
  sites[2] = 3;
  sites[9] = 3;
  sites[4] = 8;  // another organisation
  man.DrawCaptions(0, 0);
  // Sites 2 and 9 give pictures 102 and 109 in the order of their numbers, the second 23 pixels
  // further left. Two emblems stand 18 pixels higher than a single one: top 130 here against 148
  // below.
  ASSERT_EQ(rec.Pictures().size(), 2u);
  EXPECT_EQ(rec.Pictures()[0].Id, 102);
  EXPECT_EQ(rec.Pictures()[0].DstRect.Left, 400 - 5);
  EXPECT_EQ(rec.Pictures()[0].DstRect.Top, 300 - 92 - 78);
  EXPECT_EQ(rec.Pictures()[1].Id, 109);
  EXPECT_EQ(rec.Pictures()[1].DstRect.Left, 400 - 28);
  EXPECT_EQ(rec.Pictures()[1].DstRect.Top, 300 - 92 - 78);

  // One site: base -74, the first place.
  sites = {};
  sites[5] = 3;
  rec.Clear();
  man.DrawCaptions(0, 0);
  ASSERT_EQ(rec.Pictures().size(), 1u);
  EXPECT_EQ(rec.Pictures()[0].DstRect.Top, 300 - 74 - 78);

  // All nine sites: the ninth emblem has no place and is left out.
  sites.fill(3);
  rec.Clear();
  man.DrawCaptions(0, 0);
  EXPECT_EQ(rec.Pictures().size(), 8u);
}

// A game master's caption pass asks the server once about a man in activity
// mode 2 (request 150 kind 2 with his id) and shows the answer (182/2) on a
// later pass without asking again; another mode forgets the man asked about,
// and with the names shown nobody is asked about.
TEST(ManCaptionsOfTheGameMaster, AskOnceAboutAManInModeTwoAndShowTheAnswer) {
  vdtest::RequestWorld w;
  Tvr_GameSet set;
  vr_GameSet = &set;
  TQM qm;
  QM = &qm;
  vdtest::ReceiveGameMasterFlag(1);
  w.SeatOwnMan(100);
  Tvr_Man& man = *w.men.ManAt(w.men.AddMan(5));
  man.SetX(400);
  man.SetY(300);
  man.NowMap = 1000;
  man.FMode = 2;
  vdtest::ManDrawRecorder rec;
  // Throws away what the setting up sent, so that the next Take holds the requests of the draw
  // alone.
  w.Take();
  const std::string answerText = GBK("第 ") + "7" + GBK(" 驹初");

  man.DrawCaptions(0, 0);
  // Code 150, kind 2 and the id 5 as four bytes, the lowest first.
  EXPECT_EQ(w.Take(), std::vector<std::string>{Bytes({150, 2, 5, 0, 0, 0})});
  const std::vector<std::string> asking = rec.TextStrings();
  EXPECT_EQ(std::count(asking.begin(), asking.end(), answerText), 0) << "no answer yet";
  w.stage.DispatchMessage(182, Bytes({2, 7, 0}));
  rec.Clear();
  man.DrawCaptions(0, 0);
  EXPECT_TRUE(w.Take().empty()) << "asked once";
  ASSERT_GE(rec.Texts().size(), 2u);
  EXPECT_EQ(rec.Texts()[0].Text, answerText);
  // The answer takes an extra line above the usual first one, at 164 instead of 182, and the id
  // follows as the second text.
  EXPECT_EQ(rec.Texts()[0].Y, 300 - 118 - 18);
  EXPECT_EQ(rec.Texts()[1].Text, "5");

  man.FMode = 0;
  man.DrawCaptions(0, 0);
  // With the remembered id back at 0, going to mode 2 again would send a new request. That makes
  // the empty list further down a result of the ShowNames option and not of the man having been
  // asked about before.
  EXPECT_EQ(qm.FGmLastAskedId, 0);
  set.SetSpecial(TSpecialOption::ShowNames, 1);
  man.FMode = 2;
  man.DrawCaptions(0, 0);
  EXPECT_TRUE(w.Take().empty()) << "the names shown: nobody asked about";
  // There is no fixture here, so the flag and the pointers to the two local objects are reset by
  // hand.
  vdtest::ReceiveGameMasterFlag(0);
  QM = nullptr;
  vr_GameSet = nullptr;
}

TEST_F(ManCaptions, NothingForConcealedMenOrModeTen) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  man.FConcealed = 1;
  man.DrawCaptions(0, 0);
  // Cleared so that mode 10 has to suppress the lines by itself. The recorder is not cleared in
  // between, and the one check at the end covers all three calls.
  man.FConcealed = 0;
  man.FMode = 10;
  man.DrawCaptions(0, 0);
  man.DrawCartCaptions(0, 0);
  EXPECT_TRUE(rec.Texts().empty());
}

TEST_F(ManCaptions, RideViewColumn) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  man.SetName(" Al");
  man.SetNickname("N");
  man.FPlayer->FSchoolId = 150;  // founded schools have no line here
  // The two carts lie on either side of 500. At 300 the man's place 400, 300 is used as it is; at
  // 600 the view origin is taken off first, which gives 300, 250.
  for (int32_t cart : {300, 600}) {
    man.FPublicCart = cart;
    rec.Clear();
    man.DrawCartCaptions(100, 50);
    ASSERT_EQ(rec.Texts().size(), 2u);
    const int32_t x = cart > 500 ? 300 : 400, y = cart > 500 ? 250 : 300;
    EXPECT_EQ(rec.Texts()[0].Text, "N");
    EXPECT_EQ(rec.Texts()[0].X, x - 40);
    EXPECT_EQ(rec.Texts()[0].Y, y - 118);
    EXPECT_EQ(rec.Texts()[1].Text, " Al") << "the plain record name";
    EXPECT_EQ(rec.Texts()[1].Y, y - 118 + 18);
  }
}

TEST_F(ManCaptions, HeartNameOnlyForPairedRiders) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  man.SetName("Al");
  man.FGoodEvil = 1000;
  man.DrawHeartName(0, 0);
  EXPECT_TRUE(rec.Texts().empty());
  man.FHeartPaired = 1;
  // The name is centred on no column: 400 - 100 - 50 gives 250, and the height is the man's own,
  // 300 - 100.
  man.DrawHeartName(100, 100);
  ASSERT_EQ(rec.Texts().size(), 1u);
  EXPECT_EQ(rec.Texts()[0].X, 250);
  EXPECT_EQ(rec.Texts()[0].Y, 200);
  EXPECT_EQ(rec.Texts()[0].Fore, 0xFFFF);
}

}  // namespace
