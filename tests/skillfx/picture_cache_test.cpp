// The skill picture cache, the cooperation light, the status pop-up and
// LastCharPos.
#include <gtest/gtest.h>

#include "data/data_world.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "skillfx_fixture.h"
#include "support/archive_writer.h"
#include "support/glyph_writer.h"
#include "text/chinese.h"
#include "text/gb_big5.h"
#include "text/glyph_tables.h"

namespace {

// An archive of 8-bit pictures "p1".."pn", picture k of k x 2 pixels (size 4k bytes).
class PictureCacheTest : public SkillFxTest {
 protected:
  // Call this before Record, which reads archive_. Besides the numbered pictures it adds "big",
  // 20000 bytes once decoded at two bytes a pixel, and "broken", an entry that cannot be decoded.
  void Build(int n) {
    vdtest::ArchiveWriter w;
    for (int k = 1; k <= n; ++k) w.Add("p" + std::to_string(k), vdtest::Sprite8(k, 2, static_cast<uint16_t>(k)));
    w.Add("big", vdtest::Sprite8(100, 100, 0x1234));
    // The length is given because the literal holds zero bytes; built from the bare literal, the
    // string would end after its first byte.
    w.Add("broken", std::string("\x04\0\0\0", 4));
    dir_.WriteFile("pic\\pics.mrg", w.Build());
    archive_ = std::make_unique<Tvr_MrgFile>("pic\\pics.mrg");
  }
  // A new record remembers no slot yet. GetPicture writes the slot into the record it is given, so
  // the tests keep records in variables and read Slot afterwards.
  TKFPicture Record(const std::string& name, int32_t number) {
    return TKFPicture{number, archive_.get(), archive_->IndexOf(name), 0, 0};
  }
  TKFPicture Record(int k) { return Record("p" + std::to_string(k), k); }

  std::unique_ptr<Tvr_MrgFile> archive_;
};

TEST(CachePicturesBudget, ByMemoryClass) {
  const std::pair<int32_t, int32_t> cases[] = {{-1, 8388608}, {0, 8388608},  {1, 10485760},
                                               {2, 16777216}, {3, 31457280}, {4, 31457280}};
  for (const auto& [cls, budget] : cases) EXPECT_EQ(Tvr_CachePictures::BudgetOfMemoryClass(cls), budget) << cls;
}

TEST_F(PictureCacheTest, ARepeatedPictureIsDecodedOnceAndFoundByItsSlot) {
  Build(3);
  TKFPicture a = Record(2), b = Record(3);
  Tvr_Mem8bit* first = cache_.GetPicture(a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Width, 2);
  EXPECT_EQ(first->PixelAt(1, 1), 2);
  EXPECT_EQ(a.Slot, 1);
  Tvr_Mem8bit* second = cache_.GetPicture(b);
  EXPECT_EQ(second, cache_.SlotPicture(2));
  // Head is the slot used last and Tail the one unused for longest, so loading a and then b leaves
  // them at 2 and 1.
  EXPECT_EQ(cache_.Head(), 2);
  EXPECT_EQ(cache_.Tail(), 1);

  EXPECT_EQ(cache_.GetPicture(a), first);
  EXPECT_EQ(cache_.Decodes(), 2);
  EXPECT_EQ(cache_.Head(), 1);
  EXPECT_EQ(cache_.Tail(), 2);
  EXPECT_EQ(cache_.UsedSize(), 2 * 2 * 2 + 3 * 2 * 2);

  // Another record of the same picture finds it by walking the list.
  TKFPicture again = Record(3);
  EXPECT_EQ(cache_.GetPicture(again), second);
  EXPECT_EQ(again.Slot, 2);
  EXPECT_EQ(cache_.Decodes(), 2);
}

TEST_F(PictureCacheTest, The301stPictureReusesTheLeastRecentlyUsedSlot) {
  Build(301);
  std::vector<TKFPicture> recs;
  for (int k = 1; k <= 301; ++k) recs.push_back(Record(k));
  // Three hundred pictures fill every slot, and as they load in order, picture k sits in slot k.
  // Picture 301 can get a slot only by eviction.
  for (int k = 0; k < 300; ++k) ASSERT_NE(cache_.GetPicture(recs[static_cast<size_t>(k)]), nullptr);
  cache_.GetPicture(recs[0]);  // picture 1 is used again: picture 2 (slot 2) is now the oldest
  const Tvr_Mem8bit* object = cache_.SlotPicture(2);

  Tvr_Mem8bit* pic = cache_.GetPicture(recs[300]);
  EXPECT_EQ(recs[300].Slot, 2);
  EXPECT_EQ(pic, object) << "the evicted slot's picture object is decoded into again";
  EXPECT_EQ(pic->Width, 301);
  EXPECT_EQ(cache_.SlotKey(2), 301);
  EXPECT_EQ(cache_.Head(), 2);
  EXPECT_EQ(cache_.Tail(), 3);
  int64_t used = 0;
  // Everything but the evicted picture 2 remains: 4 x 45451 - 8 = 181796 bytes. Only one picture
  // left, so the slot limit forced the eviction, not the budget.
  for (int k = 1; k <= 301; ++k) used += k == 2 ? 0 : 4 * k;
  EXPECT_EQ(cache_.UsedSize(), used);

  // Picture 2 remembers slot 2, whose key differs now: decoded again.
  const int64_t decodes = cache_.Decodes();
  EXPECT_EQ(cache_.GetPicture(recs[1])->Width, 2);
  EXPECT_EQ(cache_.Decodes(), decodes + 1);
  // Slot 3 was the tail by now, so picture 3 is the one evicted to bring picture 2 back.
  EXPECT_EQ(recs[1].Slot, 3);
}

TEST_F(PictureCacheTest, ALowerBudgetEvictsFromTheTail) {
  Build(5);
  std::vector<TKFPicture> recs;
  for (int k = 1; k <= 5; ++k) {
    recs.push_back(Record(k));
    cache_.GetPicture(recs.back());
  }
  ASSERT_EQ(cache_.UsedSize(), 4 * (1 + 2 + 3 + 4 + 5));
  // The total is 60 bytes and the new budget 36. Dropping pictures 1, 2 and 3 from the tail leaves
  // 56, 48 and then 36, where eviction stops because a total equal to the budget is allowed.
  cache_.SetBudget(4 * (4 + 5));
  EXPECT_EQ(cache_.UsedSize(), 4 * (4 + 5));
  EXPECT_EQ(cache_.Tail(), 4);
  EXPECT_EQ(cache_.SlotPicture(1), nullptr);
  EXPECT_EQ(cache_.SlotPicture(3), nullptr);
  EXPECT_EQ(cache_.SlotOlder(4), 0);

  cache_.SetBudget(0);
  EXPECT_EQ(cache_.UsedSize(), 0);
  EXPECT_EQ(cache_.Head(), 0);
  EXPECT_EQ(cache_.Tail(), 0);
}

TEST_F(PictureCacheTest, AfterClearARememberedSlotMissesAndTheLowestSlotIsTaken) {
  Build(6);
  std::vector<TKFPicture> recs;
  for (int k = 1; k <= 6; ++k) {
    recs.push_back(Record(k));
    cache_.GetPicture(recs.back());
  }
  ASSERT_EQ(recs[4].Slot, 5);
  cache_.Clear();
  EXPECT_EQ(cache_.UsedSize(), 0);
  // The cleared key is what makes the old record miss: it still remembers slot 5, but key 0 does
  // not match its picture number 5, so GetPicture has to decode again.
  EXPECT_EQ(cache_.SlotKey(5), 0);
  EXPECT_EQ(cache_.GetPicture(recs[4])->Width, 5);
  EXPECT_EQ(recs[4].Slot, 1);
  EXPECT_EQ(cache_.Head(), 1);
  EXPECT_EQ(cache_.Tail(), 1);
}

TEST_F(PictureCacheTest, APictureLargerThanTheBudgetLastsUntilTheNextLoad) {
  Build(2);
  cache_.SetBudget(1000);
  TKFPicture small = Record(1), big = Record("big", 999);
  cache_.GetPicture(small);
  Tvr_Mem8bit* pic = cache_.GetPicture(big);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->PixelAt(99, 99), 0x1234);
  EXPECT_EQ(cache_.SlotPicture(big.Slot), pic);
  EXPECT_EQ(cache_.SlotPicture(small.Slot), nullptr) << "older pictures go first";
  EXPECT_EQ(cache_.UsedSize(), 20000);

  // Slot 2 shows that the slot was picked while "small" still held slot 1, before the eviction.
  // The next load finds slot 1 free, takes it and drops "big", leaving the 8 bytes of picture 2.
  ASSERT_EQ(big.Slot, 2);
  TKFPicture other = Record(2);
  cache_.GetPicture(other);
  EXPECT_EQ(other.Slot, 1);
  EXPECT_EQ(cache_.SlotPicture(2), nullptr);
  EXPECT_EQ(cache_.UsedSize(), 8);
}

TEST_F(PictureCacheTest, AnUndecodablePictureIsDroppedFromItsRecord) {
  Build(1);
  TKFPicture broken = Record("broken", 77);
  // A failed decode returns null and clears the record's Archive. It must use up neither a slot
  // nor bytes, so the next good picture still gets slot 1.
  EXPECT_EQ(cache_.GetPicture(broken), nullptr);
  EXPECT_EQ(broken.Archive, nullptr);
  EXPECT_EQ(cache_.Head(), 0);
  EXPECT_EQ(cache_.UsedSize(), 0);
  TKFPicture fine = Record(1);
  EXPECT_NE(cache_.GetPicture(fine), nullptr);
  EXPECT_EQ(fine.Slot, 1);
}

TEST(LastCharPos, FindsTheLastOccurrence) {
  // Positions count from 1 and 0 means not found: the backslash is the fourth character here and
  // the dot the eighth.
  EXPECT_EQ(LastCharPos("\\", "rol\\Lim.mrg"), 4);
  EXPECT_EQ(LastCharPos(".", "rol\\Lim.mrg"), 8);
  EXPECT_EQ(LastCharPos("x", "abc"), 0);
  EXPECT_EQ(LastCharPos("\\", "a\\b\\c"), 4);
  EXPECT_EQ(LastCharPos("ab", "abab"), 0);
  // The trail byte 0x5C of a double-byte character is not a backslash.
  EXPECT_EQ(LastCharPos("\\", std::string("x\\\x95\\") + "y"), 2);
}

class CooperateLightTest : public SkillFxTest {
 protected:
  void SetUp() override {
    SkillFxTest::SetUp();
    std::vector<uint16_t> colours;
    // Frame k adds 0x0020 x (k + 1), so one drawn pixel tells which frame was shown. The largest
    // value, 0x0240, stays within the green bits of a 5-6-5 pixel.
    for (int k = 0; k < 18; ++k) colours.push_back(static_cast<uint16_t>(0x0020 * (k + 1)));
    set_.Add("pic\\KongFu6.mrg", "383", vdtest::StripSprite8(4, 180, colours))
        .Add("pic\\KongFu7.mrg", "399", vdtest::StripSprite8(4, 80, colours));
    set_.WriteTo(dir_);
  }
  // Draws one 20 ms frame; false once the global light is gone.
  bool Frame() {
    // Time has to move before the draw, or the light would stay on its frame. DrawGlobal releases
    // a finished light itself, so the pointer is tested afterwards.
    host_->Advance(20);
    TSIVO_CooperateLight::DrawGlobal();
    return SIVO_CooperateLight != nullptr;
  }
};

TEST_F(CooperateLightTest, KindsEndAfterTheirFramesExceptTheLoopingOne) {
  // Frames count from 0, so 17 and 8 frames end on 16 and 7. The tick limit keeps a light that
  // never ends from hanging the test.
  for (const auto& [kind, frames] : {std::pair<uint8_t, int>{0, 17}, {1, 8}}) {
    SIVO_CooperateLight = std::make_unique<TSIVO_CooperateLight>();
    SIVO_CooperateLight->Start(kind);
    int last = 0, ticks = 0;
    while (Frame() && ++ticks < 1000) last = SIVO_CooperateLight->FFrame;
    EXPECT_EQ(last, frames - 1) << int{kind};
    EXPECT_LT(ticks, 1000) << int{kind};
  }
  SIVO_CooperateLight = std::make_unique<TSIVO_CooperateLight>();
  SIVO_CooperateLight->Start(2);
  bool wrapped = false;
  int last = 0;
  // Kind 2 must survive all 400 draws, 8 seconds in total. A frame number lower than the one
  // before sets wrapped by whether the step went from 16 to 0.
  for (int k = 0; k < 400; ++k) {
    ASSERT_TRUE(Frame());
    const int frame = SIVO_CooperateLight->FFrame;
    EXPECT_LE(frame, 16);
    if (frame < last) wrapped = last == 16 && frame == 0;
    last = frame;
  }
  EXPECT_TRUE(wrapped);
}

TEST_F(CooperateLightTest, DrawsItsFrameAdditivelyAtItsPosition) {
  SIVO_CooperateLight = std::make_unique<TSIVO_CooperateLight>();
  SIVO_CooperateLight->Start(1);
  SIVO_CooperateLight->FX = 10;
  SIVO_CooperateLight->FY = 20;
  TSIVO_CooperateLight::DrawGlobal();
  EXPECT_EQ(SIVO_CooperateLight->FSrc, (TRect{0, 0, 80, 80}));
  EXPECT_EQ(Back(10, 20), kPaper + 0x0020);
  EXPECT_EQ(Back(13, 47), kPaper + 0x0020);
  EXPECT_EQ(Back(14, 20), kPaper);
  EXPECT_EQ(Back(9, 20), kPaper);

  SIVO_CooperateLight->Start(7);  // no such kind: nothing changes
  EXPECT_EQ(SIVO_CooperateLight->FKind, 1);
}

TEST(PureShowText, StatusTypesNameSpecialArts) {
  // The samples from 17 to 33 follow type - 16, so 20 gives name 4. Types 59 to 62 are mapped
  // apart, with 60 ahead of 59. A 0 in the table means an empty text.
  const std::pair<uint8_t, int> cases[] = {{17, 1},  {31, 15}, {32, 16}, {33, 17}, {60, 18}, {59, 19}, {61, 20},
                                           {62, 21}, {0, 0},   {16, 0},  {20, 4},  {34, 0},  {63, 0}};
  for (const auto& [type, n] : cases)
    EXPECT_EQ(TSIVO_PureShow::StatusText(type), n ? KFSpecialArtNames()[static_cast<size_t>(n - 1)] : "") << int{type};
  EXPECT_EQ(TSIVO_PureShow::InnerArtText(73), KFInnerArtNames()[11]);
  EXPECT_EQ(TSIVO_PureShow::InnerArtText(34), KFInnerArtNames()[0]);
  EXPECT_EQ(TSIVO_PureShow::InnerArtText(43), KFInnerArtNames()[9]);
  EXPECT_EQ(TSIVO_PureShow::InnerArtText(44), "");
}

class PureShowTest : public SkillFxTest {
 protected:
  void SetUp() override {
    SkillFxTest::SetUp();
    std::vector<uint16_t> colours(18);
    for (int k = 0; k < 18; ++k) colours[static_cast<size_t>(k)] = static_cast<uint16_t>(0x0040 + k);
    set_.Add("pic\\KongFu3.mrg", "048", vdtest::StripSprite8(150, 150, colours));
    Load();
    QMFight = &fight_;
    pop_ = std::make_unique<TSIVO_PureShow>(kf_.get());
  }
  Human& Fighter(int i) { return fight_.PlayerTable[static_cast<size_t>(i)]; }
  // Puts a fighter's values in place; the timers and pictures the battle
  // state owns stay with their entry.
  void Place(int i, Human h) {
    Human& f = Fighter(i);
    // h is a copy, so it can take over these four fields from the entry. Assigning the whole
    // struct then writes them back unchanged instead of replacing what the entry holds.
    h.ActionTimer = f.ActionTimer;
    h.ClientTimer = f.ClientTimer;
    h.FighterImage = f.FighterImage;
    h.FirearmState = f.FirearmState;
    f = h;
  }
  // A fighter with the given id and pop-up status types, no action shown.
  static Human ShownHuman(int32_t Id, uint8_t Status1, uint8_t Status2, uint8_t InnerArt) {
    Human h;
    h.ManId = Id;
    h.StatusType1 = Status1;
    h.StatusType2 = Status2;
    h.InnerArtType = InnerArt;
    return h;
  }
  // Steps the pop-up of fighter i by 20 ms frames until its entry is freed;
  // returns the last frame it showed.
  int LastFrameShown(int mode, int i) {
    // Stays -1 if the fighter never gets an entry. The entry is looked up anew after each draw
    // because DrawStatus frees it when the flash is over.
    int last = -1;
    for (int k = 0; k < 200; ++k) {
      pop_->DrawStatus(mode, 80, i, 130);
      const int32_t entry = pop_->EntryOf(Fighter(i).ManId);
      if (entry < 0) break;
      last = kf_->FStatusPops[static_cast<size_t>(entry)].Frame;
      host_->Advance(20);
    }
    return last;
  }

  TQM_Fight fight_;
  std::unique_ptr<TSIVO_PureShow> pop_;
};

TEST_F(PureShowTest, ASpecialArtFlashesFor17FramesThenClearsTheStatus) {
  Fighter(3) = ShownHuman(5001, 33, 40, 0);
  EXPECT_EQ(LastFrameShown(2, 3), 17);
  EXPECT_EQ(Fighter(3).StatusType1, 0);
  EXPECT_EQ(Fighter(3).StatusType2, 0);
  EXPECT_EQ(pop_->EntryOf(5001), -1);
}

TEST_F(PureShowTest, OnlyListedTypesShow) {
  // StatusText has a name for both values, yet neither lists the fighter: 20 does not qualify in
  // StatusType1, and 33 does not count in StatusType2.
  Place(0, ShownHuman(5001, 20, 33, 0));
  pop_->DrawStatus(2, 80, 0, 130);
  EXPECT_FALSE(pop_->IsListed(5001)) << "type 20 is not a special art";
  Fighter(0).InnerArtType = 35;
  pop_->DrawStatus(2, 80, 0, 130);
  EXPECT_TRUE(pop_->IsListed(5001)) << "an inner art qualifies the fighter";
  pop_->DrawStatus(4, 80, 0, 130);
  EXPECT_EQ(kf_->FStatusPops[0].Frame, 0) << "other modes draw nothing";
  EXPECT_THROW(pop_->DrawStatus(2, 0, 250, 0), vd::RangeError);
}

TEST_F(PureShowTest, WithoutTheGameBoundThereIsNoBattleToShow) {
  Place(0, ShownHuman(5001, 17, 0, 0));
  // With an empty data world DrawStatus stops before it touches the fighter table, so index 250,
  // which throws in a bound game, does not throw here.
  vd::InstallDataWorld({});
  pop_->DrawStatus(2, 80, 0, 130);
  EXPECT_FALSE(pop_->IsListed(5001));
  EXPECT_EQ(Back(5, 10), kPaper);
  EXPECT_NO_THROW(pop_->DrawStatus(2, 0, 250, 0)) << "no battle state, no table to index";
  BindDataWorld();
}

TEST_F(PureShowTest, TheFlashIsDrawnAboveTheFighter) {
  Place(0, ShownHuman(5001, 17, 0, 0));
  // The arguments are mode, x, fighter index and y. The flash is 150 wide and centred on x, 80 -
  // 75 = 5, and starts 120 above y, 130 - 120 = 10.
  pop_->DrawStatus(2, 80, 0, 130);  // flash at (5, 10), frame 0
  EXPECT_EQ(Back(5, 10), kPaper + 0x0040);
  EXPECT_EQ(Back(63, 47), kPaper + 0x0040);
  EXPECT_EQ(Back(4, 10), kPaper);
  EXPECT_EQ(Back(5, 9), kPaper);
  host_->Advance(20);
  pop_->DrawStatus(2, 80, 0, 130);  // the frame advances after this draw
  host_->Advance(20);
  // Drawing adds to what is there, so the earlier draws must be wiped before frame 1's colour can
  // be compared.
  ClearBack();
  pop_->DrawStatus(2, 80, 0, 130);
  EXPECT_EQ(pop_->FImage.FSrc, (TRect{0, 150, 150, 299}));
  EXPECT_EQ(Back(5, 10), kPaper + 0x0041);
}

TEST_F(PureShowTest, InnerArtsEndByClearingTheirType) {
  Fighter(1) = ShownHuman(5002, 0, 12, 43);
  EXPECT_EQ(LastFrameShown(3, 1), 17);
  EXPECT_EQ(Fighter(1).InnerArtType, 0);
  EXPECT_EQ(Fighter(1).StatusType2, 0);
  // Mode 3 needs an inner art.
  Fighter(2) = ShownHuman(5003, 17, 0, 0);
  pop_->DrawStatus(3, 80, 2, 130);
  EXPECT_FALSE(pop_->IsListed(5003));
}

TEST_F(PureShowTest, EntriesBeyondTheFirst256Advance) {
  for (int k = 0; k < 400; ++k) pop_->AddToList(10000 + k);
  Place(0, ShownHuman(7777, 17, 0, 0));
  pop_->DrawStatus(2, 80, 0, 130);
  const int32_t entry = pop_->EntryOf(7777);
  ASSERT_EQ(entry, 400);
  host_->Advance(20);
  pop_->DrawStatus(2, 80, 0, 130);
  EXPECT_EQ(kf_->FStatusPops[400].Frame, 1);
  // A full list takes no more fighters; a fighter id of 0 is never listed.
  for (int k = 0; k < 200; ++k) pop_->AddToList(20000 + k);
  // 401 entries are in use, so 200 more would need 601. The last id is refused, which puts the
  // capacity at 600 or less.
  EXPECT_FALSE(pop_->IsListed(20199));
  pop_->AddToList(0);
  EXPECT_FALSE(pop_->IsListed(0));
}

TEST_F(PureShowTest, TheNameFlashesInTheFrameColours) {
  FillCodeTables();
  vdtest::WriteDefaultGlyphSet(dir_, 0, 0x0F);
  vdtest::WriteDefaultGlyphSet(dir_, 1, 0xF0);
  FontSetFlag = 0;
  LoadFontTables();
  SetUpGlyphSurfaces(2);
  Tvr_Chinese renderer;
  // The global points at a local object, so it has to be reset before the test returns.
  vr_Chinese = &renderer;
  pop_->FImage.FSprite.reset();  // only the text is drawn

  BackBuffer.SetSize(200, 200);
  auto hasColour = [](uint16_t c, int32_t top) {
    for (int32_t y = top; y < top + 20; ++y)
      for (int32_t x = 45; x < 45 + 70; ++x)
        if (BackBuffer.PixelAt(x, y) == c) return true;
    return false;
  };
  // Frame 1's colour is the transparent back colour: the name blinks off.
  const std::pair<int, uint16_t> special[] = {{2, 0xFFFF}, {3, 0xFFE0}, {4, 0xF800}, {6, 0xFFFF}, {16, 0xF800}};
  Place(0, ShownHuman(5001, 17, 0, 0));
  // The listed colours repeat every four frames: 2 and 6 are white, 3 is yellow, 4 and 16 are red,
  // and 5 is off like 1.
  for (const auto& [frame, colour] : special) {
    kf_->FStatusPops[0] = {5001, frame};
    BackBuffer.SetSize(200, 200);
    for (int32_t y = 0; y < 200; ++y)
      for (int32_t x = 0; x < 200; ++x) BackBuffer.Row(y)[x] = kPaper;
    pop_->DrawStatus(2, 80, 0, 130);
    EXPECT_TRUE(hasColour(colour, 70)) << frame;
  }
  kf_->FStatusPops[0] = {5001, 5};
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 200; ++x) BackBuffer.Row(y)[x] = kPaper;
  pop_->DrawStatus(2, 80, 0, 130);
  EXPECT_FALSE(hasColour(0x0000, 70)) << "blinked off";
  // Inner arts use darker shades at the same places in the cycle, 7 like 3 and 8 like 4. Mode 3
  // also draws the name 49 pixels higher, from row 21 instead of 70.
  const std::pair<int, uint16_t> inner[] = {{7, 0xAD60}, {8, 0xA800}};
  Place(0, ShownHuman(5001, 0, 0, 73));
  for (const auto& [frame, colour] : inner) {
    kf_->FStatusPops[0] = {5001, frame};
    for (int32_t y = 0; y < 200; ++y)
      for (int32_t x = 0; x < 200; ++x) BackBuffer.Row(y)[x] = kPaper;
    pop_->DrawStatus(3, 80, 0, 130);
    EXPECT_TRUE(hasColour(colour, 21)) << frame;
    EXPECT_FALSE(hasColour(colour, 70)) << frame;
  }
  vr_Chinese = nullptr;
}

}  // namespace
