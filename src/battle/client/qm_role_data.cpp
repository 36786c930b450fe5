// The role data of the event battles: per battle map, entries of the
// archives under "rol\" give the limit records, the talk lines, the role
// cells, the behaviour profiles and the battle scene with its grid block.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "base/file_log.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "resources/mrg_file.h"
#include "world/scene/scene_handle.h"

namespace qm_role_data_detail {

// The entry name of a role file name: the part between its last "\" and
// its last ".".
std::string RoleEntryName(const std::string& FileName) {
  const size_t slash = FileName.rfind('\\');
  const size_t from = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = FileName.rfind('.');
  // A dot left of the last "\" belongs to a folder name and cuts nothing: "a.b\c" has from 4 and
  // dot 1 and gives "c", while "x\m12.map" gives "m12".
  return dot == std::string::npos || dot < from ? FileName.substr(from) : FileName.substr(from, dot - from);
}

// The map's entry of one role archive, read whole; false when the archive
// or the entry is missing.
bool ReadRoleEntry(const std::string& DataRoot, const char* Archive, const std::string& FileName,
                   std::vector<uint8_t>& Bytes) {
  std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty(DataRoot + Archive);
  const int32_t index = archive->IndexOf(RoleEntryName(FileName));
  // Bytes stays untouched on false; an exception from the read below passes on to the guard in
  // LoadRoleData.
  if (index < 0) return false;
  Bytes = archive->ReadEntryBytes(index);
  return true;
}

// A scene name is used as an entry name and in paths: letters, digits and
// underscores only.
bool SafeSceneName(const std::string& Name) {
  // LoadBattleScene reads name[0] after this check, so an empty name has to fail here.
  if (Name.empty()) return false;
  for (char ch : Name) {
    const bool ok = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace qm_role_data_detail

void TQM::LoadRoleData(const std::string& FileName) {
  // A damaged archive ends only its own part: the others still load.
  auto guarded = [&FileName](const char* What, auto&& Load) {
    try {
      Load(FileName);
    } catch (const std::exception&) {
      WriteCaughtErrorLog(std::string("battle role data: ") + What + " of " + FileName);
    }
  };
  guarded("role cells", [this](const std::string& F) { LoadRoleCells(F); });
  guarded("talk lines", [this](const std::string& F) { LoadTalkLines(F); });
  guarded("battle scene", [this](const std::string& F) { LoadBattleScene(F); });
  guarded("behaviours", [this](const std::string& F) { LoadBehaviours(F); });
  guarded("limits", [this](const std::string& F) { LoadLimits(F); });
  // Has to follow the limits load, which fills record 0; when that load returned early, the byte
  // comes from what the record held before.
  if (QMFight) QMFight->ScenarioByte = QMFight->LimRecords[0][17];
}

void TQM::LoadLimits(const std::string& FileName) {
  std::vector<uint8_t> bytes;
  if (!QMFight || !qm_role_data_detail::ReadRoleEntry(FDataRoot, "rol\\Lim.mrg", FileName, bytes)) return;
  // Two records of 26 bytes make 52. A shorter entry is refused whole, so the records are not left
  // half new.
  if (bytes.size() < 52) {
    WriteErrorLog("battle role data: the limits of " + FileName + " are short");
    return;
  }
  for (size_t rec = 0; rec < 2; ++rec)
    for (size_t i = 0; i < 26; ++i) QMFight->LimRecords[rec][i] = bytes[rec * 26 + i];
}

void TQM::LoadTalkLines(const std::string& FileName) {
  std::vector<uint8_t> bytes;
  if (!QMFight || !qm_role_data_detail::ReadRoleEntry(FDataRoot, "rol\\Tlk.mrg", FileName, bytes)) return;
  // Whole 8-byte lines count, up to the size of the table: 20 bytes give 2 lines and the last 4
  // bytes are dropped. Lines past n keep their earlier contents.
  const size_t n = std::min(bytes.size() / 8, QMFight->TalkScript.size());
  for (size_t k = 0; k < n; ++k)
    for (size_t i = 0; i < 8; ++i) QMFight->TalkScript[k].Bytes[i] = bytes[k * 8 + i];
}

void TQM::LoadRoleCells(const std::string& FileName) {
  std::vector<uint8_t> bytes;
  if (!QMFight || !qm_role_data_detail::ReadRoleEntry(FDataRoot, "rol\\Rol.mrg", FileName, bytes)) return;
  TQM_Fight& f = *QMFight;
  const size_t n = std::min(bytes.size() / 8, f.RoleCells.size());
  for (size_t k = 0; k < n; ++k) {
    const uint8_t* b = &bytes[k * 8];
    TQM_Fight::TRoleCell& cell = f.RoleCells[k];
    cell.Row = b[0];
    cell.Col = b[1];
    // Low byte first, then narrowed to signed 16 bits: 0x34, 0x12 gives 0x1234, and 0xFF, 0xFF
    // gives -1.
    cell.RoleId = static_cast<int16_t>(b[2] | (b[3] << 8));
    cell.RoleByte = b[4];
    cell.Rest = {b[5], b[6], b[7]};
    // A position outside 0..150 stays in the role list but marks no battle cell. When two entries
    // share a cell, the later one wins.
    if (cell.Row < 151 && cell.Col < 151) {
      BattleCellRecord& rec = f.CellRecord(cell.Row, cell.Col);
      rec.SpawnType = cell.RoleId;
      rec.SpawnCamp = cell.RoleByte;
    }
    // Role id 0 ends the list. The test comes after the store, so the end entry itself still
    // reaches RoleCells.
    if (cell.RoleId == 0) break;
  }
}

void TQM::LoadBehaviours(const std::string& FileName) {
  std::vector<uint8_t> bytes;
  if (!QMFight || !qm_role_data_detail::ReadRoleEntry(FDataRoot, "rol\\Beh.mrg", FileName, bytes)) return;
  const size_t n = std::min(bytes.size() / 32, QMFight->NpcProfiles.size());
  for (size_t k = 0; k < n; ++k)
    for (size_t i = 0; i < 32; ++i) QMFight->NpcProfiles[k].Bytes[i] = bytes[k * 32 + i];
}

// Byte 0 of the entry is the name length, bytes 1 to 10 hold the name and byte 11 the battle
// block. The scene has to be loaded before its block is read, because the extents and the grid are
// copied out of vr_SceneHandle.
void TQM::LoadBattleScene(const std::string& FileName) {
  using namespace qm_role_data_detail;
  std::vector<uint8_t> bytes;
  if (!QMFight || !ReadRoleEntry(FDataRoot, "rol\\Sce.mrg", FileName, bytes)) return;
  if (bytes.size() < 12) {
    WriteErrorLog("battle role data: the scene of " + FileName + " is short");
    return;
  }
  TQM_Fight& f = *QMFight;
  // Capped at 10 so that the name cannot run into the block number at byte 11.
  const size_t length = std::min<size_t>(bytes[0], 10);
  const std::string name(bytes.begin() + 1, bytes.begin() + 1 + static_cast<std::ptrdiff_t>(length));
  FBattleBlock = bytes[11];
  if (!SafeSceneName(name)) {
    WriteErrorLog("battle role data: scene name of " + FileName + " refused");
    return;
  }
  // 2. The number after an optional "g"; a name that is no number keeps 0.
  const std::string digits = name[0] == 'g' || name[0] == 'G' ? name.substr(1) : name;
  int32_t number = 0;
  f.SceneNo = ParseSceneNumber(digits, number) ? number : 0;
  // 3, 4, 5.
  if (vr_SceneHandle) vr_SceneHandle->LoadScene(name);
  // The number indexes BattleBlocks below, so it is brought into range first; block 0 stands in
  // for one out of range.
  if (FBattleBlock >= TVQ_SceneHandle::kMaxBattleBlocks) {
    WriteErrorLog("battle role data: no battle block " + std::to_string(FBattleBlock) + " in " + name);
    FBattleBlock = 0;
  }
  // Static, so the reference below stays valid when there is no scene handle and the same steps
  // run on a default block.
  static const BattleGridBlock kNoBlock;
  const BattleGridBlock& block = vr_SceneHandle ? vr_SceneHandle->BattleBlocks[FBattleBlock] : kNoBlock;
  // With GridX 900 and OriginX 300 the extent is 700 and the map offset -300.
  f.AreaExtentX = block.GridX - block.OriginX + 100;
  f.AreaExtentY = block.GridY - block.OriginY + 100;
  f.MapOffsetX = -block.OriginX;
  f.MapOffsetY = -block.OriginY;
  if (block.GridSize < 0 || block.GridSize > TQM_Fight::kGridSide - 1)
    WriteErrorLog("battle role data: grid size " + std::to_string(block.GridSize) + " of " + name +
                  " is cut to 0..250");
  // Clamped before the narrowing to a byte: an uncut 300 would wrap to 44.
  f.GridMax = static_cast<uint8_t>(std::clamp(block.GridSize, 0, TQM_Fight::kGridSide - 1));
  // GridMax is the last index, not a count: 20 copies 21 by 21 cells. Grid takes row then column,
  // the block's Cell column then row, so the swapped arguments are needed.
  for (int32_t r = 0; r <= f.GridMax; ++r)
    for (int32_t c = 0; c <= f.GridMax; ++c) f.Grid(r, c) = block.Cell(c, r);
}
