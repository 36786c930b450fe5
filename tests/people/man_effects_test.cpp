// Emotes, speech, hit marks, the face animation, auras, skill effects and the
// additive and maximum blends of a man's marks and glows.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/cache_pic_db.h"
#include "resources/plain_pic.h"
#include "support/man_draw_recorder.h"
#include "support/people_world.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/people/emote_sentences.h"

namespace {

class ManEffects : public ::testing::Test {
 protected:
  // The body runs after the members are built, so notes already exists when the global starts to
  // point at it.
  ManEffects() { vr_NoteForm = &notes; }
  // The global is cleared before notes is destroyed, so neither the world's teardown nor a later
  // test can reach a dead form through it.
  ~ManEffects() override { vr_NoteForm = nullptr; }
  // An empty history gives an empty string; without that check the index would be -1.
  std::string LastMessage() const { return notes.FMessageCount ? notes.Message(notes.FMessageCount - 1) : ""; }

  vdtest::PeopleWorld w;
  Tvr_NoteForm notes;
  vdtest::ManDrawRecorder rec;
};

TEST_F(ManEffects, EmotePictureNamesAndFrameCounts) {
  struct Case {
    int32_t n;
    const char* picture;
    int32_t frames;
  };
  // The picture number is n + 1 in three digits, so 8 gives "fce009" and 27 gives "fce028". Among
  // the sampled emotes, 16 and 27 have five frames and the others four.
  const Case cases[] = {{0, "fce001", 4},  {8, "fce009", 4},  {9, "fce010", 4},  {15, "fce016", 4},
                        {16, "fce017", 5}, {22, "fce023", 4}, {25, "fce026", 4}, {27, "fce028", 5}};
  Tvr_Man& man = w.AddManAt(5, 100, 100);
  for (const Case& c : cases) {
    EXPECT_EQ(EmotePictureName(c.n), c.picture);
    // The clock moves on before each emote, so a start time left over from the previous case could
    // not pass the FEmoteTime check.
    w.Frame();
    man.ShowEmote(c.n, 0);
    EXPECT_EQ(man.FEmoteFrames, c.frames) << c.n;
    EXPECT_EQ(man.FEmoting, 1);
    EXPECT_EQ(man.FEmoteTime, vr_NowTime);
    EXPECT_EQ(man.FEmotePic, -1) << "no picture cache: no picture";
  }
}

TEST_F(ManEffects, EmoteOutsideTheTableIsRefusedUnchanged) {
  Tvr_Man& man = w.AddManAt(5, 100, 100);
  // Valid numbers run from 0 to 27, so -1 and 28 are the nearest values on either side. The check
  // has to come before the man's state is touched, because both emote fields are still 0 after the
  // throw.
  for (int32_t n : {-1, 28, 1000}) {
    EXPECT_THROW(man.ShowEmote(n, 0), vd::RangeError) << n;
    EXPECT_EQ(man.FEmoting, 0);
    EXPECT_EQ(man.FEmoteFrames, 0);
  }
  EXPECT_EQ(notes.FMessageCount, 0);
}

TEST_F(ManEffects, EmoteSentencesByActorAndTarget) {
  Tvr_Man& own = w.AddOwnMan(1);
  own.SetName(GBK("我"));
  Tvr_Man& actor = w.AddManAt(5, 100, 100);
  actor.SetName(GBK("甲"));
  w.AddManAt(6, 100, 100).SetName(GBK("乙"));
  // The first cases are built from the table's own row, which pins the column used for each
  // situation. The later cases spell out the whole sentence and so pin the table's text as well.
  const auto& row0 = EmoteSentences()[0];
  struct Case {
    Tvr_Man* man;
    int32_t n, target;
    std::string sentence;
  };
  // A target of 0 means nobody, and a man's own id means himself. Columns 2 and 3 stand around the
  // target's name when the own man acts, 4 and 5 when another man acts on a third. Column 6 is
  // another man acting on the own man, while 7 and 8 are the own man and another man acting on
  // themselves.
  const Case cases[] = {
      {&own, 0, 0, row0[0]},
      {&own, 0, 1, row0[7]},
      {&own, 0, 6, row0[2] + GBK("乙") + row0[3]},
      {&own, 0, 99, row0[2] + row0[3]},  // a target not in the table has no name
      {&actor, 0, 1, GBK("甲") + row0[6]},
      {&actor, 0, 0, GBK("甲") + row0[1]},
      {&actor, 0, 5, GBK("甲") + row0[8]},
      {&actor, 0, 6, GBK("甲") + row0[4] + GBK("乙") + row0[5]},
      {&own, 27, 6, GBK("你用崇拜的眼神注视著师父") + GBK("乙") + GBK("说：『师父好！！』")},
      {&actor, 27, 1, GBK("甲") + GBK("用崇拜的眼神注视著您说：『师父好！！』")},
      {&actor, 4, 6, GBK("甲扑到乙怀里放声大哭，把乙的肩膀都哭湿了。")},
      {&own, 4, 6, GBK("你扑到乙怀里放声大哭，把人家的肩膀都哭湿了。")},
      {&actor, 4, 1, GBK("甲扑到你怀里放声大哭，把你的肩膀都哭湿了。")},
      {&actor, 1, 0, GBK("甲的脸一下子红了起来。")},
      {&actor, 8, 0, GBK("甲招招手，示意大家过来。")},
      {&actor, 9, 0, GBK("甲色眯眯地四处打量。")},
      {&own, 25, 6, GBK("你拱手向乙道喜：『恭喜恭喜！』")},
  };
  for (const Case& c : cases) {
    const int32_t before = notes.FMessageCount;
    c.man->ShowEmote(c.n, c.target);
    // This has to stop the test: if no message was added, LastMessage would return the previous
    // case's sentence and the checks below would mislead.
    ASSERT_EQ(notes.FMessageCount, before + 1) << c.n << " " << c.target;
    EXPECT_EQ(LastMessage(), c.sentence) << c.n << " " << c.target;
    bool kind7 = false;
    // A message is looked up through the rows that carry its index. If it takes several rows, the
    // last one decides kind7; if it has no row, kind7 stays false and the check fails.
    for (size_t row = 0; row < notes.FRowTexts.size(); ++row)
      if (notes.RowRecord(static_cast<int32_t>(row)).MessageIndex == notes.FMessageCount - 1)
        kind7 = notes.RowRecord(static_cast<int32_t>(row)).Kind == 7;
    EXPECT_TRUE(kind7) << "history kind 7";
  }
}

// Every emote of the command panel (0..25) writes a sentence in each of the
// seven situations, the own man's in the first person and another man's
// after his name.
TEST_F(ManEffects, EmoteSentencesInEverySituation) {
  Tvr_Man& own = w.AddOwnMan(1);
  own.SetName(GBK("我"));
  Tvr_Man& actor = w.AddManAt(5, 100, 100);
  actor.SetName(GBK("甲"));
  w.AddManAt(6, 100, 100).SetName(GBK("乙"));
  struct Situation {
    Tvr_Man* man;
    int32_t target;
    std::string starts;
  };
  // Id 1 is the own man, 5 the actor and 6 a third man. The pairs cover each man alone, on himself
  // and on the third man, plus the actor on the own man.
  const Situation situations[] = {{&own, 0, GBK("你")},   {&own, 1, GBK("你")},   {&own, 6, GBK("你")},
                                  {&actor, 0, GBK("甲")}, {&actor, 5, GBK("甲")}, {&actor, 1, GBK("甲")},
                                  {&actor, 6, GBK("甲")}};
  for (int32_t n = 0; n <= 25; ++n)
    for (const Situation& c : situations) {
      const int32_t before = notes.FMessageCount;
      c.man->ShowEmote(n, c.target);
      ASSERT_EQ(notes.FMessageCount, before + 1) << n << " " << c.target;
      const std::string line = LastMessage();
      // rfind with position 0 can match only at the start of the line, so this is a prefix test.
      EXPECT_EQ(line.rfind(c.starts, 0), 0u) << n << " " << c.target;
      if (c.man == &actor) {
        // A name followed directly by "you" would mean that a first-person column was put after
        // another man's name. "You" further on is allowed, as when the actor's target is the own
        // man.
        EXPECT_NE(line.rfind(GBK("甲你"), 0), 0u) << "third person " << n << " " << c.target;
      }
    }
}

TEST_F(ManEffects, EmptyRowsAndColumnsWriteNoSentence) {
  Tvr_Man& own = w.AddOwnMan(1);
  Tvr_Man& actor = w.AddManAt(5, 100, 100);
  w.AddManAt(6, 100, 100);
  // Row 26 in every situation; the master greeting alone, on oneself, and by
  // another man on a third.
  for (int32_t target : {0, 1, 5, 6}) actor.ShowEmote(26, target);
  for (int32_t target : {0, 1, 6}) own.ShowEmote(26, target);
  for (int32_t target : {0, 1}) own.ShowEmote(27, target);
  // Row 27 has text only for the own man greeting another and for another man greeting the own
  // man, the two cases checked in EmoteSentencesByActorAndTarget.
  for (int32_t target : {0, 5, 6}) actor.ShowEmote(27, target);
  EXPECT_EQ(notes.FMessageCount, 0);
  EXPECT_EQ(actor.FEmoting, 1) << "the picture shows all the same";
  // The emotes that have their sentences write them.
  for (int32_t n : {1, 8, 9}) actor.ShowEmote(n, 0);
  EXPECT_EQ(notes.FMessageCount, 3);
}

TEST_F(ManEffects, SayShowsTheTextForItsTime) {
  Tvr_Man& man = w.AddManAt(5, 100, 100);
  man.Say("hello", false);
  EXPECT_EQ(man.FSayOffsetX, -83);
  EXPECT_EQ(man.FSayOffsetY, -118);
  EXPECT_EQ(man.FSaying, 1);
  EXPECT_EQ(man.FSayText, "hello");
  // 100 frames are 2000 ms, and the text is still up at exactly that age. The next frame makes it
  // 2020 ms, and Update then clears both the flag and the text.
  w.Frames(100);
  man.Update();
  EXPECT_EQ(man.FSaying, 1);
  w.Frame();
  man.Update();
  EXPECT_EQ(man.FSaying, 0);
  EXPECT_TRUE(man.FSayText.empty());
}

TEST_F(ManEffects, SpeechNameColourUsesTheSignOfGoodOrEvil) {
  struct Case {
    int32_t kill, goodEvil;
    uint16_t speech, caption;
  };
  // The speech name goes by the bare sign: 1 is white, 0 yellow, -1 cyan. The caption stays yellow
  // for those small values and changes only further out, as at 351 and -351. A kill value of 1
  // turns both red, even with a good value of 1000.
  const Case cases[] = {{0, 1, 0xFFFF, 0xFFE0},    {0, 0, 0xFFE0, 0xFFE0},   {0, -1, 0x07FF, 0xFFE0},
                        {1, 1000, 0xF800, 0xF800}, {0, 351, 0xFFFF, 0xFFFF}, {0, -351, 0x07FF, 0x07FF}};
  for (const Case& c : cases) {
    Tvr_Man& man = w.AddManAt(5, 400, 300);
    man.SetName("A");
    man.FKillValue = c.kill;
    man.FGoodEvil = c.goodEvil;
    man.Say("hi", false);
    // Cleared in each round so that the count of two texts, the name and then the speech, covers
    // this draw alone.
    rec.Clear();
    man.DrawSpeech(100, 100);
    ASSERT_EQ(rec.Texts().size(), 2u);
    EXPECT_EQ(rec.Texts()[0].Fore, c.speech) << c.goodEvil;
    // Man position plus speech offset minus view origin plus a margin: 400 - 83 - 100 + 10 = 227
    // across and 300 - 118 - 100 + 8 = 90 down.
    EXPECT_EQ(rec.Texts()[0].X, 400 - 83 - 100 + 10);
    EXPECT_EQ(rec.Texts()[0].Y, 300 - 118 - 100 + 8);
    EXPECT_EQ(rec.Texts()[0].Wrap, 128);
    EXPECT_EQ(rec.Texts()[1].Text, "hi");
    EXPECT_EQ(rec.Texts()[1].Fore, 0xFFFF);
    EXPECT_EQ(rec.Texts()[1].X, 400 - 83 - 100 + 6);
    EXPECT_EQ(rec.Texts()[1].Wrap, 168);
    EXPECT_EQ(man.CaptionColour(), c.caption) << c.goodEvil;
  }
}

TEST_F(ManEffects, HitMarkAndFaceAnimationRunOutOnTime) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  man.ShowHitMark();
  EXPECT_EQ(man.FHitMark, 1);
  w.Frames(13);  // 260 ms
  man.DrawHitMark(0, 0);
  ASSERT_EQ(rec.Pictures().size(), 1u);
  // The frames lie side by side, 80 pixels wide, so a source left of 160 is frame 2 after 260 ms.
  // The target is 40 left of the man and 140 above him.
  EXPECT_EQ(rec.Pictures()[0].SrcRect.Left, 2 * 80);
  EXPECT_EQ(rec.Pictures()[0].DstRect.Left, 360);
  EXPECT_EQ(rec.Pictures()[0].DstRect.Top, 160);
  // 13 + 387 frames make exactly 8000 ms, at which the mark still stands; it goes at 8020 ms.
  w.Frames(387);  // 8000 ms
  man.DrawHitMark(0, 0);
  EXPECT_EQ(man.FHitMark, 1);
  w.Frame();
  man.DrawHitMark(0, 0);
  EXPECT_EQ(man.FHitMark, 0);

  rec.Clear();
  // FFaceFxStart is a request. The next DrawSpeech takes it back, sets FFaceFx and draws the first
  // picture in the same call, even though the man is saying nothing.
  man.FFaceFxStart = 1;
  man.DrawSpeech(0, 0);
  EXPECT_EQ(man.FFaceFxStart, 0);
  EXPECT_EQ(man.FFaceFx, 1);
  ASSERT_EQ(rec.Pictures().size(), 1u);
  EXPECT_EQ(rec.Pictures()[0].DstRect.Top, 100);
  w.Frames(750);  // 15,000 ms
  man.DrawSpeech(0, 0);
  EXPECT_EQ(man.FFaceFx, 0);
}

TEST_F(ManEffects, AurasByCodeAndItem) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  man.SetAuraByCode(3);
  EXPECT_EQ(man.FAura, 4);
  EXPECT_EQ(man.FAuraLength, 1000000u);
  // Time moves before the second code, so FAuraTime matching the clock proves that setting the
  // same kind again restarts it.
  w.Frame();
  man.SetAuraByCode(6);
  EXPECT_EQ(man.FAura, 4);
  EXPECT_EQ(man.FAuraLength, 1000000u);
  EXPECT_EQ(man.FAuraTime, vr_NowTime);
  struct Case {
    uint16_t item;
    int32_t kind;
    uint32_t length;
  };
  // The item picks both kind and length: 37001, 37006 and 37007 share kind 1, yet the first lasts
  // 600000 and the other two 300000.
  const Case cases[] = {
      {37001, 1, 600000}, {37003, 4, 900000}, {37005, 2, 900000}, {37006, 1, 300000}, {37007, 1, 300000}};
  for (const Case& c : cases) {
    w.Frame();
    man.SetAuraByItem(c.item);
    EXPECT_EQ(man.FAura, c.kind) << c.item;
    EXPECT_EQ(man.FAuraLength, c.length) << c.item;
    EXPECT_EQ(man.FAuraTime, vr_NowTime);
  }
}

TEST_F(ManEffects, SkillEffectsOfItems) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  // An item without a skill effect leaves the man as he was.
  man.SetSkillEffectByItem(12345);
  EXPECT_EQ(man.FSkillFx, 0);
  man.SetSkillEffectByItem(40305);
  EXPECT_EQ(man.FSkillFx, 1);
  EXPECT_EQ(man.FSkillFxX, -1);
  EXPECT_EQ(man.FSkillFxY, -35);
  EXPECT_EQ(man.FSkillFxId, 900004);
  EXPECT_EQ(man.FSkillFxLength, 45000u);
  EXPECT_EQ(man.FSkillFxStart, vr_NowTime);
  man.DrawSkillEffect(0, 0);
  EXPECT_EQ(man.FSkillFx, 1);
  // At exactly 45,000 ms the effect is already over, unlike the hit mark, which survives the draw
  // at its full length.
  w.Frames(2250);  // 45,000 ms
  man.DrawSkillEffect(0, 0);
  EXPECT_EQ(man.FSkillFx, 0);
}

TEST_F(ManEffects, EmoteFramesInTheOverlayPass) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  // FEmoteFrames is 0 until ShowEmote sets it, so the pass must leave before it takes the frame
  // number modulo that count.
  man.DrawOverlays(0, 0);  // never emoted: nothing, no frame count
  EXPECT_TRUE(rec.Pictures().empty());
  man.ShowEmote(3, 0);
  w.Frames(25);  // 500 ms: frame (500 div 120) mod 4 = 0
  man.DrawOverlays(100, 50);
  ASSERT_EQ(rec.Pictures().size(), 1u);
  EXPECT_EQ(rec.Pictures()[0].SrcRect.Left, 0);
  EXPECT_EQ(rec.Pictures()[0].DstRect.Left, 400 - 100 - 50);
  EXPECT_EQ(rec.Pictures()[0].DstRect.Top, 300 - 50 - 200);
  man.FMode = 10;
  man.DrawOverlays(0, 0);
  EXPECT_EQ(rec.Pictures().size(), 1u) << "mode 10 shows no emote";
  man.FMode = 0;
  // 25 + 176 frames make 4020 ms. The pass that finds the time over clears FEmoting and draws
  // nothing more, so the count stays at 1.
  w.Frames(176);  // past 4000 ms
  man.DrawOverlays(0, 0);
  EXPECT_EQ(man.FEmoting, 0);
  EXPECT_EQ(rec.Pictures().size(), 1u);
}

TEST_F(ManEffects, AdditiveBlitSaturatesSkipsTheKeyAndStaysInThePlayArea) {
  Tvr_PlainPic pic(4, 2);
  // Colours are 5-6-5 words. The blue pixel that ends the first row is the key colour, and the
  // second row has none, so its last pixel is drawn when the picture is cut at the left.
  const uint16_t px[8] = {0xF800, 0x0841, 0x0000, 0x001F, 0x07E0, 0x0841, 0x0841, 0x0841};
  for (int32_t i = 0; i < 8; ++i) pic.Row(i / 4)[i % 4] = px[i];
  pic.KeyColor = 0x001F;
  BackBuffer.Row(100)[10] = 0x8000;
  BackBuffer.Row(100)[11] = 0x0841;
  BackBuffer.Row(100)[13] = 0x1234;
  BackBuffer.Row(101)[10] = 0x07E0;
  Tvr_Man::BlitAdditive(pic, 10, 100, TRect{0, 0, 4, 2});
  // Each channel is added and capped by itself: red 16 + 31 stops at 31. Below, 0x0841 twice gives
  // 0x1082 with no cap, and green 63 + 63 stays 63 instead of carrying into red.
  EXPECT_EQ(BackBuffer.Row(100)[10], 0xF800) << "red saturates";
  EXPECT_EQ(BackBuffer.Row(100)[11], 0x1082);
  EXPECT_EQ(BackBuffer.Row(100)[12], 0x0000);
  EXPECT_EQ(BackBuffer.Row(100)[13], 0x1234) << "key colour skipped";
  EXPECT_EQ(BackBuffer.Row(101)[10], 0x07E0) << "green saturates";

  // Rows at 490 and below, and columns past 800, stay untouched.
  Tvr_Man::BlitAdditive(pic, 798, 489, TRect{0, 0, 4, 2});
  // Only the first two pixels of the top row fit, at columns 798 and 799. The second row would
  // start with 0x07E0 at row 490, so the 0 there shows it was cut.
  EXPECT_EQ(BackBuffer.Row(489)[798], 0xF800);
  EXPECT_EQ(BackBuffer.Row(489)[799], 0x0841);
  EXPECT_EQ(BackBuffer.Row(490)[798], 0);
  // Negative positions cut the picture's left and top.
  Tvr_Man::BlitAdditive(pic, -1, -1, TRect{0, 0, 4, 2});
  // With one row and one column cut, picture pixels 1 to 3 of the second row land at columns 0 to
  // 2 of row 0.
  EXPECT_EQ(BackBuffer.Row(0)[0], 0x0841);
  EXPECT_EQ(BackBuffer.Row(0)[1], 0x0841);
  EXPECT_EQ(BackBuffer.Row(0)[2], 0x0841);
  EXPECT_EQ(BackBuffer.Row(1)[0], 0);
}

TEST_F(ManEffects, AuraTakesTheLargerPixelAndAlternatesByFrame) {
  Tvr_PlainPic& glow0 = LightMasks[2][0];
  Tvr_PlainPic& glow1 = LightMasks[2][1];
  glow0.SetSize(4, 2);
  glow1.SetSize(4, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 4; ++x) {
      // The first picture is brighter than the second, so a pixel shows which of the two was used.
      glow0.Row(y)[x] = 0x0400;
      glow1.Row(y)[x] = 0x0002;
    }
  // The aura is a light: it goes into the frame's brightness map.
  for (int32_t y = 0; y < LightMap.Height; ++y) std::fill_n(LightMap.Row(y), LightMap.Width, uint16_t{0});
  Tvr_Man& man = w.AddManAt(5, 402, 301);
  man.FAura = 2;
  man.FFrame = 0;
  // The 4 x 2 glow is centred on (402, 301) and so covers columns 400 to 403 and rows 300 to 301.
  // One preset is above the glow's 0x0400 and one below it.
  LightMap.Row(300)[400] = 0x0800;
  LightMap.Row(300)[401] = 0x0100;
  man.DrawAura(0, 0);
  // Whole words are compared, not channels: a maximum per channel of 0x0800 and 0x0400 would give
  // 0x0C00.
  EXPECT_EQ(LightMap.Row(300)[400], 0x0800);
  EXPECT_EQ(LightMap.Row(300)[401], 0x0400);
  EXPECT_EQ(LightMap.Row(301)[403], 0x0400);
  EXPECT_EQ(LightMap.Row(302)[403], 0);
  man.FFrame = 1;
  LightMap.Row(300)[402] = 0x0001;
  man.DrawAura(0, 0);
  EXPECT_EQ(LightMap.Row(300)[402], 0x0002) << "the second picture where it is larger";
  EXPECT_EQ(LightMap.Row(300)[401], 0x0400) << "and not where it is smaller";
  man.FAura = 5;
  // Zeroed so that a glow of any value above 0 would show here.
  LightMap.Row(300)[401] = 0;
  man.DrawAura(0, 0);
  EXPECT_EQ(LightMap.Row(300)[401], 0) << "kinds above 4 draw nothing";
  // LightMasks outlives the test, so both pictures are detached again and later tests do not find
  // these glows.
  glow0.Attach(nullptr, 0, 0, 0);
  glow1.Attach(nullptr, 0, 0, 0);
}

}  // namespace
