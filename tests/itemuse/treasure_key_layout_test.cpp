// The key box's layout follows the key that opened it: a gold key used after
// a golden key whose box never came opens the box of the gold and silver
// keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/mbq_laba.h"
#include "features/events/sivo_show_bmp.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/item_use_world.h"
#include "support/payload_builder.h"
#include "ui/now_time.h"
#include "world/own/role.h"

namespace {

constexpr uint16_t kUltimateBox = 37197, kGoldKey = 37198, kGoldenKey = 37333;

// The one request 0x31 Sub.
std::vector<std::string> KeyBoxRequest(int Sub) {
  return {vdtest::Bytes({0x31, Sub})};
}

class TreasureKeyLayout : public ::testing::Test {
 public:
  TreasureKeyLayout()
      : w({vdtest::MakeUseItem(kUltimateBox, 18), vdtest::MakeUseItem(kGoldKey, 18),
           vdtest::MakeUseItem(kGoldenKey, 18)}) {
    w.PlaceOwnMan(400, 300);
    w.scene.FMapId = 1000;
    vr_NowTime = 100000;
    w.Give(kUltimateBox);
    w.Take();
  }
  ~TreasureKeyLayout() override {
    delete vr_MBQLaba;
    delete vr_SivoShowBmp;
    vr_NowTime = 0;
  }

  // Right click on a fresh bag entry of the key, and yes to its question.
  void UseKey(uint16_t Id, const std::string& Question) {
    const auto [bag, index] = w.Give(Id);
    w.RightClick(bag, index);
    EXPECT_EQ(w.Question(), Question);
    w.confirm.OkClick();
  }
  // The box picture runs its 2.4 seconds and asks the server.
  void LetTheBoxPictureFinish() {
    vr_NowTime += 2500;
    w.menus.PaintAll();
    w.menus.ProcessQueues();
  }

  platform::ScopedHeadlessHost host;
  vdtest::ItemUseWorld w;
};

TEST_F(TreasureKeyLayout, AGoldKeyAfterARefusedGoldenKeyOpensTheKeysBox) {
  UseKey(kGoldenKey, GBK("确定使用「黄金钥匙」开启宝箱吗？"));
  LetTheBoxPictureFinish();
  EXPECT_EQ(w.Take(), KeyBoxRequest(0xB1));
  // The server answers the golden key with no box; the gold key follows.
  UseKey(kGoldKey, GBK("确定使用「究极金钥」开启宝箱吗？"));
  LetTheBoxPictureFinish();
  EXPECT_EQ(w.Take(), KeyBoxRequest(0x99));
  vdtest::PayloadBuilder cells;
  cells.Byte(115);
  for (int k = 0; k < 18; ++k) cells.Byte(1).Word(static_cast<uint16_t>(30000 + k)).Byte(1);
  w.stage.DispatchMessage(50, cells.Bytes());
  ASSERT_NE(vr_MBQLaba, nullptr);
  EXPECT_EQ(w.role.FTreasureKeyItem, 0);
  // The keys' layout has its raise button, which raises with the gold key.
  TPoint raise;
  ASSERT_TRUE(TMBQ_Laba::ButtonPlace(4, raise));
  vr_MBQLaba->LeftButtonDown(0, raise.X + 5, raise.Y + 5);
  EXPECT_EQ(w.Take(), KeyBoxRequest(0x9D));
}

}  // namespace
