// Speed of the card-set window: its Paint on the set page with 400 sets
// listed (every line recomputed from the card bits each frame) and 300 cards
// in the third bag (scanned each frame), drawn for real through the picture
// cache and the glyph renderer, against the same window over an empty
// collection in the same run (goal: within 0.5 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "features/growth/card_system.h"
#include "support/growth_writers.h"
#include "support/menu_pic_writer.h"
#include "support/window_bench_screen.h"
#include "window_bench_loops.h"
#include "world/own/role.h"

namespace {

constexpr int32_t kSets = 400;
constexpr uint16_t kFirstCard = TCard_System::kFirstCard;

std::vector<Item3Record> CardItems() {
  std::vector<Item3Record> v;
  for (uint16_t id = kFirstCard; id <= TCard_System::kLastCard; ++id) {
    Item3Record r = vdtest::MakeItem(id, "card");
    r.Kind = 44;
    v.push_back(r);
  }
  return v;
}

vdtest::ArchiveWriter CardMenu() {
  vdtest::ArchiveWriter menu;
  menu.Add("Card_BG", vdtest::SolidMenuPic(700, 500, 0x1111));
  for (const char* name : {"Card_Br1", "Card_F1", "Card_F2", "Card_F3", "Card_br3", "Card_Br2"})
    menu.Add(name, vdtest::SolidMenuPic(200, 30, 0x2222));
  for (const char* name : {"Box001", "Card_R1", "Card_R2", "Card_ic1", "Card_Tk", "Card_R3"})
    menu.Add(name, vdtest::SolidMenuPic(42, 42, 0x3333));
  menu.Add("cls002", vdtest::SolidMenuPic(32, 16, 0x3337));
  return menu;
}

struct CardScreen : vdtest::WindowBenchScreen {
  explicit CardScreen(bool Full) : WindowBenchScreen(CardItems(), CardMenu(), {}, {}) {
    if (Full) {
      std::vector<vdtest::CardSetFields> sets;
      for (int32_t k = 1; k <= kSets; ++k) {
        std::vector<uint16_t> cards;
        for (int32_t j = 0; j < 14; ++j) cards.push_back(static_cast<uint16_t>(kFirstCard + (k * 14 + j) % 400));
        sets.push_back(vdtest::CardSet(static_cast<uint16_t>(k), "set " + std::to_string(k), cards));
      }
      dir.WriteFile("dat\\Zrcard1.dat", vdtest::CardSetFile(sets));
      dir.WriteFile("dat\\Zrcard2.dat", vdtest::CardBonusFile({{1, 1, 10, 0, 0}, {5, 2, 20, 3, 30}}));
      for (int32_t i = 0; i < TCard_System::kBagCells; ++i)
        world->role.AddBagItem(static_cast<uint16_t>(kFirstCard + i % 400), 0, 0, 0);
      for (uint16_t bit = 1; bit <= 3000; bit += 3) world->stage.SetCollectionCard(bit, true);
    }
    form = new TCard_System();
    vr_CardSystem = form;
    menus.RegisterForm(form);
    form->ShowWindow();
    menus.ProcessQueues();
  }
  ~CardScreen() {
    menus.UnregisterForm(form);
    delete form;
  }

  TCard_System* form = nullptr;
};

void BM_CardWindowPaint(benchmark::State& state) {
  CardScreen s(true);
  s.form->Paint(s.menus);  // loads the pictures and glyphs once
  PaintEachIteration(state, s);
}
BENCHMARK(BM_CardWindowPaint)->Unit(benchmark::kMicrosecond);

// The baseline: the same window over an empty collection.
void BM_CardWindowPaintEmpty(benchmark::State& state) {
  CardScreen s(false);
  s.form->Paint(s.menus);
  PaintEachIteration(state, s);
}
BENCHMARK(BM_CardWindowPaintEmpty)->Unit(benchmark::kMicrosecond);

}  // namespace
