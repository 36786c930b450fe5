// The whole in-game frame as the main loop runs it: the form's frame timer
// (the logic update and the composed, presented frame) of the client logged
// in over the loopback gateway on the demo map: the scene and the map drawer,
// the draw list with its depth sort and the people pass over 300 men on
// screen, each over his shadow in three looks (a robe, a hat and a staff)
// with his name, ten of them with an aura lighting the light map (round
// lights of 140 to 200 pixels); 20 open windows, the chat log filled to its
// capacity and the cursor over the scene. Everything is the client's own
// objects over the demo installation's files; only the host is headless.
// The frame lies close to its 1 ms budget: it is judged by its fastest of at
// least 10 repetitions (fastest_of.h).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "demo_login.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "platform/type_name.h"
#include "resources/mainrole.h"
#include "screen_memcpy.h"
#include "support/demo_data.h"
#include "support/demo_pictures.h"
#include "support/handler_messages.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/items/item_form.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr int kMen = 300;  // on screen, the own man among them
constexpr int kWindows = 20;

int OpenWindows() {
  int n = 0;
  if (MenuHandler)
    for (size_t i = 0; i < MenuHandler->Forms().size(); ++i) n += MenuHandler->Forms()[i]->Visible ? 1 : 0;
  return n;
}

void BM_WholeFrame(benchmark::State& state) {
  benchdemo::DemoLogin session([](vdtest::DemoInstallation& demo) {
    vdtest::WriteDemoLook(demo, "");
    vdtest::WriteDemoWardrobe(demo);
  });
  platform::HeadlessHost& host = session.Host();
  if (!session.InWorld()) {
    state.SkipWithError("the demo world was not reached");
  } else {
    if (vr_GameSet) vr_GameSet->SetSpecial(TSpecialOption::ShowNames, 1);
    // The crowd: every man on the screen in three looks.
    const int32_t vx = vr_MapCtrl->FViewX, vy = vr_MapCtrl->FViewY;
    std::mt19937 place(7);
    std::vector<vdtest::ManEntry> crowd;
    const int others = kMen - 1 - static_cast<int>(vdtest::DemoMen().size());
    for (int i = 0; i < others; ++i) {
      vdtest::ManEntry e;
      e.id = 200000 + i;
      e.record.x = static_cast<uint16_t>(vx + 20 + static_cast<int32_t>(place() % 760));
      e.record.y = static_cast<uint16_t>(vy + 70 + static_cast<int32_t>(place() % 520));
      e.record.dir = static_cast<uint8_t>(place() % 8);
      e.record.name = GBK("江湖客") + std::to_string(i);
      e.record.nickname = GBK("无名");
      e.record.figure = 1;
      e.record.looks = vdtest::kDemoLookItems;
      e.record.auraCode = static_cast<uint8_t>(i % 30 == 0 ? 1 + i / 30 % 4 : 0);
      crowd.push_back(e);
    }
    for (size_t k = 0; k < crowd.size(); k += 50)
      session.Gateway().SendMessage(2,
                                    vdtest::MenInfoPayload(std::vector<vdtest::ManEntry>(
                                        crowd.begin() + static_cast<std::ptrdiff_t>(k),
                                        crowd.begin() + static_cast<std::ptrdiff_t>(std::min(k + 50, crowd.size())))));
    // The chat log to its capacity.
    for (int i = 0; i < Tvr_NoteForm::kCapacity + 10; ++i)
      session.Gateway().SendMessage(
          4, vdtest::ChatPayload(1, 77, GBK("今天天气不错，大家一起去练功吧") + std::to_string(i)));
    for (int i = 0; i < 50; ++i) session.Frame();
    // 20 open windows: the bar, the chat logs and the buttons the game
    // shows, the bag as its button opens it, and more raised by the window
    // manager the way a window is opened.
    if (vr_ItemForm) vr_ItemForm->Open();
    for (const char* name : {"TKeld_MapForm", "Tvr_TalkForm", "Tsivo_ShowMap", "TKeld_GroupPicForm", "TMarn_CartButton",
                             "Tvr_SelectTalkerForm", "TPell_SelectForm"}) {
      for (size_t i = 0; MenuHandler && i < MenuHandler->Forms().size() && OpenWindows() < kWindows; ++i) {
        Tvr_GrBasic* f = MenuHandler->Forms()[i];
        if (!f->Visible && platform::TypeName(typeid(*f)) == name) MenuHandler->SetFocus(f);
      }
    }
    for (int i = 0; i < 5; ++i) session.Frame();
    if (OpenWindows() != kWindows) state.SkipWithError("not 20 windows open");
    session.MouseTo(400, 300);
    session.Frame();
    for (auto _ : state) {
      host.Advance(20);
      session.Form().DXTimer1Timer();
    }
    state.counters["presented"] = host.FramesPresented();
    state.counters["men"] = vr_Mans ? vr_Mans->Top() : 0;
    state.counters["windows"] = OpenWindows();
    int looks = 0;
    if (MainRole)
      for (const auto& slot : MainRole->LookCache().Slots) looks += slot.Model.empty() ? 0 : 1;
    state.counters["look_sets"] = looks;
    state.counters["draw_list"] = vr_MapCtrl ? vr_MapCtrl->FDrawCount : 0;
  }
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond)->Apply(benchfastest::JudgedByFastest);

}  // namespace
