/*
 * Tests the label controls: measuring, alignment, drawing, blinking and hints. A Tvr_Label takes
 * its size from its caption unless auto-sizing is off, while a Tvr_FixedLabel keeps its box and
 * shifts the caption inside it through CaptionX and CaptionY. The setters recompute at once, so
 * the layout tests need no frame; the drawing tests run frames through UiDriver and read the
 * recorded operations. The expected sizes rest on single-byte characters 8 pixels wide and 15 high
 * at font size 0, and 12 by 24 at size 2.
 */
#include "ui/label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_driver.h"
#include "ui/button.h"

namespace {

using vdtest::RecordingCanvas;
using vdtest::TestWindow;

TEST(Label, EmptyAutoSizedCaptionHasNoSizeAndNoHit) {
  vdtest::UiDriver ui;
  TestWindow w(0, 0, 200, 100);
  auto* label = new Tvr_Label(&w);
  // Written straight to the fields, so nothing is measured yet and the size stays 0 x 0.
  label->Left = label->Top = 10;
  ui.menus().RegisterForm(&w);
  w.SetVisible(true);
  EXPECT_EQ(label->GetBoundsRect(), Rect(10, 10, 10, 10));
  ui.Hover(10, 10);
  // A rectangle without width contains no point, so the window behind the label takes the hover.
  EXPECT_EQ(ui.menus().FHoverObject, &w);
  label->MoveTo(10, 10);  // measured: as high as the font, still no width
  EXPECT_EQ(label->GetBoundsRect(), Rect(10, 10, 10, 25));
  ui.Frame();
  EXPECT_EQ(ui.menus().FHoverObject, &w);

  label->SetCaption("ABCD");
  EXPECT_EQ(label->GetBoundsRect(), Rect(10, 10, 42, 25));
  // The last pixel inside: the right edge 10 + 4 * 8 = 42 and the bottom edge 10 + 15 = 25 are
  // exclusive.
  ui.Hover(41, 24);
  EXPECT_EQ(ui.menus().FHoverObject, label);
  ui.menus().UnregisterForm(&w);
}

TEST(Label, SameCaptionIsNotMeasuredAgain) {
  Tvr_Label label;
  label.SetCaption("AB");
  // A marker no measurement would give; it survives only if the second SetCaption returns early.
  label.TextWidth = 999;
  label.SetCaption("AB");
  EXPECT_EQ(label.TextWidth, 999);
  label.SetCaption("ABC");
  EXPECT_EQ(label.TextWidth, 24);
  label.SetFontSize(2);
  EXPECT_EQ(label.TextWidth, 36);
  EXPECT_EQ(label.GetBoundsRect(), Rect(0, 0, 36, 24));
  label.Style = 1;  // outlined: one pixel more per single-byte character
  label.SetFontSize(1);
  // Three characters of 10 + 1 pixels each.
  EXPECT_EQ(label.TextWidth, 33);
}

TEST(Label, AlignmentInTheParentsClientWidth) {
  struct Case {
    const char* what;
    bool withParent, autoSize;
    int32_t height;
    uint8_t alignment;
    int32_t left, captionX, captionY;
  };
  // Parent client width 300 - 2 * 10 = 280; caption "ABCD" is 32 x 15.
  const Case cases[] = {
      {"left", true, true, 0, 0, 50, 0, 0},
      {"centred in the parent", true, true, 0, 1, (280 - 32) / 2, 0, 0},
      {"centred without parent: the 800-pixel screen", false, true, 0, 1, (800 - 32) / 2, 0, 0},
      {"right, auto-sized: stays", true, true, 0, 2, 50, 0, 0},
      {"fixed box 100 x 30, centred", true, false, 30, 1, (280 - 100) / 2, (100 - 32) / 2, 7},
      {"fixed box, right: moves by the gap", true, false, 30, 2, 50 + 68, 68, 7},
      {"box lower than the text", true, false, 10, 0, 50, 0, 0},
      {"unknown alignment changes no x", true, false, 30, 7, 50, 0, 7},
  };
  for (const Case& c : cases) {
    TestWindow w(0, 0, 300, 100);
    w.SetBorder(10);
    Tvr_Label* label = c.withParent ? new Tvr_Label(&w) : new Tvr_Label(nullptr);
    label->SetAutoSize(c.autoSize);
    if (!c.autoSize) label->SetBounds(50, 5, 100, c.height);
    // Set again after the calls above so that each case starts from the same place; SetAlignment
    // comes last and moves the label from there.
    label->Left = 50;
    label->SetCaption("ABCD");
    label->SetAlignment(c.alignment);
    EXPECT_EQ(label->Left, c.left) << c.what;
    EXPECT_EQ(label->CaptionX, c.captionX) << c.what;
    EXPECT_EQ(label->CaptionY, c.captionY) << c.what;
    // With a parent the window frees the label, so deleting it here as well would free it twice.
    if (!c.withParent) delete label;
  }
}

TEST(Label, RightAlignedCaptionChangeKeepsTheRightEdge) {
  Tvr_Label label;
  label.SetCaption("ABCD");
  label.SetLeft(100);
  label.SetAlignment(2);
  EXPECT_EQ(label.Left + label.Width, 132);
  // The width shrinks from 32 to 16, so Left moves to 132 - 16 = 116.
  label.SetCaption("AB");
  EXPECT_EQ(label.Left, 116);
  EXPECT_EQ(label.Left + label.Width, 132);
}

TEST(Label, DrawsWithItsFontAndOffsets) {
  vdtest::UiDriver ui;
  TestWindow w(100, 50, 300, 100);
  w.SetBorder(8);
  auto* label = new Tvr_Label(&w);
  label->SetFontSize(1);
  label->SetCaption("Hi");
  label->MoveTo(10, 20);
  label->SetFontColor(0xF800);
  ui.menus().RegisterForm(&w);
  w.SetVisible(true);
  ui.Frame();
  auto texts = ui.canvas().OfKind(RecordingCanvas::OpKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Hi");
  EXPECT_EQ(texts[0].fontSize, 1);
  // Window, border and label add up: 100 + 8 + 10 across and 50 + 8 + 20 down.
  EXPECT_EQ(texts[0].x, 118);
  EXPECT_EQ(texts[0].y, 78);
  EXPECT_EQ(texts[0].fore, 0xF800);
  EXPECT_EQ(texts[0].back, 0xFFFF);
  // The wrap width is the measured text width, two characters of 10 pixels.
  EXPECT_EQ(texts[0].wrap, 20);
  EXPECT_EQ(texts[0].lineHeight, 19);
  EXPECT_TRUE(texts[0].transparent);
  ui.menus().UnregisterForm(&w);
}

TEST(FixedLabel, PlacesTheCaptionInItsBoxEvenWhenTooWide) {
  struct Case {
    const char* what;
    uint8_t alignment, fontSize;
    int32_t width, height;
    int32_t captionX, captionY;
  };
  // Down, the offset is (25 - 15) / 2 = 5. Across, it may be negative: centred gives (20 - 32) / 2
  // = -6 and right 20 - 32 = -12, so the caption sticks out of its box.
  const Case cases[] = {
      {"left", 0, 0, 100, 25, 0, 5},
      {"centred", 1, 0, 100, 25, (100 - 32) / 2, 5},
      {"right", 2, 0, 100, 25, 68, 5},
      {"centred, wider than the box: starts left of it", 1, 0, 20, 25, -6, 5},
      {"right, wider than the box", 2, 0, 20, 25, -12, 5},
      {"24-pixel cell, box as high as the cell", 1, 2, 100, 24, (100 - 48) / 2, 0},
  };
  for (const Case& c : cases) {
    Tvr_FixedLabel label;
    label.SetBounds(0, 0, c.width, c.height);
    label.SetFontSize(c.fontSize);
    label.SetCaption("ABCD");
    label.SetAlignment(c.alignment);
    EXPECT_EQ(label.CaptionX, c.captionX) << c.what;
    EXPECT_EQ(label.CaptionY, c.captionY) << c.what;
  }
  // Without auto-align the setters leave the offsets alone.
  Tvr_FixedLabel label;
  label.SetBounds(0, 0, 100, 25);
  label.SetAlignment(1);
  label.AutoAlign = 0;
  label.SetCaption("AB");
  // Still the offset for the empty caption, 100 / 2; aligning "AB" again would give (100 - 16) / 2
  // = 42.
  EXPECT_EQ(label.CaptionX, 50);
}

TEST(BlinkColour, ChannelsRotateOrDoubleWhenTheyMapToThemselves) {
  struct Case {
    uint16_t font, blink;
  };
  // Red, green and blue have 5, 6 and 5 bits. Red moves to blue, green to red without its lowest
  // bit, and blue to green with a 0 bit appended. Full blue thus becomes 31 * 2 = 62 in green,
  // 0x07C0, and white loses that one bit.
  const Case cases[] = {
      {0xFFFF, 0xFFDF},  // white
      {0xF800, 0x001F},  // red becomes blue
      {0x07E0, 0xF800},  // green becomes red
      {0x001F, 0x07C0},  // blue becomes green
      {0x0000, 0x0000},  // maps to itself; doubling leaves black
      {0x8410, 0xFA1F},  // grey maps to itself; red and green doubled (capped)
      {0x0841, 0x1022},
  };
  for (const Case& c : cases) EXPECT_EQ(BlinkColorOf(c.font), c.blink) << std::hex << c.font;

  Tvr_Label label;
  label.SetFontColor(0xFFFF);
  EXPECT_EQ(label.BlinkColor, 0xFFDF);
  // Again a marker, which a recomputation would overwrite.
  label.BlinkColor = 1;
  label.SetBackColor(0xFFFF);  // unchanged back colour: nothing recomputed
  EXPECT_EQ(label.BlinkColor, 1);
  label.SetBackColor(0);
  EXPECT_EQ(label.BlinkColor, 0xFFDF);
}

TEST(Blink, SwitchesJustOverEvery250msWhileDrawn) {
  vdtest::UiDriver ui;
  TestWindow w(0, 0, 300, 100);
  auto* label = new Tvr_Label(&w);
  auto* fixed = new Tvr_FixedLabel(&w);
  label->SetCaption("A");
  fixed->SetCaption("B");
  for (uint16_t* c : {&label->FontColor, &fixed->FontColor}) *c = 0xF800;
  label->BlinkColor = fixed->BlinkColor = 0x001F;
  label->Blink = fixed->Blink = 1;
  ui.menus().RegisterForm(&w);
  w.SetVisible(true);

  std::string pattern;  // per frame: b = blink colour, f = font colour (of the label)
  for (int i = 0; i < 30; ++i) {
    ui.Frame();
    auto texts = ui.canvas().OfKind(RecordingCanvas::OpKind::Text);
    // Blinking swaps the colour and never leaves the text out.
    ASSERT_EQ(texts.size(), 2u);
    // Both labels have to stay in step, so it does not matter which of them texts[0] belongs to.
    EXPECT_EQ(texts[0].fore, texts[1].fore);
    pattern += texts[0].fore == 0x001F ? 'b' : 'f';
  }
  // The first draw counts the never-set blink time as long past; then a flip
  // every 13th frame (260 ms > 250 ms).
  EXPECT_EQ(pattern, std::string(13, 'b') + std::string(13, 'f') + std::string(4, 'b'));
  ui.menus().UnregisterForm(&w);
}

TEST(FixedLabels, OnlyTheMarnLabelTakesTheMouseAndShowsAHint) {
  vdtest::UiDriver ui;
  int32_t pic = ui.canvas().AddPicture("b", 100, 20);
  TestWindow w(0, 0, 300, 100);
  // As the first child it lies on top, yet the click has to reach the button below, because this
  // label never claims the hover.
  auto* fixed = new Tvr_FixedLabel(&w);  // over the button
  auto* button = new Tvr_Button(&w);
  fixed->SetBounds(0, 0, 50, 20);
  button->SetBounds(0, 0, 50, 20);
  button->Picture = pic;
  int clicks = 0;
  button->OnClick = [&] { ++clicks; };
  ui.menus().RegisterForm(&w);
  w.SetVisible(true);
  ui.Click(10, 10);
  EXPECT_EQ(clicks, 1);

  auto* marn = new TMarn_Label(&w);
  marn->SetBounds(100, 30, 60, 20);
  marn->SetHint("Tip");
  marn->SetShowHint(true);
  // The label was added after the window was shown, so the window is shown again to make it
  // visible.
  w.SetVisible(true);
  ui.Hover(110, 35);
  EXPECT_EQ(ui.menus().FHoverObject, marn);
  ui.Frame(401);
  auto fills = ui.canvas().OfKind(RecordingCanvas::OpKind::Fill);
  ASSERT_EQ(fills.size(), 1u);
  // The box hangs from the lower left corner of the label, at 30 + 20 = 50. It adds 4 pixels to
  // the text each way, 3 * 8 + 4 = 28 by 15 + 4 = 19, and the text starts 2 pixels inside.
  EXPECT_EQ(fills[0].rect, Rect(100, 50, 100 + 28, 69));
  EXPECT_EQ(fills[0].colour, 0xFFE0);
  auto texts = ui.canvas().Texts();
  ASSERT_FALSE(texts.empty());
  // The hint is the last text drawn, so it lies over the other captions.
  auto hint = ui.canvas().OfKind(RecordingCanvas::OpKind::Text).back();
  EXPECT_EQ(hint.text, "Tip");
  EXPECT_EQ(hint.x, 102);
  EXPECT_EQ(hint.y, 52);
  EXPECT_EQ(hint.fore, 0x0841);
  EXPECT_EQ(hint.wrap, 28);
  EXPECT_EQ(hint.lineHeight, 19);
  ui.menus().UnregisterForm(&w);
}

}  // namespace
