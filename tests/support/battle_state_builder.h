#pragma once
// Fixtures of the battle engine: the shared random table, the fighter
// picture archive, the battle music and a battle state built from an ASCII
// grid with fighters on it.
//
//   vdtest::BattleStateBuilder b;
//   b.Kind(4).Map(100).Seed(250).Grid({
//       "a..#",
//       ".X.x",
//       "..3b"});
//   b.Npc(0, 1, 2, 2);                 // NPC 0 of camp 2 on (1, 2)
//   std::unique_ptr<TQM_Fight> f = b.Build();
//
// Grid characters: '#' unusable; '.' usable of cost 1; '0'..'9' usable of
// that cost; 'X' usable of cost 99 (impassable); 'a'/'b' start cells of
// camp 1/2; 'x' an exit cell. Every usable cell but the digits costs 1.
// The cells get their picture and screen points as the battle view lays
// them out (area 1000 x 16 GridMax, view at the origin); every fighter's
// camp raises TopCamp.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/engine/qm_fight.h"

class TQM;

namespace platform {
class ScopedCaptureAudio;
}

namespace vdtest {

class TempDir;
class KFArchiveSet;
class UiDriver;

// A 256 x 256 random table, byte (r, c) = Fill(r, c); by default
// (r * 7 + c * 13 + 5) mod 256, so its diagonal is (20 k + 5) mod 256.
using RandomTable = std::array<std::array<uint8_t, 256>, 256>;
RandomTable MakeRandomTable(const std::function<uint8_t(int, int)>& Fill = {});
// The table as "FightDat\RandomTab.Dat" holds it: 256 records of 256 bytes.
std::string RandomTableFile(const RandomTable& Table);
// Copies the table into the battle manager.
void InstallRandomTable(TQM& Manager, const RandomTable& Table);

// A button layout file: one record of two little-endian 32-bit values (x, y)
// per entry, record 0 first.
std::string ButtonLayoutFile(const std::vector<std::pair<int32_t, int32_t>>& Records);
// The default layout file (FightDat\BtDefine.dat) with every command button
// on a spot of its own: button i at (10 + 50 x (i mod 15), 470 + 50 x (i div 15)),
// below the battle field the tests fight on.
std::string SpreadButtonLayoutFile();

// Adds the fighter picture "014" (w x h, one colour) to the archive of the
// set ("pic\\KongFu3.mrg" unless another is named).
void AddFighterPicture(KFArchiveSet& Set, int32_t W, int32_t H, const std::string& Archive = "pic\\KongFu3.mrg");

// The battle music: writes "Sound\\Sound3.mrg" with the tracks "BAK001",
// "Fight", "Fight3" and "sea", makes the sound manager over a capture device
// and switches music on; frees it at the end.
class BattleMusic {
 public:
  explicit BattleMusic(const TempDir& Dir);
  ~BattleMusic();
  BattleMusic(const BattleMusic&) = delete;
  BattleMusic& operator=(const BattleMusic&) = delete;

 private:
  std::unique_ptr<platform::ScopedCaptureAudio> audio_;
};

class BattleStateBuilder {
 public:
  BattleStateBuilder& Kind(uint8_t BattleKind) {
    kind_ = BattleKind;
    return *this;
  }
  BattleStateBuilder& Map(int32_t MapId) {
    map_ = MapId;
    return *this;
  }
  BattleStateBuilder& Seed(uint32_t Seed_) {
    seed_ = Seed_;
    return *this;
  }
  // Rows top to bottom; GridMax becomes the larger side - 1 (cells beyond a
  // short row are unusable).
  BattleStateBuilder& Grid(std::vector<std::string> Rows) {
    rows_ = std::move(Rows);
    return *this;
  }
  // A present player fighter (slot 0 is the own one) / NPC fighter on its
  // anchor cell, marked on the presence counters in mode 1 with its shape.
  BattleStateBuilder& Player(int32_t Slot, int32_t Row, int32_t Col, uint8_t Camp, uint8_t Shape = 0);
  BattleStateBuilder& Npc(int32_t Index, int32_t Row, int32_t Col, uint8_t Camp, uint8_t Shape = 0);

  std::unique_ptr<TQM_Fight> Build() const;

 private:
  struct FighterAt {
    bool npc;
    int32_t index, row, col;
    uint8_t camp, shape;
  };
  uint8_t kind_ = 1;
  int32_t map_ = 100;
  uint32_t seed_ = 0;
  std::vector<std::string> rows_;
  std::vector<FighterAt> fighters_;
};

// The scene controller's set-up of a battle entry (message 209 of the kind
// on scene Scene) over the battle state F, as the battle start runs it: the
// battle kind, the map number and the end rules of the two camp records;
// with a war effect (of the event pack's effect table) the event battle's
// set-up from that war; Value is the entry's start value (bytes 16-19), the
// seed of the shared random picks, CampMode the own camp's mode (byte 10,
// the knock-out rule), Mode byte 11, how the own client takes part (6
// watches). Needs the scene controller (vr_SceneCtrl); QMFight is F only
// while it runs.
void SetUpBattleFromEntry(TQM_Fight& F, uint8_t Kind, int32_t Scene = 100, uint16_t War = 0, int32_t Value = 0,
                          uint8_t CampMode = 0, uint8_t Mode = 0);
// A battle state made and set up that way.
std::unique_ptr<TQM_Fight> BattleOfEntry(uint8_t Kind, int32_t Scene = 100);
// Frames of the battle step on the running battle (QMFight): each moves
// Ui's clock on 20 ms, advances the fighters' action stages and runs the
// battle manager's effect pass.
void RunActionFrames(UiDriver& Ui, int Frames);

}  // namespace vdtest
