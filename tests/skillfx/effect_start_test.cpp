// Starting skill effects: archive names and search order, the effect cache
// with its owner keys and its wrap, self-made skill effects, caster poses and
// locating the pictures.
#include <gtest/gtest.h>

#include "platform/range_error.h"
#include "skillfx_fixture.h"
#include "support/archive_writer.h"

namespace {

// An effect told apart by its first header byte.
std::string Tagged(uint8_t tag, uint8_t kind = 0) {
  vdtest::EffectEntry e = vdtest::OnePictureEffect(kind, 0, 2, "501", 4, 4);
  e.header = {tag, 0, 0};
  return vdtest::EffectEntryBytes(e);
}

using StartTest = SkillFxTest;

// Ranges are probed at both ends and just outside: 110800 and 110810 both give 110705, while
// 110799 and 110811 map to themselves. The last row of ids shows the default, where an id with no
// shared entry is returned unchanged.
TEST(MapEffectId, SharedEntriesAndTheirBounds) {
  const std::pair<int32_t, int32_t> cases[] = {
      {110799, 110799}, {110800, 110705}, {110810, 110705},   {110811, 110811}, {360900, 360800},
      {360910, 360800}, {190500, 801001}, {190510, 801001},   {382900, 801001}, {382910, 801001},
      {151104, 151104}, {151105, 151107}, {151106, 151107},   {330700, 800901}, {330710, 800901},
      {102703, 102703}, {999999, 999999}, {1100001, 1100001}, {800000, 800000},
  };
  for (const auto& [id, shared] : cases) EXPECT_EQ(TVQ_KFManager::MapEffectId(id), shared) << id;
}

TEST_F(StartTest, EffectsAreReadUnderTheirSharedName) {
  set_.Add("dat\\KKF.dat", "000", Tagged(1))
      .Add("dat\\KKF.dat", "102703", Tagged(2))
      .Add("dat\\KKF.dat", "110705", Tagged(3))
      .Add("dat\\KKF.dat", "110805", Tagged(4));
  TVQ_KFManager& kf = Load();
  int32_t pose = -1;
  // Here the id itself is replaced before the cache is filled, so the cache entry holds 102703 and
  // not 132101.
  const int32_t a = kf.StartSkillEffect(132101, pose, 1000);
  EXPECT_EQ(kf.EffectHandle(a).FHeader[0], 2);
  EXPECT_EQ(kf.FEffectCache[static_cast<size_t>(a)].EffectId, 102703);

  // An entry named "110805" exists with tag 4, yet tag 3 is read: the shared name wins over the
  // effect's own. Unlike the case above, only the archive lookup is redirected and the cache keeps
  // 110805.
  const int32_t b = kf.StartSkillEffect(110805, pose, 1000);
  EXPECT_EQ(kf.EffectHandle(b).FHeader[0], 3);
  EXPECT_EQ(kf.FEffectCache[static_cast<size_t>(b)].EffectId, 110805);
  // The cache is keyed by the id that was started.
  EXPECT_EQ(kf.StartSkillEffect(110805, pose, 1000), b);
}

// Archive numbers are compared as numbers, highest first, and the unnumbered KKF.dat comes last.
// Comparing the file names as text would put KKF2 after KKF10, so the tags 10 and 20 tell the two
// orders apart.
TEST_F(StartTest, NewerArchivesComeFirstAndUnknownNamesPlayTheFirstEntry) {
  set_.Add("dat\\KKF.dat", "100001", Tagged(1))
      .Add("dat\\KKF.dat", "100002", Tagged(2))
      .Add("dat\\KKF10.dat", "100002", Tagged(10))
      .Add("dat\\KKF2.dat", "100002", Tagged(20))
      .Add("dat\\KKF3.dat", "100003", Tagged(3))
      .Add("dat\\KKF2.dat", "100003", Tagged(23));
  TVQ_KFManager& kf = Load();
  int32_t pose = 0;
  EXPECT_EQ(kf.EffectHandle(kf.StartSkillEffect(100002, pose, 1)).FHeader[0], 10);
  EXPECT_EQ(kf.EffectHandle(kf.StartSkillEffect(100003, pose, 1)).FHeader[0], 3);
  // Not in any archive: entry 0 of dat\KKF.dat (names sort, so "100001" is first).
  EXPECT_EQ(kf.EffectHandle(kf.StartSkillEffect(199999, pose, 1)).FHeader[0], 1);
  // FHandleCount starts at 1 with no handles, so it runs one ahead of the list: three handles give
  // 4.
  EXPECT_EQ(kf.FHandles.size(), 3u);
  EXPECT_EQ(kf.FHandleCount, 4);
}

TEST_F(StartTest, OwnersShareAnEffectOnceTheCacheHoldsMoreThan250Entries) {
  set_.Add("dat\\KKF.dat", "100101", Tagged(1)).Add("dat\\KKF.dat", "801401", Tagged(2));
  TVQ_KFManager& kf = Load();
  int32_t pose = 0;
  // While the cache is small, the third argument, the owner, is part of the key. Owners 1000 and
  // 1001 therefore get separate handles for the same effect, and each new start by 1001 finds its
  // own.
  const int32_t first = kf.StartSkillEffect(100101, pose, 1000);
  const int32_t second = kf.StartSkillEffect(100101, pose, 1001);
  EXPECT_NE(first, second);
  EXPECT_EQ(kf.StartSkillEffect(100101, pose, 1001), second);

  while (kf.FCachePosition <= 250) kf.StartSkillEffect(200000 + kf.FCachePosition, pose, 7);
  // The loop has moved the position past 250 by starting ids that are in no archive; each still
  // takes a cache entry, since the missing name plays entry 0. The handle count is kept to prove
  // that the next start adds nothing.
  const size_t handles = kf.FHandles.size();
  // Matched on the effect id alone now: the first owner's handle is shared.
  EXPECT_EQ(kf.StartSkillEffect(100101, pose, 1002), first);
  EXPECT_EQ(kf.FHandles.size(), handles);
  // This one stays per owner.
  const int32_t a = kf.StartSkillEffect(801401, pose, 1000);
  const int32_t b = kf.StartSkillEffect(801401, pose, 1001);
  EXPECT_NE(a, b);
  EXPECT_EQ(kf.StartSkillEffect(801401, pose, 1001), b);
}

TEST_F(StartTest, AfterTheCacheWrapsEntryAndHandleStayInStep) {
  // The 2000 filler ids are in no archive and all play "000" with tag 1 and kind 0. The late
  // effect differs in both tag and kind, so a leftover of the old entry in either list would show.
  set_.Add("dat\\KKF.dat", "000", Tagged(1, 0)).Add("dat\\KKF.dat", "700001", Tagged(7, 6));
  TVQ_KFManager& kf = Load();
  int32_t pose = 0;
  for (int32_t k = 0; k < 2000; ++k) kf.StartSkillEffect(300000 + k, pose, 1);
  // The 2000th effect brings the position back to 0. Without this check the next start might use a
  // fresh position and the test would say nothing about re-use.
  ASSERT_EQ(kf.FCachePosition, 0);
  ASSERT_EQ(kf.FHandles.size(), 2000u);

  pose = 0;
  const int32_t index = kf.StartSkillEffect(700001, pose, 1);
  EXPECT_EQ(index, 0);
  // The new effect replaces the handle at position 0 instead of being appended. An append would
  // give index 2000 in FHandles against index 0 in the cache, and every later lookup by index
  // would return the wrong effect.
  EXPECT_EQ(kf.FHandles.size(), 2000u);
  EXPECT_EQ(kf.FHandleCount, 2001);
  EXPECT_EQ(kf.FEffectCache[0].EffectId, 700001);
  EXPECT_EQ(kf.FEffectCache[0].Kind, 6);
  // The handle at the re-used position is the new effect, not the old one.
  EXPECT_EQ(kf.EffectHandle(index).FHeader[0], 7);
  EXPECT_EQ(pose, 5);
}

TEST_F(StartTest, PoseFollowsTheEffectKind) {
  // Each pair is a kind and the pose it sets. Kinds 14 and 50 have no pose of their own and must
  // leave the caller's value alone; -7 is no real result in this table, so an untouched pose is
  // easy to recognise.
  const std::pair<uint8_t, int32_t> cases[] = {{0, 4},   {1, 1},   {2, 1},   {3, 2},  {4, 2},  {5, 3},
                                               {6, 5},   {7, 6},   {8, 0},   {9, 5},  {10, 9}, {11, 10},
                                               {12, 11}, {13, 12}, {14, -7}, {50, -7}};
  for (const auto& [kind, expected] : cases) set_.Add("dat\\KKF4.dat", std::to_string(100100 + kind), Tagged(0, kind));
  TVQ_KFManager& kf = Load();
  for (const auto& [kind, expected] : cases) {
    int32_t pose = -7;
    const int32_t h = kf.StartSkillEffect(100100 + kind, pose, 1);
    EXPECT_EQ(pose, expected) << "new effect of kind " << int{kind};
    // The pose is put back before the second start, because a cache hit that forgot to set it
    // would otherwise pass with the value left by the first.
    pose = -7;
    EXPECT_EQ(kf.StartSkillEffect(100100 + kind, pose, 1), h);
    EXPECT_EQ(pose, expected) << "cache hit of kind " << int{kind};
  }
}

TEST_F(StartTest, CasterPoseAdjustments) {
  TVQ_KFManager& kf = Load();
  // The incoming pose is 3 each time. The last two skills have no rule and hand it back unchanged.
  const std::tuple<int32_t, int32_t> bySkill[] = {
      {133401, 10}, {133701, 10}, {133901, 10}, {212901, 10}, {213001, 10}, {221201, 10}, {272701, 10},
      {151101, 5},  {223001, 4},  {393701, 4},  {394201, 1},  {133501, 3},  {100101, 3},
  };
  for (const auto& [id, pose] : bySkill) EXPECT_EQ(kf.AdjustCasterPose(id, 3), pose) << id;

  // The levels sit on both sides of each step: 0 keeps the incoming pose, 1 to 179 give 9, 180 to
  // 199 give 10, and from 200 on the pose is 0.
  const std::pair<uint16_t, int32_t> byLevel[] = {{0, 3}, {1, 9}, {179, 9}, {180, 10}, {199, 10}, {200, 0}, {999, 0}};
  for (const auto& [level, pose] : byLevel) {
    // The level is stored under the skill number, which is the effect id without its last two
    // digits: 552701 / 100 = 5527.
    SetOwnLevel(5527, level);
    EXPECT_EQ(kf.AdjustCasterPose(552701, 3), pose) << level;
  }
}

TEST_F(StartTest, BattleActionPosesOnlyForEffectsOfTheOuterArchives) {
  set_.Add("dat\\KKF10.dat", "191501", Tagged(0, 10))
      .Add("dat\\KKF5.dat", "191502", Tagged(0, 10))
      .Add("dat\\KKF.dat", "550701", Tagged(0, 4));
  TVQ_KFManager& kf = Load();
  TQM_Fight fight;
  QMFight = &fight;
  // The adjustment looks at the action in the fight, not at the effect being started. That is why
  // 191502 can also end up with pose 10 below while ActionId stays 191501.
  fight.PlayerTable[0].ActionId = 191501;
  fight.PlayerTable[0].ActionLevel = 50;
  int32_t pose = 0;
  kf.StartSkillEffect(191501, pose, 1);
  EXPECT_EQ(pose, 10);
  // Kind 10 alone gives pose 9. An effect first found in KKF5.dat keeps it, whereas one found in
  // KKF10.dat or KKF.dat is adjusted on its first start as well.
  kf.StartSkillEffect(191502, pose, 1);
  EXPECT_EQ(pose, 9) << "found in dat\\KKF5.dat: the kind's pose only";
  kf.StartSkillEffect(191502, pose, 1);
  EXPECT_EQ(pose, 10) << "a cache hit is adjusted";

  // Level 50 is the lowest that turns 9 into 10 here. The effect is already cached, so this also
  // shows that the pose is worked out anew at each start and not stored with the entry.
  fight.PlayerTable[0].ActionLevel = 49;
  kf.StartSkillEffect(191501, pose, 1);
  EXPECT_EQ(pose, 9);

  fight.PlayerTable[0].ActionId = 550701;
  fight.PlayerTable[0].ActionLevel = 200;
  // Kind 4 would give pose 2, so the 0 can only come from the level rule for 200 and above, this
  // time on a first start from KKF.dat.
  kf.StartSkillEffect(550701, pose, 1);
  EXPECT_EQ(pose, 0);
}

TEST_F(StartTest, CustomSkillEffectsAreAssembledFromFourStrips) {
  TKFCustomSkill c = vdtest::MakeCustomSkill(12345, 2, "x");
  // Each part number plus 1000 is a picture name. Parts 5 and 16 are strips of 6 rows, 100 and 200
  // strips of 12, which makes 6 + 12 + 6 + 12 = 36 frames.
  c.EffectParts = {5, 100, 16, 200};
  c.SoundNo = 3;
  set_.Add("pic\\KongFu.mrg", "1005", vdtest::Sprite8(350, 6 * 350, 0x0001))
      .Add("pic\\KongFu.mrg", "1100", vdtest::Sprite8(350, 12 * 350, 0x0002))
      .Add("pic\\KongFu.mrg", "1016", vdtest::Sprite8(348, 6 * 348, 0x0003));
  TVQ_KFManager& kf = Load();
  kf.SetCustomSkills({c}, 1);
  EXPECT_EQ(kf.CustomEffectParts(12345), (std::array<std::string, 4>{"1005", "1100", "1016", "1200"}));

  for (const auto& [level, kind, expectedPose] : {std::tuple{49, 98, 5}, std::tuple{50, 99, 8}}) {
    // Both rounds start the same id for the same owner. Without the reset the second would hit the
    // cache and return the effect built for level 49, with kind 98 instead of 99.
    kf.ResetEffects();
    SetOwnLevel(12345, static_cast<uint16_t>(level));
    int32_t pose = -1;
    TVQ_KFHandle& h = kf.EffectHandle(kf.StartSkillEffect(1234503, pose, 1));
    EXPECT_EQ(h.FEffect.Kind, kind);
    EXPECT_EQ(pose, expectedPose);
    ASSERT_EQ(h.FEffect.Frames.size(), 36u);
    EXPECT_EQ(h.FCustomFrames, 36);
    EXPECT_EQ(h.FEffect.LastFrame, 35);
    EXPECT_EQ(h.FEffect.LeadIn, 36);
    EXPECT_EQ(h.FFrameDelay, 25);
    EXPECT_EQ(h.FEffect.Sound1.str(), "100603B");
    EXPECT_EQ(h.FEffect.Sound2.str(), "100603B");
    // Frame k of a strip shows row k of the strip: 6, 12, 6 and 12 frames.
    const std::pair<size_t, std::pair<std::string, TRect>> frames[] = {
        {0, {"1005", TRect{0, 0, 350, 349}}},  {5, {"1005", TRect{0, 1750, 350, 2099}}},
        {6, {"1100", TRect{0, 0, 350, 349}}},  {17, {"1100", TRect{0, 3850, 350, 4199}}},
        {18, {"1016", TRect{0, 0, 348, 347}}}, {23, {"1016", TRect{0, 1740, 348, 2087}}},
        {24, {"1200", TRect{0, 0, 350, 349}}}, {35, {"1200", TRect{0, 3850, 350, 4199}}},
    };
    for (const auto& [k, expected] : frames) {
      const TKFElement& el = h.FEffect.Frames[k].Elements.at(0);
      EXPECT_EQ(el.PicName.str(), expected.first) << k;
      EXPECT_EQ(el.Src, expected.second) << k;
      EXPECT_EQ(el.X, -1);
      EXPECT_EQ(el.Y, 9);
      EXPECT_EQ(el.Check, 1);
    }
    // Three strips are in the archives; "1200" is in none.
    ASSERT_EQ(h.FPictures.size(), 4u);
    EXPECT_EQ(h.FPictures[2].Width, 348);
    // The missing strip still has its 12 frames and a place in the picture list. Frame counts
    // follow from the part number, not from what the archives hold.
    EXPECT_EQ(h.FPictures[3].NameNumber, 0);
  }
}

TEST_F(StartTest, CustomPartsWithoutAStripAddNoFrames) {
  TKFCustomSkill c = vdtest::MakeCustomSkill(23456, 0, "y");
  c.EffectParts = {0, 1, 80, 209};  // 1000, 1001, 1080, 1209
  TVQ_KFManager& kf = Load();
  kf.SetCustomSkills({c}, 1);
  int32_t pose = 0;
  // No picture archive was added, so the 12 frames depend on the part numbers alone. Four valid
  // strips would give at least 24, which means some of these parts were skipped without stopping
  // the others.
  EXPECT_EQ(kf.EffectHandle(kf.StartSkillEffect(2345601, pose, 1)).FEffect.Frames.size(), 12u);
  // A self-made skill the list does not hold has no frames at all and ends at once.
  const int32_t none = kf.StartSkillEffect(3333301, pose, 1);
  EXPECT_TRUE(kf.EffectHandle(none).FEffect.Frames.empty());
  EXPECT_TRUE(kf.PlaySkillEffect(none, 10, 10, 20, 20));
}

TEST_F(StartTest, EachDistinctPictureIsLocatedOnceInSearchOrder) {
  vdtest::EffectEntry e;
  e.kind = 0;
  // The two frames mix the cases that matter: a repeated number written with a leading zero, an
  // empty name with its check flag set, a name in no archive, and an empty name without a flag
  // that already carries number 77.
  e.frames = {
      {{{0, 0, 0, "501"}, {0, 0, 0, "502"}}, {}},
      {{{0, 0, 0, "0501"}, {0, 0, 1, ""}, {0, 0, 0, "503"}, {0, 0, 0, "", 77}}, {}},
  };
  set_.Add("dat\\KKF.dat", "100101", vdtest::EffectEntryBytes(e))
      .Add("pic\\KongFu.mrg", "501", vdtest::Sprite8(10, 2, 1))
      .Add("pic\\KongFu9.mrg", "501", vdtest::Sprite8(20, 2, 1))
      .Add("pic\\KongFu2.mrg", "502", vdtest::Sprite8(30, 2, 1));
  TVQ_KFManager& kf = Load();
  int32_t pose = 0;
  TVQ_KFHandle& h = kf.EffectHandle(kf.StartSkillEffect(100101, pose, 1));
  ASSERT_EQ(h.FPictures.size(), 4u);
  EXPECT_EQ(h.FPictures[0].NameNumber, 501);
  // "501" is in two archives of different widths; KongFu9 is searched before KongFu, so the
  // picture 20 wide is taken.
  EXPECT_EQ(h.FPictures[0].Archive, kf.PictureArchive(9));
  EXPECT_EQ(h.FPictures[0].Width, 20);
  EXPECT_EQ(h.FPictures[1].Archive, kf.PictureArchive(2));
  EXPECT_EQ(h.FPictures[1].Width, 30);
  EXPECT_EQ(h.FPictures[2].NameNumber, 0);  // the empty name, kept for its check flag
  EXPECT_EQ(h.FPictures[3].NameNumber, 0);  // "503" is in no archive
  EXPECT_EQ(h.FPictures[3].Archive, nullptr);

  const auto& f1 = h.FEffect.Frames[1].Elements;
  // PicNo is an index into FPictures, which is why pictures that were not found keep their place
  // in the list: dropping one would shift the numbers after it.
  EXPECT_EQ(f1[0].PicNo, 0) << "\"0501\" is the same picture number as \"501\"";
  EXPECT_EQ(f1[1].PicNo, 2);
  EXPECT_EQ(f1[2].PicNo, 3);
  EXPECT_EQ(f1[3].PicNo, 77) << "an element without name or check keeps its number";
  // Numbered counts the elements that were given an index. The fourth element of frame 1 keeps its
  // 77 and is left out, hence 3 of 4.
  EXPECT_EQ(h.FEffect.Frames[0].Numbered, 2);
  EXPECT_EQ(h.FEffect.Frames[1].Numbered, 3);
}

TEST_F(StartTest, WithTheOptionOffOnlyEffectsBeginningWithTheFlightMarkLocatePictures) {
  set_.Add("dat\\KKF.dat", "100101", vdtest::EffectEntryBytes(vdtest::OnePictureEffect(0, 0, 2, "501", 4, 4)))
      .Add("dat\\KKF.dat", "100102", vdtest::EffectEntryBytes(vdtest::OnePictureEffect(0, 0, 2, "501", 4, 4, true)))
      .Add("dat\\KKF.dat", "900004", vdtest::EffectEntryBytes(vdtest::OnePictureEffect(0, 0, 2, "501", 4, 4)))
      .Add("pic\\KongFu.mrg", "501", vdtest::Sprite8(4, 4, 1));
  TVQ_KFManager& kf = Load();
  // The option is switched off after loading and still takes effect, because it is read when an
  // effect starts.
  gameSet_.SetSpecial(TSpecialOption::ArtLightEffects, 0);
  int32_t pose = 0;
  EXPECT_TRUE(kf.EffectHandle(kf.StartSkillEffect(100101, pose, 1)).FPictures.empty());
  // The mark adds a picture entry of its own, so this effect has two where the same effect without
  // it would have one.
  EXPECT_EQ(kf.EffectHandle(kf.StartSkillEffect(100102, pose, 1)).FPictures.size(), 2u);
  // Special effects are exempt: this one has no flight mark, yet its picture is located with the
  // option off.
  TVQ_KFHandle& special = kf.EffectHandle(kf.StartSkillEffect(900004, pose, 1));
  EXPECT_TRUE(special.FSpecial);
  EXPECT_EQ(special.FPictures.size(), 1u);
}

TEST_F(StartTest, EntriesAreReadFieldByField) {
  vdtest::EffectEntry e;
  e.header = {7, 8, 9};
  e.leadIn = 1;
  e.kind = 3;
  // Nearly every field has a value of its own, so a field skipped or read in the wrong order
  // shifts the ones after it and shows up. The second frame is empty to check that zero elements
  // and overlays are read correctly before the fields that follow the frames.
  e.frames = {{{{-5, 6, 1, "501", 0, 4, 1, 2, 3, 4}}, {{1, 2, 3, "ov", 4, 5, 6, 7}, {}}}, {}};
  e.delay = 33;
  e.sound1 = "s1";
  e.sound2 = "second";
  e.sound1Frame = 1;
  e.sound2Frame = -1;
  set_.Add("dat\\KKF.dat", "100101", vdtest::EffectEntryBytes(e));
  TVQ_KFManager& kf = Load();
  int32_t pose = 0;
  const TVQ_KFHandle& h = kf.EffectHandle(kf.StartSkillEffect(100101, pose, 1));
  EXPECT_EQ(h.FHeader, (std::array<uint8_t, 3>{7, 8, 9}));
  EXPECT_EQ(h.FEffect.LeadIn, 1);
  EXPECT_EQ(h.FEffect.Kind, 3);
  EXPECT_EQ(h.FEffect.LastFrame, 1);
  ASSERT_EQ(h.FEffect.Frames.size(), 2u);
  const TKFFrame& f = h.FEffect.Frames[0];
  ASSERT_EQ(f.Overlays.size(), 2u);
  EXPECT_EQ(f.Overlays[0].Text.str(), "ov");
  EXPECT_EQ(f.Overlays[0].Value7, 7);
  ASSERT_EQ(f.Elements.size(), 1u);
  EXPECT_EQ(f.Elements[0].X, -5);
  EXPECT_EQ(f.Elements[0].Y, 6);
  EXPECT_EQ(f.Elements[0].Kept, 4);
  EXPECT_EQ(f.Elements[0].Src, (TRect{1, 2, 3, 4}));
  EXPECT_TRUE(h.FEffect.Frames[1].Elements.empty());
  EXPECT_EQ(h.FFrameDelay, 33);
  EXPECT_EQ(h.FEffect.Sound1.str(), "s1");
  EXPECT_EQ(h.FEffect.Sound2.str(), "second");
  EXPECT_EQ(h.FEffect.Sound1Frame, 1);
  // Negative values must survive the reading, here and in the element's X of -5.
  EXPECT_EQ(h.FEffect.Sound2Frame, -1);
  EXPECT_EQ(pose, 2);
}

TEST_F(StartTest, ADamagedEntryBecomesAnEmptyEffectInStep) {
  const std::string whole = vdtest::EffectEntryBytes(vdtest::OnePictureEffect(2, 0, 3, "501", 4, 4));
  // The first entry is cut off after 100 bytes and the second is the same entry complete, so any
  // difference between the two comes from the cut.
  set_.Add("dat\\KKF.dat", "100101", whole.substr(0, 100)).Add("dat\\KKF.dat", "100102", whole);
  TVQ_KFManager& kf = Load();
  int32_t pose = 0;
  const int32_t bad = kf.StartSkillEffect(100101, pose, 1);
  const int32_t good = kf.StartSkillEffect(100102, pose, 1);
  // The failed read still takes position 0 in both the cache and the handle list. If it left a gap
  // in one of them, the index of the good effect would point to the wrong handle.
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(good, 1);
  // A frame read before the cut may remain, so one frame is accepted as well as none.
  EXPECT_TRUE(kf.EffectHandle(bad).FEffect.Frames.size() <= 1);
  EXPECT_EQ(kf.EffectHandle(good).FEffect.Frames.size(), 3u);
  EXPECT_TRUE(kf.PlaySkillEffect(bad, 10, 10, 20, 20));
}

TEST_F(StartTest, ResetForgetsEveryEffectAndPicture) {
  set_.Add("dat\\KKF.dat", "100101", vdtest::EffectEntryBytes(vdtest::OnePictureEffect(0, 0, 2, "501", 4, 4)))
      .Add("pic\\KongFu.mrg", "501", vdtest::Sprite8(4, 4, 0x0800));
  TVQ_KFManager& kf = Load();
  int32_t pose = 0;
  const int32_t h = kf.StartSkillEffect(100101, pose, 1);
  // Playing once makes sure that picture memory is in use and the surface exists; otherwise the
  // zeros checked after the reset would prove nothing.
  kf.PlaySkillEffect(h, 10, 10, 10, 10);
  ASSERT_GT(cache_.UsedSize(), 0);
  ASSERT_NE(SIVO_PureShow, nullptr);

  kf.ResetEffects();
  EXPECT_TRUE(kf.FHandles.empty());
  EXPECT_EQ(kf.FHandleCount, 1);
  EXPECT_EQ(kf.FCachePosition, 0);
  // An id of -1 marks a free cache entry, so no started effect can match it.
  EXPECT_EQ(kf.FEffectCache[0].EffectId, -1);
  EXPECT_EQ(kf.FEffectCache[0].Kind, -1);
  EXPECT_EQ(cache_.UsedSize(), 0);
  EXPECT_EQ(cache_.Head(), 0);
  // Indexes handed out before a reset are no longer valid, even 0. Using one throws, as does a
  // negative index, and neither call creates a handle on the way.
  EXPECT_THROW(kf.PlaySkillEffect(h, 0, 0, 0, 0), vd::RangeError);
  EXPECT_THROW(kf.RearmEffect(-1), vd::RangeError);
  EXPECT_TRUE(kf.FHandles.empty());
}

}  // namespace
