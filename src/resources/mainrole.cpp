/*
 * Sets up the shared state that figure drawing reads. The constructor fills the palette table from
 * files, then the look names from the item table, then opens the archives; the caches start at the
 * smallest budgets until SetBudgets is called again. Palette names and item look names are both
 * brought to upper case, so the two tables spell a model alike. The free functions hold the rules
 * for cache sizes, fallback model names, padded numbers and kind suffixes.
 */
#include "resources/mainrole.h"

#include <algorithm>
#include <cstring>

#include "base/data_root.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/host.h"
#include "platform/text_format.h"
#include "resources/item_pictures.h"
#include "resources/mainrole_archives.h"
#include "resources/mainrole_remap.h"
#include "resources/mrg_file.h"

Tmainrole* MainRole = nullptr;

namespace {

constexpr int32_t kBodySlotsDeclared = 420, kBodySlotsUsed = 400;
constexpr int32_t kLookSlotsDeclared = 400, kLookSlotsUsed = 300;
constexpr int32_t kSpecialSlotsDeclared = 550, kSpecialSlotsUsed = 300;

// The palette files in loading order. The first, girl.pal, boy01.pal and
// boy02.pal must exist; the others are read when present.
struct PaletteFile {
  const char* Name;
  bool Required;
};
// Records are numbered in this sequence, so a file inserted anywhere but at the end shifts the
// index of the records behind it. The last files are also the first to be cut when the table is
// full.
const PaletteFile kPaletteFiles[] = {
    {"role\\girl.pal", true},    {"role\\girl2.pal", false},  {"role\\girl3.pal", false},  {"role\\girl04.pal", false},
    {"role\\girl05.pal", false}, {"role\\girl06.pal", false}, {"role\\girl07.pal", false}, {"role\\girl08.pal", false},
    {"role\\boy01.pal", true},   {"role\\boy02.pal", true},   {"role\\boy03.pal", false},  {"role\\boy04.pal", false},
    {"role\\boy05.pal", false},  {"role\\boy06.pal", false},  {"role\\boy07.pal", false},  {"role\\boy08.pal", false},
    {"role\\boy09.pal", false},  {"role\\boy10.pal", false},  {"role\\boy11.pal", false},  {"role\\boy12.pal", false},
    {"role\\boy13.pal", false},  {"role\\boy14.pal", false},  {"role\\boy15.pal", false},  {"role\\girl09.pal", false},
    {"role\\girl10.pal", false}, {"role\\girl11.pal", false}, {"role\\girl12.pal", false}, {"role\\girl13.pal", false},
    {"role\\girl14.pal", false},
};

}  // namespace

void Tmainrole::LoadPalettes() {
  PaletteCount_ = 0;
  for (const PaletteFile& file : kPaletteFiles) {
    std::string path = DataRoot + file.Name;
    // A missing required file is not skipped here, so the failed read below raises the error. An
    // optional file that exists but cannot be read raises it too.
    if (!file.Required && !platform::FileExists(path)) continue;
    std::string bytes;
    if (!platform::ReadFile(path, bytes)) throw EMainRoleFileError(vd::Format("Cannot open file \"%s\"", path));
    // Whole records only: a partial record at the end is covered by the next file.
    size_t records = bytes.size() / PaletteRecord::kSize;
    // The table holds 561 records; what lies beyond them is not loaded (the
    // later required files are still checked).
    for (size_t r = 0; r < records && PaletteCount_ < kPaletteRecords; ++r) {
      const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data()) + r * PaletteRecord::kSize;
      PaletteRecord& rec = Palettes_[static_cast<size_t>(PaletteCount_)];
      rec.Name.load(p);
      for (size_t v = 0; v < 6; ++v)
        for (size_t c = 0; c < 256; ++c) {
          // A record is 7 bytes of name and six tables of 512 bytes: 7 + 6 * 512 = 3079. Colour 2
          // of variant 1 lies at 7 + 512 + 4 = 523. The colours start at an odd offset, so they
          // are put together from bytes rather than read through a 16-bit pointer.
          const uint8_t* w = p + 7 + v * 512 + c * 2;
          rec.Colours[v][c] = static_cast<uint16_t>(w[0] | (w[1] << 8));
        }
      ++PaletteCount_;
    }
  }
}

// LookNames_ has 65536 places so that any 16-bit look id is a valid index without a check.
Tmainrole::Tmainrole()
    : Body_(kBodySlotsDeclared, kBodySlotsUsed),
      Look_(kLookSlotsDeclared, kLookSlotsUsed),
      Special_(kSpecialSlotsDeclared, kSpecialSlotsUsed),
      Scratch_(kFrameScratch),
      Palettes_(kPaletteRecords),
      Decoder_(std::make_unique<Torinmem8bit>()),
      LookNames_(65536) {
  BuildRemapTables();
  Decoder_->SetSize(kDecoderSide, kDecoderSide);
  SetBudgets(0);
  LoadPalettes();
  // Only names that change are written: the places no file filled stay
  // untouched zero pages.
  for (PaletteRecord& rec : Palettes_) {
    std::string upper = vd::GbkUpper(rec.Name.view());
    if (rec.Name.view() != upper) rec.Name.assign(upper);
  }
  LoadLookNames();
  OpenArchives();
}

// Defined here because destroying Archives_ needs the complete Tvr_MrgFile, which the header only
// declares.
Tmainrole::~Tmainrole() = default;

void Tmainrole::OpenArchives() {
  // Drops the old archive objects, so references obtained from Archive() end here. One entry is
  // added per name, which keeps an index equal to the position in kRoleArchives.
  Archives_.clear();
  // A damaged archive costs only its own figures, not every character's.
  for (const char* name : kRoleArchives) Archives_.push_back(Tvr_MrgFile::OpenOrEmpty(name));
}

void Tmainrole::LoadLookNames() {
  std::string path = DataRoot + "dat\\item3.dat";
  if (!platform::FileExists(path)) {
    platform::GetHost().MessageBox(path + " not found!", "", platform::MsgButtons::Ok);
    // Leaves before the default look is written, so its names stay as they were too.
    return;
  }
  for (const vd::ItemLookNames& item : vd::AskItemLooks()) {
    auto& names = LookNames_[item.ItemId];
    names[0].assign(vd::GbkUpper(item.Female));
    names[1].assign(vd::GbkUpper(item.Male));
  }
  // Written after the loop, so an item with id 65535 cannot replace the default look.
  LookNames_[kDefaultLookId][0].assign("MA0101");
  LookNames_[kDefaultLookId][1].assign("MA0101");
}

std::string Tmainrole::LookName(uint16_t LookId, bool Male) const {
  return LookNames_[LookId][Male ? 1 : 0].str();
}

std::array<int32_t, 3> RoleCacheBudgets(int32_t MemoryClass) {
  constexpr int32_t MB = 1048576;
  switch (MemoryClass) {
    case 1:
      return {5 * MB, 5 * MB, 4 * MB};
    case 2:
      return {6 * MB, 5 * MB, 5 * MB};
    case 3:
      return {10 * MB, 10 * MB, 10 * MB};
    default:
      return {4 * MB, 4 * MB, 4 * MB};
  }
}

// No class gets less than the three role caches together: 12 MB against 12, 16 against 14, 24
// against 16 and 32 against 30.
int64_t DecodedFrameBudget(int32_t MemoryClass) {
  // Decoded frames take two bytes a visible pixel: about as much as the
  // unpacked sets they come from, of which only the frames drawn lately.
  constexpr int64_t MB = 1048576;
  switch (MemoryClass) {
    case 1:
      return 16 * MB;
    case 2:
      return 24 * MB;
    case 3:
      return 32 * MB;
    default:
      return 12 * MB;
  }
}

// Lowering the body, look and special budgets evicts nothing here; their bytes in use only come
// down when a cache is next trimmed.
void Tmainrole::SetBudgets(int32_t MemoryClass) {
  std::array<int32_t, 3> b = RoleCacheBudgets(MemoryClass);
  Body_.Budget = b[0];
  Look_.Budget = b[1];
  Special_.Budget = b[2];
  Runs_.SetBudget(DecodedFrameBudget(MemoryClass));
}

std::string_view DefaultModelNameView(std::string_view Name, std::array<char, 6>& Buffer) {
  std::string_view prefix = Name.substr(0, 2);
  if (prefix == "MA" || prefix == "MB" || prefix == "MC") return "MA0100";
  if (prefix == "PA" || prefix == "PB" || prefix == "PC" || prefix == "PD") return "PA0100";
  // The size test comes first because a one-character name leaves a one-character prefix. "WC0215"
  // gives "WC0100", built in Buffer, so the view lasts only as long as the caller's Buffer.
  if (prefix.size() == 2 && prefix[0] == 'W' && prefix[1] >= 'A' && prefix[1] <= 'F') {
    Buffer = {prefix[0], prefix[1], '0', '1', '0', '0'};
    return std::string_view(Buffer.data(), Buffer.size());
  }
  return Name;
}

std::string DefaultModelName(const std::string& Name) {
  std::array<char, 6> buffer;
  // The copy is made while the local buffer still exists.
  return std::string(DefaultModelNameView(Name, buffer));
}

std::string ZeroPad4(int32_t N) {
  std::string digits = std::to_string(N);
  if (N >= 0 && N <= 9) return "000" + digits;
  if (N >= 10 && N <= 99) return "00" + digits;
  if (N >= 100 && N <= 999) return "0" + digits;
  // Reached by numbers of four or more digits and by negative ones, which stay unpadded: -5 gives
  // "-5".
  return digits;
}

std::string SpecialKindSuffix(uint8_t Kind) {
  switch (Kind) {
    case 1:
      return "w";
    case 2:
      return "s";
    case 3:
      return "a";
    case 5:
      return "w-s";
    case 6:
      return "s-s";
    default:
      return "";
  }
}
