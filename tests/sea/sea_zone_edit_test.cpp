// The sea-headquarters layout editor: placement limits and refusals, the
// device counts, demolishing, the water gates, the layout upload, and the
// gate stamps in the sea-block table.
#include "features/sea/sea_zone_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/sea_build.h"
#include "features/sea/water_gate.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/payload_builder.h"
#include "support/sea_world.h"
#include "ui/ok_cancel_form.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace sea_zone_edit_test {

using vdtest::PayloadBuilder;

// Types of the editor: 2 large mine, 3 small mine, 4 fort, 5 battery, 6 water gate.
class SeaZoneEdit : public ::testing::Test {
 protected:
  // UseOutdoorMap needs w, and members are built in the order of their declaration, so w has to
  // stay declared before map.
  SeaZoneEdit() : map(w.UseOutdoorMap(267, 200, {})) {
    w.PlaceOwn(500, 100, 100);
    w.Requests();
    w.Camera();
    // Water from x 2000 to 3000 (walk-blocked cells, open sea tiles).
    for (int32_t x = 2000; x < 3000; x += 16)
      for (int32_t y = 800; y < 1600; y += 16) map.SetBlocked(x, y, true);
    vr_SeaZoneEdit = new TVLT_SeaZoneEdit();
    vr_SeaBuild = new TSea_Build();
    // The device rows are not in the order of the type numbers: row 0 holds forts (type 4), row 1
    // batteries (5), row 2 water gates (6), row 3 large mines (2) and row 4 small mines (3).
    vr_SeaBuild->FDeviceCounts = {5, 5, 5, 5, 5};
  }
  ~SeaZoneEdit() override {
    if (vr_SeaZoneEdit) vr_SeaZoneEdit->Release();
  }
  TVLT_SeaZoneEdit& Edit() { return *vr_SeaZoneEdit; }
  // Picks Type and clicks the map at (X, Y) with the view at (ViewX, ViewY).
  void PlaceAt(uint8_t Type, int32_t X, int32_t Y, int32_t ViewX = 0, int32_t ViewY = 0) {
    vr_MapCtrl->FViewX = ViewX;
    vr_MapCtrl->FViewY = ViewY;
    // Sets the pick directly, past PickFacility and its check of the device count. Click takes
    // view coordinates, so the map point is (ViewX + X, ViewY + Y).
    Edit().FPickedType = Type;
    Edit().FPlacing = 1;
    Edit().Click(X, Y);
    Edit().ButtonUp();
  }
  std::string LastNotice() const {
    const auto n = w.Notices();
    return n.empty() ? std::string("<none>") : n.back();
  }

  vdtest::SeaWorld w;
  TKeld_Draw& map;
};

TEST_F(SeaZoneEdit, PlacementRefusalsAndLimits) {
  struct Case {
    const char* what;
    uint8_t type;
    int32_t x, y, viewX, viewY;
    const char* notice;  // nullptr: placed
  };
  // The rows build on one another in one layout: the battery of the fifth is refused because the
  // fort of the first stands there. One fort, two batteries and a large mine are placed, which
  // takes the counts from 5, 5, 5, 5, 5 to 4, 3, 5, 4, 5. View and click add up: 200 + 7000 = 7200
  // is still allowed, and 7201 is not. The right edge is outside its rectangle, so x 6400 is free
  // where 6399 is refused.
  const Case cases[] = {
      {"a fort on land", 4, 1000, 1000, 0, 0, nullptr},
      {"a fort on the water", 4, 2500, 1200, 0, 0, "该设施只能建设于陆地"},
      {"a mine on land", 2, 600, 1200, 0, 0, "该设施只能建设于海洋"},
      {"a mine at sea", 2, 2500, 1200, 0, 0, nullptr},
      {"a battery onto the fort", 5, 1000, 1000, 0, 0, "?overlap"},
      {"the lowest row allowed", 5, 1600, 200, 0, 7000, nullptr},
      {"one pixel lower", 5, 1800, 201, 0, 7000, "安全区域无法布置"},
      {"left of the buildable area", 5, 399, 1000, 0, 0, "安全区域无法布置"},
      {"inside a no-build rectangle", 5, 6399, 4599, 0, 0, "安全区域无法布置"},
      {"on its right edge", 5, 6400, 4500, 0, 0, nullptr},
      {"inside the first gate's region", 3, 300, 500, 5000, 5000, "安全区域无法布置"},
  };
  // The overlap notice has two wordings; the fixed seed makes the run repeatable, and the check
  // accepts either.
  vd::Rng().Seed(7);
  for (const Case& c : cases) {
    const int32_t before = Edit().Count();
    w.noteForm.FNotices.clear();
    PlaceAt(c.type, c.x, c.y, c.viewX, c.viewY);
    if (!c.notice) {
      EXPECT_EQ(Edit().Count(), before + 1) << c.what << ": " << LastNotice();
      EXPECT_EQ(Edit().FPickedType, 0) << c.what;
      continue;
    }
    EXPECT_EQ(Edit().Count(), before) << c.what;
    if (std::string(c.notice) == "?overlap")
      EXPECT_TRUE(LastNotice() == GBK("这个地方太小了") || LastNotice() == GBK("别逆天! 尺寸不合啦!")) << c.what;
    else
      EXPECT_EQ(LastNotice(), platform::Utf8ToGbk(c.notice)) << c.what;
  }
  // Every placement took one device of its row; the modified flag is set.
  EXPECT_EQ((std::vector<int32_t>(vr_SeaBuild->FDeviceCounts.begin(), vr_SeaBuild->FDeviceCounts.begin() + 5)),
            (std::vector<int32_t>{4, 3, 5, 4, 5}));
  EXPECT_EQ(Edit().FModified, 1);
  // The list keeps the order of footprint Bottom, then Right.
  for (int32_t i = 1; i < Edit().Count(); ++i)
    EXPECT_LE(Edit().Facility(i - 1).FBox.Bottom, Edit().Facility(i).FBox.Bottom);
}

TEST_F(SeaZoneEdit, TheThousandthFacilityIsTheLast) {
  // The records lie one pixel apart and repeat their points after 500, yet loading keeps 1000 of
  // them: it does not refuse overlaps as a click does.
  std::string list = vr_MsgSender->PackWord(1002);
  for (int i = 0; i < 1002; ++i) list += TVLT_SZFacilityRd{60, static_cast<uint16_t>(500 + i % 500), 3000, 100}.Bytes();
  Edit().LoadLayout(list);
  EXPECT_EQ(Edit().Count(), 1000);
  // The same point takes a fort in an emptier layout, so the refusal comes from the count.
  PlaceAt(4, 1000, 1000);
  EXPECT_EQ(LastNotice(), GBK("防守设施已达上限"));
  EXPECT_EQ(Edit().Count(), 1000);
  // Gates come through their question, whatever the count.
  Edit().AddOrRepairGate(true);
  EXPECT_EQ(Edit().Count(), 1001);
}

TEST_F(SeaZoneEdit, LoadingSkipsFacilitiesOutsideTheGrid) {
  const std::string list = PayloadBuilder()
                               .Word(3)
                               .Raw(TVLT_SZFacilityRd{30, 1000, 1000, 5000}.Bytes())
                               .Raw(TVLT_SZFacilityRd{30, 12800, 9500, 5000}.Bytes())
                               .Raw(TVLT_SZFacilityRd{20, 5344, 5584, 800}.Bytes());
  Edit().LoadLayout(list);
  // The second record, at (12800, 9500), is dropped and does not end the loading, as the gate
  // after it still arrives.
  ASSERT_EQ(Edit().Count(), 2);
  EXPECT_EQ(Edit().Facility(1).FPicture, 41199) << "a gate of 800 points";
  EXPECT_EQ(Edit().Facility(1).FType, 6);
  // The fort's footprint: box (848, 800)-(1136, 1088), cells from (53, 50); its row 7 covers columns 2..15.
  EXPECT_TRUE(Edit().CellCovered(55, 57));
  // Cells are 16 pixels wide, so 848 / 16 = 53 and 800 / 16 = 50 are the origin. Cell (54, 57) is
  // column 1 of row 7, just left of the covered run, and (55, 56) is column 2 of row 6: the
  // footprint follows a shape, not the whole box.
  EXPECT_FALSE(Edit().CellCovered(54, 57));
  EXPECT_FALSE(Edit().CellCovered(55, 56));
  EXPECT_EQ(Edit().FModified, 0);
}

TEST_F(SeaZoneEdit, DemolishingReturnsOnlyWholeFacilities) {
  Edit().LoadLayout(PayloadBuilder()
                        .Word(3)
                        .Raw(TVLT_SZFacilityRd{30, 1000, 1000, 5000}.Bytes())
                        .Raw(TVLT_SZFacilityRd{40, 1500, 1000, 1999}.Bytes())
                        .Raw(TVLT_SZFacilityRd{20, 5344, 5584, 10000}.Bytes()));
  Edit().FMode = 1;
  // TrackCursor runs at the new point before the click, so the facility there is already the
  // hovered one when Click arrives.
  const auto hoverAndClick = [this](int32_t x, int32_t y) {
    Edit().SetCursor(x, y);
    Edit().TrackCursor();
    Edit().Click(x, y);
    Edit().ButtonUp();
  };
  hoverAndClick(1000, 1000);
  hoverAndClick(1500, 950);
  // Both are gone, leaving the gate, though only the fort at its full 5000 points gives its device
  // back; the battery has 1999.
  EXPECT_EQ(Edit().Count(), 1);
  EXPECT_EQ(vr_SeaBuild->FDeviceCounts[0], 6) << "the whole fort comes back";
  EXPECT_EQ(vr_SeaBuild->FDeviceCounts[1], 5) << "the damaged battery does not";
  EXPECT_FALSE(Edit().CellCovered(55, 57));
  // A water gate stays.
  vr_MapCtrl->FViewX = 5000;
  vr_MapCtrl->FViewY = 5000;
  // 5000 + 344 and 5000 + 500 give (5344, 5500), 84 above the gate's stored point. The refusal
  // goes to a message box, not to the notices.
  hoverAndClick(344, 500);
  EXPECT_EQ(Edit().Count(), 1);
  EXPECT_EQ(w.Boxes().back(), GBK("水闸门仅能新增与修复"));
}

TEST_F(SeaZoneEdit, WaterGatesAreAddedThenRepaired) {
  Edit().AddOrRepairGate(true);
  ASSERT_EQ(Edit().Count(), 1);
  EXPECT_EQ(Edit().FindGate(2), 0) << "without gates gate 2 comes first";
  Edit().AddOrRepairGate(true);
  EXPECT_GE(Edit().FindGate(1), 0);
  EXPECT_EQ(vr_SeaBuild->FDeviceCounts[2], 3);
  // Both gates stand whole, so nothing is added and no device is taken: the count is still 3 when
  // the repair below brings it to 2.
  Edit().AddOrRepairGate(true);
  EXPECT_EQ(LastNotice(), GBK("不需新增或修复水闸门"));
  // A damaged gate 1 is repaired with one device.
  const_cast<TVLT_SZ_Element&>(Edit().Facility(Edit().FindGate(1))).FRecord.Points = 9000;
  Edit().AddOrRepairGate(true);
  EXPECT_EQ(Edit().Count(), 2);
  EXPECT_EQ(Edit().Facility(Edit().FindGate(1)).FRecord.Points, 10000);
  EXPECT_EQ(vr_SeaBuild->FDeviceCounts[2], 2);
}

TEST_F(SeaZoneEdit, ConfirmUploadsTheLayoutOrCancels) {
  // Without a change the confirmation cancels.
  vr_SeaBuild->ConfirmClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({0xA6, 3})});
  EXPECT_EQ(vr_SeaZoneEdit, nullptr);
  EXPECT_EQ(vr_SeaBuild, nullptr);
  EXPECT_EQ(w.scene.FSceneKind, 1);

  vr_SeaZoneEdit = new TVLT_SeaZoneEdit();
  vr_SeaBuild = new TSea_Build();
  vr_SeaBuild->FDeviceCounts = {2, 0, 0, 7, 1};
  PlaceAt(2, 2500, 1200);
  PlaceAt(4, 1000, 1000);
  vr_SeaBuild->ConfirmClick();
  // The mine's box ends lower (1216) than the fort's (1096): the fort comes first.
  const std::string want = vdtest::Bytes({0xA6, 1, 2, 0}) + TVLT_SZFacilityRd{30, 1000, 1000, 5000}.Bytes() +
                           TVLT_SZFacilityRd{50, 2500, 1200, 100}.Bytes() +
                           PayloadBuilder().Word(49053).Word(0).Byte(200).Word(1).Bytes() +
                           PayloadBuilder().Word(49054).Word(0).Byte(200).Word(0).Bytes() +
                           PayloadBuilder().Word(49055).Word(0).Byte(200).Word(0).Bytes() +
                           PayloadBuilder().Word(49056).Word(0).Byte(200).Word(6).Bytes() +
                           PayloadBuilder().Word(49057).Word(0).Byte(200).Word(1).Bytes();
  // The expected bytes are the sub-code 1, the count 2, two facilities and five device records.
  // The mine took row 3 from 7 to 6 and the fort row 0 from 2 to 1; rows with 0 are sent too.
  EXPECT_EQ(w.Requests(), std::vector<std::string>{want});
}

TEST_F(SeaZoneEdit, TheEditorWindowPicksAndDropsTypes) {
  vr_SeaBuild->FDeviceCounts = {1, 0, 1, 0, 0};
  vr_SeaBuild->PickFacility(1);
  EXPECT_EQ(LastNotice(), GBK("装置不足"));
  EXPECT_EQ(Edit().FPickedType, 0);
  vr_SeaBuild->PickFacility(0);
  EXPECT_EQ((std::vector<int32_t>{Edit().FPickedType, Edit().FPlacing}), (std::vector<int32_t>{4, 1}));
  vr_SeaBuild->RightButtonDown(0, 0, 0);
  EXPECT_EQ((std::vector<int32_t>{Edit().FPickedType, Edit().FPlacing}), (std::vector<int32_t>{0, 0}));
  // Demolish mode drops the pick; device records carry every row.
  vr_SeaBuild->PickFacility(2);
  vr_SeaBuild->SetMode(1);
  EXPECT_EQ((std::vector<int32_t>{Edit().FMode, Edit().FPickedType, vr_SeaBuild->FSelected}),
            (std::vector<int32_t>{1, 0, -1}));
  // Five rows of 7 bytes (word, word, byte, word), empty rows included, make 35.
  EXPECT_EQ(vr_SeaBuild->DeviceRecords().size(), 35u);
}

TEST_F(SeaZoneEdit, TheScrollKeysKeepTheViewOnTheMap) {
  vr_MapCtrl->FViewX = 50;
  vr_MapCtrl->FViewY = 8980;
  Edit().ScrollLeft();
  Edit().ScrollDown();
  // 8980 is 11 short of the lowest view, so the step down is cut at 8991, and the left step stops
  // at 0 instead of going below.
  EXPECT_EQ((std::vector<int32_t>{vr_MapCtrl->FViewX, vr_MapCtrl->FViewY}), (std::vector<int32_t>{0, 8991}));
  vr_MapCtrl->FViewX = 12000;
  Edit().ScrollRight();
  Edit().ScrollUp();
  // The map is 267 tiles of 48 pixels, 12816 wide; less a view of 800 this gives 12016 as the
  // rightmost view.
  EXPECT_EQ((std::vector<int32_t>{vr_MapCtrl->FViewX, vr_MapCtrl->FViewY}), (std::vector<int32_t>{12016, 8959}));
}

TEST(WaterGateState, PatternsStayInsideTheTable) {
  vdtest::SeaWorld w;
  TKeld_Draw& map = w.UseOutdoorMap(200, 200, {});
  const auto row = [&map](int32_t ox, int32_t ty) {
    std::string s;
    for (int32_t tx = ox; tx < ox + 12; ++tx) s += map.IsSeaBlocked(tx * 48, ty * 48) ? '#' : '.';
    return s;
  };
  // The point lies in tile (100, 124), as 4816 / 48 = 100.3 and 5966 / 48 = 124.3. The pattern's
  // corner is 6 tiles left and 7 up, at (94, 117). For (5344, 5584) the same sum gives tile (111,
  // 116) and corner (105, 109).
  SetWaterGateState(2, 4816, 5966);
  EXPECT_EQ(row(94, 117 + 4), "#####.....##");
  EXPECT_EQ(row(94, 117 + 5), ".###......##");
  SetWaterGateState(1, 4816, 5966);
  EXPECT_EQ(row(94, 117 + 4), "#######.....") << "the block is cleared before the new pattern";
  SetWaterGateState(0, 5344, 5584);
  EXPECT_EQ(row(105, 109 + 3), "###.........");
  // A map whose size fields say more than the table holds stays inside it.
  map.MapWidth = 5000;
  map.MapHeight = 5000;
  SetWaterGateState(1, 5344, 5584);
  EXPECT_EQ(row(105, 109 + 4), "#######.....");
}

}  // namespace sea_zone_edit_test
