/*
 * Exercises a picture cache that numbers the pictures of several archives in one sequence, loads
 * pixels into a shared pool on first draw and keeps surface copies under a separate video budget;
 * help pages and light masks follow at the end. A test writes its archives into a temporary
 * folder, builds the cache, then draws into small pictures filled with a known value, so that
 * untouched pixels can be told from written ones. Tick stands for the passing of one frame and
 * ages what was drawn. The eviction tests therefore depend on the exact order of ticks and draws,
 * and on budgets small enough to count by hand.
 */
#include "resources/cache_pic_db.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>

#include "base/file_log.h"
#include "platform/headless_host.h"
#include "resources/display_surfaces.h"
#include "support/allocation_probe.h"
#include "support/archive_writer.h"
#include "support/jpeg_writer.h"
#include "support/menu_pic_writer.h"
#include "support/temp_dir.h"
#include "support/text_store.h"

namespace {

using vdtest::ArchiveWriter;

// Menu archives by name; each test writes the ones it needs, the rest are
// missing (and so empty).
class CachePicDBTest : public ::testing::Test {
 protected:
  // The pool budget and the display format are globals, so a test that changes them would alter
  // the next one without this reset.
  ~CachePicDBTest() override {
    PoolBudget = 4000000;
    Display555 = false;
  }

  // Archives have to be on disk before Make, because names and numbers are taken from what the
  // cache finds when it is built.
  void Write(const std::string& archive, const ArchiveWriter& w) { dir.WriteFile("pic\\" + archive, w.Build()); }
  // Builds the cache from the path of the first archive alone; the other archives are found from
  // it. A test that wants to read messages about damaged archives has to create the logs before
  // this call.
  Tvr_CachePicDB& Make() {
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    return *cache;
  }
  // Writes Width * Height pixels in one run, which relies on the rows lying next to each other
  // without padding.
  static void Fill(Tvr_PlainPic& p, uint16_t v) { std::fill_n(p.Pixels, p.Width * p.Height, v); }

  // Members are destroyed from last to first, so the cache goes before the folder with its
  // archives and before the host.
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::unique_ptr<Tvr_CachePicDB> cache;
};

TEST_F(CachePicDBTest, NamesAreNumberedAcrossTheArchivesAndSearchedInTheirOrder) {
  Write("menu.mrg", ArchiveWriter().Add("a1", vdtest::SolidMenuPic(1, 1, 1)).Add("b1", vdtest::SolidMenuPic(1, 1, 2)));
  Write("menu2.mrg", ArchiveWriter().Add("c2", vdtest::SolidMenuPic(1, 1, 3)));
  // The name dup is here as number 3 and again in menu7 as number 5. The lookup below has to give
  // 5, so among these two the later archive wins.
  Write("menu6.mrg", ArchiveWriter().Add("dup", vdtest::SolidMenuPic(1, 1, 6)).Add("only6", ""));
  Write("menu7.mrg", ArchiveWriter().Add("dup", vdtest::SolidMenuPic(1, 1, 7)));
  Write("KComMrg.mrg", ArchiveWriter().Add("sprite", ""));
  Write("smap.mrg", ArchiveWriter().Add("map1", ""));
  Tvr_CachePicDB& c = Make();

  // menu 0..1, menu2 2, menu6 3..4, menu7 5, KComMrg 6, smap 7.
  const std::map<std::string, int32_t> expected = {
      {"a1", 0}, {"B1", 1}, {"c2", 2}, {"only6", 4}, {"DUP", 5}, {"sprite", 6}, {"map1", 7}, {"none", -1}, {"", -1},
  };
  // The mixed case of B1 and DUP shows that names are compared without regard to case. A name that
  // is not found and the empty name both give -1.
  for (const auto& [name, id] : expected) EXPECT_EQ(c.GetPictureId(name), id) << name;
  EXPECT_EQ(c.PictureCount(), 8);
  // With 8 archive pictures the numbers run from 0 to 7. Number 8 is left unused, and the two QR
  // pictures take 8 + 1 and 8 + 2.
  EXPECT_EQ(c.QrFirstId(), 9);
  EXPECT_EQ(c.QrSecondId(), 10);

  // menu7's copy is the one drawn.
  Tvr_PlainPic pic(1, 1);
  // The start value 0 differs from the colours of both copies, 6 and 7, so the pixel read back
  // tells which copy was drawn.
  Fill(pic, 0);
  c.DrawToPic(c.GetPictureId("dup"), pic, 0, 0, false);
  EXPECT_EQ(pic.PixelAt(0, 0), 7);
}

// One damaged menu archive costs only its own pictures: the cache is made,
// the other archives' pictures draw, and the error log names the archive.
TEST_F(CachePicDBTest, ADamagedArchiveIsLoggedAndReadAsEmpty) {
  Write("menu.mrg", ArchiveWriter().Add("a1", vdtest::SolidMenuPic(1, 1, 1)));
  // The two names differ only in case, and since the lookup ignores case they count as the same
  // name. That makes the whole archive damaged, not just the second entry.
  Write("menu6.mrg", ArchiveWriter().Add("dup", "").Add("DUP", ""));  // a name twice
  Write("menu7.mrg", ArchiveWriter().Add("c7", vdtest::SolidMenuPic(1, 1, 7)));
  // The message is written while the cache is being built, so the logs must exist before Make.
  CreateLogs();
  ASSERT_NO_THROW(Make());
  // ASSERT_NO_THROW discards the reference that Make returns, so the cache is taken from the
  // fixture instead.
  Tvr_CachePicDB& c = *cache;
  EXPECT_EQ(c.GetPictureId("dup"), -1);
  Tvr_PlainPic pic(1, 1);
  Fill(pic, 0);
  c.DrawToPic(c.GetPictureId("c7"), pic, 0, 0, false);
  EXPECT_EQ(pic.PixelAt(0, 0), 7);
  // The logs are released before their lines are read back from the folder.
  FreeLogs();
  EXPECT_THAT(vdtest::ErrorLogLines(dir),
              testing::ElementsAre(testing::HasSubstr("menu6.mrg: damaged archive, read as empty: name")));
}

TEST_F(CachePicDBTest, NumbersAreNotLimitedToAFixedTable) {
  ArchiveWriter big;
  // The names run from n10000 to n14599 and the colours from 1 to 4600. Picture k has number k,
  // because the archives searched before this one are missing and add no numbers.
  for (int k = 0; k < 4600; ++k) big.Add("n" + std::to_string(10000 + k), vdtest::SolidMenuPic(1, 1, 1 + k));
  Write("menu10.mrg", big);
  Tvr_CachePicDB& c = Make();
  const int32_t last = c.GetPictureId("n14599");
  EXPECT_EQ(last, 4599);
  Tvr_PlainPic dst(1, 1);
  // Drawing the last picture checks that its pixels can be reached as well as its number: k = 4599
  // has colour 1 + 4599 = 4600.
  c.DrawToPic(last, dst, 0, 0, false);
  EXPECT_EQ(dst.PixelAt(0, 0), 4600);
}

TEST_F(CachePicDBTest, PortraitsComeFromTheirNamedPictures) {
  ArchiveWriter menu, menu2, menu3;
  // The first archive holds three pictures, numbers 0 to 2, so a portrait from the second archive
  // gets number 3 or higher. The check at the end of the test relies on this.
  menu.Add("hbd00", "").Add("hbd001", "").Add("hgd003", "");
  menu2.Add("hgd101", "");
  menu3.Add("hbd40", "").Add("Nhb05", "").Add("Nhb016", "").Add("hgd7001", "");
  Write("menu.mrg", menu);
  Write("menu2.mrg", menu2);
  Write("menu3.mrg", menu3);
  Tvr_CachePicDB& c = Make();
  struct Case {
    int32_t sex, group, index;
    const char* name;  // nullptr: absent
  };
  // Sex 0 leads to hbd names and sex 1 to hgd names, but group 4 breaks the pattern with Nhb05,
  // Nhb016 and hgd7001. Several indexes can share a picture: 6 and 16 in group 0 both give hbd00.
  // Sex 2 and the indexes 0 and 17 lie outside the accepted ranges, while (0, 1, 1) is absent
  // because no archive here holds a picture for it.
  const Case cases[] = {
      {0, 0, 1, "hbd001"}, {1, 0, 3, "hgd003"}, {0, 0, 6, "hbd00"},   {0, 0, 16, "hbd00"},  {1, 1, 1, "hgd101"},
      {0, 4, 1, "hbd40"},  {0, 4, 5, "Nhb05"},  {0, 4, 16, "Nhb016"}, {1, 4, 4, "hgd7001"}, {0, 1, 1, nullptr},
      {1, 4, 5, nullptr},  {2, 0, 1, nullptr},  {0, 0, 0, nullptr},   {0, 0, 17, nullptr},
  };
  // The expected number comes from GetPictureId, so the table stays valid if the archives above
  // gain entries and the numbers shift.
  for (const auto& k : cases)
    EXPECT_EQ(c.GetPortraitId(k.sex, k.group, k.index), k.name ? c.GetPictureId(k.name) : -1)
        << k.sex << "/" << k.group << "/" << k.index;
  // The loop compares two lookups, which would also agree if both gave -1. This check pins one
  // portrait to a real number.
  EXPECT_GE(c.GetPortraitId(1, 1, 1), 3);  // found in menu2, after menu's three
}

TEST_F(CachePicDBTest, PicturesLoadOnFirstDrawAndDrawClipped) {
  // The rows are 0 11 12 and 13 0 15. The two zeros are the key colour, and the values differ so
  // that a shifted or wrongly clipped copy shows up.
  Write("menu.mrg", ArchiveWriter().Add("pic", vdtest::MenuPicEntry(3, 2, {0, 11, 12, 13, 0, 15})));
  Tvr_CachePicDB& c = Make();
  const int32_t id = c.GetPictureId("pic");
  EXPECT_FALSE(c.IsCached(id));
  // A hit test only looks at pixels already in the pool and does not load the picture. Pixel (1,
  // 0) is 11, so the same question gives true after the draws below.
  EXPECT_FALSE(c.IsOpaqueAt(id, 1, 0)) << "not cached: no hit";

  struct Case {
    const char* name;
    int32_t x, y;
    bool transparent;
    std::vector<uint16_t> expected;  // the 4 x 3 destination, filled with 9
  };
  // At (-1, -1) only the lower right part of the picture remains: its pixels (1, 1) and (2, 1),
  // which are 0 and 15, land at (0, 0) and (1, 0). At (3, 0) only its first column, 0 and 13,
  // falls inside the four columns of the target.
  const Case cases[] = {
      {"opaque", 1, 1, false, {9, 9, 9, 9, 9, 0, 11, 12, 9, 13, 0, 15}},
      {"keyed", 1, 1, true, {9, 9, 9, 9, 9, 9, 11, 12, 9, 13, 9, 15}},
      {"overlapping the top left", -1, -1, false, {0, 15, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {"overlapping the right", 3, 0, false, {9, 9, 9, 0, 9, 9, 9, 13, 9, 9, 9, 9}},
      {"wholly outside", 4, 0, false, std::vector<uint16_t>(12, 9)},
      {"wholly above", 0, -2, false, std::vector<uint16_t>(12, 9)},
  };
  for (const auto& k : cases) {
    Tvr_PlainPic dst(4, 3);
    Fill(dst, 9);
    c.DrawToPic(id, dst, k.x, k.y, k.transparent);
    EXPECT_EQ(std::vector<uint16_t>(dst.Pixels, dst.Pixels + 12), k.expected) << k.name;
  }
  EXPECT_TRUE(c.IsCached(id));
  // Six draws load the picture once: 3 x 2 pixels of two bytes are 12 bytes.
  EXPECT_EQ(c.PoolUsedBytes(), 12);
  EXPECT_TRUE(c.IsOpaqueAt(id, 1, 0));
  // Pixel (0, 0) is the key colour and (3, 0) lies just past the width of 3, so neither counts as
  // a hit.
  EXPECT_FALSE(c.IsOpaqueAt(id, 0, 0));
  EXPECT_FALSE(c.IsOpaqueAt(id, 3, 0));
  EXPECT_EQ(c.GetPixel(id, 2, 1), 15);
  // A position outside the picture reads as 0 instead of reaching into neighbouring pool memory.
  EXPECT_EQ(c.GetPixel(id, -1, 0), 0);

  Tvr_PlainPic dst(4, 3);
  Fill(dst, 9);
  // The right and bottom edges of the rectangle are exclusive, so it covers the pixels (1, 1) and
  // (2, 1), which are 0 and 15.
  c.DrawRectToPic(id, dst, 0, 0, Rect(1, 1, 3, 2), false);
  EXPECT_EQ(std::vector<uint16_t>(dst.Pixels, dst.Pixels + 4), (std::vector<uint16_t>{0, 15, 9, 9}));
  c.DrawToPic(-1, dst, 0, 0, false);  // nothing, no load
  EXPECT_EQ(c.CachedCount(), 1);
}

TEST_F(CachePicDBTest, EightBitSpritesAndQrStreamsAreStoredAsSixteenBitPictures) {
  // The palette is 0, 0x1111, 0x2222 and the pixel indexes are 1, 2, 2, 0. The last pixel becomes
  // 0 after the palette lookup and is skipped by the keyed draw, which leaves the 7 underneath.
  const std::string sprite = vdtest::Pic8Entry(2, 2, 0, 0, {0, 0x1111, 0x2222}, vdtest::PackRows8(2, 2, {1, 2, 2, 0}));
  Write("KComMrg4.mrg", ArchiveWriter().Add("spr", sprite));
  Tvr_CachePicDB& c = Make();
  Tvr_PlainPic dst(2, 2);
  Fill(dst, 7);
  c.DrawToPic(c.GetPictureId("spr"), dst, 0, 0, true);
  EXPECT_EQ(std::vector<uint16_t>(dst.Pixels, dst.Pixels + 4), (std::vector<uint16_t>{0x1111, 0x2222, 0x2222, 7}));

  // The QR manager's streams: undrawn until it provides them.
  std::string qr = vdtest::SolidMenuPic(2, 1, 0x0F0F);
  // No stream source is set yet, so this draw has to pass without loading or caching anything.
  c.DrawToPic(c.QrFirstId(), dst, 0, 0, false);
  EXPECT_FALSE(c.IsCached(c.QrFirstId()));
  // The callback returns a view into qr and no copy, so qr must outlive the draws that use it.
  // Stream 1 belongs to the second QR picture; for the other one the empty span means that there
  // is nothing to draw.
  c.QrStreamSource = [&](int32_t which) -> std::span<const uint8_t> {
    if (which != 1) return {};
    return {reinterpret_cast<const uint8_t*>(qr.data()), qr.size()};
  };
  c.DrawToPic(c.QrSecondId(), dst, 0, 1, false);
  EXPECT_EQ(dst.PixelAt(1, 1), 0x0F0F);
  c.DrawToPic(c.QrFirstId(), dst, 0, 0, false);
  EXPECT_FALSE(c.IsCached(c.QrFirstId()));
  EXPECT_FALSE(c.IsCached(c.PictureCount())) << "T itself is never a picture";
}

TEST_F(CachePicDBTest, DamagedEntriesDrawNothing) {
  ArchiveWriter w;
  // A 4 x 4 picture needs 32 bytes of pixels, but after the 12 byte header only 8 are left. The
  // entry called negative is the subtle one: -2 * -2 * 2 is 8 and agrees with its stated size, so
  // only a check on the sign refuses it.
  w.Add("short", vdtest::SolidMenuPic(4, 4, 5).substr(0, 20))                                  // pixels cut
      .Add("lies", vdtest::Le32(2) + vdtest::Le32(2) + vdtest::Le32(100) + std::string(8, 1))  // S != W*H*2
      .Add("negative", vdtest::Le32(-2) + vdtest::Le32(-2) + vdtest::Le32(8) + std::string(8, 1))
      .Add("tiny", "ab");
  Write("menu.mrg", w);
  Write("KComMrg.mrg", ArchiveWriter().Add("badsprite", vdtest::Le32(4) + vdtest::Le32(4)));
  Tvr_CachePicDB& c = Make();
  for (const char* name : {"short", "lies", "negative", "tiny", "badsprite"}) {
    Tvr_PlainPic dst(4, 4);
    Fill(dst, 3);
    c.DrawToPic(c.GetPictureId(name), dst, 0, 0, false);
    EXPECT_EQ(dst.PixelAt(0, 0), 3) << name;
    EXPECT_FALSE(c.IsCached(c.GetPictureId(name))) << name;
  }
  // A load that fails must leave no space taken in the pool.
  EXPECT_EQ(c.PoolUsedBytes(), 0);
}

TEST_F(CachePicDBTest, DamagedEntriesAreRefusedOnceWithALogLineAndNeverReadAgain) {
  // Every name in this list has to appear in one of the two archives below, since the log is
  // expected to hold as many lines as the list has names.
  const std::vector<std::string> damaged = {"wide", "tall", "empty", "above the cap", "cut", "greedy", "flat"};
  ArchiveWriter menu;
  // The first three have an area of 0 that agrees with their stated size of 0, so comparing the
  // two is not enough to refuse them. The fourth is consistent, with 2 * 8193 bytes present, and
  // is refused for its width alone.
  menu.Add("wide", vdtest::MenuPicHeader(1 << 30, 0, 0))
      .Add("tall", vdtest::MenuPicHeader(0, INT32_MAX, 0))
      .Add("empty", vdtest::MenuPicHeader(0, 0, 0))
      .Add("above the cap", vdtest::MenuPicHeader(8193, 1, 2 * 8193) + std::string(2 * 8193, '\x01'))
      .Add("cut", vdtest::SolidMenuPic(4, 4, 5).substr(0, 20))
      .Add("good", vdtest::SolidMenuPic(2, 2, 9));
  Write("menu.mrg", menu);
  // Sprites: a packed size of 2^31 - 1 in 25 bytes, and no width over a huge height.
  Write("KComMrg.mrg", ArchiveWriter()
                           .Add("greedy", vdtest::Pic8EntryStating(1, 1, INT32_MAX, "\x01"))
                           .Add("flat", vdtest::Pic8EntryStating(0, INT32_MAX, 0, "")));
  CreateLogs();
  Tvr_CachePicDB& c = Make();
  // A window draws its pictures every frame.
  for (int frame = 0; frame < 3; ++frame) {
    for (const std::string& name : damaged) {
      const int32_t id = c.GetPictureId(name);
      // A number of -1 would draw nothing either, and the checks on untouched pixels would then
      // pass without testing the damaged entry.
      ASSERT_GE(id, 0) << name;
      Tvr_PlainPic dst(4, 4);
      Fill(dst, 3);
      // The probe starts after dst is allocated, so that it watches the draws and not the test's
      // own picture.
      vdtest::AllocationProbe probe;
      c.DrawToPic(id, dst, 0, 0, false);
      c.DrawToSurface(id, dst, 0, 0, false);
      // PictureSize is asked as well, because it is another way to reach a damaged entry and must
      // refuse it too.
      int32_t w = -1, h = -1;
      EXPECT_FALSE(c.PictureSize(id, w, h)) << name;
      // The first log line opens the log's file; nothing comes near the sizes claimed.
      if (probe.Available()) {
        // The limit of 1 MiB leaves room for the log but is far below the 2^31 - 1 bytes that one
        // entry claims. Where the probe cannot measure, this check is skipped.
        EXPECT_LT(probe.Largest(), 1u << 20) << name;
      }
      EXPECT_EQ(dst.PixelAt(0, 0), 3) << name;
      EXPECT_TRUE(c.IsDamaged(id)) << name;
      EXPECT_FALSE(c.IsCached(id)) << name;
    }
    // The mark on a damaged entry has to survive the ageing of pictures, or the next frame would
    // read and log the entry again.
    c.Tick();
  }
  Tvr_PlainPic dst(2, 2);
  c.DrawToPic(c.GetPictureId("good"), dst, 0, 0, false);
  EXPECT_EQ(dst.PixelAt(1, 1), 9);
  EXPECT_FALSE(c.IsDamaged(c.GetPictureId("good")));
  FreeLogs();
  // One line for each damaged entry, however often it was drawn.
  const std::vector<std::string> log = vdtest::ErrorLogLines(dir);
  // Three frames with two draws and one size query for each of seven entries make 63 refusals, yet
  // only seven lines are expected.
  ASSERT_EQ(log.size(), damaged.size());
  for (const std::string& name : damaged) {
    // The opening bracket ends the name, so that one name cannot match a line about a longer name
    // that begins with it.
    const std::string named = "picture " + name + " (entry";
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [&](const std::string& line) { return line.find(named) != std::string::npos; }),
              1)
        << name;
  }
}

TEST_F(CachePicDBTest, ExpiredPicturesKeepTheirPixelsUntilTheSpaceIsNeeded) {
  // The pixels are numbered row by row from 100, so the last one of 10 x 10 is 100 + 99 = 199.
  Write("menu.mrg", ArchiveWriter().Add("a", vdtest::NumberedMenuPic(10, 10, 100)));
  Tvr_CachePicDB& c = Make();
  const int32_t a = c.GetPictureId("a");
  Tvr_PlainPic dst(10, 10);
  Fill(dst, 0);
  c.DrawToPic(a, dst, 0, 0, false);
  EXPECT_EQ(c.UsageCounter(a), 2);
  // Drawn once a frame, the counter holds.
  for (int frame = 0; frame < 5; ++frame) {
    // The tick lowers the counter to 1 and the draw after it brings it back to 2, whatever the
    // number of frames.
    c.Tick();
    c.DrawToPic(a, dst, 0, 0, false);
  }
  EXPECT_EQ(c.UsageCounter(a), 2);
  // The counter stops at -1, which marks the picture as expired. Expiry alone frees nothing: the
  // pixels stay readable until a compaction needs their space.
  for (int expected : {1, 0, -1, -1}) {
    c.Tick();
    EXPECT_EQ(c.UsageCounter(a), expected);
  }
  EXPECT_TRUE(c.IsCached(a));
  EXPECT_EQ(c.GetPixel(a, 9, 9), 199);
  // Drawn again before any compaction: not reloaded, counter back to 2.
  c.DrawToPic(a, dst, 0, 0, false);
  EXPECT_EQ(c.UsageCounter(a), 2);
  EXPECT_EQ(c.CachedCount(), 1);
  // Still 200 bytes, one copy of 10 x 10 pixels: a second load would have shown here as 400.
  EXPECT_EQ(c.PoolUsedBytes(), 200);
}

TEST_F(CachePicDBTest, CompactionEvictsExpiredPicturesAndKeepsTheSurvivorsInOrder) {
  PoolBudget = 400;  // 800 bytes: four 10 x 10 pictures
  ArchiveWriter w;
  // Each picture has its own range of a hundred values, p0 from 1000 and p5 from 6000, so a pixel
  // read after the compaction tells whose data lies there.
  for (int k = 0; k < 6; ++k) w.Add("p" + std::to_string(k), vdtest::NumberedMenuPic(10, 10, 1000 * (k + 1)));
  Write("menu.mrg", w);
  Tvr_CachePicDB& c = Make();
  auto id = [&](int k) { return c.GetPictureId("p" + std::to_string(k)); };
  Tvr_PlainPic dst(10, 10);
  Fill(dst, 0);
  Tvr_PlainPic screen(20, 20);
  Fill(screen, 0);
  // Four pictures of 200 bytes fill the pool to its last byte.
  for (int k = 0; k < 4; ++k) c.DrawToPic(id(k), dst, 0, 0, false);
  c.DrawToSurface(id(1), screen, 0, 0, false);  // p1 also holds a surface
  EXPECT_EQ(c.VideoUsed, 200);
  // p0 and p2 are drawn every frame; p1 (drawn twice) and p3 expire.
  for (int frame = 0; frame < 4; ++frame) {
    c.Tick();
    c.DrawToPic(id(0), dst, 0, 0, false);
    c.DrawToPic(id(2), dst, 0, 0, false);
  }
  // Expired pictures still count as used, because their bytes have not been given up yet.
  EXPECT_EQ(c.PoolUsedBytes(), 800);
  c.DrawToPic(id(4), dst, 0, 0, false);  // does not fit: compaction first

  EXPECT_FALSE(c.IsCached(id(1)));
  EXPECT_FALSE(c.IsCached(id(3)));
  EXPECT_EQ(c.VideoUsed, 0) << "an evicted picture's surface goes with it";
  EXPECT_EQ(c.CachedCount(), 3);
  // Evicting two pictures leaves 400 bytes, and p4 adds 200.
  EXPECT_EQ(c.PoolUsedBytes(), 600);
  // Closing the gap left by p1 moves p2 within the pool. The first and the last pixel together
  // show that the whole picture moved and that its position was updated.
  for (int k : {0, 2, 4}) {
    ASSERT_TRUE(c.IsCached(id(k))) << k;
    EXPECT_EQ(c.GetPixel(id(k), 0, 0), 1000 * (k + 1)) << k;
    EXPECT_EQ(c.GetPixel(id(k), 9, 9), 1000 * (k + 1) + 99) << k;
  }
  // New pictures append after the survivors.
  c.DrawToPic(id(5), dst, 0, 0, false);
  EXPECT_EQ(c.PoolUsedBytes(), 800);
  // Pixel (3, 2) is number 2 * 10 + 3 = 23 within p5.
  EXPECT_EQ(dst.PixelAt(3, 2), 6000 + 23);
  EXPECT_EQ(c.GetPixel(id(2), 5, 5), 3055);
}

TEST_F(CachePicDBTest, APictureLargerThanTheFreePoolIsNotDrawn) {
  PoolBudget = 150;  // 300 bytes
  // The sizes are 200, 220 and 800 bytes against a pool of 300. The second fits only when the
  // first is gone, the third not even in an empty pool.
  Write("menu.mrg", ArchiveWriter()
                        .Add("small", vdtest::SolidMenuPic(10, 10, 4))
                        .Add("big", vdtest::SolidMenuPic(11, 10, 5))
                        .Add("huge", vdtest::SolidMenuPic(20, 20, 6)));
  Tvr_CachePicDB& c = Make();
  Tvr_PlainPic dst(20, 20);
  Fill(dst, 1);
  c.DrawToPic(c.GetPictureId("small"), dst, 0, 0, false);
  c.DrawToPic(c.GetPictureId("big"), dst, 0, 0, false);  // 220 bytes beside 200 in use
  c.DrawToPic(c.GetPictureId("huge"), dst, 0, 0, false);
  EXPECT_EQ(dst.PixelAt(0, 0), 4);
  // Column 10 lies outside small but inside big and huge, so the 1 left there shows that neither
  // of them was drawn.
  EXPECT_EQ(dst.PixelAt(10, 0), 1);
  EXPECT_FALSE(c.IsCached(c.GetPictureId("big")));
  EXPECT_FALSE(c.IsCached(c.GetPictureId("huge")));
  EXPECT_EQ(c.PoolUsedBytes(), 200);
  // Once the first expires, the second fits.
  for (int frame = 0; frame < 3; ++frame) c.Tick();
  // Lack of room is not damage: the entry refused earlier is loaded as soon as it fits.
  c.DrawToPic(c.GetPictureId("big"), dst, 0, 0, false);
  EXPECT_EQ(dst.PixelAt(10, 0), 5);
  EXPECT_FALSE(c.IsCached(c.GetPictureId("small")));
}

TEST_F(CachePicDBTest, SurfacesStayWithinTheVideoBudgetByFreeingIdleOnes) {
  ArchiveWriter w;
  // Each surface takes 10 x 10 pixels of two bytes, 200 bytes, so the budget of 400 below holds
  // two.
  for (int k = 0; k < 3; ++k) w.Add("s" + std::to_string(k), vdtest::SolidMenuPic(10, 10, 0x100 + k));
  Write("menu.mrg", w);
  Tvr_CachePicDB& c = Make();
  c.SetPictureQuality(1);
  c.VideoBudget = 400;  // two pictures' surfaces
  auto id = [&](int k) { return c.GetPictureId("s" + std::to_string(k)); };
  Tvr_PlainPic screen(30, 10);
  Fill(screen, 0);
  c.DrawToSurface(id(0), screen, 0, 0, false);
  c.DrawToSurface(id(1), screen, 10, 0, false);
  EXPECT_EQ(c.VideoUsed, 400);
  // A counter of 0 is enough for a picture to lose its surface, while its pixels in the pool are
  // given up only at -1. The draw of s1 that follows lifts it back to 2 and so protects it.
  c.Tick();
  c.Tick();  // s0 and s1 idle (counter 0)
  c.DrawToSurface(id(1), screen, 10, 0, false);
  c.DrawToSurface(id(2), screen, 20, 0, false);  // over budget: idle s0 lets go
  EXPECT_FALSE(c.HasSurface(id(0)));
  EXPECT_TRUE(c.HasSurface(id(1)));
  EXPECT_TRUE(c.HasSurface(id(2)));
  EXPECT_EQ(c.VideoUsed, 400);
  EXPECT_EQ(screen.PixelAt(25, 5), 0x102);
  // Nothing idle: the surface is made all the same.
  c.DrawToSurface(id(0), screen, 0, 0, false);
  EXPECT_TRUE(c.HasSurface(id(0)));
  // All three are in use now, so the total goes over the budget of 400. At this quality the budget
  // is a goal and not a hard limit.
  EXPECT_EQ(c.VideoUsed, 600);
  EXPECT_EQ(screen.PixelAt(5, 5), 0x100);
}

TEST_F(CachePicDBTest, AtTheLowestQualityPicturesBeyondTheBudgetAreWrittenStraightIntoTheTarget) {
  Write("menu.mrg", ArchiveWriter()
                        .Add("a", vdtest::MenuPicEntry(2, 1, {0xFFFF, 0}))
                        .Add("b", vdtest::MenuPicEntry(2, 1, {0x0020, 0xF800})));
  Tvr_CachePicDB& c = Make();
  c.SetPictureQuality(0);
  EXPECT_TRUE(c.DirectWrite);
  // Two pixels of two bytes are 4 bytes, so a uses up the budget and b has to take the direct
  // path.
  c.VideoBudget = 4;  // room for a's surface only
  Display555 = true;
  const int32_t a = c.GetPictureId("a"), b = c.GetPictureId("b");
  Tvr_PlainPic screen(4, 1);
  Fill(screen, 0x1234);
  // White 0xFFFF becomes 0x7FFF and red 0xF800 becomes 0x7C00. 0x0020 is the lowest of the six
  // green bits, which has no place in five bits, so it turns into the key colour and leaves 0x1234
  // standing.
  c.DrawToSurface(a, screen, 0, 0, true);
  c.DrawToSurface(b, screen, 2, 0, true);
  EXPECT_TRUE(c.HasSurface(a));
  EXPECT_FALSE(c.HasSurface(b));
  EXPECT_EQ(c.VideoUsed, 4);
  // Both paths convert to 5-5-5, and both key after converting: 0x0020 is black there.
  EXPECT_EQ(std::vector<uint16_t>(screen.Pixels, screen.Pixels + 4),
            (std::vector<uint16_t>{0x7FFF, 0x1234, 0x1234, 0x7C00}));
  // Without the key the same pixel is written as black, which shows that it was skipped above
  // because of its converted value.
  c.DrawToSurface(b, screen, 2, 0, false);
  EXPECT_EQ(screen.PixelAt(2, 0), 0);
}

TEST_F(CachePicDBTest, RectanglesAndStretchesOnSurfaces) {
  Write("menu.mrg", ArchiveWriter().Add("q", vdtest::MenuPicEntry(2, 2, {1, 2, 0, 4})));
  Tvr_CachePicDB& c = Make();
  const int32_t q = c.GetPictureId("q");
  // Both ways of drawing must give the same pixels. The direct pass comes first, with a budget of
  // 0, while q has no surface yet.
  for (bool direct : {true, false}) {
    SCOPED_TRACE(direct ? "direct" : "own surface");
    c.DirectWrite = direct;
    c.VideoBudget = direct ? 0 : 5242880;
    Tvr_PlainPic screen(4, 4);
    Fill(screen, 9);
    // Each source pixel covers a 2 x 2 block, and the block of the black pixel keeps the 9 beneath
    // it.
    c.StretchToSurface(q, screen, Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), true);
    EXPECT_EQ(std::vector<uint16_t>(screen.Pixels, screen.Pixels + 16),
              (std::vector<uint16_t>{1, 1, 2, 2, 1, 1, 2, 2, 9, 9, 4, 4, 9, 9, 4, 4}));
    Tvr_PlainPic small(3, 2);
    Fill(small, 9);
    // The target is four columns wide and starts at -1, so its columns take the source columns 0,
    // 0, 1, 1. Cutting off the first must not change the scale: 0, 1, 1 remain, giving 1 2 2 and 0
    // 4 4.
    c.StretchToSurface(q, small, Rect(-1, 0, 3, 2), Rect(0, 0, 2, 2), false);  // clipped at the left
    EXPECT_EQ(std::vector<uint16_t>(small.Pixels, small.Pixels + 6), (std::vector<uint16_t>{1, 2, 2, 0, 4, 4}));
    Tvr_PlainPic part(3, 3);
    Fill(part, 9);
    // The rectangle is one column wide and two rows high and holds 2 and 4. From (2, 2) in a 3 x 3
    // target only the 2 still fits.
    c.DrawRectToSurface(q, part, 2, 2, Rect(1, 0, 2, 2), false);
    EXPECT_EQ(part.PixelAt(2, 2), 2);
    EXPECT_EQ(part.PixelAt(1, 2), 9);
  }
}

TEST_F(CachePicDBTest, PicturesGoOnTheDragSurfaceOpaque) {
  Write("menu.mrg", ArchiveWriter().Add("i", vdtest::NumberedMenuPic(40, 40, 0)));
  Tvr_CachePicDB& c = Make();
  // The drag surface is a global that the fixture does not release, so this test creates it and
  // frees it at the end.
  CreateDragSurface();
  c.PutOnDragSurface(c.GetPictureId("i"));
  EXPECT_EQ(DragSurface->PixelAt(0, 0), 0);
  // Pixel (x, y) holds 40 * y + x, so a wrong row length in the copy would give a different value
  // at the far corner.
  EXPECT_EQ(DragSurface->PixelAt(35, 35), 35 * 40 + 35);
  EXPECT_EQ(DragSurface->PixelAt(36, 0), 0) << "only 36 x 36 pixels";
  FreeDragSurface();
}

// Adds two help archives with three entries between them: a red page as number 0, a picture too
// small for the screen as number 1 and a blue page as number 2.
class HelpPageTest : public CachePicDBTest {
 protected:
  void SetUp() override {
    // The colour triples are in the order blue, green, red, so 0, 0, 255 is red.
    pageA = vdtest::EncodeJpeg(vdtest::SolidPixels(800, 600, {0, 0, 255}), 800, 600, 3, 90);
    pageB = vdtest::EncodeJpeg(vdtest::SolidPixels(800, 600, {255, 0, 0}), 800, 600, 3, 90);
    Write("newinfo.mrg", ArchiveWriter().Add("help1", pageA).Add("small", vdtest::PatternJpeg(80, 60, 3)));
    // Outside the shared layout the second archive lies at the top of the data folder.
    dir.WriteFile("newinfo2.mrg", ArchiveWriter().Add("help2", pageB).Build());
  }
  std::string pageA, pageB;
};

TEST_F(HelpPageTest, PagesAreNumberedAcrossBothArchivesAndDecodedOnce) {
  Tvr_CachePicDB& c = Make();
  c.SetPictureQuality(2);
  EXPECT_EQ(c.GetInfoPictureId("HELP1"), 0);
  EXPECT_EQ(c.GetInfoPictureId("help2"), 2);
  EXPECT_EQ(c.GetInfoPictureId("none"), -1);

  // The target has the size of a page, 800 x 600.
  Tvr_PlainPic screen(800, 600);
  Fill(screen, 0);
  c.DrawInfoScreen(2, screen);
  EXPECT_EQ(screen.PixelAt(400, 300) >> 11, 0);
  // JPEG does not keep colours exactly, so the test asks for at least 30 of 31 instead of full
  // blue.
  EXPECT_GE(screen.PixelAt(400, 300) & 0x1F, 30);
  EXPECT_TRUE(c.HasHelpSurface());
  EXPECT_EQ(c.VideoUsed, Tvr_CachePicDB::kHelpSurfaceBytes);
  // Drawn on the next frames: the same page, not decoded again.
  for (int frame = 0; frame < 5; ++frame) {
    c.Tick();
    // The screen is cleared in each frame, as otherwise the pixels of the last one would hide a
    // draw that did nothing.
    std::fill_n(screen.Pixels, 800 * 600, uint16_t{0});
    c.DrawInfoScreen(2, screen);
    EXPECT_GE(screen.PixelAt(0, 0) & 0x1F, 30);
  }
  EXPECT_EQ(c.HelpDecodes, 1);
  EXPECT_EQ(c.HelpPage(), 2);

  c.DrawInfoScreen(0, screen);
  // Red is in the top five bits. Reading the last pixel shows that the new page replaced the old
  // one down to its end.
  EXPECT_GE(screen.PixelAt(799, 599) >> 11, 30);
  EXPECT_EQ(c.HelpPage(), 0);
  // Not drawn any more: the surface goes once the page expires.
  for (int frame = 0; frame < 3; ++frame) c.Tick();
  EXPECT_FALSE(c.HasHelpSurface());
  EXPECT_EQ(c.VideoUsed, 0);
  EXPECT_TRUE(host->Messages().empty());
}

TEST_F(HelpPageTest, NumbersNoArchiveHoldsAreIgnoredAndBadPagesShowBlack) {
  Tvr_CachePicDB& c = Make();
  Tvr_PlainPic screen(800, 600);
  Fill(screen, 0x4321);
  // Only 0 to 2 exist. A number outside that range changes neither the screen nor the remembered
  // page, which stays at -1.
  for (int32_t n : {-1, 3, 1000}) c.DrawInfoScreen(n, screen);
  EXPECT_EQ(screen.PixelAt(0, 0), 0x4321);
  EXPECT_EQ(c.HelpPage(), -1);
  // Smaller than the screen: reported once, shown black.
  c.DrawInfoScreen(1, screen);
  c.DrawInfoScreen(1, screen);
  EXPECT_EQ(host->Messages().size(), 1u);
  EXPECT_EQ(screen.PixelAt(0, 0), 0);
}

// The help archive loses its end while the game runs: the page shows black
// and the error log says which page and why.
TEST_F(HelpPageTest, APageCutShortShowsBlackAndIsLogged) {
  Tvr_CachePicDB& c = Make();
  // The file is cut after the cache has read its names, so the page is still found and only
  // reading its data fails.
  std::filesystem::resize_file(dir.Path() + "newinfo2.mrg",
                               std::filesystem::file_size(dir.Path() + "newinfo2.mrg") - 40);
  CreateLogs();
  Tvr_PlainPic screen(800, 600);
  Fill(screen, 0x4321);
  c.DrawInfoScreen(2, screen);
  // The second draw must not add a line, since the check below accepts exactly one.
  c.DrawInfoScreen(2, screen);
  EXPECT_EQ(screen.PixelAt(400, 300), 0);
  FreeLogs();
  EXPECT_THAT(vdtest::ErrorLogLines(dir),
              testing::ElementsAre(AllOf(testing::HasSubstr("newinfo2.mrg: help page help2 refused: "),
                                         testing::HasSubstr("read past the end of the file"))));
}

TEST_F(HelpPageTest, WithDirectWritingThePageIsCopiedStraightIntoTheTarget) {
  Tvr_CachePicDB& c = Make();
  c.SetPictureQuality(0);
  Display555 = true;
  Tvr_PlainPic screen(800, 600);
  Fill(screen, 0);
  c.DrawInfoScreen(0, screen);
  // The direct path needs no page surface, so nothing is charged to the video budget.
  EXPECT_FALSE(c.HasHelpSurface());
  EXPECT_EQ(c.VideoUsed, 0);
  EXPECT_GE(screen.PixelAt(10, 10) >> 10, 30) << "red in 5-5-5";
}

TEST(LightMasks, LoadEightEntriesAsFourKindsOfTwoVariants) {
  vdtest::TempDir dir;
  ArchiveWriter w;
  for (int e = 0; e < 8; ++e)
    w.Add("m" + std::to_string(e), vdtest::Pic16Entry(e + 1, 2, std::vector<uint16_t>((e + 1) * 2, e + 1)));
  dir.WriteFile("pic\\mask.mrg", w.Build());
  LoadLightMasks();
  for (int kind = 1; kind <= 4; ++kind)
    for (int variant = 0; variant < 2; ++variant) {
      // Kind 1 takes the entries 0 and 1, and kind 4 takes 6 and 7.
      const int entry = 2 * kind - 2 + variant;
      EXPECT_EQ(LightMasks[kind][variant].Width, entry + 1);
      EXPECT_EQ(LightMasks[kind][variant].PixelAt(0, 1), entry + 1);
    }
  // Kinds are counted from 1, and the place for kind 0 stays empty.
  EXPECT_EQ(LightMasks[0][0].Width, 0);
  FreeLightMasks();
  EXPECT_EQ(LightMasks[1][0].Pixels, nullptr);
}

TEST(LightMasks, DamagedMasksAndArchivesAreLoggedAndLeftEmpty) {
  vdtest::TempDir dir;
  ArchiveWriter w;
  // Entry 3 has no width. The entry after it must still load, which the check on kind 3 shows.
  for (int e = 0; e < 8; ++e)
    w.Add("m" + std::to_string(e), e == 3 ? vdtest::Pic16Entry(0, 2, {}) : vdtest::Pic16Entry(1, 1, {1}));
  dir.WriteFile("pic\\mask.mrg", w.Build());
  CreateLogs();
  LoadLightMasks();
  EXPECT_EQ(LightMasks[2][1].Pixels, nullptr) << "entry 3: kind 2, variant 1";
  EXPECT_EQ(LightMasks[3][0].Width, 1);
  dir.WriteFile("pic\\mask.mrg", std::string(5, '\0'));  // shorter than its header
  // Loading again replaces the earlier masks even when the archive cannot be read, so nothing of
  // the first load remains.
  LoadLightMasks();
  EXPECT_EQ(LightMasks[1][0].Pixels, nullptr);
  FreeLightMasks();
  FreeLogs();
  using testing::HasSubstr;
  EXPECT_THAT(vdtest::ErrorLogLines(dir),
              testing::ElementsAre(AllOf(HasSubstr("mask.mrg: light mask m3 refused: "), HasSubstr("out of range")),
                                   HasSubstr("mask.mrg: damaged archive, read as empty: shorter than its header")));
}

TEST(LightMasks, AMissingArchiveLeavesThemEmpty) {
  vdtest::TempDir dir;
  // A missing archive gives empty masks and no exception, and freeing them afterwards is allowed.
  LoadLightMasks();
  EXPECT_EQ(LightMasks[4][1].Width, 0);
  FreeLightMasks();
}

}  // namespace
