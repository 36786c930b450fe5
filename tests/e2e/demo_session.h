#pragma once
// The end-to-end tests' session with the demo world: the installation with
// the demo's look (the machine's CJK glyphs when the build drew them), the
// loopback gateway served by the demo world script, screenshots of the
// composed frame and the glyph stamp that reads texts back from it. The
// stamp draws what a text check looks for from the font itself, with the
// glyph generator's own cells, never from the glyph file the client draws
// with: a wrong glyph in that file fails the check. Without the font the
// text checks are skipped, and each says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/stage_ctrl.h"
#ifdef VARDELIN_CJK_FONT_FILE
#include "demo/glyph_painter.h"
#endif
#include "platform/files.h"
#include "support/demo_pictures.h"
#include "support/demo_world.h"
#include "support/glyph_stamp.h"
#include "support/png_writer.h"
#include "support/screen_probe.h"
#include "support/shell_fixture.h"
#include "ui/gr_basic.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace e2e {

class DemoSession : public vdtest::ShellFixture {
 protected:
  // The least contrast (TextContrast) a text of the demo's windows has on
  // its picture: that of large text in the web's readability rules.
  static constexpr double kReadable = 3.0;

  void SetUp() override {
    ShellFixture::SetUp();
#ifdef VARDELIN_DEMO_FONT_DIR
    // The glyphs drawn from the machine's CJK font, so the pictures read.
    vdtest::WriteDemoLook(demo, VARDELIN_DEMO_FONT_DIR);
#else
    vdtest::WriteDemoLook(demo, "");
#endif
    stamp = FontStamp();
  }

  // The font's glyphs in the 16-pixel cells, or nothing without the font.
  static std::optional<vdtest::GlyphStamp> FontStamp() {
#ifdef VARDELIN_CJK_FONT_FILE
    static const std::shared_ptr<vdtest::GlyphPainter> painter = vdtest::GlyphPainter::Open(VARDELIN_CJK_FONT_FILE);
    if (painter)
      return vdtest::GlyphStamp::FromSource([p = painter](const std::string& Character, std::vector<uint8_t>& Bits) {
        return p->PaintGbk16(Character, Bits);
      });
#endif
    return std::nullopt;
  }

  // Whether the texts on the screen can be checked; when not, the check is
  // skipped with a line that says so.
  bool TextChecked(const char* What) const {
    if (stamp) return true;
    std::cout << "[ SKIPPED  ] text check (" << What << "): no CJK font to draw the glyphs from" << std::endl;
    return false;
  }

  // The composed frame (before the cursor), as a screenshot saves it, under
  // the build folder's "screenshots".
  void Shot(const std::string& name) {
    const vdtest::ScreenProbe frame = vdtest::ScreenProbe::OfLastFrame();
    ASSERT_FALSE(frame.Empty()) << "no frame composed yet";
#ifdef VARDELIN_SCREENSHOT_DIR
    const std::filesystem::path dir(VARDELIN_SCREENSHOT_DIR);
#else
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vardelin-screenshots";
#endif
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(vdtest::WritePng565((dir / (name + ".png")).string(), frame.Pixels(), frame.Width(), frame.Height()));
  }

  // A few frames drawn, then the frame as the player sees it.
  vdtest::ScreenProbe Screen() {
    for (int i = 0; i < 3; ++i) Serve(), Frame(true);
    return vdtest::ScreenProbe::OfLastFrame();
  }

  // Text drawn in Colour with its corner inside Area (through the
  // EXPECT_SHOWS_TEXT and EXPECT_NO_TEXT checks below).
  bool ShowsText(const vdtest::ScreenProbe& screen, const std::string& text, const TRect& area, uint16_t colour,
                 int32_t tolerance = 0) {
    return stamp && screen.ShowsText(*stamp, text, area, colour, tolerance);
  }

  // How well the text drawn in Colour inside Area stands out: the contrast
  // ratio (1 to 21, as the web's readability rules count it) between the
  // colour and the background beside its strokes (the commonest other colour
  // among the pixels next to them); 0 when fewer than MinPixels of the colour
  // are drawn there.
  static double TextContrast(const vdtest::ScreenProbe& Screen, const TRect& Area, uint16_t Colour,
                             int32_t MinPixels = 20) {
    if (Screen.Count(Area, Colour) < MinPixels) return 0;
    std::map<uint16_t, int32_t> beside;
    for (int32_t y = Area.Top; y < Area.Bottom; ++y)
      for (int32_t x = Area.Left; x < Area.Right; ++x) {
        if (Screen.At(x, y) != Colour) continue;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
          const uint16_t c = Screen.At(x + dx, y + dy);
          if (c != Colour) ++beside[c];
        }
      }
    if (beside.empty()) return 0;
    const auto back = std::max_element(beside.begin(), beside.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const double a = Luminance(Colour), b = Luminance(back->first);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
  }
  // The relative luminance of a 5-6-5 colour (its channels widened to 8 bits).
  static double Luminance(uint16_t C) {
    const int32_t r5 = C >> 11, g6 = (C >> 5) & 63, b5 = C & 31;
    auto linear = [](int32_t V8) {
      const double v = V8 / 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r5 << 3 | r5 >> 2) + 0.7152 * linear(g6 << 2 | g6 >> 4) + 0.0722 * linear(b5 << 3 | b5 >> 2);
  }

  void Click(const Tvr_GrBasic* control) {
    const TRect r = control->ScreenRect();
    ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  // A click on a figure as a hand makes it: the pointer rests on it for a
  // frame first. A figure drawn before every man tests the mouse point the
  // men copied in the frame before (the compositor's hit point), so a click
  // in the very frame the pointer arrives would miss it.
  void ClickFigure(int32_t X, int32_t Y) {
    Input(platform::InputKind::MouseMove, X, Y);
    Serve(), Frame(true);
    ClickAt(X, Y);
  }

  // The demo world answers what the client sent; its clock runs with the frames.
  void Serve() {
    if (!world) return;
    for (const auto& r : gw->TakeReceived()) {
      seen.push_back(r);
      world->OnRequest(r);
    }
    now += 20;
    world->Tick(now);
  }
  bool Until(const std::function<bool()>& done, int frames = 500) {
    return FramesUntil(
        [&] {
          Serve();
          return done();
        },
        frames);
  }

  // A demo gateway (serving the account's character "Hero" when
  // WithCharacter) and the client started against it, past the intro and
  // the login form, its connection accepted.
  void StartAndLogIn(bool WithCharacter) {
    gw = std::make_unique<vdtest::TestGateway>();
    world = std::make_unique<vdtest::DemoWorldServer>(*gw, WithCharacter);
    ASSERT_TRUE(Start(Args(gw->Port())));
    Frame();
    Key(13);
    Frame();
    SubmitLogin();
    ASSERT_TRUE(gw->Accept());
  }

  // The demo's account logs in with its character "Hero" and enters map
  // 1000, served by the demo world; returns once Bob and Ann stand there.
  void EnterDemoWorld() {
    ASSERT_NO_FATAL_FAILURE(StartAndLogIn(true));
    ASSERT_TRUE(Until([] {
      return vr_StageCtrl->Stage == 3 && vr_SceneCtrl && vr_SceneCtrl->FWaitWorld == 0 && vr_Mans &&
             vr_Mans->IndexOfId(77) >= 0;
    })) << "the world with Bob";
    host->Advance(2000);  // the pause after entering the game
    for (int i = 0; i < 5; ++i) Serve(), Frame(true);
  }

  bool Sent(uint8_t code) const {
    return std::any_of(seen.begin(), seen.end(), [&](const vdtest::DecodedRequest& r) { return r.code == code; });
  }

  std::optional<vdtest::GlyphStamp> stamp;
  std::unique_ptr<vdtest::TestGateway> gw;
  std::unique_ptr<vdtest::DemoWorldServer> world;
  std::vector<vdtest::DecodedRequest> seen;
  uint32_t now = 0;
};

}  // namespace e2e

// Text checks of a DemoSession: skipped, with a line, without the font.
#define EXPECT_SHOWS_TEXT(Screen, Text, ...) \
  if (!TextChecked(#Text)) {                 \
  } else                                     \
    EXPECT_TRUE(ShowsText(Screen, Text, __VA_ARGS__))
#define EXPECT_NO_TEXT(Screen, Text, ...) \
  if (!TextChecked(#Text)) {              \
  } else                                  \
    EXPECT_FALSE(ShowsText(Screen, Text, __VA_ARGS__))
