#pragma once
// A projectile manager: 1,000 projectiles and 1,000 free-standing bursts,
// with the throw range table of dat\snowlen.dat that turns a throw distance
// into a launch angle. One global instance serves the whole map (snowball
// throws and hits, the sea fort's gun); it is made on demand and cleared and
// freed on every change of map. Each sea-zone battery owns another.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/sea/ammu_fire.h"
#include "features/sea/ammunition.h"

class TMarn_AmmuManager {
 public:
  static constexpr int32_t kShellSlots = 1000;
  static constexpr int32_t kBurstSlots = 1000;
  static constexpr int32_t kRangeRows = 360;
  static constexpr int32_t kRangeColumns = 31;
  using TRangeRow = std::array<uint16_t, kRangeColumns>;

  // Loads the range table; a field of dat\snowlen.dat that is not a number
  // throws vd::RangeError (logged) and no manager is made. A missing file
  // leaves the table zero.
  static std::unique_ptr<TMarn_AmmuManager> Create();
  TMarn_AmmuManager();
  ~TMarn_AmmuManager();
  TMarn_AmmuManager(const TMarn_AmmuManager&) = delete;
  TMarn_AmmuManager& operator=(const TMarn_AmmuManager&) = delete;

  // A projectile in a free slot: thrown (mode 1, ballistic) or straight
  // (mode 4). The slot, or -1 when all are used.
  int32_t AddThrownShell(uint32_t Id, uint8_t Kind, uint8_t ThrowReport, uint8_t Type, uint8_t Npc, uint8_t Report,
                         int32_t TargetY, int32_t TargetX, int32_t StartY, int32_t StartX, int32_t Angle);
  int32_t AddShell(uint32_t Id, uint8_t Kind, uint8_t ThrowReport, uint8_t Type, uint8_t Npc, uint8_t Report,
                   int32_t TargetY, int32_t TargetX, int32_t StartY, int32_t StartX, int32_t Angle);
  // A burst at (X, Y); on a man (ManId not 0) the burst keeps his slot and
  // offset and the man table takes Style. The slot, or -1.
  int32_t AddBurst(uint32_t Id, uint8_t Kind, uint8_t Style, int32_t ManId, int32_t Y, int32_t X);
  // Frees every shell (burst) with the id.
  void RemoveShell(uint32_t Id);
  void RemoveBurst(uint32_t Id);
  // Frees every shell and burst; the global instance then frees itself and
  // clears vr_AmmuManager (the caller does not touch it again).
  void Clear();

  // Launch angle 15..45 of a throw from (FromX, FromY) at the target; -1 when
  // the range table has no band for the distance.
  int32_t ThrowAngle(int32_t FromX, int32_t FromY, int32_t TargetY, int32_t TargetX) const;
  // Code 184 sub 160: [int32 thrower][uint16 projectile id][uint16 x][uint16 y].
  void OnThrowMessage(int32_t Kind, const std::string& Body);
  // Code 184 sub 161: [uint16 burst id][uint16 x + 30000][uint16 y + 30000][int32 man id].
  void OnSnowHitMessage(int32_t Type, const std::string& Body);

  // The frame's flights (scene update) and the shells' drawing (scene draw).
  void UpdateShells();
  void DrawShells() const;
  // The bursts at the view origin, while any exists.
  void DrawIfActive(int32_t ViewX, int32_t ViewY);

  TMarn_Ammunition* ShellAt(int32_t Slot) const;
  TMarn_AmmuFire* BurstAt(int32_t Slot) const;

  int32_t FBurstTop = 0, FShellTop = 0;
  int32_t FBurstCount = 0, FShellCount = 0;
  uint8_t FBurstsPresent = 0;
  uint8_t FLastThrowKind = 0;
  std::vector<TRangeRow> FRanges = std::vector<TRangeRow>(kRangeRows);

 private:
  int32_t PlaceShell(std::unique_ptr<TMarn_Ammunition> Shell);
  void FreeShellSlot(int32_t Slot);
  void FreeBurstSlot(int32_t Slot);
  void LowerShellTop();
  void LowerBurstTop();
  void LoadRanges();

  std::vector<std::unique_ptr<TMarn_Ammunition>> FShells = std::vector<std::unique_ptr<TMarn_Ammunition>>(kShellSlots);
  std::vector<std::unique_ptr<TMarn_AmmuFire>> FBursts = std::vector<std::unique_ptr<TMarn_AmmuFire>>(kBurstSlots);
  TMarn_BurstSprites FSprites;
};

// The map's projectile manager; none before its first use.
extern TMarn_AmmuManager* vr_AmmuManager;
// The global manager, made when missing (throws vd::RangeError when the range
// table cannot be read: the message that needed it is dropped).
TMarn_AmmuManager& EnsureAmmuManager();
