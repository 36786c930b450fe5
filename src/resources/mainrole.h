#pragma once
// The character sprite compositor: every figure on screen (own character,
// other players, NPCs, creatures, mounts, transformations, portraits) is drawn
// through its one instance MainRole. A figure is composed from 8-bit sprite
// sets of the role archives, coloured through 256-colour palettes and the
// optional remap tables, and drawn into 16-bit 5-6-5 pictures.
//
// A sprite set is an archive entry with all frames of one action in eight
// directions (little-endian):
//   0    N: frames in the entry (all directions), unsigned 32-bit
//   4    palette: 256 x 5-6-5 colours
//   516  N frame records of 12 bytes (dx, dy: signed 16-bit; width, height:
//        unsigned 16-bit; end of the frame's packed bytes from the start of
//        the packed data: unsigned 32-bit)
//   then the packed data: one LZSS block per frame of width x height indexes.
// Direction d owns records d*n .. d*n+n-1, n = N div 8. Only the frames of the
// direction needed are unpacked, into one of three caches (bodies and
// shadows, looks, special appearances) with a slot count and a byte budget.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/short_string.h"
#include "base/zeroed_table.h"
#include "platform/geometry.h"
#include "resources/figure_runs.h"
#include "resources/orinmem8bit.h"

class Tvr_MrgFile;
class Tvr_PlainPic;

struct FrameRecord {
  static constexpr int32_t kSize = 12;
  int16_t dx = 0;  // top-left corner from the figure's anchor
  int16_t dy = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint32_t end = 0;  // end of the packed bytes, from the start of the packed data
};

// A record of the role palette files: a figure prefix and model ("M1MA01")
// and six colour variants of a look.
struct PaletteRecord {
  static constexpr int32_t kSize = 3079;
  ShortString<6> Name;
  std::array<std::array<uint16_t, 256>, 6> Colours{};
};
// An unloaded record: no name, every colour 0.
template <>
inline constexpr bool kZeroBytesAreDefault<PaletteRecord> = true;

// The frames of one direction of a set, unpacked into one block; frame i of
// the direction is in place i.
template <int32_t MaxFrames>
struct TSpriteFrames {
  static constexpr int32_t kMaxFrames = MaxFrames;
  std::array<FrameRecord, MaxFrames> Records{};
  std::array<const uint8_t*, MaxFrames> Frames{};  // nullptr: a frame too large to draw, not kept
  std::unique_ptr<uint8_t[]> Block;
  int32_t FrameCount = 0;  // frames per direction of the entry
  int32_t Size = 0;        // bytes of Block
  uint32_t Serial = 0;     // tells this unpacking apart from every other one, for the decoded frames

  // The pixels of frame i, or nullptr when the direction has no such frame
  // (or it was too large to keep).
  const uint8_t* FrameAt(int32_t i) const {
    return i >= 0 && i < FrameCount && i < MaxFrames ? Frames[static_cast<size_t>(i)] : nullptr;
  }
};

struct TBodySlot {
  uint8_t Code = 0;  // 0: free
  uint8_t Action = 0;
  uint8_t Direction = 0;
  uint8_t Shadow = 0;
  TSpriteFrames<15> Set;
  std::array<uint16_t, 256> Palette{};
  bool Occupied() const { return Code != 0; }
  uint64_t IndexKey() const { return Key(Code, Action, Direction, Shadow); }
  static uint64_t Key(uint32_t Code, uint8_t Action, uint8_t Direction, uint8_t Shadow) {
    return uint64_t{Code} | uint64_t{Action} << 32 | uint64_t{Direction} << 40 | uint64_t{Shadow} << 48;
  }
};

struct TLookSlot {
  uint8_t Code = 0;  // 0: free
  uint8_t Action = 0;
  uint8_t Direction = 0;
  std::string Model;  // up to 4 characters
  TSpriteFrames<15> Set;
  int32_t PaletteIndex = 0;  // into the palette records
  bool Occupied() const { return Code != 0; }
  uint64_t IndexKey() const { return Key(Code, Action, Direction, Model); }
  static uint64_t Key(uint32_t Code, uint8_t Action, uint8_t Direction, std::string_view Model) {
    // Models hold at most four bytes; the length tells "AB" from "AB\0\0".
    uint64_t k = uint64_t{Code & 0xFF} | uint64_t{Action} << 8 | uint64_t{Direction} << 16 |
                 uint64_t{static_cast<uint8_t>(Model.size())} << 24;
    for (size_t i = 0; i < Model.size() && i < 4; ++i) k |= uint64_t{static_cast<uint8_t>(Model[i])} << (32 + 8 * i);
    return Code > 0xFF ? ~uint64_t{0} : k;
  }
};

struct TSpecialSlot {
  int32_t Id = 0;  // 0: free
  uint8_t Kind = 0;
  uint8_t Direction = 0;
  TSpriteFrames<20> Set;
  std::array<uint16_t, 256> Palette{};
  bool Occupied() const { return Id != 0; }
  uint64_t IndexKey() const { return Key(Id, Kind, Direction); }
  static uint64_t Key(int32_t Id, uint8_t Kind, uint8_t Direction) {
    return uint64_t{static_cast<uint32_t>(Id)} | uint64_t{Kind} << 32 | uint64_t{Direction} << 40;
  }
};

// A cache of composed sets: occupied slots always form a run from slot 0; the
// cursor is the slot filled last, so the oldest sets are those after it.
template <class Slot>
struct TSpriteCache {
  TSpriteCache(int32_t declared, int32_t used) : Slots(static_cast<size_t>(declared)), Used(used) {}

  // Marks slot i free, frees its pixels and takes them off the bytes in use.
  void Free(int32_t i);
  // Evicts the oldest sets until the bytes in use are within the budget; the
  // set at the cursor stays and may move to a lower slot.
  void Trim();
  // What a scan of slots 0, 1, ... finds for the key: the first slot
  // holding it, unless a free slot comes first (-1 then). FirstFree receives
  // the first free slot, or Used when every slot is taken. Answered from an
  // index of the slots, rebuilt after any slot changed.
  int32_t Find(uint64_t Key, int32_t& FirstFree);
  // The slots changed behind the index's back.
  void SlotsChanged() { IndexValid = false; }

  std::vector<Slot> Slots;
  int32_t Used = 0;  // slots in use, of those declared
  int32_t Cursor = 0;
  int32_t BytesInUse = 0;
  int32_t Budget = 0;

 private:
  void Reindex();

  // Keys of the slots before the first free one, open addressing with
  // linear probing (slot -1: empty).
  std::vector<std::pair<uint64_t, int32_t>> Index;
  int32_t IndexFirstFree = 0;
  int IndexShift = 64;
  bool IndexValid = false;
};

using TBodyCache = TSpriteCache<TBodySlot>;
using TLookCache = TSpriteCache<TLookSlot>;
using TSpecialCache = TSpriteCache<TSpecialSlot>;

// Raised when a palette file the compositor cannot do without is missing.
class EMainRoleFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int32_t kPaletteRecords = 561;
inline constexpr int32_t kFrameScratch = 201;
inline constexpr int32_t kRoleArchiveCount = 65;
inline constexpr int32_t kDecoderSide = 700;
// The look every figure wears when its first look position is empty (MA0101).
inline constexpr uint16_t kDefaultLookId = 65535;
// A first look of this id means no look at all.
inline constexpr uint16_t kNoLookId = 65534;

class Tmainrole {
 public:
  // Builds the remap tables, the scratch decoder and empty caches, loads the
  // palette records and look names and opens the role archives. Throws
  // EMainRoleFileError when role\girl.pal, role\boy01.pal or role\boy02.pal is missing.
  Tmainrole();
  ~Tmainrole();
  Tmainrole(const Tmainrole&) = delete;
  Tmainrole& operator=(const Tmainrole&) = delete;

  // Fills the look names from the loaded item table.
  void LoadLookNames();
  // Opens the role archives again, as they now are on disk (the constructor
  // opens them first). Sets already composed stay in their caches.
  void OpenArchives();
  // The byte budgets of the three caches for memory class 0..3.
  void SetBudgets(int32_t MemoryClass);

  // --- The sets of sprites, kept while in use ------------------------------
  // Slot receives the cache slot of the set, or -1. A slot stays valid until
  // the next Get of the same cache.
  void GetBodySet(uint32_t Code, uint8_t Action, int32_t Direction, uint8_t Shadow, int32_t& Slot);
  // Colour receives the look's colour variant 0..5.
  void GetLookSet(uint32_t Code, uint8_t Action, int32_t Direction, uint16_t LookId, int32_t& Slot, int32_t& Colour);
  // Kind 1..6: walking, standing, attacking, single picture, walking shadow, standing shadow.
  void GetSpecialSet(int32_t Id, uint8_t Kind, int32_t Direction, int32_t& Slot);
  // The four-character model and colour number of a look for a figure code.
  void LookModelOf(uint16_t LookId, uint32_t Code, int32_t& Colour, std::string& Model) const;
  // Gives look slot Slot the first loaded palette record named Name, else record 0.
  void SetLookPalette(int32_t Slot, const std::string& Name);
  // The body cache's slot freed, or the cache trimmed, from outside (the
  // loaders free and trim all three caches themselves as they load).
  void FreeBodySet(int32_t Slot);
  void TrimBodyCache();

  // --- One figure on the surface -----------------------------------------
  // Codes 1-18, 20-25, 128-151 and 250; 11-18, 138-145 and 250 are special
  // appearances. Looks are the item ids worn in look positions 1 to 3; the
  // first is rewritten in place (0 becomes the default look, 65,534 none).
  void DrawRole(int32_t X, int32_t Y, void* Owner, uint32_t Code, uint8_t Action, int32_t Direction, int32_t Frame,
                std::array<uint16_t, 3>& Looks, Tvr_PlainPic& Pic, uint8_t Remap, uint8_t SkipBody, uint8_t DrawShadow,
                uint8_t DrawLooks, uint8_t ShadowKind, uint8_t ShadowDY);
  // Three-quarter size; shadow kinds 0 to 4.
  void DrawRoleSmall(int32_t X, int32_t Y, void* Owner, uint32_t Code, uint8_t Action, int32_t Direction, int32_t Frame,
                     std::array<uint16_t, 3>& Looks, Tvr_PlainPic& Pic, uint8_t Remap, uint8_t SkipBody,
                     uint8_t DrawShadow, uint8_t DrawLooks, uint8_t ShadowKind, uint8_t ShadowDY);
  // Onto a window's drawing surface, clipped to Rect unless Rect is empty
  // (Left = Right); no shadow, looks always drawn.
  void DrawRoleOnSurface(int32_t X, int32_t Y, void* Owner, uint32_t Code, uint8_t Action, int32_t Direction,
                         int32_t Frame, std::array<uint16_t, 3>& Looks, Tvr_PlainPic& Surface, const TRect& Rect,
                         uint8_t Remap, uint8_t SkipBody);

  // --- Looks chosen by appearance id -------------------------------------
  // One frame of one special set at full size.
  void DrawSpecialPiece(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Kind, int32_t Direction, int32_t Frame,
                        Tvr_PlainPic& Pic, uint8_t Remap, uint8_t Checker);
  // At three-quarter size; applies the per-id placement itself.
  void DrawSpecialPieceSmall(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Kind, int32_t Direction,
                             int32_t Frame, Tvr_PlainPic& Pic, uint8_t Remap, uint8_t Checker);
  // A whole appearance with its shadows and extra pieces. The action is the
  // kind; only actions 1 to 3 draw.
  void DrawSpecial(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Action, int32_t Direction, int32_t Frame,
                   Tvr_PlainPic& Pic, uint8_t Remap, uint8_t Checker, uint8_t DrawMain, uint8_t AllowShadow,
                   uint8_t ShadowKind, uint8_t ShadowDY);
  void DrawSpecialSmall(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Action, int32_t Direction, int32_t Frame,
                        Tvr_PlainPic& Pic, uint8_t Remap, uint8_t Checker, uint8_t DrawMain, uint8_t AllowShadow,
                        uint8_t ShadowKind, uint8_t ShadowDY);
  // Three-quarter size, the main piece half-transparent.
  void DrawSpecialSmallChecker(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Kind, int32_t Direction,
                               int32_t Frame, Tvr_PlainPic& Pic, uint8_t Remap, uint8_t DrawMain, uint8_t AllowShadow);
  void DrawSpecialOnSurface(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Action, int32_t Direction,
                            int32_t Frame, Tvr_PlainPic& Surface, const TRect& Rect, uint8_t Remap);

  // --- State ---------------------------------------------------------------
  TBodyCache& BodyCache() { return Body_; }
  TLookCache& LookCache() { return Look_; }
  TSpecialCache& SpecialCache() { return Special_; }
  int32_t PaletteCount() const { return PaletteCount_; }
  const PaletteRecord& Palette(int32_t Index) const { return Palettes_[static_cast<size_t>(Index)]; }
  // The female (Male false) or male model name of a look id.
  std::string LookName(uint16_t LookId, bool Male) const;
  Torinmem8bit& Decoder() { return *Decoder_; }
  // Frames drawn at full and three-quarter size come from their decoded runs
  // (the default); switched off, each is decoded into the scratch decoder
  // and drawn from there. Both draw the same pixels.
  void SetDecodedFrames(bool On) { DecodedFrames_ = On; }
  TFigureRunCache& DecodedFrames() { return Runs_; }
  // The archives in their opening order.
  Tvr_MrgFile& Archive(int32_t Index) { return *Archives_[static_cast<size_t>(Index)]; }

 private:
  void LoadPalettes();

  // Finds the set of a request in Cache or composes it from entry Name of
  // the first of Archives that holds it; the common path of the three Gets.
  // The entry name is asked for only when the set has to be composed.
  template <class Slot, class NameOf, class WriteKey>
  int32_t FindOrCompose(TSpriteCache<Slot>& Cache, uint64_t Key, std::span<const int32_t> Archives, NameOf nameOf,
                        int32_t Direction, bool KeepPalette, WriteKey writeKey);

  // One frame of a cached set: which unpacking (Serial), frame and colours.
  struct TFrameRef {
    const FrameRecord* Record;
    const uint8_t* Pixels;
    const uint16_t* Palette;
    uint32_t Serial;
    int32_t Frame;
    uint32_t PaletteKey;  // the palette record and variant of a look; 0 for a set's own palette
  };
  // Decodes a frame (full or three-quarter size) and draws it with its
  // top-left pixel at (X, Y), keyed on 0, with the hit test for Owner.
  void DecodeAndDraw(int32_t X, int32_t Y, const TFrameRef& Ref, uint8_t Remap, uint8_t Checker, bool Small,
                     void* Owner, Tvr_PlainPic& Pic);
  // The model and colour of LookModelOf without building texts.
  void LookModelOfView(uint16_t LookId, uint32_t Code, int32_t& Colour, ShortString<4>& Model) const;
  // One frame of one special set (after its fallbacks), full or three-quarter size.
  void DrawSpecialFrame(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Kind, int32_t Direction, int32_t Frame,
                        Tvr_PlainPic& Pic, uint8_t Remap, uint8_t Checker, bool Small);
  // A whole appearance, full or three-quarter size.
  void DrawSpecialWhole(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Action, int32_t Direction, int32_t Frame,
                        Tvr_PlainPic& Pic, uint8_t Remap, uint8_t Checker, uint8_t DrawMain, uint8_t AllowShadow,
                        uint8_t ShadowKind, uint8_t ShadowDY, bool Small);
  // The layers of a figure at full or three-quarter size.
  void DrawFigure(int32_t X, int32_t Y, void* Owner, uint32_t Code, uint8_t Action, int32_t Direction, int32_t Frame,
                  std::array<uint16_t, 3>& Looks, Tvr_PlainPic& Pic, uint8_t Remap, uint8_t SkipBody,
                  uint8_t DrawShadow, uint8_t DrawLooks, uint8_t ShadowKind, uint8_t ShadowDY, bool Small);
  // Draws the decoded frame onto Surface at (X, Y) the way a window surface
  // is drawn on: through a bitmap holding the background, clipped to Rect.
  void DecodedToSurface(int32_t X, int32_t Y, Tvr_PlainPic& Surface, const TRect& Rect);

  TBodyCache Body_;
  TLookCache Look_;
  TSpecialCache Special_;
  std::vector<FrameRecord> Scratch_;  // frame records of the entry being composed
  TZeroedTable<PaletteRecord> Palettes_;
  std::unique_ptr<Torinmem8bit> Decoder_;
  std::vector<std::unique_ptr<Tvr_MrgFile>> Archives_;
  TFigureRunCache Runs_;
  uint32_t NextSerial_ = 0;
  // Sets refused as damaged, each logged once: a figure asks for its sets
  // every frame and looks again each time.
  std::unordered_set<std::string> RefusedSets_;
  bool DecodedFrames_ = true;
  int32_t PaletteCount_ = 0;
  // Per look id: the female model name, then the male one.
  TZeroedTable<std::array<ShortString<6>, 2>> LookNames_;
};

extern Tmainrole* MainRole;

// --- Rules of the compositor ------------------------------------------------

// N in decimal with zeros in front up to four digits ("0007", "10001").
std::string ZeroPad4(int32_t N);
// "w", "s", "a", "", "w-s", "s-s" for kinds 1 to 6; "" for any other kind.
std::string SpecialKindSuffix(uint8_t Kind);
// The default look of a model family ("MB0304" gives "MA0100"), or Name itself.
std::string DefaultModelName(const std::string& Name);
// The same as a view: of a fixed text, of Name, or of Buffer.
std::string_view DefaultModelNameView(std::string_view Name, std::array<char, 6>& Buffer);
// The appearance id of a special figure code; any other code unchanged.
uint32_t SpecialFigureId(uint32_t Code);
// The four layers of a figure in drawing order: 0 the body, 1 to 3 the look positions.
void LayerOrder(uint32_t Code, int32_t Direction, std::array<int32_t, 4>& Order);
// Cache budgets in bytes of memory class 0..3: body, look, special.
std::array<int32_t, 3> RoleCacheBudgets(int32_t MemoryClass);
// Budget in bytes of the decoded figure frames for memory class 0..3.
int64_t DecodedFrameBudget(int32_t MemoryClass);
