#pragma once
// The named picture cache: windows, menus and scene decorations draw their
// interface pictures by name through the one instance vr_CachePicDB.
//
// Fifteen menu archives form one number space (GetPictureId turns a name into
// a number once; callers keep it). A picture's pixels are loaded on its first
// draw into a pixel pool of fixed size; pictures not drawn for three frames
// expire, and expired pictures are evicted only when an allocation does not
// fit, by one compaction that moves every survivor down once. While video
// memory allows, each drawn picture also gets a display surface of its own;
// at the lowest picture quality pictures beyond the video budget are written
// straight into the target. The cache also shows the full-screen help pages
// of two JPEG archives and keeps the table of portrait pictures.
//
// Every drawing and testing operation does nothing (false, 0) for a negative
// number or one no archive holds. An entry that lies outside its format (an
// empty size, a side above kMaxEntryPictureSide, pixels cut short) is refused
// once with a log line and then drawn as nothing without being read again.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/zeroed_table.h"
#include "platform/geometry.h"
#include "resources/jpeg_entry.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"

class Tvr_MrgFile;

// -- Budgets, chosen by the display start-up --

// The pool's size in pixels (2 bytes each), read when a cache is made. The
// start-up sets it from the memory class before making the cache; the default
// is that of the largest class.
extern int32_t PoolBudget;
// 1,000,000 pixels for memory class 0, 2,000,000 for 1, 4,000,000 for 2 and 3.
int32_t PoolBudgetForMemoryClass(int32_t MemoryClass);

// -- Light masks --

inline constexpr int32_t kLightKinds = 4;
// LightMasks[kind][variant] for light kinds 1 to 4 and variants 0 and 1
// (LightMasks[0] stays empty). Loaded once at program start from the entries
// 0..7 of "pic\mask.mrg": entry 2k - 2 is variant 0 and 2k - 1 variant 1 of
// kind k. A missing or broken entry leaves its picture empty (0 x 0), which
// draws nothing.
extern std::array<std::array<Tvr_PlainPic, 2>, kLightKinds + 1> LightMasks;
void LoadLightMasks();
void FreeLightMasks();
// Stamps a light shape (brightness factors) centred on screen point (CX, CY)
// into the frame's brightness map by maximum (Doubled: by doubled maximum),
// clipped to the 800 x 600 frame, so the light brightens the scene when the
// frame is shaded. An empty picture or map stamps nothing.
void BlendLightCentred(const Tvr_PlainPic& Glow, int32_t CX, int32_t CY, bool Doubled = false);

class Tvr_CachePicDB {
 public:
  // A menu picture entry's header: width, height, pixel byte count.
  static constexpr int32_t kEntryHeaderBytes = 12;
  // Video memory the shared 800 x 600 help-page surface takes.
  static constexpr int32_t kHelpSurfaceBytes = 800 * 600 * 2;

  // Opens the fifteen menu archives (MenuPath is the full path of
  // "pic\menu.mrg"; its sisters lie beside it under DataRoot) and the help
  // archives, numbers the pictures, allocates the pool of PoolBudget pixels
  // and fills the portrait table.
  explicit Tvr_CachePicDB(const std::string& MenuPath);
  ~Tvr_CachePicDB();
  Tvr_CachePicDB(const Tvr_CachePicDB&) = delete;
  Tvr_CachePicDB& operator=(const Tvr_CachePicDB&) = delete;

  // VideoBudget and DirectWrite for a picture quality (0, 1 or 2): 430,080
  // bytes with direct writing, 1,572,864, 5,242,880.
  void SetPictureQuality(int32_t Quality);

  // Picture number of Name (case-insensitive), -1 when empty or absent. The
  // archives are searched menu, menu2 .. menu5, menu7, menu6, menu8 .. menu10,
  // rtmenu1, rtmenu2, KComMrg, KComMrg4, smap; the first that holds it wins.
  int32_t GetPictureId(const std::string& Name) const;
  // Help-page number: the entry in newinfo.mrg, else the entry in
  // newinfo2.mrg after newinfo's; -1 when absent.
  int32_t GetInfoPictureId(const std::string& Name) const;
  // Portraits[Sex][Group][Index]; -1 for arguments outside 0..1, 0..4, 1..16.
  int32_t GetPortraitId(int32_t Sex, int32_t Group, int32_t Index) const;

  // Onto 16-bit pictures: picture Id with its top-left at (X, Y) of Pic (or
  // its part SrcRect, in picture coordinates), clipped to Pic. Transparent
  // skips pixels of value 0. Loads the picture when it is not cached.
  void DrawToPic(int32_t Id, Tvr_PlainPic& Pic, int32_t X, int32_t Y, bool Transparent);
  void DrawRectToPic(int32_t Id, Tvr_PlainPic& Pic, int32_t X, int32_t Y, const TRect& SrcRect, bool Transparent);
  // Onto display surfaces (see display_surfaces.h), through the picture's own
  // surface while the video budget allows.
  void DrawToSurface(int32_t Id, Tvr_PlainPic& Surface, int32_t X, int32_t Y, bool Transparent);
  void DrawRectToSurface(int32_t Id, Tvr_PlainPic& Surface, int32_t X, int32_t Y, const TRect& SrcRect,
                         bool Transparent);
  // The part SrcRect of picture Id scaled (nearest pixel) into DstRect of Surface.
  void StretchToSurface(int32_t Id, Tvr_PlainPic& Surface, const TRect& DstRect, const TRect& SrcRect,
                        bool Transparent);
  // Help page N over the whole 800 x 600 Surface (BackSurface for the
  // one-argument form). A number that neither help archive holds draws nothing.
  void DrawInfoScreen(int32_t N, Tvr_PlainPic& Surface);
  void DrawInfoScreen(int32_t N);

  // Pixel-exact hit tests on pictures drawn in the same frame: true when the
  // pixel (X, Y) of cached picture Id is not 0; false when it is not cached or
  // the point lies outside it.
  bool IsOpaqueAt(int32_t Id, int32_t X, int32_t Y) const;
  // The pixel (X, Y) of cached picture Id; 0 outside or when not cached.
  uint16_t GetPixel(int32_t Id, int32_t X, int32_t Y) const;
  uint16_t PixelAt(int32_t Id, int32_t X, int32_t Y) const { return GetPixel(Id, X, Y); }
  // The part (0, 0, 36, 36) of picture Id at (0, 0) of DragSurface, opaque.
  void PutOnDragSurface(int32_t Id);
  void SetDragIcon(int32_t Id) { PutOnDragSurface(Id); }
  // Once per frame, after the windows are drawn: ages the usage counters and
  // lets go of the help page's surface once the page has expired.
  void Tick();

  // Size of picture Id in pixels, loading it when needed; false when the
  // picture cannot be had.
  bool PictureSize(int32_t Id, int32_t& Width, int32_t& Height);

  // -- The pool and the surfaces; public for the start-up and for tests --

  // Reserves Size bytes at the end of the pool, compacting first when they do
  // not fit. The byte offset in the pool, or -1 when they do not fit even then.
  int64_t AllocPool(int32_t Size);
  // Evicts every expired picture and moves the survivors down, in order.
  void CompactPool();
  // Frees the surfaces of pictures not drawn since the last frame, and the
  // help page's surface when that page is idle.
  void FreeIdleSurfaces();

  bool IsCached(int32_t Id) const;
  // The picture's entry was found damaged: it is drawn as nothing and not
  // read again while this cache lives.
  bool IsDamaged(int32_t Id) const { return ValidId(Id) && Pictures[Id].Damaged; }
  bool HasSurface(int32_t Id) const;
  // The picture's usage counter (-1 expired), or -2 when it is not cached.
  int32_t UsageCounter(int32_t Id) const;
  bool HasHelpSurface() const { return HelpSurface != nullptr; }
  int32_t HelpPage() const { return HelpPageNo; }
  int32_t PoolUsedBytes() const { return PoolUsed; }
  int32_t PoolCapacityBytes() const { return PoolCapacity; }
  int32_t CachedCount() const { return SlotCount; }
  // T: the number of pictures of the fifteen archives.
  int32_t PictureCount() const { return Total; }
  // Help pages decoded so far.
  int32_t HelpDecodes = 0;

  // The numbers T + 1 and T + 2 under which the QR manager's two payment
  // pictures are drawn.
  int32_t QrFirstId() const { return Total + 1; }
  int32_t QrSecondId() const { return Total + 2; }
  // Set by the QR manager: its first (Which 0) or second (1) picture stream,
  // laid out as a menu picture entry. An unset source or an empty stream
  // leaves the picture undrawn.
  std::function<std::span<const uint8_t>(int32_t Which)> QrStreamSource;

  int32_t Portraits[2][5][17];
  bool DirectWrite = false;
  int32_t VideoUsed = 0;
  int32_t VideoBudget = 5242880;

 private:
  struct TPictureRecord {
    int64_t Address = -1;  // byte offset in the pool; -1 not cached
    int32_t Size = 0;
    int32_t Slot = -1;
    bool Damaged = false;  // refused once, never read again
  };
  struct TCacheSlot {
    std::unique_ptr<Tvr_PlainPic> Surface;
    int32_t Id = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Counter = 0;
  };
  // What a picture number names: archive k of the fifteen and its entry, or a
  // QR stream.
  struct TSource {
    int32_t Archive = -1;  // index into Archives; -1 none
    int32_t Entry = -1;
    int32_t Qr = -1;  // 0 or 1
  };

  void OpenArchives(const std::string& MenuPath);
  void FillPortraits();
  TSource SourceOf(int32_t Id) const;
  bool ValidId(int32_t Id) const { return Id >= 0 && Id < static_cast<int32_t>(Pictures.size()); }
  // The picture's slot after loading it or bumping its counter; nullptr when
  // it cannot be had this frame.
  TCacheSlot* Use(int32_t Id);
  bool LoadPicture(int32_t Id);
  // Marks archive picture Id damaged with one log line; returns false.
  bool Refuse(int32_t Id, const std::string& Why);
  bool Store(int32_t Id, int32_t W, int32_t H, const uint8_t* LittleEndianPixels);
  bool Store(int32_t Id, const Tvr_MemSur& Pic);
  // Records the pixels just put at Address as picture Id in a new slot.
  void Commit(int32_t Id, int64_t Address, int32_t Size, int32_t W, int32_t H);
  const uint16_t* PixelsOf(int32_t Id) const;
  // A non-owning picture over the pool pixels of a cached picture.
  void ViewOf(int32_t Id, const TCacheSlot& Slot, Tvr_PlainPic& View) const;
  // Draws SrcRect of picture Id at (X, Y) of Surface: through its surface,
  // or straight into Surface when direct writing applies.
  void DrawPart(int32_t Id, Tvr_PlainPic& Surface, int32_t X, int32_t Y, const TRect* SrcRect, bool Transparent);
  // The slot's surface, made when the video budget allows; nullptr when the
  // picture must be written straight into the target instead.
  Tvr_PlainPic* SurfaceFor(int32_t Id, TCacheSlot& Slot);
  static void Bump(int32_t& Counter);

  TIJL_JpgToBmp Decoder;
  // The fifteen archives in number order: menu, menu2 .. menu10, rtmenu1,
  // rtmenu2, KComMrg, KComMrg4, smap; Bases[k] is the number of archive k's
  // entry 0.
  std::vector<std::unique_ptr<Tvr_MrgFile>> Archives;
  std::vector<int32_t> Bases;
  std::unique_ptr<Tvr_MrgFile> NewInfo, NewInfo2;
  int32_t Total = 0;
  Tvr_Mem8bit SpriteDecoder;

  int32_t PoolUsed = 0;
  int32_t PoolCapacity = 0;  // 2 * PoolBudget bytes
  TZeroedTable<uint16_t> Pool;
  int32_t SlotCount = 0;

  Tvr_PlainPic HelpPic;
  std::unique_ptr<Tvr_PlainPic> HelpSurface;
  int32_t HelpPageNo = -1;
  int32_t HelpCounter = 0;

  std::vector<TPictureRecord> Pictures;
  std::vector<TCacheSlot> Slots;
};

// The one cache, made by the surface start-up and freed with the surfaces.
extern Tvr_CachePicDB* vr_CachePicDB;
