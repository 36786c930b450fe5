/*
 * Holds flying shells and bursts in two fixed slot tables and turns snowball messages into entries
 * there. A throw message looks up the launch angle in the range table and adds a shell; a hit
 * message adds a burst. UpdateShells then steps the shells and frees those that have ended, while
 * the bursts advance and are freed as DrawIfActive draws them. For both tables the count is the
 * number of used slots and the top is one past the highest used slot, so loops can stop there;
 * whatever fills or frees a slot must keep both right.
 */
#include "features/sea/ammu_manager.h"

#include <cmath>

#include "base/data_root.h"
#include "base/file_log.h"
#include "features/sea/sea_geometry.h"
#include "platform/files.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "ui/now_time.h"
#include "world/own/man_effect_frames.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

TMarn_AmmuManager* vr_AmmuManager = nullptr;

// Create may throw, and the assignment is then not reached, so the pointer stays null and the next
// call tries again. The raw pointer owns the object until Clear deletes it.
TMarn_AmmuManager& EnsureAmmuManager() {
  if (!vr_AmmuManager) vr_AmmuManager = TMarn_AmmuManager::Create().release();
  return *vr_AmmuManager;
}

namespace {

const char kSnowLenPath[] = "dat\\snowlen.dat";
// One length byte and 123 characters: 31 fields of three characters with one separator between
// neighbours, 31 * 3 + 30 = 123. That is why SnowLenField finds column c at c * 4.
constexpr size_t kSnowLenRowSize = 124;
constexpr uint16_t kSnowballItem = 58107;
// The byte a snowball's bag entry carries, as the wish and sand items' do.
constexpr uint8_t kSnowballByte = 200;

// A range field: three characters, blanks around the digits, a decimal number.
uint16_t SnowLenField(const std::string& Text, size_t Row, size_t Column) {
  // A row too short for the column gives an empty field, which is refused below like any other
  // non-number.
  std::string field = Text.size() > Column * 4 ? Text.substr(Column * 4, 3) : std::string();
  const size_t first = field.find_first_not_of(' ');
  const size_t last = field.find_last_not_of(' ');
  field = first == std::string::npos ? std::string() : field.substr(first, last - first + 1);
  bool digits = !field.empty();
  for (char c : field) digits = digits && c >= '0' && c <= '9';
  if (!digits) {
    WriteErrorLog(vd::Format("%s row %d field %d: not a number", kSnowLenPath, static_cast<int>(Row + 1),
                             static_cast<int>(Column + 1)));
    throw vd::RangeError("throw range table: a field that is not a number");
  }
  return static_cast<uint16_t>(std::stoi(field));
}

// Low byte first. The casts to uint8_t keep a byte above 127 from being sign-extended. Bounds are
// not checked here, so callers test the body's size first.
uint16_t ThrowRecordWord(const std::string& B, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(B[At]) | static_cast<uint8_t>(B[At + 1]) << 8);
}

int32_t ThrowRecordDword(const std::string& B, size_t At) {
  return static_cast<int32_t>(static_cast<uint32_t>(ThrowRecordWord(B, At)) |
                              static_cast<uint32_t>(ThrowRecordWord(B, At + 2)) << 16);
}

}  // namespace

TMarn_AmmuManager::TMarn_AmmuManager() = default;
TMarn_AmmuManager::~TMarn_AmmuManager() = default;

std::unique_ptr<TMarn_AmmuManager> TMarn_AmmuManager::Create() {
  auto manager = std::make_unique<TMarn_AmmuManager>();
  manager->LoadRanges();
  return manager;
}

void TMarn_AmmuManager::LoadRanges() {
  const std::string path = DataRoot + kSnowLenPath;
  if (!platform::FileExists(path)) return;
  std::string bytes;
  if (!platform::ReadFile(path, bytes)) {
    WriteErrorLog(vd::Format("%s: read error", path.c_str()));
    throw vd::RangeError("throw range table unreadable");
  }
  size_t rows = bytes.size() / kSnowLenRowSize;
  if (bytes.size() % kSnowLenRowSize != 0)
    WriteErrorLog(vd::Format("%s: %d bytes after the last whole row left out", path.c_str(),
                             static_cast<int>(bytes.size() % kSnowLenRowSize)));
  // Rows past 360 are ignored; when there are fewer, the remaining headings keep zero ranges, for
  // which ThrowAngle gives 45.
  rows = std::min<size_t>(rows, kRangeRows);
  for (size_t r = 0; r < rows; ++r) {
    const size_t at = r * kSnowLenRowSize;
    // The length byte is capped at 123 so that the text cannot run into the next row.
    const size_t length = std::min<size_t>(static_cast<uint8_t>(bytes[at]), kSnowLenRowSize - 1);
    const std::string text = bytes.substr(at + 1, length);
    for (size_t c = 0; c < kRangeColumns; ++c) FRanges[r][c] = SnowLenField(text, r, c);
  }
}

// -- Slots -------------------------------------------------------------------------------

TMarn_Ammunition* TMarn_AmmuManager::ShellAt(int32_t Slot) const {
  return Slot >= 0 && Slot < kShellSlots ? FShells[static_cast<size_t>(Slot)].get() : nullptr;
}

TMarn_AmmuFire* TMarn_AmmuManager::BurstAt(int32_t Slot) const {
  return Slot >= 0 && Slot < kBurstSlots ? FBursts[static_cast<size_t>(Slot)].get() : nullptr;
}

// Called after slots are emptied: it steps down over every empty slot at the end, not just the one
// freed last.
void TMarn_AmmuManager::LowerShellTop() {
  while (FShellTop > 0 && !FShells[static_cast<size_t>(FShellTop - 1)]) --FShellTop;
}

void TMarn_AmmuManager::LowerBurstTop() {
  while (FBurstTop > 0 && !FBursts[static_cast<size_t>(FBurstTop - 1)]) --FBurstTop;
}

// The slot must hold a shell, since the count is lowered without a check.
void TMarn_AmmuManager::FreeShellSlot(int32_t Slot) {
  FShells[static_cast<size_t>(Slot)].reset();
  --FShellCount;
  LowerShellTop();
}

void TMarn_AmmuManager::FreeBurstSlot(int32_t Slot) {
  FBursts[static_cast<size_t>(Slot)].reset();
  --FBurstCount;
  LowerBurstTop();
}

// Takes the lowest free slot, so holes are filled before the top grows. When none is free the
// shell is destroyed with the parameter.
int32_t TMarn_AmmuManager::PlaceShell(std::unique_ptr<TMarn_Ammunition> Shell) {
  for (int32_t i = 0; i < kShellSlots; ++i) {
    if (FShells[static_cast<size_t>(i)]) continue;
    FShells[static_cast<size_t>(i)] = std::move(Shell);
    ++FShellCount;
    if (i >= FShellTop) FShellTop = i + 1;
    return i;
  }
  return -1;
}

int32_t TMarn_AmmuManager::AddThrownShell(uint32_t Id, uint8_t Kind, uint8_t ThrowReport, uint8_t Type, uint8_t Npc,
                                          uint8_t Report, int32_t TargetY, int32_t TargetX, int32_t StartY,
                                          int32_t StartX, int32_t Angle) {
  if (FShellCount >= kShellSlots) return -1;
  auto shell = std::make_unique<TMarn_Ammunition>(Kind, Type, TargetY, TargetX, StartY, StartX, Angle);
  shell->FId = Id;
  shell->FMode = 1;
  shell->FReport = Report;
  shell->FNpc = Npc;
  shell->FThrowReport = ThrowReport;
  return PlaceShell(std::move(shell));
}

int32_t TMarn_AmmuManager::AddShell(uint32_t Id, uint8_t Kind, uint8_t ThrowReport, uint8_t Type, uint8_t Npc,
                                    uint8_t Report, int32_t TargetY, int32_t TargetX, int32_t StartY, int32_t StartX,
                                    int32_t Angle) {
  const int32_t slot =
      AddThrownShell(Id, Kind, ThrowReport, Type, Npc, Report, TargetY, TargetX, StartY, StartX, Angle);
  // The mode is changed before the first Step, so the shell never flies as a ballistic one.
  if (TMarn_Ammunition* shell = ShellAt(slot)) shell->FMode = 4;
  return slot;
}

int32_t TMarn_AmmuManager::AddBurst(uint32_t Id, uint8_t Kind, uint8_t Style, int32_t ManId, int32_t Y, int32_t X) {
  if (!TMarn_AmmuFire::KnownKind(Kind)) return -1;
  for (int32_t i = 0; i < kBurstSlots; ++i) {
    if (FBursts[static_cast<size_t>(i)]) continue;
    auto burst = std::make_unique<TMarn_AmmuFire>(Kind, FSprites.Get(Kind));
    burst->FId = Id;
    if (ManId != 0) {
      burst->FAttachedSlot = vr_Mans ? vr_Mans->IndexOfId(ManId) : -1;
      // The offset is the man's position minus the burst's. An unknown man leaves it at zero and
      // the burst is still added at (X, Y).
      if (const Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(burst->FAttachedSlot) : nullptr) {
        burst->FOffsetX = man->GetX() - X;
        burst->FOffsetY = man->GetY() - Y;
        vr_Mans->FEffectKind = Style;
      }
    }
    burst->FX = X;
    burst->FY = Y;
    FBursts[static_cast<size_t>(i)] = std::move(burst);
    ++FBurstCount;
    if (i >= FBurstTop) FBurstTop = i + 1;
    FBurstsPresent = 1;
    return i;
  }
  return -1;
}

// Ids may repeat, so the search goes on after a match. The top is lowered after the loop, which
// keeps the loop's bound fixed.
void TMarn_AmmuManager::RemoveShell(uint32_t Id) {
  for (int32_t i = 0; i < FShellTop; ++i)
    if (FShells[static_cast<size_t>(i)] && FShells[static_cast<size_t>(i)]->FId == Id) {
      FShells[static_cast<size_t>(i)].reset();
      --FShellCount;
    }
  LowerShellTop();
}

void TMarn_AmmuManager::RemoveBurst(uint32_t Id) {
  for (int32_t i = 0; i < FBurstTop; ++i)
    if (FBursts[static_cast<size_t>(i)] && FBursts[static_cast<size_t>(i)]->FId == Id) {
      FBursts[static_cast<size_t>(i)].reset();
      --FBurstCount;
    }
  LowerBurstTop();
}

void TMarn_AmmuManager::Clear() {
  for (auto& shell : FShells) shell.reset();
  for (auto& burst : FBursts) burst.reset();
  FShellCount = FShellTop = FBurstCount = FBurstTop = 0;
  FBurstsPresent = 0;
  // Only the global instance deletes itself; one owned elsewhere is just emptied and can be used
  // again. Nothing may touch a member after the delete.
  if (vr_AmmuManager == this) {
    vr_AmmuManager = nullptr;
    delete this;
  }
}

// -- Throws ------------------------------------------------------------------------------

int32_t TMarn_AmmuManager::ThrowAngle(int32_t FromX, int32_t FromY, int32_t TargetY, int32_t TargetX) const {
  const uint8_t d = DirectionToward(FromX, FromY, TargetX, TargetY);
  int32_t x = FromX, y = FromY;
  // These shifts from feet to hand must match those in the TMarn_Ammunition constructor for type
  // 4, or the angle would be chosen for another start point than the one flown from.
  if (d == 0) y -= 50;
  if (d >= 1 && d <= 3) x -= 30, y -= 25;
  if (d == 4) y += 10;
  if (d >= 5 && d <= 7) x += 30, y -= 25;
  const double dx = static_cast<double>(TargetX) - x, dy = static_cast<double>(TargetY) - y;
  const int32_t D = static_cast<int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
  const int32_t H = HeadingAngle(d, x, y, TargetX, TargetY);
  if (H < 0 || H >= kRangeRows) return -1;
  const TRangeRow& R = FRanges[static_cast<size_t>(H)];
  // Column j is the shortest distance for angle 15 + j. If column 4 held 120 and column 5 held
  // 130, a distance of 125 would give 19. Once both ends are ruled out, some neighbouring pair
  // must enclose the distance, and the first such pair wins.
  if (D >= R[30]) return 45;
  if (D < R[0]) return 15;
  for (size_t j = 0; j < 30; ++j)
    if (R[j] <= D && D < R[j + 1]) return 15 + static_cast<int32_t>(j);
  return -1;
}

void TMarn_AmmuManager::OnThrowMessage(int32_t Kind, const std::string& Body) {
  if (Body.size() < 10) throw vd::RangeError("throw record too short");
  // Several throws may share one message; leftover bytes shorter than a record are ignored.
  for (size_t at = 0; at + 10 <= Body.size(); at += 10) {
    const int32_t thrower = ThrowRecordDword(Body, at);
    const uint16_t id = ThrowRecordWord(Body, at + 4);
    const int32_t tx = ThrowRecordWord(Body, at + 6), ty = ThrowRecordWord(Body, at + 8);
    FLastThrowKind = static_cast<uint8_t>(Kind);
    uint8_t report = 0;
    if (vr_Mans && vr_Mans->MyRole && vr_Mans->MyRole->FId == thrower) {
      // The thrown snowball leaves the bag: a free entry, else one on the belt.
      if (vr_Role1 && !vr_Role1->RemoveBagItem(kSnowballItem, 0, kSnowballByte, entry_state::kFree))
        vr_Role1->RemoveBagItem(kSnowballItem, 0, kSnowballByte, entry_state::kOnBelt);
      // Marks the player's own throw, so that this client reports where the snowball lands.
      report = 1;
    }
    Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(thrower)) : nullptr;
    // A thrower who is not in the man table gets no shell, but the other records are still
    // handled.
    if (!man) continue;
    // Walking or standing men turn to throw; engaged, leaping or riding men are busy.
    if (man->FAction < 2) FaceThrowTarget(*man, tx, ty);
    const int32_t sx = man->GetX() - 5, sy = man->GetY() - 40;
    const int32_t angle = ThrowAngle(sx, sy, ty, tx);
    if (angle < 0) continue;
    AddThrownShell(id, 11, report, 4, 0, 0, ty, tx, sy, sx, angle);
  }
}

void TMarn_AmmuManager::OnSnowHitMessage(int32_t /*Type*/, const std::string& Body) {
  if (Body.size() < 10) throw vd::RangeError("snowball hit record too short");
  const uint16_t id = ThrowRecordWord(Body, 0);
  // The bias lets an unsigned field carry points left of or above the map: 29950 stands for -50.
  const int32_t x = ThrowRecordWord(Body, 2) - 30000, y = ThrowRecordWord(Body, 4) - 30000;
  const int32_t man = ThrowRecordDword(Body, 6);
  // Half the frame size is taken off to centre the burst: kind 12 is 60 by 60, kind 11 is 100 by
  // 100.
  if (man != 0)
    AddBurst(id, 12, 0, man, y - 30, x - 30);
  else
    AddBurst(id, 11, 0, 0, y - 50, x - 50);
}

// -- The frame ---------------------------------------------------------------------------

void TMarn_AmmuManager::UpdateShells() {
  // FShellTop is read again on each turn because freeing a shell can lower it.
  for (int32_t i = 0; i < FShellTop; ++i) {
    TMarn_Ammunition* shell = FShells[static_cast<size_t>(i)].get();
    if (!shell) continue;
    try {
      // An exception is logged for the one shell, which keeps its slot and is stepped again next
      // frame; the others still fly.
      if (!shell->Step()) continue;
      // A snowball frees every shell of its id; a fort shell only its own slot.
      if (shell->FKind == 11)
        RemoveShell(shell->FId);
      else
        FreeShellSlot(i);
    } catch (const std::exception& e) {
      WriteErrorLog(vd::Format("projectile %u step: %s", shell->FId, e.what()));
    }
  }
}

void TMarn_AmmuManager::DrawShells() const {
  for (int32_t i = 0; i < FShellTop; ++i)
    if (const TMarn_Ammunition* shell = FShells[static_cast<size_t>(i)].get()) shell->Draw();
}

void TMarn_AmmuManager::DrawIfActive(int32_t ViewX, int32_t ViewY) {
  if (!FBurstsPresent) return;
  for (int32_t i = 0; i < FBurstTop; ++i) {
    TMarn_AmmuFire* burst = FBursts[static_cast<size_t>(i)].get();
    if (!burst) continue;
    // DrawFree also advances the animation, so FFinished can become set during this call.
    burst->DrawFree(ViewX, ViewY);
    // A finished burst gives its slot back at once, so new ones keep showing.
    if (burst->FFinished) FreeBurstSlot(i);
  }
  if (FBurstCount == 0) FBurstsPresent = 0;
}
