/*
 * Loads a scene entry from the archives into the one scene object that the walk tests and drawing
 * passes read. LoadScene settles the entry name, lets weather and stage slots react, and stops
 * there if that entry is already the current one. Otherwise the raw bytes are walked twice with
 * the same kind of cursor: CheckEntry judges limits and length without touching the scene, then
 * ReadEntry stores the fields with no tests of its own. Both walks must follow the same byte
 * layout, so a change to one needs the matching change in the other. Corrections keyed on the
 * background's number come last.
 */
#include "world/scene/scene_handle.h"

#include <algorithm>
#include <string>

#include "base/file_log.h"
#include "battle/engine/qm_fight.h"
#include "platform/range_error.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"

TVQ_SceneHandle* vr_SceneHandle = nullptr;

namespace scene_entry_detail {

// Offsets of the entry header.
constexpr size_t kNameBytes = 51;  // length byte and 50 bytes of text
constexpr size_t kHeaderBytes = 59;
// Frame interval 2, name 51, six 16-bit fields 12 and four single bytes 4 make 69.
constexpr size_t kElementBytes = 69;  // before the footprint block
constexpr size_t kBlockHeaderBytes = 9;

// The forced snow of the snow maps: held item, weather kind and amount.
constexpr int32_t kSnowItem = 60547;
constexpr int32_t kFirstSnowMap = 10804, kLastSnowMap = 10852;

// A bounded little-endian reader over one scene entry. Reads past the end
// give zeros and clear Ok, so a check pass can read on and judge once.
class TEntryCursor {
 public:
  explicit TEntryCursor(std::span<const uint8_t> Bytes) : bytes_(Bytes) {}
  bool Ok() const { return ok_; }
  size_t Pos() const { return pos_; }
  // Comparing Count with the bytes left avoids an overflowing sum, and pos_ never passes the end,
  // so the subtraction cannot wrap. After a failure nothing sets ok_ back to true.
  bool Skip(size_t Count) {
    if (Count > bytes_.size() - pos_) {
      ok_ = false;
      pos_ = bytes_.size();
      return false;
    }
    pos_ += Count;
    return true;
  }
  // The pointer leads into the caller's bytes and lives only as long as they do; it is null when
  // fewer than Count bytes are left.
  const uint8_t* Take(size_t Count) {
    const size_t at = pos_;
    return Skip(Count) ? bytes_.data() + at : nullptr;
  }
  uint8_t U8() {
    const uint8_t* p = Take(1);
    return p ? p[0] : 0;
  }
  uint16_t U16() {
    const uint8_t* p = Take(2);
    return p ? static_cast<uint16_t>(p[0] | p[1] << 8) : 0;
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

bool BattleRunsOnArenaMaps() {
  return QMFight && QMFight->BattleKind == 3 && QMFight->MapId >= 5609 && QMFight->MapId <= 5708;
}

}  // namespace scene_entry_detail

// Value is written only on success, so callers keep their old number after a refusal. A lone sign,
// a blank or any trailing character refuses the whole text; leading zeros are accepted, so "0015"
// gives 15.
bool ParseSceneNumber(std::string_view Text, int32_t& Value) {
  if (Text.empty()) return false;
  size_t at = 0;
  bool negative = false;
  if (Text[0] == '+' || Text[0] == '-') {
    negative = Text[0] == '-';
    at = 1;
  }
  if (at >= Text.size()) return false;
  int64_t v = 0;
  for (; at < Text.size(); ++at) {
    const char ch = Text[at];
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
    // One more than INT32_MAX is let through because the sign is applied later: "-2147483648" must
    // pass, while the same digits without the minus fail the final range test. Stopping here also
    // keeps v far from 64-bit overflow on long digit strings.
    if (v > int64_t{INT32_MAX} + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  Value = static_cast<int32_t>(v);
  return true;
}

int32_t OwnSceneMapId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
}

TVQ_SceneHandle::TVQ_SceneHandle() {
  ShowUpperLayers = true;
  for (int32_t k = 2; k <= 12; ++k)
    PicArchives[static_cast<size_t>(k - 2)] = Tvr_MrgFile::OpenOrEmpty("pic\\Scene" + std::to_string(k) + ".mrg");
  OpenScenePicFile();
  Ground = std::make_unique<TGroundHandle>();
  // The index order matters to FindSceneEntry: WSG at 0, WSG2 to WSG11 at 1 to 10, WSG99 at 11.
  SceneArchives[0] = Tvr_MrgFile::OpenOrEmpty("dat\\WSG.dat");
  for (int32_t k = 2; k <= 11; ++k)
    SceneArchives[static_cast<size_t>(k - 1)] = Tvr_MrgFile::OpenOrEmpty("dat\\WSG" + std::to_string(k) + ".dat");
  SceneArchives[11] = Tvr_MrgFile::OpenOrEmpty("dat\\WSG99.dat");
  Loaded = false;
  // All slots are made once here and reused by every load, which is why Element can dereference
  // them without a null test.
  for (auto& layer : Elements)
    for (auto& slot : layer) slot = std::make_unique<TElmHandle>(this);
}

TVQ_SceneHandle::~TVQ_SceneHandle() = default;

TElmHandle& TVQ_SceneHandle::Element(int32_t Layer, int32_t Index) {
  if (Layer < kFirstLayer || Layer > kLastLayer || Index < 0 || Index >= kLayerSlots)
    throw vd::RangeError("scene element " + std::to_string(Layer) + "/" + std::to_string(Index) + " out of range");
  return *Elements[static_cast<size_t>(Layer - kFirstLayer)][static_cast<size_t>(Index)];
}

const TElmHandle& TVQ_SceneHandle::Element(int32_t Layer, int32_t Index) const {
  return const_cast<TVQ_SceneHandle*>(this)->Element(Layer, Index);
}

uint16_t& TVQ_SceneHandle::LayerCountOf(int32_t Layer) {
  if (Layer < kFirstLayer || Layer > kLastLayer) throw vd::RangeError("scene layer out of range");
  return LayerCount[static_cast<size_t>(Layer - kFirstLayer)];
}

uint16_t TVQ_SceneHandle::LayerCountOf(int32_t Layer) const {
  return const_cast<TVQ_SceneHandle*>(this)->LayerCountOf(Layer);
}

// Covers every slot, not just those in use: ReadEntry fills only the counted ones, so a smaller
// scene would otherwise keep pictures of a larger one. The layer counts are left alone.
void TVQ_SceneHandle::ResetElements() {
  for (auto& layer : Elements)
    for (auto& element : layer) {
      element->Visibility = 0;
      element->ResetPicture();
    }
}

void TVQ_SceneHandle::ClearBattleBlocks() {
  BattleBlockCount = 0;
  for (BattleGridBlock& block : BattleBlocks) {
    block.OriginX = block.OriginY = block.GridX = block.GridY = 0;
    // GridSize is a public field, so it is clamped before it bounds the cell loops.
    const int32_t n = std::clamp(block.GridSize, 0, BattleGridBlock::kSide);
    for (int32_t r = 0; r < n; ++r)
      for (int32_t c = 0; c < n; ++c) block.Cell(r, c) = BattleGridCell{0, 0, 0, 1};
  }
}

// The returned archive stays owned by SceneArchives. Index is the position inside that archive and
// means nothing without it; it is -1 when the result is null.
Tvr_MrgFile* TVQ_SceneHandle::FindSceneEntry(const std::string& S, int32_t& Index) const {
  // WSG99 first, then WSG11 down to WSG2, then WSG: an entry in a newer
  // archive hides the same name in the older ones.
  static constexpr size_t kOrder[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  for (size_t k : kOrder) {
    Tvr_MrgFile* archive = SceneArchives[k].get();
    if (!archive) continue;
    Index = archive->IndexOf(S);
    if (Index >= 0) return archive;
  }
  Index = -1;
  return nullptr;
}

// Tests the own man's NowMap, not the scene being loaded. That matters because maps 10804 to 10811
// read the entry of 10802, which lies outside the snow range, so the resolved id would miss them.
void ApplySnowMapWeather() {
  if (QMFight || !vr_SceneCtrl) return;
  Tvr_SceneCtrl& scene = *vr_SceneCtrl;
  const int32_t map = OwnSceneMapId();
  // FSavedWeather has three states: 0 nothing saved, 1 the switch was on, 2 it was off. Losing the
  // item on a snow map also ends in the restoring branch at the next call.
  if (map >= scene_entry_detail::kFirstSnowMap && map <= scene_entry_detail::kLastSnowMap && vr_Role1 &&
      vr_Role1->HasItemCount(scene_entry_detail::kSnowItem, 0, 1)) {
    // Saved once: a second snow map must not save the forced switch as
    // the player's own.
    if (scene.FSavedWeather == 0) scene.FSavedWeather = scene.FWeatherOn ? 1 : 2;
    // Has to come before MapWeather is used two lines down.
    CreateMapWeather();
    scene.FWeatherOn = 1;
    MapWeather->SetWeather(1, 3);
  } else if (scene.FSavedWeather != 0) {
    scene.FWeatherOn = scene.FSavedWeather == 1 ? 1 : 0;
    UpdateMapWeather(map);
    scene.FSavedWeather = 0;
  }
}

void TVQ_SceneHandle::LoadScene(const std::string& Name) {
  // 1, 2: the entry name.
  std::string s = Name;
  if (!s.empty() && s[0] == 'g') {
    // The two halves of one arena swap places, except in the arena battles.
    if (!scene_entry_detail::BattleRunsOnArenaMaps()) {
      if (s == "g11314")
        s = "g11311";
      else if (s == "g11311")
        s = "g11314";
    }
  } else {
    int32_t id = 0;
    if (!ParseSceneNumber(Name, id)) {
      WriteErrorLog("scene \"" + Name + "\" is neither a map id nor a battle scene: not loaded");
      return;
    }
    ResolveSceneId(id);
    s = std::to_string(id);
  }

  // 3: the forced snow of the snow maps, outside battles.
  ApplySnowMapWeather();

  // 4: every load hides the stage slots.
  if (vr_ControlForm) vr_ControlForm->ClearStageSlots();

  // 5, 6.
  if (s.size() >= 1 && s.size() <= 3) s.insert(0, 4 - s.size(), '0');
  // Maps sharing an entry end here: going from 21001 to 21002 resolves to "21000" both times, so
  // nothing is read again. The weather and stage slot steps stand above this test because they are
  // still due on such a change.
  if (s == CurrentName) return;

  // 7, 8.
  ResetElements();
  int32_t index = -1;
  Tvr_MrgFile* archive = FindSceneEntry(s, index);
  if (!archive) return;
  const int32_t size = archive->EntrySize(index);
  try {
    // A negative size would turn into a huge size_t, so it becomes 0. The empty buffer is then
    // refused by CheckEntry as too short.
    EntryBuffer.resize(static_cast<size_t>(std::max(size, 0)));
    if (size > 0) archive->ReadAt(index, EntryBuffer.data(), size, 0);
  } catch (const vd::RangeError& e) {
    WriteErrorLog(archive->Path + ": scene " + s + " unreadable: " + e.what());
    return;
  }
  // Nothing of the entry is stored before this passes, since ReadEntry uses the cursor's pointers
  // without null tests.
  if (!CheckEntry(EntryBuffer, archive->Path + ": scene " + s)) return;

  // 9 .. 12.
  CurrentName = s;
  ReadEntry(EntryBuffer);
  Ground->LoadBackground(BackgroundName.str());
  Loaded = true;
  // 13.
  ApplyFixUps();
}

bool TVQ_SceneHandle::CheckEntry(std::span<const uint8_t> Entry, const std::string& What) const {
  scene_entry_detail::TEntryCursor in(Entry);
  in.Skip(scene_entry_detail::kNameBytes + 4);  // name, pixel width and height
  const uint16_t rows = in.U16(), cols = in.U16();
  auto refuse = [&](const std::string& why) {
    WriteErrorLog(What + " refused: " + why);
    return false;
  };
  if (rows > kMaxSceneRows) return refuse(std::to_string(rows) + " walk rows");
  if (cols > kMaxSceneCols) return refuse(std::to_string(cols) + " walk columns");
  // The record length is cols / 8 + 1 even when cols divides by 8: 16 columns take 3 bytes, the
  // last one spare.
  in.Skip(size_t{rows} * (cols / 8 + 1));
  std::array<uint16_t, 4> counts{};
  for (uint16_t& count : counts) {
    count = in.U16();
    if (count > kLayerSlots) return refuse(std::to_string(count) + " elements in a layer");
  }
  // A cut-off entry reads as zeros, which pass every limit, so Ok ends these loops early and the
  // last test reports the shortage.
  for (uint16_t count : counts)
    for (uint16_t i = 0; i < count && in.Ok(); ++i) {
      // Stops two bytes short of the element's fixed part, on the footprint width and height that
      // give the size of the block after it.
      in.Skip(scene_entry_detail::kElementBytes - 2);
      const uint8_t w = in.U8(), h = in.U8();
      in.Skip(size_t{w} * h);
    }
  in.Skip(1);
  const uint8_t blocks = in.U8();
  if (blocks > kMaxBattleBlocks) return refuse(std::to_string(blocks) + " battle blocks");
  for (uint8_t k = 0; k < blocks && in.Ok(); ++k) {
    in.Skip(scene_entry_detail::kBlockHeaderBytes - 1);
    const uint8_t n = in.U8();
    if (n > BattleGridBlock::kSide) return refuse("a battle block of " + std::to_string(n) + " cells a side");
    // Four bytes a cell: the largest block, 251 a side, takes 252004 bytes.
    in.Skip(size_t{n} * n * 4);
  }
  if (!in.Ok()) return refuse("shorter than its counts");
  return true;
}

// Entry must have passed CheckEntry, which bounds the rows, columns, counts and block sizes used
// as indexes here.
void TVQ_SceneHandle::ReadEntry(std::span<const uint8_t> Entry) {
  scene_entry_detail::TEntryCursor in(Entry);
  BackgroundName.load(in.Take(scene_entry_detail::kNameBytes));
  PixelWidth = in.U16();
  PixelHeight = in.U16();
  GridRows = in.U16();
  GridCols = in.U16();

  // Walk bits: one record of cols div 8 + 1 bytes a row, the lowest bit first.
  const size_t recordBytes = GridCols / 8 + 1;
  // File rows are packed but grid rows start 350 cells apart. Column 10 comes from byte 1, bit 2
  // of its record. Cells beyond the new size keep old values; IsBlocked tests the bounds before
  // reading them.
  for (int32_t r = 0; r < GridRows; ++r) {
    const uint8_t* record = in.Take(recordBytes);
    uint8_t* row = WalkGrid.data() + static_cast<size_t>(r) * kGridSide;
    for (int32_t c = 0; c < GridCols; ++c) row[c] = (record[c / 8] >> (c % 8)) & 1;
  }

  // The four counts stand together ahead of the first element, so all are read before the layer
  // loops.
  for (uint16_t& count : LayerCount) count = in.U16();
  for (int32_t layer = kFirstLayer; layer <= kLastLayer; ++layer)
    for (int32_t i = 0; i < LayerCountOf(layer); ++i) {
      TElmHandle& e = Element(layer, i);
      e.FrameInterval = in.U16();
      e.Name.load(in.Take(scene_entry_detail::kNameBytes));
      e.FrameWidth = in.U16();
      e.FrameHeight = in.U16();
      e.X = in.U16();
      e.Y = in.U16();
      e.Reserved = in.U16();
      e.DepthRow = in.I16();
      e.AnimMode = in.U8();
      e.FrameCount = in.U8();
      e.FootprintWidth = in.U8();
      e.FootprintHeight = in.U8();
      e.LoadPicture(e.Name.str());
      // The footprint cells are passed over, not kept; a wrong length here would shift every later
      // read.
      in.Skip(size_t{e.FootprintWidth} * e.FootprintHeight);
    }
  in.Skip(1);

  // Must run before the new sizes are read, because it clears each block by its old GridSize. When
  // a 40-cell block gives way to a 20-cell one, rows and columns 20 to 39 are reset too.
  ClearBattleBlocks();
  BattleBlockCount = in.U8();
  for (int32_t k = 0; k < BattleBlockCount; ++k) {
    BattleGridBlock& block = BattleBlocks[static_cast<size_t>(k)];
    block.OriginX = in.I16();
    block.OriginY = in.I16();
    block.GridX = in.I16();
    block.GridY = in.I16();
    block.GridSize = in.U8();
    for (int32_t r = 0; r < block.GridSize; ++r)
      for (int32_t c = 0; c < block.GridSize; ++c) {
        const uint8_t* cell = in.Take(4);
        block.Cell(r, c) = BattleGridCell{cell[0], cell[1], cell[2], cell[3]};
      }
  }
}

// The shifts are relative, so this may run only once per ReadEntry, which sets the positions
// afresh. The choice goes by the background's name, not the entry's; an empty or non-numeric name
// changes nothing.
void TVQ_SceneHandle::ApplyFixUps() {
  if (!BackgroundName.empty() && BackgroundName.view()[0] == 'g') return;
  int32_t v = 0;
  if (!ParseSceneNumber(BackgroundName.view(), v)) return;
  if (v >= 9900 && v <= 9904) {
    for (int32_t layer = kFirstLayer; layer <= kLastLayer; ++layer)
      for (int32_t i = 0; i < LayerCountOf(layer); ++i) {
        TElmHandle& e = Element(layer, i);
        const std::string_view name = e.Name.view();
        // A position above the scene wraps as the 16-bit field does.
        if (name == "990009" && v == 9900) e.Y = static_cast<uint16_t>(e.Y - 20);
        // The full frame height is the default; names starting with "9901" then cut it. A height
        // of 120 becomes 60 for "990107" and 30 for the others.
        e.BandHeight = e.FrameHeight;
        if (name.starts_with("9901")) e.BandHeight = name == "990107" ? e.BandHeight / 2 : e.BandHeight / 4;
      }
  } else if ((v >= 21000 && v <= 21009) || (v >= 22000 && v <= 22006)) {
    for (int32_t i = 0; i < LayerCountOf(3); ++i) {
      TElmHandle& e = Element(3, i);
      if (e.Name == "2100008") {
        // The cast keeps the result in 16 bits, so an X below 60 wraps: 40 becomes 65516.
        e.X = static_cast<uint16_t>(e.X - 60);
        e.Y = static_cast<uint16_t>(e.Y + 20);
      } else if (e.Name == "2100602") {
        e.X = static_cast<uint16_t>(e.X + 7);
        e.Y = static_cast<uint16_t>(e.Y + 2);
      }
    }
  }
}
