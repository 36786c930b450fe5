/*
 * Prepares the data files, the music and the battle state that engine tests run on.
 * BattleStateBuilder only collects settings and fighters; Build then turns them into a new
 * TQM_Fight, grid first and fighters after. SetUpBattleFromEntry instead lets the scene controller
 * fill a battle, lending it the global QMFight for the length of the call. RunActionFrames works
 * on whatever battle QMFight holds at the time, so a built state has to be put there before it can
 * be stepped.
 */
#include "support/battle_state_builder.h"

#include <algorithm>
#include <stdexcept>

#include "battle/client/qm.h"
#include "platform/audio_capture.h"
#include "resources/sound_form.h"
#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/handler_messages.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "support/wav_writer.h"
#include "world/scene/scene_ctrl.h"

namespace vdtest {

// An empty Fill selects the formula: byte (2, 3) is 14 + 39 + 5 = 58.
RandomTable MakeRandomTable(const std::function<uint8_t(int, int)>& Fill) {
  RandomTable t{};
  for (int r = 0; r < 256; ++r)
    for (int c = 0; c < 256; ++c)
      t[static_cast<size_t>(r)][static_cast<size_t>(c)] =
          Fill ? Fill(r, c) : static_cast<uint8_t>((r * 7 + c * 13 + 5) % 256);
  return t;
}

// Rows follow one another without gaps, so byte (r, c) lies at offset 256 x r + c.
std::string RandomTableFile(const RandomTable& Table) {
  std::string out;
  out.reserve(256 * 256);
  for (const auto& row : Table) out.append(reinterpret_cast<const char*>(row.data()), row.size());
  return out;
}

void InstallRandomTable(TQM& Manager, const RandomTable& Table) {
  Manager.BattleRandomTable = Table;
}

void AddFighterPicture(KFArchiveSet& Set, int32_t W, int32_t H, const std::string& Archive) {
  Set.Add(Archive, "014", Sprite8(W, H, 0x07E0));
}

BattleMusic::BattleMusic(const TempDir& Dir) {
  ArchiveWriter music;
  // A second of sound each: no track ends while a test runs.
  for (const char* name : {"BAK001", "Fight", "Fight3", "sea"})
    music.Add(name, PcmWav16(22050, 1, std::vector<int16_t>(22050, 1000)));
  Dir.WriteFile("Sound\\Sound3.mrg", music.Build());
  audio_ = std::make_unique<platform::ScopedCaptureAudio>();
  CreateSoundForm();
  // The call is a toggle, so it is made only when music is off; otherwise it would switch it off.
  if (!SoundForm->MusicEnabled()) SoundForm->ToggleMusic();
}

// Runs before the member audio_ is destroyed, so the sound manager goes before the device it was
// made over.
BattleMusic::~BattleMusic() {
  FreeSoundForm();
}

// Only queues the fighter. Nothing is checked or marked until Build, so Grid may be called before
// or after.
BattleStateBuilder& BattleStateBuilder::Player(int32_t Slot, int32_t Row, int32_t Col, uint8_t Camp, uint8_t Shape) {
  fighters_.push_back({false, Slot, Row, Col, Camp, Shape});
  return *this;
}

BattleStateBuilder& BattleStateBuilder::Npc(int32_t Index, int32_t Row, int32_t Col, uint8_t Camp, uint8_t Shape) {
  fighters_.push_back({true, Index, Row, Col, Camp, Shape});
  return *this;
}

// Leaves the builder unchanged, so it can be called again for another battle of the same settings.
std::unique_ptr<TQM_Fight> BattleStateBuilder::Build() const {
  auto f = TQM_Fight::Create();
  f->BattleKind = kind_;
  f->MapId = map_;
  f->FStartValue = static_cast<int32_t>(seed_);
  size_t side = rows_.size();
  for (const std::string& r : rows_) side = std::max(side, r.size());
  // Three rows of four characters give side 4 and GridMax 3. The test for 0 keeps an empty grid
  // from wrapping below zero.
  f->GridMax = static_cast<uint8_t>(side == 0 ? 0 : side - 1);
  // The cells where the battle view lays them out with the view at its origin.
  f->AreaExtentX = 1000;
  f->AreaExtentY = 16 * f->GridMax;
  f->GridOriginX = f->AreaExtentX / 2 - 96;
  f->GridOriginY = -(f->AreaExtentY / 2);
  for (int32_t r = 0; r <= f->GridMax; ++r)
    for (int32_t c = 0; c <= f->GridMax; ++c) {
      BattleCellRecord& rec = f->CellRecord(r, c);
      // A column step goes right and down, a row step left and down. With GridMax 3 the origin is
      // (404, -24), so cell (1, 2) lies at (452, 24).
      rec.BaseX = f->GridOriginX + 48 * (c - r);
      rec.BaseY = f->GridOriginY + 16 * (c + r);
      rec.ScreenX = rec.BaseX;
      rec.ScreenY = rec.BaseY;
    }
  for (size_t r = 0; r < rows_.size(); ++r)
    for (size_t c = 0; c < rows_[r].size(); ++c) {
      const char ch = rows_[r][c];
      BattleGridCell& g = f->Grid(static_cast<int32_t>(r), static_cast<int32_t>(c));
      // Leaves the cell as it was created, just like the cells beyond a short row.
      if (ch == '#') continue;
      g.Usable = 1;
      g.TerrainCost = 1;
      if (ch >= '0' && ch <= '9') g.TerrainCost = static_cast<uint8_t>(ch - '0');
      if (ch == 'X') g.TerrainCost = 99;
      if (ch == 'a') g.StartMark = 1;
      if (ch == 'b') g.StartMark = 2;
      if (ch == 'x') g.ExitMark = 1;
    }
  uint8_t players = 0, npcs = 0;
  for (const FighterAt& a : fighters_) {
    std::vector<Human>& table = a.npc ? f->NpcTable : f->PlayerTable;
    // An index outside the table throws here instead of writing past its end.
    Human& h = table.at(static_cast<size_t>(a.index));
    h.Present = 1;
    h.Row = static_cast<uint8_t>(a.row);
    h.Col = static_cast<uint8_t>(a.col);
    h.Camp = a.camp;
    h.ShapeCode = a.shape;
    // Ids follow from the index: player slot 2 is 1002, NPC 2 is 100200000.
    h.ManId = a.npc ? 100000000 + a.index * 100000 : 1000 + a.index;
    uint8_t& count = a.npc ? npcs : players;
    // The count is the highest index plus one, not the number of fighters: NPC 3 alone gives 4,
    // with entries 0 to 2 not set present here.
    count = std::max(count, static_cast<uint8_t>(a.index + 1));
    f->MarkFootprint(1, a.row, a.col, a.camp, a.shape);
    f->RaiseTopCamp(a.camp);
  }
  f->PlayerCount = players;
  f->NpcCount = npcs;
  return f;
}

std::string ButtonLayoutFile(const std::vector<std::pair<int32_t, int32_t>>& Records) {
  std::string out;
  // Values go out lowest byte first. The unsigned cast lets negative coordinates through: -1
  // becomes four 0xFF bytes.
  for (const auto& [x, y] : Records)
    for (int32_t v : {x, y})
      for (int32_t k = 0; k < 4; ++k) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
  return out;
}

std::string SpreadButtonLayoutFile() {
  // Record 0 stays at (0, 0), as the buttons count from 1. Button 16 lands on (60, 520).
  std::vector<std::pair<int32_t, int32_t>> records(35, {0, 0});
  for (int32_t i = 1; i < 35; ++i) records[static_cast<size_t>(i)] = {10 + 50 * (i % 15), 470 + 50 * (i / 15)};
  return ButtonLayoutFile(records);
}

void SetUpBattleFromEntry(TQM_Fight& F, uint8_t Kind, int32_t Scene, uint16_t War, int32_t Value, uint8_t CampMode,
                          uint8_t Mode) {
  if (!vr_SceneCtrl) throw std::logic_error("SetUpBattleFromEntry: no scene controller");
  const Tvr_SceneCtrl::TBattleEntry entry =
      Tvr_SceneCtrl::ReadBattleEntry(BattleEntryPayload(Kind, Scene, War, Value, CampMode, Mode));
  // Puts the previous battle back on every way out, including an exception from the set-up.
  struct Restore {
    TQM_Fight* before;
    ~Restore() { QMFight = before; }
  } restore{QMFight};
  QMFight = &F;
  if (entry.WarEffect == 0)
    vr_SceneCtrl->SetupBattle(entry);
  else
    vr_SceneCtrl->SetupEventBattle(entry);
}

std::unique_ptr<TQM_Fight> BattleOfEntry(uint8_t Kind, int32_t Scene) {
  std::unique_ptr<TQM_Fight> f = TQM_Fight::Create();
  SetUpBattleFromEntry(*f, Kind, Scene);
  return f;
}

void RunActionFrames(UiDriver& Ui, int Frames) {
  // QMFight is tested again before each frame, so the loop stops early once a battle has ended.
  // The clock moves first, so that the step sees the new time: five frames cover 100 ms.
  for (int frame = 0; frame < Frames && QMFight; ++frame) {
    Ui.Advance(20);
    QMFight->AdvanceActionFrames(false);
    if (QM) QM->RunFighterEffects();
  }
}

}  // namespace vdtest
