// One whole frame of the login stage, composed and presented headless: the
// logic update, the background, the windows and the cursor layers, the show.
//
// And an in-game frame composed the way the game stage composes one, from
// the client's own drawing: the ground of 48 x 48 tiles decoded from JPEG
// and 40 keyed map pictures into BackBuffer, 300 figures of twelve figure
// codes over their shadows with 150 names above them, the brightness map
// (an ambient factor and 8 lights) copying the scene onto the surface, and
// 20 windows of the widget toolkit (background, 4 buttons with captions and
// 4 labels each) painted over it. The scene controller's own drawing is not
// part of it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/settings.h"
#include "data/item_picture_binding.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "resources/jpeg_entry.h"
#include "resources/mainrole.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"
#include "support/archive_writer.h"
#include "support/demo_data.h"
#include "support/filler_glyph_text.h"
#include "support/jpeg_writer.h"
#include "support/menu_pic_writer.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"
#include "text/chinese.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/picture_hover_binding.h"
#include "ui/widget_canvas.h"

namespace {

void BM_LoginStageFrame(benchmark::State& state) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::DemoInstallation demo = vdtest::WriteDemoInstallation(dir.Path());
  InitDataRoots(demo.ProgramDir);
  platform::ClearQuitRequest();
  UnitStartUp();
  {
    TForm1 form(demo.ProgramDir);
    // No account: the login form waits, nothing connects.
    if (!form.FormCreate({"-r", kLauncherTag, "-gwsip", "127.0.0.1", "-gwsport", "1"})) {
      state.SkipWithError("start-up failed");
    } else {
      platform::InputEvent key;
      key.kind = platform::InputKind::KeyDown;
      key.key = 13;
      host->PushInput(key);
      host->Advance(20);
      form.RunOnce();
      if (!vr_StageCtrl || vr_StageCtrl->Stage != 1) state.SkipWithError("not in the login stage");
      for (auto _ : state) {
        host->Advance(20);
        form.DXTimer1Timer();
      }
      state.counters["presented"] = host->FramesPresented();
    }
    form.FormDestroy();
  }
  UnitEnd();
  platform::ClearQuitRequest();
}
BENCHMARK(BM_LoginStageFrame)->Unit(benchmark::kMicrosecond);

// --- The in-game frame ------------------------------------------------------

class GameWindow : public Tvr_Form {
 public:
  void Draw() override { WidgetCanvas().DrawPicture(Picture, Left, Top, false); }
  void Paint(Tvr_MenuHandler& m) override { PaintWindow(m); }
};

struct GameFrame {
  struct Figure {
    int32_t x, y, dir, frame;
    uint32_t code;
  };
  struct Placed {
    int32_t x, y;
    const Tvr_PlainPic* pic;
  };

  GameFrame() : dir(true) {
    // Twelve figure codes, walking, every direction of eight frames.
    const std::pair<uint32_t, std::string> codes[] = {
        {1, "boy01|m1"},    {2, "boy02|m2"},    {3, "boy03|m3"},    {6, "boy06|m6"},
        {7, "boy07|m7"},    {9, "boy09|m9"},    {128, "girl|g1"},   {129, "girl02|g2"},
        {130, "girl03|g3"}, {132, "girl05|g5"}, {133, "girl06|g6"}, {135, "girl08|g8"},
    };
    vdtest::SpriteArchives role;
    uint32_t seed = 11;
    for (const auto& [code, names] : codes) {
      const std::string archive = "role\\" + names.substr(0, names.find('|')) + ".mrg";
      const std::string n = names.substr(names.find('|') + 1);
      role.Add(archive, "role\\" + n + "0000.cp1", vdtest::FigureLikeSet(seed, 72, 104, 8, -94))
          .Add(archive, "role\\" + std::string(1, n[0] == 'm' ? 'b' : 'g') + n.substr(1) + "0s.cp1",
               vdtest::FigureLikeSet(seed + 1, 60, 24, 8, -12));
      seed += 2;
      codes_.push_back(code);
    }
    role.WriteTo(dir);
    dir.WriteFile("dat\\item3.dat", "");
    dir.WriteFile("pic\\menu.mrg", vdtest::ArchiveWriter()
                                       .Add("back", vdtest::SolidMenuPic(180, 130, 0x1111))
                                       .Add("btn", vdtest::SolidMenuPic(60, 24, 0xF800))
                                       .Build());
    BindItemPictures();
    BindPictureHover();
    role_ = std::make_unique<Tmainrole>();
    role_->SetBudgets(3);

    // Ground tiles: twenty 48 x 48 JPEG pictures; map pictures with keyed borders.
    TIJL_JpgToBmp jpeg;
    for (uint32_t k = 0; k < 20; ++k) {
      const std::string file =
          vdtest::EncodeJpeg(vdtest::PhotoPixels(48, 48, k + 1), 48, 48, 3, 85, vdtest::JpegSampling::k420);
      jpeg.LoadFromBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
      tiles_.push_back(std::make_unique<Tvr_PlainPic>());
      jpeg.DecodeToPic(*tiles_.back(), Rect(0, 0, 48, 48));
    }
    std::mt19937 rng(5);
    for (int k = 0; k < 8; ++k) {
      auto pic = std::make_unique<Tvr_PlainPic>(96, 128);
      for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 96; ++x)
          pic->Row(y)[x] = (x < 10 || x >= 86 || y < 20) ? 0 : static_cast<uint16_t>(rng() | 1);
      pic->SetKeyEnabled(1);
      pic->SetKeyColor(0);
      objects_.push_back(std::move(pic));
    }
    for (int k = 0; k < 40; ++k)
      placed_.push_back({static_cast<int32_t>(rng() % 760) - 40, static_cast<int32_t>(rng() % 560) - 60,
                         objects_[static_cast<size_t>(k % 8)].get()});
    // Round lights of factors up to 128.
    light_ = std::make_unique<Tvr_PlainPic>(200, 200);
    for (int32_t y = 0; y < 200; ++y)
      for (int32_t x = 0; x < 200; ++x) {
        const double d = std::hypot(x - 100.0, y - 100.0);
        light_->Row(y)[x] = static_cast<uint16_t>(d >= 100 ? 0 : 128 - d * 0.8);
      }
    for (Figure& f : crowd_)
      f = {static_cast<int32_t>(rng() % 800), static_cast<int32_t>(60 + rng() % 600), static_cast<int32_t>(rng() % 8),
           static_cast<int32_t>(rng() % 8), codes_[rng() % codes_.size()]};
    for (int k = 0; k < 150; ++k) names_.push_back(GBK("江湖侠客") + std::to_string(k));

    // The surface, the picture cache and 20 windows.
    surface_.SetSize(800, 600);
    BackSurface = &surface_;
    cache_ = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache_.get();
    MenuHandler = &menus_;
    const int32_t back = cache_->GetPictureId("back"), btn = cache_->GetPictureId("btn");
    for (int i = 0; i < 20; ++i) {
      auto* w = new GameWindow;
      w->SetBounds((i % 5) * 150, (i / 5) * 140 + 20, 180, 130);
      w->SetBorder(8);
      w->Picture = back;
      for (int k = 0; k < 4; ++k) {
        auto* b = new Tvr_Button(w);
        b->SetBounds(4, 4 + k * 26, 60, 24);
        b->Picture = btn;
        b->SetCaption(GBK("确定"));
        auto* l = new Tvr_Label(w);
        l->SetCaption(GBK("等级") + std::to_string(k));
        l->MoveTo(70, 8 + k * 26);
      }
      menus_.RegisterForm(w);
      w->SetVisible(true);
      windows_.emplace_back(w);
    }
    menus_.SetMousePos(400, 300);
  }
  ~GameFrame() {
    for (auto& w : windows_) menus_.UnregisterForm(w.get());
    windows_.clear();
    MenuHandler = nullptr;
    BackSurface = nullptr;
    vr_CachePicDB = nullptr;
  }

  void Draw() {
    // The scene, as the game stage composes it in BackBuffer.
    FillRows800(BackBuffer.Pixels, 0, kBackBufferHeight);
    for (int32_t ty = 0; ty < 13; ++ty)
      for (int32_t tx = 0; tx < 17; ++tx)
        BackBuffer.DrawPic(tx * 48 - 20, ty * 48 - 12, *tiles_[static_cast<size_t>((tx * 7 + ty * 3) % 20)], 0);
    for (const Placed& p : placed_) BackBuffer.DrawPic(p.x, p.y, *p.pic, 1);
    std::array<uint16_t, 3> looks{kNoLookId, 0, 0};
    for (const Figure& f : crowd_) {
      looks[0] = kNoLookId;
      role_->DrawRole(f.x, f.y, nullptr, f.code, 1, f.dir, f.frame, looks, BackBuffer, 0, 0, 1, 0, 0, 0);
    }
    for (size_t k = 0; k < names_.size(); ++k)
      vr_Chinese->DrawText16(crowd_[k].x - 40, crowd_[k].y - 120, 1, 0xFFE0, 0, 200, 16, names_[k], BackBuffer, true);
    // The brightness map: an evening's ambient factor and the lights, then
    // the copy onto the surface.
    FillRows800(LightMap.Pixels, 44, kBackBufferHeight);
    for (int k = 0; k < 8; ++k)
      BlitMax565(light_->Pixels, LightMap.Pixels, Rect(0, 0, 200, 200), 40 + (k % 4) * 180, 60 + (k / 4) * 300,
                 light_->Pitch, LightMap.Pitch);
    ShadeRows800(BackBuffer.Pixels, surface_.Pixels, LightMap.Pixels, 0, 600, surface_.Pitch);
    // The windows over it.
    menus_.BeginFrame();
    menus_.PaintAll();
    cache_->Tick();
  }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::FillerGlyphText text;
  std::unique_ptr<Tmainrole> role_;
  std::vector<uint32_t> codes_;
  std::vector<std::unique_ptr<Tvr_PlainPic>> tiles_, objects_;
  std::vector<Placed> placed_;
  std::unique_ptr<Tvr_PlainPic> light_;
  std::vector<Figure> crowd_{300};
  std::vector<std::string> names_;
  Tvr_PlainPic surface_;
  std::unique_ptr<Tvr_CachePicDB> cache_;
  Tvr_MenuHandler menus_;
  std::vector<std::unique_ptr<GameWindow>> windows_;
};

void BM_InGameFrame(benchmark::State& state) {
  GameFrame frame;
  frame.Draw();  // composes the sets, decodes the frames, loads pictures and glyphs
  for (auto _ : state) {
    frame.Draw();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InGameFrame)->Unit(benchmark::kMillisecond);

}  // namespace
