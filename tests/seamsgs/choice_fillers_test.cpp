// Lists the server fills into the shared choice window while it is shown: a
// second list replaces the first (it never appends to it), whichever way the
// filler starts its list, and the values go with the lines the window took.
// The menus of the scene events (clicked NPCs) follow the same rule when an
// event runs their command again while they are shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/data_writers.h"
#include "support/event_pack_writer.h"
#include "support/object_list_writer.h"
#include "support/payload_builder.h"
#include "support/sea_world.h"
#include "support/trigger_world.h"
#include "ui/menu_handler.h"
#include "windows/items/marn_form.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/scene_ctrl.h"

namespace choice_fillers_test {

using vdtest::PayloadBuilder;

// Safe-box records of (item, value, byte, count).
std::string SafeBoxList(int Records) {
  PayloadBuilder b;
  b.Byte(36);
  for (int i = 0; i < Records; ++i) b.Word(3001 + i % 2).Word(i).Byte(1).Word(1 + i);
  return b;
}

std::string Logistics(int Records) {
  PayloadBuilder b;
  b.Byte(46).Word(static_cast<uint16_t>(Records));
  for (int i = 0; i < Records; ++i) b.Word(3001 + i % 2).Word(i).Word(1 + i % 7);
  return b;
}

TEST(ChoiceFillers, EveryFillerReplacesTheShownListAndKeepsValuesOfItsLines) {
  struct Row {
    const char* what;
    uint8_t code;
    std::string payload;
    size_t lines;  // the lines of one message
  };
  const Row rows[] = {
      {"safe box, three records", 185, SafeBoxList(3), 3},
      {"safe box past the window's lines", 185, SafeBoxList(5000), TMarn_Form::kLineSlots},
      {"logistics centre", 188, Logistics(4), 4},
      {"logistics, a full centre", 188, Logistics(100), 100},
      {"list menu of prizes", 169, PayloadBuilder().Byte(151).Byte(3), 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    vdtest::SeaWorld w;
    w.UseNamedItems({{3001, GBK("长剑")}, {3002, GBK("短刀")}});
    TMarn_Form& f = w.choice;
    ASSERT_TRUE(w.Send(r.code, r.payload));
    ASSERT_TRUE(f.FShown);
    const size_t first = f.FLines.size();
    if (r.lines != 0) {
      EXPECT_EQ(first, r.lines);
    }
    const std::vector<std::string> shown = f.FLines;
    // The same list again while the window stays up, then once more.
    for (int again = 0; again < 2; ++again) {
      ASSERT_TRUE(w.Send(r.code, r.payload));
      EXPECT_TRUE(f.FShown);
      EXPECT_EQ(f.FLines, shown) << "the list is replaced, not appended";
      for (const std::vector<int32_t>* v : {&f.FValues, &f.FValues2, &f.FValues3})
        EXPECT_LE(v->size(), f.FLines.size()) << "values only for the lines taken";
      EXPECT_LE(f.FValueTexts.size(), f.FLines.size());
    }
    f.CloseChoice();
  }
}

// The lines and values the shown window holds.
struct Shown {
  std::vector<std::string> lines;
  std::vector<int32_t> values;
  bool operator==(const Shown&) const = default;
};

Shown ShownOf(const TMarn_Form& f) {
  return {f.FLines, f.FValues};
}

TEST(ChoiceFillers, SceneEventMenusReplaceTheShownListWhenTheirEventRunsThemAgain) {
  struct Row {
    const char* what;
    int32_t command;  // the NPC command of the event's effects
    size_t lines;
  };
  const Row rows[] = {
      {"notice board", 208, 4},    {"synthesis", 214, 2},      {"element pills", 215, 5},
      {"pill conversion", 216, 5}, {"item use query", 227, 2},
  };
  vdtest::ScopedItemRecords pills({vdtest::MakeItem(37309, GBK("金丹")), vdtest::MakeItem(37310, GBK("木丹")),
                                   vdtest::MakeItem(37311, GBK("水丹")), vdtest::MakeItem(37312, GBK("火丹")),
                                   vdtest::MakeItem(37313, GBK("土丹"))});
  constexpr int16_t kSlot = 12;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    vdtest::TriggerWorld w;
    w.SetOwn(5000);
    TMarn_Form choice;
    vr_MarnForm = &choice;
    w.ui.menus().RegisterForm(&choice);
    // Map 1000: the NPC's object holds one event whose three effects run the
    // menu's command.
    vdtest::EventPackWriter events;
    events.Event(1, {}, {0, 0, 0});
    events.Effect(vdtest::EffNumber(19, r.command));
    vdtest::ObjectListWriter objects("TileMap");
    vdtest::ObjectSpec npcObject;
    npcObject.slot = kSlot;
    npcObject.events = {0};
    objects.Add(npcObject);
    w.data.WriteFile("pic\\EvtMrg3.mrg", vdtest::ArchiveWriter().Add("1000", events.Build()).Build());
    w.data.WriteFile("pic\\NpcMrg2.mrg", vdtest::ArchiveWriter().Add("1000", objects.Build()).Build());
    w.ReopenArchives();
    w.objects->LoadMap(1000);

    // The click on the NPC queues the event's effects; the first opens the
    // menu, the next two run it again while it is shown.
    w.AddNpc(1, kSlot, GBK("掌柜")).DoSelect();
    ASSERT_EQ(w.scene.FEffectCount, 3);
    w.scene.RunEffect();
    ASSERT_TRUE(choice.FShown);
    EXPECT_EQ(choice.FLines.size(), r.lines);
    const Shown first = ShownOf(choice);
    while (w.scene.FEffectCount > 0) {
      w.scene.RunEffect();
      EXPECT_TRUE(choice.FShown);
      EXPECT_EQ(ShownOf(choice), first) << "the list is replaced, not appended";
    }
    EXPECT_EQ(w.scene.FEffectCount, 0);
    choice.CloseChoice();
    w.ui.menus().UnregisterForm(&choice);
    vr_MarnForm = nullptr;
  }
}

}  // namespace choice_fillers_test
