/*
 * Sets up the global state the arena code reads and puts it back when the fixture ends. The
 * constructor points the globals at the fixture's own members and empties the shared tables; the
 * destructor undoes this before those members are destroyed. A test usually calls UseHero and
 * OwnPlayer before Hud, because Hud loads skills only for a slot that already has a hero.
 */
#include "support/arena_world.h"

#include <string>

#include "features/events/arena/arena_tables.h"
#include "platform/code_page.h"
#include "support/battle_state_builder.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"

namespace vdtest {

namespace {

// The HUD's pictures, opaque everywhere: background, gauges, the cooldown
// strip, and the numbered icons of the four map sets.
void AddArenaHudPictures(RecordingCanvas& canvas) {
  canvas.AddPicture("war19_01", 800, 156);
  for (const char* gauge : {"war19_02", "war19_03", "war19_04"}) canvas.AddPicture(gauge, 185, 17);
  canvas.AddPicture("war19_05", 82, 170);
  // This picture is 32 * 15 + 36 = 516 wide, so the loop below skips number 49.
  canvas.AddPicture("Arena49", 32 * 15 + 36, 36);
  for (int n = 1; n <= 116; ++n)
    if (n != 49) canvas.AddPicture("Arena" + std::to_string(n), 36, 36);
  for (int n = 0; n <= 100; ++n) {
    // Zero is spelled "00" while the other numbers have no padding: "Arena_00", then "Arena_1".
    const std::string number = n == 0 ? "00" : std::to_string(n);
    for (const char* prefix : {"Arena_", "Arena2_", "Arena3_", "Arena4_", "Arena5_", "Arena6_"})
      canvas.AddPicture(prefix + number, 36, 36);
  }
  canvas.AddPicture("Arena_Jm", 190, 120);
  for (int n = 1; n <= 11; ++n) canvas.AddPicture("Arena_J" + std::to_string(n), 30, 30);
  canvas.AddPicture("ArenaGroup", 84, 12);
  canvas.AddPicture("yu026", 18, 18);
}

}  // namespace

ArenaWorld::ArenaWorld() {
  AddArenaHudPictures(ui.canvas());
  vr_GameSet = &gameSet;
  vr_SceneHandle = &sceneData;
  ui.menus().World = &input;
  // The keys reach the game in its in-game stage.
  savedStage_ = stage.Stage;
  stage.Stage = 3;
  // These tables are global and outlive a fixture, so they are emptied here as well as at the end.
  ClearArenaPlayers();
  ArenaHeroes.fill(TArenaHero{});
  ArenaNotes.fill(ShortString<100>{});
}

ArenaWorld::~ArenaWorld() {
  if (vr_Warkind19Form) {
    // Unregistered before it is deleted, so the menus do not keep a pointer to a freed form.
    ui.menus().UnregisterForm(vr_Warkind19Form);
    delete vr_Warkind19Form;
  }
  vr_Warkind19Form = nullptr;
  ui.menus().World = nullptr;
  stage.Stage = savedStage_;
  vr_SceneHandle = nullptr;
  vr_GameSet = nullptr;
  ClearArenaPlayers();
  ArenaHeroes.fill(TArenaHero{});
  ArenaNotes.fill(ShortString<100>{});
}

void ArenaWorld::UseHero(int hero, const std::vector<ArenaSkillRow>& skills, uint8_t attackKind) {
  std::vector<ArenaSkillRow> rows = skills;
  // The hero argument replaces whatever hero the rows carry, so callers may leave that field at
  // any value.
  for (ArenaSkillRow& r : rows) r.hero = hero;
  // Writes the whole file anew with this one hero; a second call does not add to the first.
  data.WriteFile("dat\\Arena.dat", ArenaHeroFile({{hero, GBK("英雄"), attackKind}}, rows));
  LoadArenaTables();
}

TArenaPlayer& ArenaWorld::OwnPlayer(int32_t slot, uint8_t hero) {
  TArenaPlayer& p = ArenaPlayerAt(slot);
  p.FPlayerId = 5000;
  p.FHero = hero;
  p.FLevel = 1;
  return p;
}

Tsivo_Warkind_19_Form& ArenaWorld::Hud(uint16_t map, int32_t watched) {
  men.MyRole->NowMap = map;
  if (vr_Warkind19Form) {
    ui.menus().UnregisterForm(vr_Warkind19Form);
    delete vr_Warkind19Form;
  }
  vr_Warkind19Form = new Tsivo_Warkind_19_Form();
  ui.menus().RegisterForm(vr_Warkind19Form);
  // Both fields are bytes, so the slot must fit in 0..255.
  vr_Warkind19Form->FWatchedPlayer = static_cast<uint8_t>(watched);
  vr_Warkind19Form->FOwnPlayer = static_cast<uint8_t>(watched);
  // Hero 0 means the slot has no hero yet, and then there are no skills to load.
  if (ArenaPlayerAt(watched).FHero != 0) vr_Warkind19Form->LoadHeroSkills();
  return *vr_Warkind19Form;
}

TQM_Fight& ArenaWorld::ArenaBattle(uint8_t row, uint8_t col) {
  TQM_Fight& f = StartBattle();
  SetUpBattleFromEntry(f, 19, 0);
  // The turn is granted both on the role and in the fighter's table entry. These values and the
  // cell are set after the battle setup, so they are the ones the test starts with.
  vr_Role1->FTurnGrantBattle = 1;
  f.GridMax = 250;
  f.PlayerTable[0].TurnGranted = 1;
  f.PlayerTable[0].Row = row;
  f.PlayerTable[0].Col = col;
  scene.FSceneKind = 2;
  return f;
}

}  // namespace vdtest
