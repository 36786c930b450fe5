// The stage controller's services: chat and movement wrappers, the walk
// throttle, play-time reminders, the referrer prompt, the character choice,
// the cart and boat buttons, the money-button file and the server.ini test.
#include "app/stage_services.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <optional>

#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/frame_tick.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "net/data_checksum.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/headless_host.h"
#include "platform/range_error.h"
#include "support/cart_fixtures.h"
#include "support/cart_riding.h"
#include "support/gameset_writers.h"
#include "support/outdoor_map_writer.h"
#include "support/payload_builder.h"
#include "support/request_world.h"
#include "support/ship_writers.h"
#include "support/temp_dir.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/weather_manager.h"

using vdtest::Bytes;
using vdtest::PayloadBuilder;

namespace {

// The stage services' surroundings with the clock in the test's hand.
class ServicesTest : public ::testing::Test {
 protected:
  // FrameTick has to hold the test host's clock before a test body runs, since tests derive
  // GameEntryTick and LastWalkTick from it at their start.
  ServicesTest() { UpdateFrameTick(); }
  // Moves the host's clock and then copies it into FrameTick. Without the second step, code that
  // reads FrameTick would still see the old time and the throttle and reminder steps would measure
  // nothing.
  void Advance(uint64_t ms) {
    host->Advance(ms);
    UpdateFrameTick();
  }
  // The order of these members matters: the host is built before the world and outlives it, and
  // stage refers into w, so it has to come after w.
  platform::ScopedHeadlessHost host;
  vdtest::RequestWorld w;
  Tvr_StageCtrl& stage = w.stage;
};

// The from and to points of a walk request.
std::array<int, 4> WalkPoints(const std::string& r) {
  // The request is the byte 6 followed by four 16-bit numbers, low byte first: from x, from y, to
  // x, to y. A target of 300 arrives as 2C 01, which is 44 + 256. The casts to uint8_t matter for
  // bytes of 128 and more: the C8 of 200 would turn negative where char is signed. Beyond the
  // first byte the length is not checked, so the caller must pass a whole walk request of nine
  // bytes.
  EXPECT_EQ(static_cast<uint8_t>(r.at(0)), 6);
  std::array<int, 4> p{};
  for (size_t i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(r[1 + 2 * i]) | (static_cast<uint8_t>(r[2 + 2 * i]) << 8);
  return p;
}

}  // namespace

TEST_F(ServicesTest, ChatAndMovementWrappersSendTheirRequests) {
  // One id more than the count of 2 that the "help" and "nearby" cases pass, so a 7 in their
  // payloads would show that the count was ignored.
  const std::vector<int32_t> ids{5, 6, 7};
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string expected;
  } cases[] = {
      {"world", [&] { stage.SayWorld("hi"); }, Bytes({2, 1, 0, 'h', 'i'})},
      {"immortal", [&] { stage.SayImmortal("hi"); }, Bytes({2, 2, 0, 'h', 'i'})},
      {"sect", [&] { stage.SaySect("hi"); }, Bytes({2, 4, 0, 'h', 'i'})},
      {"org", [&] { stage.SayOrg("hi"); }, Bytes({2, 5, 0, 'h', 'i'})},
      {"team", [&] { stage.SayTeam("hi"); }, Bytes({2, 6, 0, 'h', 'i'})},
      {"lover", [&] { stage.SayLover("hi"); }, Bytes({2, 11, 0, 'h', 'i'})},
      {"wish", [&] { stage.SayWish("hi"); }, Bytes({2, 13, 0, 'h', 'i'})},
      {"service", [&] { stage.SayService("hi"); }, Bytes({199, 4, 'h', 'i'})},
      {"private", [&] { stage.SayPrivate(7, "hi"); }, Bytes({3, 7, 0, 0, 0, 0, 'h', 'i'})},
      {"help", [&] { stage.CallForHelp(2, ids); }, Bytes({109, 2, 5, 0, 0, 0, 6, 0, 0, 0})},
      {"points ok", [&] { stage.ConfirmPointsUse(true); }, Bytes({127, 2})},
      {"nearby", [&] { stage.SayNearby(2, ids, "yo"); }, Bytes({4, 2, 5, 0, 0, 0, 6, 0, 0, 0, 0, 'y', 'o'})},
  };
  // Take hands over the requests gathered so far and leaves none behind, so a case that sent two
  // requests, or one left from the case before, fails the comparison with a single string.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.call();
    EXPECT_EQ(w.Take(), std::vector<std::string>{c.expected});
  }
  // Declining the use of points is answered by silence: no request goes out, where the "points ok"
  // case above sends one.
  stage.ConfirmPointsUse(false);
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(ServicesTest, NearbyTalkCarriesTheChatLinksAndRefusesACountBeyondItsIds) {
  // The byte between the ids and the text counts the chat links. It is 0 in the "nearby" case of
  // the test above; here it is 1 and the link follows as two words and a byte, ahead of the text.
  w.AddChatLink(0x1234, 0x0506, 9);
  const std::vector<int32_t> ids{300};
  stage.SayNearby(1, ids, "x");
  EXPECT_EQ(w.Take(),
            std::vector<std::string>{
                PayloadBuilder().Byte(4).Byte(1).Int(300).Byte(1).Word(0x1234).Word(0x0506).Byte(9).Raw("x").Bytes()});
  // A count of 2 with a single id must be refused before anything is sent. The empty Take below
  // shows that no half-built request was queued by either call.
  EXPECT_THROW(stage.SayNearby(2, ids, "x"), vd::RangeError);
  EXPECT_THROW(stage.CallForHelp(2, ids), vd::RangeError);
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(ServicesTest, WalkThrottleHoldsWalksCloserThan600Ms) {
  using Sent = std::optional<std::array<int, 4>>;
  struct Step {
    uint32_t advance;
    char op;  // 'w' RequestWalk (x, y), 'p' SendPendingWalk
    int x, y;
    int ownX, ownY;
    Sent sent;
  };
  // In the first scenario the steps fall at 0, 300, 500, 600 and 601 ms after the first walk. The
  // held walk to 200, 200 leaves at 601 ms from 51, 51, where the own man stands by then, and at
  // 1301 ms nothing is left to send. In the second, the walk to 150, 150 is held at 100 ms and a
  // new one comes at 700 ms: it starts from 150, 150 and not from the own man's 30, 30, and it
  // uses up the held walk, so the last step sends nothing.
  struct Scenario {
    const char* name;
    std::vector<Step> steps;
  } scenarios[] = {
      {"second walk 300 ms later goes from the own man's later place",
       {{0, 'w', 100, 100, 10, 10, std::array<int, 4>{10, 10, 100, 100}},
        {300, 'w', 200, 200, 40, 40, std::nullopt},
        {200, 'p', 0, 0, 45, 45, std::nullopt},
        {100, 'p', 0, 0, 50, 50, std::nullopt},  // exactly 600 ms: still held
        {1, 'p', 0, 0, 51, 51, std::array<int, 4>{51, 51, 200, 200}},
        {700, 'p', 0, 0, 60, 60, std::nullopt}}},
      {"a held walk's point starts the next walk",
       {{0, 'w', 100, 100, 10, 10, std::array<int, 4>{10, 10, 100, 100}},
        {100, 'w', 150, 150, 20, 20, std::nullopt},
        {600, 'w', 300, 300, 30, 30, std::array<int, 4>{150, 150, 300, 300}},
        {700, 'p', 0, 0, 40, 40, std::nullopt}}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // A world per scenario keeps a held walk from leaking into the next one. The clock is still
    // the fixture's and simply runs on.
    vdtest::RequestWorld fresh;
    // Puts the last walk ten seconds back, well beyond the 600 ms, so the first request of a
    // scenario, made with no time passed, goes out at once.
    fresh.stage.LastWalkTick = FrameTick - 10000;
    for (size_t i = 0; i < s.steps.size(); ++i) {
      const Step& st = s.steps[i];
      SCOPED_TRACE(i);
      Advance(st.advance);
      // The man has to stand at the step's place before the call, because a walk takes its
      // starting point when it is sent and not when it was asked for.
      fresh.PlaceOwnMan(st.ownX, st.ownY);
      if (st.op == 'w')
        fresh.stage.RequestWalk(st.x, st.y);
      else
        fresh.stage.SendPendingWalk();
      // Taken after every step, so a walk that leaves too early fails at that step and is not
      // mistaken for the later, expected one.
      const std::vector<std::string> sent = fresh.Take();
      ASSERT_EQ(sent.size(), st.sent ? 1u : 0u);
      if (st.sent) {
        EXPECT_EQ(WalkPoints(sent[0]), *st.sent);
      }
    }
  }
}

TEST_F(ServicesTest, PlayTimeRemindersComeAfter50MinutesThenHourly) {
  // The reminder counts from this tick, so the times in the table are the player's time in the
  // game.
  stage.GameEntryTick = FrameTick;
  // The limit is 50 minutes (3000000 ms) plus a whole number of hours, and it must be passed, not
  // just reached: 6600000 still shows one line, 6600001 shows two. The last pair, one millisecond
  // apart, shows that a reminder is not repeated within its hour.
  struct Step {
    uint64_t at;  // ms since entering the game
    size_t lines;
  } steps[] = {
      {3000000, 0},  {3000001, 1},  {3000002, 1},  {6600000, 1},  {6600001, 2},  {10200001, 3},
      {13800001, 4}, {17400001, 5}, {21000001, 6}, {24600001, 7}, {24600002, 7},
  };
  // The table holds times since entry while Advance takes a difference, so the step from 3000000
  // to 3000001 moves the clock by 1 ms.
  uint64_t now = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    Advance(s.at - now);
    now = s.at;
    stage.PlayTimeReminder();
    // An assertion that ends the test, because the checks below read messages by index and need
    // all seven lines to be there.
    ASSERT_EQ(w.noteForm.FMessageCount, static_cast<int32_t>(s.lines));
  }
  EXPECT_EQ(w.noteForm.Message(0), GBK("系统讯息: 坐在电脑前已一个小时了，该起来活动活动吧！"));
  EXPECT_EQ(w.noteForm.RowRecord(0).Kind, 12);
  EXPECT_EQ(w.noteForm.RowRecord(0).Tag, -1);
  EXPECT_EQ(w.noteForm.Message(5), GBK("系统讯息: 明天再继续玩吧，我好想睡觉喔....."));
  // The seventh reminder repeats the sixth: once the texts run out, the last one stays in use.
  EXPECT_EQ(w.noteForm.Message(6), w.noteForm.Message(5));
}

TEST_F(ServicesTest, ReferrerAnswers) {
  Tvr_TextInputForm prompt;
  // The stage reaches the prompt through this global. It points at a local object, so it is
  // cleared again at the end of the test, before the prompt is destroyed.
  vr_TextInputForm = &prompt;
  // The second number of the expected request, after the referrer's id.
  stage.ReferralValue = 12;
  // A typed answer may carry the prefix "zr" in either case, so "zr678" gives 678; text without a
  // number, an empty text and 0 all count as no answer. With typed false the id comes from the
  // account name, which must be a plain number: "ab5566" sends nothing.
  struct Case {
    bool typed;
    std::string text, account;
    int32_t sentId;  // 0: nothing sent
    bool askedAgain;
  } cases[] = {
      {true, "12345", "", 12345, false}, {true, "zr678", "", 678, false}, {true, "ZR678", "", 678, false},
      {true, "0", "", 0, true},          {true, "abc", "", 0, true},      {true, "", "", 0, true},
      {false, "", "5566", 5566, false},  {false, "", "ab5566", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + "/" + c.account);
    stage.Account = c.account;
    // The count runs on from call to call, so it is reset to make the check below see this case's
    // question alone.
    prompt.FAskCount = 0;
    stage.AskReferrer(c.typed, c.text);
    const std::vector<std::string> sent = w.Take();
    if (c.sentId)
      EXPECT_EQ(sent, std::vector<std::string>{PayloadBuilder().Byte(121).Int(c.sentId).Int(12).Bytes()});
    else
      EXPECT_TRUE(sent.empty());
    // A typed answer that cannot be used opens the prompt again. An unusable account name does
    // not: nobody was asked, so the case ends quietly.
    EXPECT_EQ(prompt.FAskCount, c.askedAgain ? 1 : 0);
  }

  // Through the prompt: a wrong answer asks again, a good one is sent.
  stage.ShowReferrerPrompt();
  EXPECT_EQ(prompt.FPrompt, GBK("请输入给你正式版游戏光碟的玩家ID"));
  // The prompt is not shown again by the test between the two answers: the wrong one has to leave
  // it ready for the next Confirm.
  prompt.Confirm("x");
  EXPECT_TRUE(w.Take().empty());
  prompt.Confirm("77");
  EXPECT_EQ(w.Take().size(), 1u);
  vr_TextInputForm = nullptr;
}

TEST_F(ServicesTest, CharacterChoiceKeepsTheSlotAndDescription) {
  // The number of characters already there decides the slot: none gives slot 1 and the first
  // description, one gives slot 2 and the second.
  stage.SlotCount = 0;
  stage.CreateCharacter("first");
  EXPECT_EQ(stage.FirstDescription, "first");
  EXPECT_EQ(stage.ChosenSlot, 1);
  stage.SlotCount = 1;
  stage.CreateCharacter("second");
  EXPECT_EQ(stage.SecondDescription, "second");
  // Both requests are read together, which checks their order too. The byte after 32 is the slot,
  // then comes the description.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{Bytes({32, 1, 'f', 'i', 'r', 's', 't'}),
                                                Bytes({32, 2, 's', 'e', 'c', 'o', 'n', 'd'})}));

  // Entering takes the slot directly and sends two requests. The one starting with 24 must come
  // first; just its first byte is checked here, while the one with 25 is compared whole, with slot
  // and text.
  stage.EnterGame(2, "go");
  EXPECT_EQ(stage.ChosenSlot, 2);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 24);
  EXPECT_EQ(sent[1], Bytes({25, 2, 'g', 'o'}));
}

TEST_F(ServicesTest, LeavingACartOrABoat) {
  Tvr_MenuHandler menus;
  MenuHandler = &menus;
  Tvr_DragButton switchButton, offButton;
  stage.CartButtons = {&switchButton, &offButton};
  TB_WeatherManager weather;
  MapWeather = &weather;
  // The man stands where the ferry is put below, on map 1200. That number decides the weather
  // check further down and names the map file the ship half loads.
  w.PlaceOwnMan(900, 700, 1200);

  // A ferry seen from inside: the ride ends with the map's own view again.
  TMarn_CartManager carts;
  vr_CartManager = &carts;
  Tvr_MapCtrl rideCamera;
  vr_MapCtrl = &rideCamera;
  // The limits are written after the map size, so these four values are in place when the ride
  // view opens. The same four must be back after LeaveVehicle.
  rideCamera.SetMapSize(3000, 2000);
  rideCamera.FMaxViewX = 2200;
  rideCamera.FMaxViewY = 1510;
  TMarn_Cart& ferry = *carts.CartAt(carts.TakeSlot(501));
  ferry.FX = 900;
  ferry.FY = 700;
  // The click on the ferry on its way shows its inside in the ride view.
  vdtest::LookInsidePublicVehicle(501);
  // Proves that the ride view really replaced the map's width of 3000; otherwise the restored size
  // below would prove nothing.
  EXPECT_EQ(rideCamera.FMapWidth, 1555);
  stage.LeaveVehicle();
  EXPECT_EQ(carts.FInsideView, 0);
  // The view's left edge lies half the 800 pixel screen before the cart, 900 - 400 = 500, and its
  // top 270 pixels above it, 700 - 270 = 430.
  EXPECT_EQ((std::vector<int32_t>{rideCamera.FViewX, rideCamera.FViewY}), (std::vector<int32_t>{500, 430}))
      << "centred on the own vehicle";
  EXPECT_EQ(
      (std::vector<int32_t>{rideCamera.FMapWidth, rideCamera.FMapHeight, rideCamera.FMaxViewX, rideCamera.FMaxViewY}),
      (std::vector<int32_t>{3000, 2000, 2200, 1510}));
  // The buttons are queued for hiding in the order in which CartButtons holds them.
  EXPECT_EQ(menus.FHideQueue, (std::vector<Tvr_GrBasic*>{&switchButton, &offButton}));
  EXPECT_TRUE(weather.MapHasWeather) << "map 1200 is a map-snow map";
  vr_MapCtrl = nullptr;
  // LeaveVehicle has closed the inside view but the own man is still aboard. The ride itself has
  // to end here, or the ship half would start with a cart still being ridden.
  vdtest::LeavePublicVehicle(501);

  // A ship on the sea map: back to the own map around the ship.
  TMarn_BoatManager boats;
  TMarn_CtrlBoat steering;
  vdtest::TempDir dir;
  // Going back to the own map loads it from disk, so the map file for 1200, 10 by 20 tiles, and
  // its ground texture must be written before LeaveVehicle runs.
  vdtest::OutdoorFiles::Standard()
      .Texture("Dirt1", vdtest::GroundTextureJpeg(120, 90, 60))
      .Map("1200", vdtest::OutdoorMapBuilder(10, 20))
      .WriteTo(dir);
  TKeld_Draw drawer;
  Tvr_MapCtrl camera;
  Tvr_Cursor cursor;
  vr_BoatManager = &boats;
  vr_CtrlBoat = &steering;
  vr_KeldDraw = &drawer;
  vr_MapCtrl = &camera;
  vr_Cursor = &cursor;
  boats.FDeckView = 1;
  // The last two numbers are the ship's place, around which the camera is expected afterwards.
  vdtest::GiveOwnShip(boats, 900, 1, 300, 400);
  steering.TurnLeft();  // a heading chosen, not yet confirmed
  // Without a pending heading at this point, the later check for 0 would pass even if LeaveVehicle
  // dropped nothing.
  ASSERT_EQ(steering.FPending, 1);
  // The cursor kind and the man's action start away from 0, so that their reset can be seen.
  cursor.SetKind(5);
  w.ownMan.FAction = 1;
  stage.LeaveVehicle();
  EXPECT_EQ(boats.FDeckView, 0);
  EXPECT_EQ(steering.FPending, 0) << "the unconfirmed heading is dropped";
  EXPECT_EQ(w.ownMan.FAction, 0);
  EXPECT_EQ(drawer.MapWidth, 10);
  EXPECT_EQ(drawer.MapHeight, 20);
  // A tile is 48 pixels wide and high: 10 tiles make 480 and 20 make 960.
  EXPECT_EQ(camera.FMapWidth, 480);
  EXPECT_EQ(camera.FMapHeight, 960);
  // The centre is the ship's 300, 400 plus 0.3 and 0.6. The f suffix keeps the exact comparison in
  // float.
  EXPECT_EQ(camera.FCenterX, 300.3f);
  EXPECT_EQ(camera.FCenterY, 400.6f);
  EXPECT_EQ(camera.FViewX, -160);  // a map narrower than the screen is centred on it
  // The map is 960 pixels high, taller than the screen, so here the view follows the ship: 400
  // less half of 600.
  EXPECT_EQ(camera.FViewY, 100);
  EXPECT_EQ(cursor.Kind, 0);

  // These globals point at locals of this test and have to be cleared before the locals are
  // destroyed.
  vr_CartManager = nullptr;
  vr_BoatManager = nullptr;
  vr_CtrlBoat = nullptr;
  vr_KeldDraw = nullptr;
  vr_MapCtrl = nullptr;
  vr_Cursor = nullptr;
  MapWeather = nullptr;
  MenuHandler = nullptr;
}

TEST_F(ServicesTest, GettingOffAskedOnlyForTheRiddenOwnCart) {
  TMarn_CartManager carts;
  vr_CartManager = &carts;
  carts.TakeSlot(105);
  carts.TakeSlot(109);
  carts.OnCartMessage(vdtest::CartDeparturePayload(109, 2));  // on its way: the ask is refused with a notice
  struct Case {
    int32_t vehicle;
    bool inside;
    bool removed;  // the server took the ridden vehicle off the map
    bool asked;
  } cases[] = {{109, true, false, true}, {109, false, false, false}, {107, true, true, false}};
  for (const Case& c : cases) {
    vdtest::BoardPublicVehicle(c.vehicle);
    if (c.inside)
      vdtest::LookInsidePublicVehicle(c.vehicle);
    else
      stage.LeaveVehicle();  // the view button: back outside, still aboard
    // Cleared after boarding and the change of view, so that a notice left by those steps does not
    // count as an answer to GetOffCart.
    w.noteForm.FNotices.clear();
    if (c.removed) carts.OnCartMessage(vdtest::CartRemovePayload(static_cast<uint16_t>(c.vehicle)));
    stage.GetOffCart();
    // The notice is the visible sign that the ask was made. It is expected for the inside of cart
    // 109 alone: not when seen from outside, and not once the ridden vehicle has been removed.
    EXPECT_EQ(!w.noteForm.FNotices.empty(), c.asked) << c.vehicle << c.inside;
  }
  vr_CartManager = nullptr;
}

// Character 77's two money buttons and their positions file, in a fresh
// data folder.
class MoneyButtonsTest : public ServicesTest {
 protected:
  // The members below are already built when this body runs, so the fresh data folder exists
  // before prlfile is created in it. The OwnId of 77 is the number in the file's name and must
  // agree with it.
  MoneyButtonsTest() {
    platform::CreateDirectory(DataRoot + "prlfile");
    stage.OwnId = 77;
    stage.MoneyButtons = {&b0, &b1};
  }
  vdtest::TempDir dir;
  const std::string file = "prlfile\\MoneyBtn77.prl";
  Tvr_DragButton b0, b1;
};

TEST_F(MoneyButtonsTest, MoneyButtonPositions) {
  // Puts the buttons back at 660, 5 and 710, 5, so a button that a file leaves alone can be told
  // from one moved by an earlier step.
  auto place = [&] {
    b0.SetLeft(660)->SetTop(5);
    b1.SetLeft(710)->SetTop(5);
  };

  // Missing: written from where the buttons stand.
  place();
  LoadMoneyButtonPositions();
  EXPECT_EQ(dir.ReadFile(file), vdtest::MoneyButtonFile({{660, 5}, {710, 5}}));

  // One record: only button 0 moves, and the file stays as it is.
  dir.WriteFile(file, vdtest::MoneyButtonFile({{100, 200}}));
  LoadMoneyButtonPositions();
  EXPECT_EQ(b0.Left, 100);
  EXPECT_EQ(b0.Top, 200);
  EXPECT_EQ(b1.Left, 710);
  // A record is two 32-bit numbers, 8 bytes. Had loading written the file back with both buttons,
  // it would be 16 bytes long.
  EXPECT_EQ(dir.ReadFile(file).size(), 8u);

  // More records than buttons, a negative place, a record cut short.
  place();
  dir.WriteFile(file, vdtest::MoneyButtonFile({{-4, 30}, {40, 50}, {60, 70}}));
  // The third record has no button and is passed over, and the left of -4 is raised to 0.
  LoadMoneyButtonPositions();
  EXPECT_EQ(b0.Left, 0);
  EXPECT_EQ(b0.Top, 30);
  EXPECT_EQ(b1.Left, 40);
  EXPECT_EQ(b1.Top, 50);
  place();
  // The five extra bytes would cover a left value but not a top. Such a record is dropped whole,
  // so button 1 keeps its 710.
  dir.WriteFile(file, vdtest::MoneyButtonFile({{1, 2}}) + std::string(5, '\x01'));
  LoadMoneyButtonPositions();
  EXPECT_EQ(b0.Left, 1);
  EXPECT_EQ(b1.Left, 710);

  // The drag end saves both.
  b1.SetLeft(333);
  // Button 0 still stands at 1, 2 from the last load and button 1 has its top of 5 from place, so
  // the saved file mixes a loaded and a dragged position.
  EXPECT_TRUE(SaveMoneyButtonPositions());
  EXPECT_EQ(dir.ReadFile(file), vdtest::MoneyButtonFile({{1, 2}, {333, 5}}));
}

// A file whose places lie off the screen (written by hand or damaged) would
// hide the buttons for good, since only a drag moves them: each button is
// kept whole on the 800 x 600 screen.
TEST_F(MoneyButtonsTest, MoneyButtonsFromAFileOffTheScreenStayOnIt) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> records;
    std::array<int32_t, 4> want;  // left and top of button 0, then of button 1
  };
  // The greatest left is 800 - 44 = 756 and the greatest top 600 - 44 = 556, so 757, 557 moves
  // back by one pixel. Left and top are limited separately: 100000, 300 becomes 756, 300. The
  // extreme values are there because adding the button's size to the largest int32_t would
  // overflow.
  const Case cases[] = {
      {"the largest values", {{kMax, kMax}, {kMax, kMax}}, {756, 556, 756, 556}},
      {"far right and below", {{100000, 300}, {300, 100000}}, {756, 300, 300, 556}},
      {"the smallest values", {{kMin, kMin}, {kMin, 20}}, {0, 0, 0, 20}},
      {"just inside stays", {{756, 556}, {0, 0}}, {756, 556, 0, 0}},
      {"one pixel over", {{757, 557}, {10, 20}}, {756, 556, 10, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The limits depend on the buttons' size, so both get their 44 x 44 pixels before the file is
    // loaded.
    b0.SetBounds(660, 5, 44, 44);
    b1.SetBounds(710, 5, 44, 44);
    const std::string bytes = vdtest::MoneyButtonFile(c.records);
    dir.WriteFile(file, bytes);
    LoadMoneyButtonPositions();
    EXPECT_EQ((std::array<int32_t, 4>{b0.Left, b0.Top, b1.Left, b1.Top}), c.want);
    // Limiting a place changes the button but not the file, which must still hold the bytes
    // written above.
    EXPECT_EQ(dir.ReadFile(file), bytes) << "the file is the drag's to write";
  }
}

// Nothing but the file differs between the two calls. Its content here is a bare section, so being
// there is enough to pass.
TEST(ServerIni, MissingFileRaisesTheOpenError) {
  vdtest::TempDir dir;
  EXPECT_THROW(CheckServerIniExists(), EFileOpenError);
  dir.WriteFile("server.ini", "[x]\n");
  EXPECT_NO_THROW(CheckServerIniExists());
}
