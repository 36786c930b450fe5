/*
 * Exercises the item pictures: icons, large pictures and ground pictures, found by an item's entry
 * in the item table and searched through a main archive and its expansions. The fixture fills the
 * table, points the global drawing targets at pictures it can read back, and restores the globals
 * afterwards. Icons and ground pictures live in rings with a fixed number of slots, so several
 * tests shrink a ring to one, two or three slots to force a replacement. Many cases run twice,
 * with icons kept in memory and on a surface, and expect the same pixels. The slot counts are set
 * before Make builds the database.
 */
#include "resources/dx_sur_item_db.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "base/data_root.h"
#include "base/file_log.h"
#include "data/item_picture_binding.h"
#include "data/item_table.h"
#include "platform/headless_host.h"
#include "resources/display_surfaces.h"
#include "resources/item_pictures.h"
#include "support/archive_writer.h"
#include "support/jpeg_writer.h"
#include "support/temp_dir.h"
#include "support/text_store.h"

namespace {

using vdtest::ArchiveWriter;

// Each pixel has the same colour, so a single pixel read back identifies the icon.
std::string SolidIcon(uint16_t colour, int32_t size = 36) {
  return vdtest::Pic16Entry(size, size, std::vector<uint16_t>(static_cast<size_t>(size) * size, colour));
}

// A 36 x 36 ground picture whose pixel (x, y) is 1 + x + 36 y, with a black
// 4 x 4 corner at the top left.
std::vector<uint16_t> GroundPixels() {
  // The largest value is 1 + 35 + 36 * 35 = 1296, and outside the corner no value is 0, so only
  // the corner is transparent.
  std::vector<uint16_t> px(36 * 36);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x) px[y * 36 + x] = (x < 4 && y < 4) ? 0 : static_cast<uint16_t>(1 + x + 36 * y);
  return px;
}

class ItemPicturesTest : public ::testing::Test {
 protected:
  // The database reaches the item table and the drawing targets through globals, which have to be
  // set up before a test draws. The 32 table records include slot 0, which AddItem leaves unused.
  ItemPicturesTest() {
    BindItemPictures();
    ItemTable.assign(32, Item3Record{});
    ItemIdMap.fill(0);
    back.SetSize(800, 600);
    Fill(back, 0x5555);
    BackSurface = &back;
    Fill(BackBuffer, 0);
  }
  // BackSurface points to a member of this fixture, so it is cleared here, before that member is
  // destroyed. The slot counts go back to 200 and 80 because tests lower them.
  ~ItemPicturesTest() override {
    ItemTable.clear();
    ItemIdMap.fill(0);
    BackSurface = nullptr;
    PrimarySurface = nullptr;
    DisplayWindow = TDisplayWindow{};
    IconSlotCount = 200;
    GroundSlotCount = 80;
    Display555 = false;
    FreeDragSurface();
  }
  static void Fill(Tvr_PlainPic& p, uint16_t v) { std::fill_n(p.Pixels, p.Width * p.Height, v); }

  // An id leads through ItemIdMap to a slot, and the slot to the record with its picture number
  // and ground picture name. Slots are handed out from 1, because 0 is what the map holds for ids
  // that were not added. The table has room for 31 calls.
  void AddItem(uint16_t id, uint16_t picNo, const std::string& ground = "") {
    ++lastSlot;
    ItemIdMap[id] = lastSlot;
    ItemTable[lastSlot].ItemId = id;
    ItemTable[lastSlot].PicNo = picNo;
    ItemTable[lastSlot].GroundPic.assign(ground);
  }
  void Write(const std::string& archive, const ArchiveWriter& w) { dir.WriteFile("pic\\" + archive, w.Build()); }
  // A second call replaces the database and starts with empty rings and counters, which the tests
  // that loop over both icon modes rely on.
  Tvr_DXSurItemDB& Make(bool iconsOnSurface) {
    db = std::make_unique<Tvr_DXSurItemDB>(iconsOnSurface);
    db->OpenArchives(DataRoot + "pic\\items.mrg");
    return *db;
  }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  Tvr_PlainPic back;
  uint16_t lastSlot = 0;
  std::unique_ptr<Tvr_DXSurItemDB> db;
};

TEST(ItemPictureNames, FiveDigitsWithLeadingZeros) {
  EXPECT_EQ(ItemPictureName("bm", 12345), "bm12345");
  EXPECT_EQ(ItemPictureName("jg", 12345), "jg12345");
  EXPECT_EQ(ItemPictureName("bm", 0), "bm00000");
  // Archive entries are found by this name, so the zeros are part of the key. The highest 16 bit
  // number, 65535, has exactly five digits.
  EXPECT_EQ(ItemPictureName("bm", 7), "bm00007");
  EXPECT_EQ(ItemPictureName("jg", 65535), "jg65535");
}

// A greyed icon keeps its key pixels clear and every other pixel visible.
TEST(ItemPictureNames, GreyedPixelsTakeTheGreyOfTheirBrightness) {
  struct Row {
    uint16_t pixel, greyed;
  };
  // The brightness is cut to five, six and five bits and used for all three colours. Red with 76
  // gives 9, 19 and 9, which packs into 0x4A69. The darkest blue would come out as 0 and turn
  // transparent, so it becomes 1, 1, 1, which is 0x0821.
  const Row rows[] = {
      {0x0000, 0x0000},  // the key stays clear
      {0xFFFF, 0xFFFF},  // white stays white
      {0xF800, 0x4A69},  // red: brightness 76
      {0x07E0, 0x94B2},  // green: brightness 150
      {0x0001, 0x0821},  // the darkest blue is kept visible
  };
  for (const Row& r : rows) EXPECT_EQ(GreyedIconPixel(r.pixel), r.greyed) << std::hex << r.pixel;
}

TEST(ItemPictureNames, SlotCountsFollowThePictureQuality) {
  const struct {
    int32_t quality, icons, grounds;
    bool onSurface;
  } cases[] = {{0, 100, 40, false}, {1, 100, 40, true}, {2, 200, 80, true}};
  // The function sets the two global counts and returns whether icons go on a surface. The last
  // case leaves 200 and 80, the same values the fixture below restores, so the order of the cases
  // matters to later tests.
  for (const auto& c : cases) {
    EXPECT_EQ(ItemSlotCountsForQuality(c.quality), c.onSurface);
    EXPECT_EQ(IconSlotCount, c.icons);
    EXPECT_EQ(GroundSlotCount, c.grounds);
  }
}

TEST_F(ItemPicturesTest, WithoutTheTableBoundAnItemHasNoPictures) {
  AddItem(1, 9);
  AddItem(2, 9);
  Write("items.mrg", ArchiveWriter().Add("bm00009", SolidIcon(0x123)));
  Tvr_DXSurItemDB& d = Make(false);
  // Removes the link from items to their picture names that the fixture installed.
  vd::InstallItemPictureSource({});
  d.DrawIcon(0, 0, 1, true);
  EXPECT_EQ(back.PixelAt(35, 35), 0x5555) << "a blank, keyed icon";
  BindItemPictures();
  // Item 2 shares picture 9 with item 1 but has no slot yet. Drawing item 1 again would show the
  // blank icon already kept in its slot.
  d.DrawIcon(0, 0, 2, true);
  EXPECT_EQ(back.PixelAt(35, 35), 0x123);
}

TEST_F(ItemPicturesTest, IconRingsReplaceTheSlotFilledLongestAgo) {
  ArchiveWriter items;
  for (uint16_t k = 1; k <= 5; ++k) {
    AddItem(k, k);
    items.Add(ItemPictureName("bm", k), SolidIcon(0x100 + k));
  }
  Write("items.mrg", items);
  for (bool onSurface : {false, true}) {
    SCOPED_TRACE(onSurface ? "icons on a surface" : "icons in memory");
    IconSlotCount = 3;
    Tvr_DXSurItemDB& d = Make(onSurface);
    // Items 1, 2 and 3 fill the slots 0, 1 and 2, so item 4 has to take slot 0 and item 5 slot 1.
    for (uint16_t k : {1, 2, 3}) d.DrawIcon(0, 0, k, true);
    EXPECT_EQ(d.IconLoads, 3);
    d.DrawIcon(0, 0, 4, true);
    EXPECT_EQ(d.IconSlotItem(0), 4);
    EXPECT_EQ(back.PixelAt(35, 35), 0x104);
    d.DrawIcon(0, 0, 4, true);
    EXPECT_EQ(d.IconLoads, 4) << "drawing the same icon again loads nothing";
    d.DrawIcon(40, 0, 5, true);
    EXPECT_EQ(d.IconSlotItem(1), 5);
    EXPECT_EQ(d.IconSlotItem(2), 3);
    EXPECT_EQ(back.PixelAt(40, 0), 0x105);
    // The icon covers the columns 40 to 75, so 76 is the first one it must leave alone.
    EXPECT_EQ(back.PixelAt(76, 0), 0x5555);
  }
}

TEST_F(ItemPicturesTest, NewerArchivesWinTheSearch) {
  AddItem(1, 9);
  AddItem(2, 10);
  AddItem(3, 11);
  AddItem(4, 12);
  Write("items.mrg",
        ArchiveWriter().Add("bm00009", SolidIcon(1)).Add("bm00011", SolidIcon(2)).Add("bm00012", SolidIcon(3)));
  // The upper case name must still hide bm00011 of the main archive.
  Write("add.mrg", ArchiveWriter().Add("BM00011", SolidIcon(4)));
  Write("add3.mrg", ArchiveWriter().Add("bm00009", SolidIcon(5)).Add("bm00010", SolidIcon(6)));
  Write("add10.mrg", ArchiveWriter().Add("bm00010", SolidIcon(7)));
  Tvr_DXSurItemDB& d = Make(false);
  const struct {
    uint16_t item;
    int32_t archive;
    uint16_t colour;
  } cases[] = {{1, 3, 5}, {2, 10, 7}, {3, 1, 4}, {4, 0, 3}};
  for (const auto& c : cases) {
    // The odd start value shows that the search writes the archive number itself, including the 0
    // of the main archive.
    int32_t no = -5;
    EXPECT_GE(d.FindPictureEntry(ItemPictureName("bm", ItemTable[ItemIdMap[c.item]].PicNo), no), 0);
    EXPECT_EQ(no, c.archive) << c.item;
    d.DrawIcon(0, 0, c.item, false);
    EXPECT_EQ(back.PixelAt(0, 0), c.colour) << c.item;
  }
  int32_t no = 0;
  EXPECT_EQ(d.FindPictureEntry("bm00013", no), -1);
  EXPECT_EQ(no, -1);
}

TEST_F(ItemPicturesTest, AnIconNoArchiveHoldsIsTransparentNotThePreviousItem) {
  AddItem(1, 1);
  AddItem(2, 2);  // no entry at all
  AddItem(3, 3);  // a damaged entry
  Write("items.mrg", ArchiveWriter().Add("bm00001", SolidIcon(0x7777)).Add("bm00003", SolidIcon(1).substr(0, 30)));
  for (bool onSurface : {false, true}) {
    SCOPED_TRACE(onSurface ? "icons on a surface" : "icons in memory");
    // With one slot, each item has to reuse the memory of the one before, so pixels left behind
    // would become visible.
    IconSlotCount = 1;
    Tvr_DXSurItemDB& d = Make(onSurface);
    d.DrawIcon(0, 0, 1, true);
    EXPECT_EQ(back.PixelAt(0, 0), 0x7777);
    for (uint16_t item : {2, 3}) {
      Fill(back, 0x5555);
      d.DrawIcon(0, 0, item, true);  // replaces item 1 in the only slot
      // The slot is given to the item although nothing could be loaded, and holds a blank icon for
      // it.
      EXPECT_EQ(d.IconSlotItem(0), item);
      EXPECT_EQ(back.PixelAt(0, 0), 0x5555);
      EXPECT_EQ(back.PixelAt(35, 35), 0x5555);
    }
  }
}

TEST_F(ItemPicturesTest, IconsReachFiveFiveFiveDisplaysConverted) {
  AddItem(1, 1);
  Write("items.mrg",
        ArchiveWriter().Add("bm00001", vdtest::Pic16Entry(36, 36, std::vector<uint16_t>(36 * 36, 0xFFFF))));
  // The format is set before the databases are built, and both icon modes must convert white from
  // 0xFFFF to 0x7FFF.
  Display555 = true;
  for (bool onSurface : {false, true}) {
    Tvr_DXSurItemDB& d = Make(onSurface);
    Fill(back, 0);
    d.DrawIcon(5, 5, 1, true);
    EXPECT_EQ(back.PixelAt(5, 5), 0x7FFF) << onSurface;
  }
}

TEST_F(ItemPicturesTest, TheDragSurfaceGetsTheIconAndIsShownAtTheWindowPosition) {
  AddItem(1, 1);
  Write("items.mrg", ArchiveWriter().Add("bm00001", SolidIcon(0x0ABC)));
  CreateDragSurface();
  for (bool onSurface : {false, true}) {
    Tvr_DXSurItemDB& d = Make(onSurface);
    // Clearing the surface between the two modes keeps the icon of the first from passing for that
    // of the second.
    Fill(*DragSurface, 0);
    d.PutIconOnDragSurface(1);
    EXPECT_EQ(DragSurface->PixelAt(35, 35), 0x0ABC) << onSurface;
    EXPECT_EQ(DragSurface->PixelAt(36, 0), 0) << onSurface;
  }
  // The window position is added to the given point, and a set flag adds another 3 across and 25
  // down: 10 + 100 + 3 = 113 and 10 + 50 + 25 = 85. A default window adds nothing.
  EXPECT_EQ(Tvr_DXSurItemDB::DragSurfaceOrigin(10, 10, TDisplayWindow{100, 50, true}), (TPoint{113, 85}));
  EXPECT_EQ(Tvr_DXSurItemDB::DragSurfaceOrigin(10, 10, TDisplayWindow{100, 50, false}), (TPoint{110, 60}));
  EXPECT_EQ(Tvr_DXSurItemDB::DragSurfaceOrigin(10, 10, TDisplayWindow{}), (TPoint{10, 10}));

  Tvr_PlainPic screen(200, 200);
  Fill(screen, 0x1111);
  // The screen is a local picture; the fixture clears the pointer to it when the test ends.
  PrimarySurface = &screen;
  DisplayWindow = TDisplayWindow{100, 50, true};
  db->DrawDragSurface(10, 10);
  EXPECT_EQ(screen.PixelAt(113, 85), 0x0ABC);
  EXPECT_EQ(screen.PixelAt(113 + 36, 85), 0x1111) << "the empty right half is transparent";
  EXPECT_EQ(screen.PixelAt(112, 85), 0x1111);
}

// A damaged archive, a damaged picture entry and an archive cut short under
// the running game each cost only their own pictures, and the error log says
// which and why.
TEST_F(ItemPicturesTest, DamagedArchivesAndEntriesAreLoggedAndCostOnlyTheirPictures) {
  AddItem(1, 1);
  AddItem(2, 2);
  AddItem(3, 3);
  Write("items.mrg", ArchiveWriter()
                         .Add("bm00001", SolidIcon(0x111))
                         .Add("bm00002", vdtest::Pic16Entry(0, 36, {}))  // no width
                         .Add("jg00003", vdtest::PatternJpeg(120, 120, 3)));
  dir.WriteFile("pic\\add5.mrg", std::string("\x01\x00\x00", 3));  // shorter than its header
  // The message about the short archive comes while the archives are opened, so the logs have to
  // exist before Make.
  CreateLogs();
  ASSERT_NO_THROW(Make(false));
  Tvr_DXSurItemDB& d = *db;
  d.DrawIcon(0, 0, 1, true);
  EXPECT_EQ(back.PixelAt(35, 35), 0x111) << "the other archives are searched as usual";
  d.DrawIcon(100, 0, 2, true);
  EXPECT_EQ(back.PixelAt(135, 35), 0x5555) << "a blank icon";
  d.DrawIcon(100, 0, 2, true);  // drawn from its slot: not loaded, not logged again
  // The archive loses its end after it was opened.
  std::filesystem::resize_file(dir.Path() + "pic/items.mrg",
                               std::filesystem::file_size(dir.Path() + "pic/items.mrg") - 40);
  // A large picture that cannot be read is drawn as black, unlike an icon, which stays
  // transparent.
  d.DrawLargePicture(10, 50, 3);
  EXPECT_EQ(back.PixelAt(10, 50), 0) << "black";
  FreeLogs();
  using testing::HasSubstr;
  // The order of the lines follows the order of events: opening, first icon draw, large picture.
  // ElementsAre also fails on an extra line, which covers the second draw of item 2.
  EXPECT_THAT(
      vdtest::ErrorLogLines(dir),
      testing::ElementsAre(
          HasSubstr("add5.mrg: damaged archive, read as empty: shorter than its header"),
          AllOf(HasSubstr("items.mrg: item picture bm00002 refused: "), HasSubstr("out of range")),
          AllOf(HasSubstr("items.mrg: item picture jg00003 refused: "), HasSubstr("read past the end of the file"))));
}

TEST_F(ItemPicturesTest, LargePicturesAreDecodedOncePerChangeOfItem) {
  AddItem(1, 1);
  AddItem(2, 2);
  AddItem(3, 3);  // no picture
  AddItem(4, 4);  // four channels: refused
  Write("items.mrg", ArchiveWriter()
                         .Add("jg00001", vdtest::EncodeJpeg(vdtest::SolidPixels(120, 120, {0, 0, 255}), 120, 120, 3))
                         .Add("jg00004", vdtest::PatternJpeg(120, 120, 4)));
  Write("add2.mrg",
        ArchiveWriter().Add("jg00002", vdtest::EncodeJpeg(vdtest::SolidPixels(120, 120, {255}), 120, 120, 1)));
  Tvr_DXSurItemDB& d = Make(true);
  d.DrawLargePicture(10, 20, 1);
  d.DrawLargePicture(10, 20, 1, 0);
  EXPECT_EQ(d.LargeDecodes, 1);
  EXPECT_EQ(back.PixelAt(10, 20), 0xF800);
  // The picture is 120 x 120, so its last pixel lands at 10 + 119 and 20 + 119, and column 130 is
  // outside.
  EXPECT_EQ(back.PixelAt(129, 139), 0xF800);
  EXPECT_EQ(back.PixelAt(130, 139), 0x5555);

  d.DrawLargePicture(10, 20, 2);  // greyscale, from an expansion
  EXPECT_EQ(back.PixelAt(50, 50), 0xFFFF);
  // Item 2 replaced item 1, so returning to item 1 decodes a third time.
  d.DrawLargePicture(10, 20, 1);
  EXPECT_EQ(d.LargeDecodes, 3) << "only the last picture is kept";
  // Before each of these draws the target still shows an earlier result, so a draw that did
  // nothing or reused the old picture would not give black at first.
  for (uint16_t item : {3, 4}) {
    d.DrawLargePicture(10, 20, item);
    EXPECT_EQ(back.PixelAt(10, 20), 0) << item << ": black, not the previous item's picture";
  }
  EXPECT_TRUE(host->Messages().empty());

  Tvr_PlainPic mine(120, 120);
  // Decodes into a picture of the caller. When there is nothing to decode, as for item 3, the old
  // pixels are overwritten with black.
  d.LoadLargePicture(1, mine);
  EXPECT_EQ(mine.PixelAt(119, 119), 0xF800);
  d.LoadLargePicture(3, mine);
  EXPECT_EQ(mine.PixelAt(119, 119), 0);
  back.Pixels[0] = 0x2222;
  // The eight columns from -5 are clipped on the left, so screen pixel (0, 0) corresponds to (7,
  // 7) of the picture. It is covered by the draw and keeps 0x2222 only because black is
  // transparent.
  d.DrawIconPic(-5, -5, Rect(2, 2, 10, 10), mine);  // all black: nothing drawn
  EXPECT_EQ(back.PixelAt(0, 0), 0x2222);
}

TEST_F(ItemPicturesTest, GroundPicturesDrawIntoTheBackBufferAndTellWhetherTheMouseIsOnThem) {
  AddItem(1, 0, "gr1");
  Write("items.mrg", ArchiveWriter().Add("gr1", vdtest::Pic16Entry(36, 36, GroundPixels())));
  Tvr_DXSurItemDB& d = Make(false);
  // The result is true when the mouse is not on a visible pixel. With the picture at (100, 200),
  // (110, 210) is pixel (10, 10) and visible, (101, 201) lies in the black corner, and (99, 200)
  // and (136, 235) are just outside.
  const struct {
    int32_t mx, my;
    bool onKey;
  } cases[] = {{110, 210, false}, {101, 201, true}, {99, 200, true}, {135, 235, false}, {136, 235, true}};
  for (const auto& c : cases) EXPECT_EQ(d.DrawGroundPicture(c.mx, c.my, 100, 200, 1), c.onKey) << c.mx << "," << c.my;
  EXPECT_EQ(d.GroundLoads, 1);
  EXPECT_EQ(BackBuffer.PixelAt(135, 235), 36 * 36);
  EXPECT_EQ(BackBuffer.PixelAt(101, 201), 0) << "black pixels stay transparent";

  // Every fourth row and column dropped.
  const Tvr_PlainPic& small = d.GroundPicSmall(0);
  const Tvr_PlainPic& big = d.GroundPic(0);
  // Three columns are kept from each group of four, and i + i / 3 skips rows in the same way: row
  // 3 of the small picture is row 4 of the big one. The last pixel, (26, 26), comes from (34, 34).
  for (int i = 0; i < 27; ++i)
    for (int j = 0; j < 9; ++j)
      for (int k = 0; k < 3; ++k)
        ASSERT_EQ(small.PixelAt(3 * j + k, i), big.PixelAt(4 * j + k, i + i / 3)) << i << "," << j << "," << k;
  // The mouse is on the last pixel of the 27 x 27 picture, tested in its reduced size and not in
  // the full one.
  EXPECT_FALSE(d.DrawGroundPictureSmall(326, 26, 300, 0, 1));
  EXPECT_EQ(BackBuffer.PixelAt(326, 26), big.PixelAt(34, 34));

  Fill(BackBuffer, 0);
  // Half of 36 is taken off the centre, so the picture starts at 100 - 18 = 82. Its first visible
  // pixel in the top row is column 4, with the value 5.
  d.DrawGroundPictureCentred(100, 100, 1);
  EXPECT_EQ(BackBuffer.PixelAt(82 + 35, 82 + 35), 36 * 36);
  EXPECT_EQ(BackBuffer.PixelAt(82 + 4, 82), 5);
}

TEST_F(ItemPicturesTest, GroundEntriesOfAnotherSizeCountAsMissing) {
  AddItem(1, 0, "ok");
  AddItem(2, 0, "wide");
  AddItem(3, 0, "nothere");
  Write("items.mrg", ArchiveWriter()
                         .Add("ok", SolidIcon(9))
                         .Add("wide", vdtest::Pic16Entry(40, 36, std::vector<uint16_t>(40 * 36, 8))));
  // The only slot first holds the filled picture of item 1, so anything left of it would show for
  // the items 2 and 3.
  GroundSlotCount = 1;
  Tvr_DXSurItemDB& d = Make(false);
  EXPECT_FALSE(d.DrawGroundPicture(10, 10, 0, 0, 1));
  for (uint16_t item : {2, 3}) {
    Fill(BackBuffer, 0);
    EXPECT_TRUE(d.DrawGroundPicture(10, 10, 0, 0, item)) << item;
    EXPECT_TRUE(d.DrawGroundPictureSmall(10, 10, 0, 0, item)) << item;
    EXPECT_EQ(BackBuffer.PixelAt(10, 10), 0) << item;
    // The slot keeps a blank picture of the full 36 x 36 size, not the 40 columns of the refused
    // entry.
    EXPECT_EQ(d.GroundPic(0).Width, 36);
  }
}

TEST_F(ItemPicturesTest, GroundRingsAndShadowsFollowTheSlotsItem) {
  AddItem(1, 0, "full");
  AddItem(2, 0, "dot");
  AddItem(3, 0, "full");
  std::vector<uint16_t> dot(36 * 36, 0);
  // Only the top left pixel is visible, which makes the shadow of this item easy to tell from that
  // of a full picture.
  dot[0] = 0x0FFF;
  Write("items.mrg", ArchiveWriter().Add("full", SolidIcon(0x0F0F)).Add("dot", vdtest::Pic16Entry(36, 36, dot)));
  GroundSlotCount = 2;
  Tvr_DXSurItemDB& d = Make(false);

  // Drawing a shadow does not load the picture; it needs a slot that an earlier ground draw has
  // filled.
  d.DrawGroundShadow(0, 0, 1, 1);  // never drawn: nothing
  EXPECT_EQ(BackBuffer.PixelAt(0, 0), 0);

  // Drawn far from the area tested below, just to fill the slot.
  d.DrawGroundPicture(0, 0, 500, 500, 1);
  Fill(BackBuffer, 0x7000);
  d.DrawGroundShadow(10, 10, 1, 1);
  // The shadow leaves gaps: (10, 10) is darkened and its neighbour (11, 10) is not. Its size
  // follows the last argument, 36 pixels for 1 and 27 for 2.
  EXPECT_EQ(BackBuffer.PixelAt(10, 10), 0x0841);
  EXPECT_EQ(BackBuffer.PixelAt(11, 10), 0x7000);
  EXPECT_EQ(BackBuffer.PixelAt(45, 45), 0x0841);
  EXPECT_EQ(BackBuffer.PixelAt(46, 46), 0x7000);
  Fill(BackBuffer, 0x7000);
  d.DrawGroundShadow(10, 10, 1, 2);
  EXPECT_EQ(BackBuffer.PixelAt(36, 36), 0x0841);
  EXPECT_EQ(BackBuffer.PixelAt(38, 38), 0x7000) << "27 pixels";

  // Items 2 and 3 fill the ring; item 3 takes slot 0 from item 1.
  d.DrawGroundPicture(0, 0, 500, 500, 2);
  d.DrawGroundPicture(0, 0, 500, 500, 3);
  EXPECT_EQ(d.GroundSlotItem(0), 3);
  EXPECT_EQ(d.GroundSlotItem(1), 2);
  Fill(BackBuffer, 0x7000);
  // Item 3 in slot 0 uses the same picture, but a slot is looked up by its item, so item 1 casts
  // no shadow any more.
  d.DrawGroundShadow(10, 10, 1, 1);  // item 1 is gone
  EXPECT_EQ(BackBuffer.PixelAt(10, 10), 0x7000);
  // This also builds the small shadow of slot 1 from the dot, which the last step of the test
  // needs as the outdated one.
  d.DrawGroundShadow(10, 10, 2, 2);
  EXPECT_EQ(BackBuffer.PixelAt(10, 10), 0x0841);
  EXPECT_EQ(BackBuffer.PixelAt(12, 12), 0x7000) << "the shadow of the dot, not of the full picture";
  // Slot 1 is replaced by a full item: its old dot shadow is not reused.
  AddItem(4, 0, "full");
  d.DrawGroundPicture(0, 0, 500, 500, 4);
  EXPECT_EQ(d.GroundSlotItem(1), 4);
  Fill(BackBuffer, 0x7000);
  d.DrawGroundShadow(10, 10, 4, 2);
  // Offset (2, 2) is darkened in the shadow of a full picture and empty in that of the dot, so it
  // shows that the shadow was built anew for item 4.
  EXPECT_EQ(BackBuffer.PixelAt(12, 12), 0x0841);
}

}  // namespace
