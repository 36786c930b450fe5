// Followers' speech in the running client over TCP (loopback test gateway,
// headless host): the server places men with a mercenary and an escorted
// person and sets the calendar; a click on a follower makes it say a line,
// which the next frame draws over its head.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/random.h"
#include "support/handler_messages.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/menu_handler.h"
#include "world/people/car.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

class FollowerSpeechGateway : public vdtest::ShellFixture {
 protected:
  void TearDown() override {
    ManTextProbe = nullptr;
    vdtest::ShellFixture::TearDown();
  }
  // Clicks Follower Clicks times, one frame after each click; returns the
  // lines it said, each checked to be drawn in that frame.
  std::vector<std::string> ClickRepeatedly(const Tvr_Car& Follower, int Clicks) {
    std::vector<std::string> drawn;
    ManTextProbe = [&drawn](const TManTextLine& Line) { drawn.emplace_back(Line.Text); };
    std::vector<std::string> said;
    for (int i = 0; i < Clicks; ++i) {
      const uint32_t before = Follower.FSpeechTime;
      MenuHandler->FHoverObject = const_cast<Tvr_Car*>(&Follower);
      MenuHandler->MouseDown(platform::MouseButton::Left, {}, 300, 300);
      MenuHandler->MouseUp(platform::MouseButton::Left, {}, 300, 300);
      MenuHandler->FHoverObject = nullptr;
      drawn.clear();
      Frame();
      if (Follower.FSpeechTime == before) continue;  // an empty line: nothing said
      said.push_back(Follower.FSpeechText);
      EXPECT_NE(std::find(drawn.begin(), drawn.end(), Follower.FSpeechText), drawn.end())
          << "the line is drawn over the follower";
    }
    ManTextProbe = nullptr;
    return said;
  }
};

TEST_F(FollowerSpeechGateway, ClickedFollowersSayTheirLines) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  // The world is ready (the scene's frame runs the calendar from now on);
  // the calendar: month 4, day 4 (the dragon-boat festival).
  gw.SendMessage(49, "");
  gw.SendMessage(51, vdtest::PayloadBuilder().Int(4 * 2880 + 4 * 96).Int(0));
  vdtest::ManRecord jia;
  jia.x = 340;
  jia.y = 200;
  jia.name = GBK("阿甲");
  jia.mercenaryKind = 43001;
  jia.mercenaryName = GBK("阿福");
  vdtest::ManRecord yi;
  yi.x = 380;
  yi.y = 220;
  yi.name = GBK("阿乙");
  yi.cartKind = 51031;  // an escorted rich man
  gw.SendMessage(2, vdtest::MenInfoPayload({{7001, 1000, jia}, {7002, 1000, yi}}));
  ASSERT_TRUE(FramesUntil([] {
    if (vr_SceneCtrl->FWaitWorld != 0) return false;
    const int32_t a = vr_Mans->IndexOfId(7001), b = vr_Mans->IndexOfId(7002);
    return a >= 0 && b >= 0 && vr_Mans->ManAt(a)->FMercenary && vr_Mans->ManAt(b)->FCart;
  }));
  const Tvr_Car& mercenary = *vr_Mans->ManAt(vr_Mans->IndexOfId(7001))->FMercenary;
  const Tvr_Car& escorted = *vr_Mans->ManAt(vr_Mans->IndexOfId(7002))->FCart;
  vd::Rng().Seed(3);

  // Another man's mercenary: the summer lines, the festival's line, martial
  // lore and whose bodyguard it is.
  const std::set<std::string> summer = {GBK("天气好热，找个树荫歇歇吧。"), GBK("夏天的蚊虫真多，咬得我浑身是包。"),
                                        GBK("这么热的天，来碗凉茶就好了。"), GBK("夏夜的星空真美，正好露宿赏星。")};
  const std::set<std::string> lore = {GBK("练拳不练功，到老一场空。"), GBK("招式再巧，没有内力也只是花架子。"),
                                      GBK("高手过招，胜负往往只在一瞬之间。"), GBK("轻功练到深处，可以踏雪无痕。")};
  const std::string festival = GBK("今天是端午节，听说河边有赛龙舟呢！");
  const std::string bodyguard = GBK("我是阿甲的保镖");
  std::set<std::string> kinds;
  for (const std::string& line : ClickRepeatedly(mercenary, 100)) {
    if (summer.count(line))
      kinds.insert("season");
    else if (lore.count(line))
      kinds.insert("lore");
    else if (line == festival)
      kinds.insert("festival");
    else if (line == bodyguard)
      kinds.insert("bodyguard");
    else
      ADD_FAILURE() << "not a line of this date: " << platform::GbkToUtf8(line);
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"season", "lore", "festival", "bodyguard"}));

  // Another man's escorted person: the places are the game world's and stay
  // unsaid; of the common lines all but homesickness (the roll that says
  // nothing for these kinds).
  const std::set<std::string> common = {GBK("今天天气真好，正适合赶路。"), GBK("有你一路护送，我就放心了。"),
                                        GBK("走了这么久，我的腿都酸了。"), GBK("真希望早点到达目的地啊。")};
  std::set<std::string> heard;
  for (const std::string& line : ClickRepeatedly(escorted, 100)) {
    EXPECT_EQ(common.count(line), 1u) << platform::GbkToUtf8(line);
    heard.insert(line);
  }
  EXPECT_EQ(heard, common);
  EXPECT_EQ(gw.BadFrames(), 0);
}

// The lantern festival: the calendar counts its days from 0, so day 14 of
// month 0 is the 15th of the first month (the festival itself) and day 15 the
// 16th. A mercenary clicked on each date speaks of the festival as it stands.
TEST_F(FollowerSpeechGateway, TheLanternFestivalLinesFitTheirDays) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, "");
  vdtest::ManRecord jia;
  jia.x = 340;
  jia.y = 200;
  jia.name = GBK("阿甲");
  jia.mercenaryKind = 43001;
  jia.mercenaryName = GBK("阿福");
  gw.SendMessage(2, vdtest::MenInfoPayload({{7001, 1000, jia}}));
  ASSERT_TRUE(FramesUntil([] {
    if (vr_SceneCtrl->FWaitWorld != 0) return false;
    const int32_t a = vr_Mans->IndexOfId(7001);
    return a >= 0 && vr_Mans->ManAt(a)->FMercenary;
  }));
  const Tvr_Car& mercenary = *vr_Mans->ManAt(vr_Mans->IndexOfId(7001))->FMercenary;
  vd::Rng().Seed(5);
  const std::set<std::string> spring = {GBK("春暖花开，正是行走江湖的好时节。"), GBK("春雨绵绵，路上可要当心脚下。"),
                                        GBK("柳树发芽了，又是一年春天。"), GBK("春风拂面，练起功来也格外有劲。")};
  const std::set<std::string> lore = {GBK("练拳不练功，到老一场空。"), GBK("招式再巧，没有内力也只是花架子。"),
                                      GBK("高手过招，胜负往往只在一瞬之间。"), GBK("轻功练到深处，可以踏雪无痕。")};
  struct Date {
    int32_t day;  // of month 0, counted from 0
    std::string festival;
  };
  const Date dates[] = {{14, GBK("街上挂满了花灯，正是闹元宵的日子。")}, {15, GBK("元宵刚过，街上的花灯还没撤呢。")}};
  for (const Date& d : dates) {
    SCOPED_TRACE(d.day);
    gw.SendMessage(51, vdtest::PayloadBuilder().Int(d.day * 96).Int(0));
    ASSERT_TRUE(FramesUntil([&] { return vr_SceneCtrl->FMonth == 0 && vr_SceneCtrl->FDay == d.day; }));
    int festival = 0;
    for (const std::string& line : ClickRepeatedly(mercenary, 60)) {
      if (line == d.festival)
        ++festival;
      else if (!spring.count(line) && !lore.count(line) && line != GBK("我是阿甲的保镖"))
        ADD_FAILURE() << "not a line of this date: " << platform::GbkToUtf8(line);
    }
    EXPECT_GT(festival, 0);
  }
  EXPECT_EQ(gw.BadFrames(), 0);
}

// A man who left the view leaves a hole in the man table: the mercenary of a
// man who came after him (above the live count) still answers a click, and
// the click does not walk the own man to it.
TEST_F(FollowerSpeechGateway, AFollowerOfAManBehindAHoleSpeaks) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, "");
  vdtest::ManRecord jia;
  jia.x = 340;
  jia.y = 200;
  jia.name = GBK("阿甲");
  vdtest::ManRecord yi;
  yi.x = 380;
  yi.y = 220;
  yi.name = GBK("阿乙");
  yi.mercenaryKind = 43002;
  yi.mercenaryName = GBK("阿贵");
  gw.SendMessage(2, vdtest::MenInfoPayload({{7001, 1000, jia}, {7002, 1000, yi}}));
  ASSERT_TRUE(FramesUntil([] {
    if (vr_SceneCtrl->FWaitWorld != 0) return false;
    const int32_t b = vr_Mans->IndexOfId(7002);
    return vr_Mans->IndexOfId(7001) >= 0 && b >= 0 && vr_Mans->ManAt(b)->FMercenary;
  }));
  gw.SendMessage(98, vdtest::PayloadBuilder().Int(7001));
  ASSERT_TRUE(FramesUntil([] { return vr_Mans->IndexOfId(7001) < 0; }));
  ASSERT_GE(vr_Mans->IndexOfId(7002), vr_Mans->ManCount()) << "阿乙 sits above the live count";
  const Tvr_Man& own = *vr_Mans->MyRole;
  const Tvr_Car& mercenary = *vr_Mans->ManAt(vr_Mans->IndexOfId(7002))->FMercenary;
  vd::Rng().Seed(7);
  // Every roll of another man's mercenary has a line to say.
  EXPECT_EQ(ClickRepeatedly(mercenary, 5).size(), 5u);
  EXPECT_NE(own.FAction, 1) << "a follower under the mouse is no click on the map";
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
