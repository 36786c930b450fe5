/*
 * Hosts a stage game in a test scene, plays it frame by frame, and makes the picture archives the
 * games load. StageHostWorld arms the scene with a pending effect; StageGamePlay then writes the
 * archives, starts the game and passes time, keys and mouse to it. Several games share an archive,
 * so each archive function here adds its own pictures and then calls the other fixtures' Add
 * functions on the same writer. The finished files are built once per test program and copied into
 * each test's folder.
 */
#include "support/stage_game_fixtures.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "base/settings.h"
#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/catch_game_fixtures.h"
#include "support/effect_writer.h"
#include "support/jpeg_writer.h"
#include "support/mahjong_fixtures.h"
#include "support/own_value_messages.h"
#include "support/puzzle_game_fixtures.h"
#include "support/reflex_game_fixtures.h"
#include "support/request_pattern.h"
#include "support/runner_game_fixtures.h"
#include "support/skill_game_fixtures.h"
#include "support/temp_dir.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

namespace vdtest {

StageHostWorld::StageHostWorld(uint8_t Kind) {
  w.SetOwn(5000);
  // Row 20 is the one Rearm's effect points to, so Count has to be at least 21. Its two result
  // events differ, so Ran can show which of them was run.
  w.pack->EffectTable.Count = 21;
  TKeld_Effect& table = w.pack->EffectTable.Items[20];
  table.War.Result1Event = 3;
  table.War.Result0Event = 4;
  Rearm(Kind);
}

// Clears what an earlier game left, so one world can be used for several. Kind 0 leaves no pending
// effect; any other kind adds one whose source is a single npc, made on the first such call and
// reused later.
void StageHostWorld::Rearm(uint8_t Kind) {
  Tvr_SceneCtrl::FreeStageGameObjects(w.scene.FStageGame);
  w.scene.ClearPendingEffects();
  if (Kind != 0) {
    if (!npc_) npc_ = &w.AddNpc(39010, 1, "npc");
    TKeld_Effect& head = w.scene.AddPendingEffect(npc_);
    head.Kind = Kind;
    head.Index = 20;
  }
  w.scene.FGameEndTime = vr_NowTime - 20000;
  w.scene.FSceneKind = 1;
}

StageHostWorld::~StageHostWorld() {
  // Whatever a test left running goes with the world.
  Tvr_SceneCtrl::FreeStageGameObjects(w.scene.FStageGame);
  vdtest::ReceiveGameMasterFlag(0);
}

std::string StageHostWorld::Report(int a, int b) {
  // The serial is the sender's at the moment of the call, so the bytes depend on when Report is
  // called.
  return P().Byte(110).Serial().Byte(a).Byte(b).Check().Build(w.sender.GetSerial());
}

std::vector<int32_t> StageHostWorld::Ran() const {
  std::vector<int32_t> out;
  for (const auto& [event, source] : w.RanEvents()) out.push_back(event);
  return out;
}

StageGamePlay::StageGamePlay(int32_t Id, uint8_t Kind) : StageGamePlay(Id, Kind, nullptr) {}

// The archives are written before Prepare, so that Prepare can replace a file, and both come
// before the start. Take then drops whatever the start queued, so later calls return only what
// came after it.
StageGamePlay::StageGamePlay(int32_t Id, uint8_t Kind, const std::function<void(StageHostWorld&)>& Prepare) : h(Kind) {
  WriteStageGameArchives(h.w.data);
  if (Prepare) Prepare(h);
  h.w.scene.StartStageGame(Id);
  h.w.Take();
}

bool StageGamePlay::Running() const {
  return h.w.scene.FSceneKind == 3;
}

// The clock moves first, so update and draw both see the new time. Fewer than Count frames run if
// the game ends.
void StageGamePlay::Frames(int32_t Count, uint32_t Ms) {
  for (int32_t i = 0; i < Count && Running(); ++i) {
    h.w.ui.Advance(Ms);
    h.w.scene.UpdateStageGame();
    h.w.scene.DrawStageGame();
  }
}

// Done is asked before each frame and once after the last, so this can return true without running
// a frame. It returns false once the game has stopped, even if Done would hold by then.
bool StageGamePlay::FramesUntil(const std::function<bool()>& Done, int32_t Max, uint32_t Ms) {
  for (int32_t i = 0; i < Max && Running(); ++i) {
    if (Done()) return true;
    Frames(1, Ms);
  }
  return Running() && Done();
}

void StageGamePlay::KeyDown(uint16_t Key) {
  h.w.scene.StageGameKeyDown(Key, 0);
}

void StageGamePlay::KeyUp(uint16_t Key) {
  h.w.scene.StageGameKeyUp(Key, 0);
}

void StageGamePlay::MouseDown(int32_t X, int32_t Y, int32_t Button) {
  h.w.scene.StageGameMouseDown(Button, 0, X, Y);
}

void StageGamePlay::MouseUp(int32_t X, int32_t Y) {
  h.w.scene.StageGameMouseUp(0, 0, X, Y);
}

namespace {

// A sheet of Cells cells of W x H side by side, cell i in Colour + i (the
// first cell FirstColour).
std::string CellSheet(int32_t Cells, int32_t W, int32_t H, uint16_t FirstColour) {
  std::vector<uint16_t> pixels(static_cast<size_t>(Cells * W * H));
  // x / W is the cell: with W = 24, column 50 lies in cell 2 and gets FirstColour + 2.
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < Cells * W; ++x)
      pixels[static_cast<size_t>(y * Cells * W + x)] = static_cast<uint16_t>(FirstColour + x / W);
  return Pixels8(Cells * W, H, pixels);
}

std::string SolidJpeg(int32_t W, int32_t H, uint8_t B, uint8_t G, uint8_t R) {
  return EncodeJpeg(SolidPixels(W, H, {B, G, R}), W, H, 3);
}

// Each channel in the middle of its 5-6-5 step, so that the decode lands on
// it; neighbouring frames always differ.
void AnimFrameBgr(int Mode, int K, bool Simplified, uint8_t& B, uint8_t& G, uint8_t& R) {
  // K % 32 becomes the 5-bit blue level, and + 4 puts it mid-step to leave room for JPEG rounding.
  // The levels repeat, so frames 1 and 33 of a mode look alike.
  B = static_cast<uint8_t>((K % 32) * 8 + 4);
  G = 8;
  R = Simplified ? 20 : (Mode == 0 ? 204 : 100);
}

}  // namespace

std::string DigitBoardArchive() {
  ArchiveWriter w;
  w.Add("Number", CellSheet(10, 24, 48, kSmallDigitColour))
      .Add("Number01", CellSheet(9, 48, 48, kBigDigitColour + 1))
      .Add("NumBoard", Sprite8(64, 64, kBoardColour));
  AddDrinkAndAcupointSprites(w);
  AddBirdSprites(w);
  AddPoisonSprites(w);
  AddSkillGameSprites(w);
  return w.Build();
}

std::string CakeSpriteArchive() {
  ArchiveWriter w;
  // Colours follow the order of the adds: "cake1" to "cake6" take +0 to +5, "cakeopen" to
  // "tokenGB" +6 to +10, and "antibg" +11. A picture inserted between them shifts the later ones.
  uint16_t colour = kCakeSpriteColour;
  for (int i = 1; i <= 6; ++i) w.Add("cake" + std::to_string(i), Sprite8(60, 40, colour++));
  for (const char* name : {"cakeopen", "未命中", "start", "token", "tokenGB"})
    w.Add(platform::Utf8ToGbk(name), Sprite8(40, 40, colour++));
  w.Add("antibg", Sprite8(254, 194, colour++));
  AddMahjongSprites(w);
  AddBladeAndFlySprites(w);
  AddSpotSprites(w);
  AddJigsawThumbnails(w);
  AddInterForceSprites(w);
  AddRiverSprites(w);
  AddDollAndRunnerSprites(w);
  return w.Build();
}

std::string CakeBackArchive() {
  ArchiveWriter w;
  w.Add("cakebg", SolidJpeg(640, 480, 30, 60, 90));
  AddBladeAndFlyBacks(w);
  AddPuzzleBacks(w);
  AddJigsawAndHospitalBacks(w);
  AddInterForceBack(w);
  AddRiverBack(w);
  AddDollAndRunnerBacks(w);
  return w.Build();
}

std::string AnimFrameArchive(const std::set<std::string>& Missing) {
  ArchiveWriter w;
  // Frames of one colour share their bytes, encoded once for all tests.
  static std::map<std::string, std::string> encoded;
  // Builds names such as "T10001", "G10040" and "G20235"; a name in Missing gets no entry at all.
  // The loops below ask for 406 frames in just 73 colours, so at most 73 pictures are encoded.
  auto add = [&](int mode, int k, bool simplified) {
    char name[16];
    std::snprintf(name, sizeof name, "%c%s%03d", simplified ? 'G' : 'T', mode == 0 ? "10" : "20", k);
    if (Missing.contains(name)) return;
    uint8_t b = 0, g = 0, r = 0;
    AnimFrameBgr(mode, k, simplified, b, g, r);
    const std::string key{static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
    auto it = encoded.find(key);
    if (it == encoded.end()) it = encoded.emplace(key, SolidJpeg(240, 180, b, g, r)).first;
    w.Add(name, it->second);
  };
  for (int k = 1; k <= 157; ++k) add(0, k, false);
  for (int k = 40; k <= 48; ++k) add(0, k, true);
  for (int k = 1; k <= 239; ++k) add(1, k, false);
  add(1, 235, true);
  return w.Build();
}

uint16_t AnimFrameColour(int Mode, int K, bool Simplified) {
  uint8_t b = 0, g = 0, r = 0;
  AnimFrameBgr(Mode, K, Simplified, b, g, r);
  // For frame 33 of mode 0, not simplified, b = 12, g = 8 and r = 204 shrink to 1, 2 and 25, which
  // pack to 0xC841.
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

namespace {

// Every stage game's files, written into Dir.
void WriteEveryStageGameFile(const TempDir& Dir) {
  Dir.WriteFile("pic\\MarnGame.mrg", DigitBoardArchive());
  Dir.WriteFile("pic\\MarnGame4.mrg", CakeSpriteArchive());
  Dir.WriteFile("pic\\MarnGB3.mrg", CakeBackArchive());
  Dir.WriteFile("pic\\smlanti.mrg", AnimFrameArchive());
  Dir.WriteFile("pic\\MarnGB.mrg", DrinkAndAcupointBackArchive());
  Dir.WriteFile("pic\\ToadBG.mrg", ToadBackArchive());
  Dir.WriteFile("pic\\ToadPic.mrg", ToadSpriteArchive());
  WriteCatchGameFiles(Dir);
  WritePuzzleGameFiles(Dir);
}

}  // namespace

void WriteStageGameArchives(const TempDir& Dir, const std::set<std::string>& MissingFrames) {
  // Drawing and encoding the archives costs far more than copying them, and
  // hundreds of tests need them: they are written once per test program into
  // a folder of their own and copied from there into each test's folder.
  static const TempDir built(false);
  // The comma expression makes the writing part of a static's initialisation, which C++ runs once
  // even with several threads. built is declared first, so the folder exists by then.
  static const bool written = (WriteEveryStageGameFile(built), true);
  (void)written;
  std::filesystem::copy(built.Path(), Dir.Path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  // This has to follow the copy, which would otherwise put the complete archive back over it.
  if (!MissingFrames.empty()) Dir.WriteFile("pic\\smlanti.mrg", AnimFrameArchive(MissingFrames));
}

}  // namespace vdtest
