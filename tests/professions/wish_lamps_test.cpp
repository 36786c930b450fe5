// The wish lamps on map 2808 and the wish editor and reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "features/professions/edit_wish_msg.h"
#include "features/professions/wish_light.h"
#include "platform/code_page.h"
#include "support/leisure_object_world.h"
#include "support/request_pattern.h"
#include "support/ui_recording_canvas.h"
#include "ui/marn_memo.h"
#include "ui/menu_handler.h"

namespace wish_lamps_test {

using Canvas = vdtest::RecordingCanvas;
using vdtest::P;

// Drives the wish lamps, the wish reader and the wish editor through a recorded canvas and a test
// world. The fixture registers a lit and a plain picture, creates the global handler and puts the
// scene on the lamp map. The tests fetch lamps from the handler by number, hover or click them,
// and then compare the drawn operations, the sent requests and the notices. The scene's map number
// and the handler's flag for today's wish decide what a click does, so tests set both before
// clicking.
class WishLamps : public ::testing::Test {
 protected:
  WishLamps() {
    lit = canvas.AddPicture("glt002", 95, 1020);
    plain = canvas.AddPicture("glt001", 95, 1020);
    vr_WishLightHandler = Ttolv_WhishLightHandler::Create();
    w.scene.FMapId = Ttolv_WhishLightHandler::kLampMap;
  }
  Ttolv_WhishLightHandler& h() { return *vr_WishLightHandler; }

  vdtest::LeisureObjectWorld w;
  Canvas canvas;
  int32_t lit = -1, plain = -1;
};

// Checks samples from both groups of places: lamp 21 stands 180 below lamp 1 (720 + 180 = 900),
// and lamp 31 stands 180 below lamp 11 (378 + 180 = 558).
TEST_F(WishLamps, LampsStandAtTheirPlacesAndQueueOnlyOnTheirMap) {
  struct Row {
    int32_t n, x, y, picture;
  } rows[] = {{1, 103, 720, lit}, {11, 1114, 378, lit}, {12, 1256, 365, plain}, {21, 103, 900, lit},
              {31, 1114, 558, lit}, {36, 1582, 656, plain}};
  for (const Row& r : rows) {
    const Ttolv_WishLight& l = *h().Lamp(r.n);
    EXPECT_EQ((std::vector<int32_t>{l.FX, l.FY, l.FPicture, l.FNumber}), (std::vector<int32_t>{r.x, r.y, r.picture, r.n}));
  }
  // Lamp numbers count from 1 to 36, and a number just outside gives null instead of the nearest
  // lamp.
  EXPECT_EQ(h().Lamp(0), nullptr);
  EXPECT_EQ(h().Lamp(37), nullptr);
  // The view (0, 0) holds lamps whose corner lies in (-95, -204)..(895, 744).
  h().Draw(0, 0);
  EXPECT_EQ(w.camera.FDrawCount, 12);
  // The twelve queued lamps must go first, or the zero expected for the other map could not be
  // seen.
  w.camera.ClearDrawList();
  w.scene.FMapId = 1000;
  h().Draw(0, 0);
  EXPECT_EQ(w.camera.FDrawCount, 0);
}

TEST_F(WishLamps, FramesCycleEvery250MsAndTheMouseHitsTheLamp) {
  Ttolv_WishLight& lamp = *h().Lamp(2);
  w.ui.Advance(1000);
  std::vector<int> frames, blinks;
  for (int k = 0; k < 6; ++k) {
    lamp.HoverTest(0, 0);
    frames.push_back(lamp.FFrame);
    blinks.push_back(lamp.FBlink);
    // A step needs more than 250 ms. This advance and the extra 1 ms below make 251, so the first
    // hover test of the next round moves one frame on.
    w.ui.Advance(250);
    lamp.HoverTest(0, 0);
    EXPECT_EQ(lamp.FFrame, frames.back()) << "250 ms is not a step";
    w.ui.Advance(1);
  }
  // Five frames wrap from 4 to 0, while the blink flag flips at every step.
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 0, 1}));
  EXPECT_EQ(blinks, (std::vector<int>{1, 0, 1, 0, 1, 0}));
  ASSERT_FALSE(canvas.PicturesDrawn(lit).empty());
  const Canvas::Op last = canvas.PicturesDrawn(lit).back();
  // The loop ends on frame 1. The picture is 1020 high with five frames of 204, so the source runs
  // from 204 to 408.
  EXPECT_EQ(last.src, (TRect{0, 204, 95, 408}));
  EXPECT_EQ((std::vector<int32_t>{last.x, last.y}), (std::vector<int32_t>{213, 683}));
  w.ui.menus().FMouseX = 213 + 50;
  w.ui.menus().FMouseY = 683 + 100;
  lamp.HoverTest(0, 0);
  EXPECT_EQ(w.ui.menus().FHoverObject, &lamp);
  // Off map 2808 the lamp neither moves nor draws.
  w.scene.FMapId = 1000;
  canvas.Clear();
  const int32_t frame = lamp.FFrame;
  // Far longer than one step, so an unchanged frame can come only from the map.
  w.ui.Advance(1000);
  lamp.HoverTest(0, 0);
  EXPECT_EQ(lamp.FFrame, frame);
  EXPECT_TRUE(canvas.PicturesDrawn(lit).empty());
}

// The lamp with a wish comes last because its reader stays open, while the earlier rows expect
// none. That row also has today's wish used up, which shows that reading is not bound by the daily
// limit.
TEST_F(WishLamps, AClickReadsRefusesOrAsksForTheLamp) {
  Ttolv_WishLight& held = *h().Lamp(4);
  held.FHasWish = 1;
  held.FWish = "peace";
  held.FAuthor = "Ann";
  struct Row {
    const char* what;
    int32_t lamp;
    uint8_t wished;
    uint16_t map;
    std::vector<std::string> sent, notices;
    bool reader;
  } rows[] = {
      {"a free lamp", 9, 0, 2808, {P().Byte(0x9E).Byte(63).Byte(9).Build()}, {}, false},
      {"wished today", 9, 1, 2808, {}, {GBK("你今天许过愿了")}, false},
      {"another map", 9, 0, 1000, {}, {}, false},
      {"a lamp with a wish", 4, 1, 2808, {}, {}, true},
  };
  for (const Row& r : rows) {
    h().FWishedToday = r.wished;
    w.scene.FMapId = r.map;
    h().Lamp(r.lamp)->Click();
    EXPECT_EQ(w.Take(), r.sent) << r.what;
    EXPECT_EQ(w.Notices(), r.notices) << r.what;
    EXPECT_EQ(vr_ReadWishMsg != nullptr, r.reader) << r.what;
  }
  ASSERT_NE(vr_ReadWishMsg, nullptr);
  EXPECT_EQ(vr_ReadWishMsg->FLamp, 4);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_ReadWishMsg);
  vr_ReadWishMsg->Draw();
  EXPECT_EQ(canvas.Texts(), std::vector<std::string>{"peace"});
  canvas.Clear();
  w.camera.FViewX = 0;
  held.DrawAuthor();
  EXPECT_EQ(canvas.Texts(), std::vector<std::string>{GBK("许愿者：") + "Ann"});
  vr_ReadWishMsg->LeftButtonDown(0, 300, 300);
  EXPECT_EQ(vr_ReadWishMsg, nullptr);
}

TEST_F(WishLamps, TheEditorSendsTheJoinedLinesForTheGrantedLamp) {
  // The request carries this number, not that of a lamp the test clicked.
  h().FWishLamp = 12;
  struct Row {
    std::vector<std::string> lines;
    std::vector<std::string> sent, notices;
  } rows[] = {
      {{"", ""}, {}, {GBK("你还没许愿啊")}},
      {{}, {}, {GBK("你还没许愿啊")}},
      {{"ab", "cd"}, {P().Byte(0x9E).Byte(62).Byte(12).Raw("abcd").Build()}, {}},
  };
  for (const Row& r : rows) {
    vr_EditWishMsg = new Ttolv_EditWishMsg();
    w.ui.menus().RegisterForm(vr_EditWishMsg);
    vr_EditWishMsg->ShowModal();
    // Two empty lines and no lines at all both count as no wish. Filled lines are joined without a
    // separator, so "ab" and "cd" go out as "abcd".
    vr_EditWishMsg->FMemo->Lines = r.lines;
    vr_EditWishMsg->Send();
    EXPECT_EQ(w.Take(), r.sent);
    EXPECT_EQ(w.Notices(), r.notices);
    EXPECT_EQ(vr_EditWishMsg == nullptr, !r.sent.empty()) << "sent: closed";
    // A refused wish leaves the editor open, so it is closed here before the next row creates its
    // own.
    if (vr_EditWishMsg) vr_EditWishMsg->Close();
    w.ui.menus().ProcessQueues();
  }
}

TEST_F(WishLamps, SimplifiedDisplayDrawsOneCaptionPicture) {
  // The display type is a global, so it is put back at the end for the tests that follow.
  const int32_t saved = ChineseType;
  const int32_t wish1 = canvas.AddPicture("wish1", 4, 4), wish2 = canvas.AddPicture("wish2", 4, 4);
  const int32_t wish3 = canvas.AddPicture("wish3", 4, 4);
  for (int32_t type : {0, 1}) {
    ChineseType = type;
    Ttolv_EditWishMsg editor;
    canvas.Clear();
    editor.Draw();
    const size_t one = canvas.PicturesDrawn(wish1).size(), two = canvas.PicturesDrawn(wish2).size();
    const size_t three = canvas.PicturesDrawn(wish3).size();
    EXPECT_EQ((std::vector<size_t>{one, two, three}),
              (type == 0 ? std::vector<size_t>{0, 0, 1} : std::vector<size_t>{1, 1, 0}))
        << type;
  }
  ChineseType = saved;
}

}  // namespace wish_lamps_test
