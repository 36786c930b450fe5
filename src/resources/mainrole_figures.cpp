/*
 * Turns a figure code into the archive and entry names of its body, shadow and look sets. FigureOf
 * works out a row from the code's range, FigureRowOf keeps the rows for repeated lookups, and
 * FigureArchive then picks the archive for an action, since some figures take their riding sets
 * from a shared one.
 */
#include "resources/mainrole_figures.h"

#include <array>

#include "platform/text_format.h"
#include "resources/mainrole_archives.h"

bool FigureOf(uint32_t Code, FigureRow& Row) {
  // Clears what the caller's row held before, so a refused code leaves Archive at -1 and the names
  // empty.
  Row = FigureRow{};
  int n = 0;
  if (Code >= 1 && Code <= 9) {
    n = static_cast<int>(Code);
    Row.Archive = 8 + n - 1;  // boy01..boy09
    Row.RidesFromHorse = Code <= 5;
    Row.BodyEntry = vd::Format("role\\m%d0000.cp", n);
    Row.ShadowEntry = vd::Format("role\\b%d0s.cp", n);
    Row.LookPrefix = vd::Format("role\\m%d", n);
    Row.PalettePrefix = vd::Format("M%d", n);
  } else if (Code >= 20 && Code <= 25) {
    n = static_cast<int>(Code) - 19;
    Row.Archive = 17 + n - 1;  // boy10..boy15
    Row.BodyEntry = vd::Format("role\\b%d0000.cp", n);
    Row.ShadowEntry = "role\\b100s.cp";
    Row.LookPrefix = vd::Format("role\\B%d", n);
    Row.PalettePrefix = vd::Format("B%d", n);
  } else if (Code >= 128 && Code <= 135) {
    n = static_cast<int>(Code) - 127;
    Row.Archive = n - 1;  // girl, girl02..girl08
    Row.RidesFromHorse = Code <= 131;
    Row.BodyEntry = vd::Format("role\\g%d0000.cp", n);
    Row.ShadowEntry = vd::Format("role\\g%d0s.cp", n);
    Row.LookPrefix = vd::Format("role\\g%d", n);
    Row.PalettePrefix = vd::Format("G%d", n);
  } else if (Code >= 146 && Code <= 151) {
    // Code 151 is model 7: there is no sixth one.
    n = Code == 151 ? 7 : static_cast<int>(Code) - 145;
    // Counted from the code, not from n, so the archives run on without a gap: code 151 is model 7
    // but archive 28.
    Row.Archive = 23 + static_cast<int>(Code) - 146;  // girl09..girl14
    Row.BodyEntry = vd::Format("role\\f%d0000.cp", n);
    Row.ShadowEntry = "role\\b100s.cp";
    Row.LookPrefix = vd::Format("role\\F%d", n);
    Row.PalettePrefix = vd::Format("F%d", n);
  } else {
    return false;
  }
  return true;
}

const FigureRow* FigureRowOf(uint32_t Code) {
  // Codes with rows all lie below 256.
  struct Rows {
    Rows() {
      for (uint32_t c = 0; c < Table.size(); ++c) Known[c] = FigureOf(c, Table[c]);
    }
    std::array<FigureRow, 256> Table;
    std::array<bool, 256> Known{};
  };
  // Built once, on the first call; the returned pointers stay valid until the program ends.
  static const Rows rows;
  // The range test must come first, as it guards the index into Known.
  return Code < rows.Table.size() && rows.Known[Code] ? &rows.Table[Code] : nullptr;
}

int32_t FigureArchive(uint32_t /*Code*/, uint8_t Action, const FigureRow& Row) {
  // Only codes 1 to 5 and 128 to 131 switch archive for actions 8 and 9.
  return (Action == 8 || Action == 9) && Row.RidesFromHorse ? kHorseArchive : Row.Archive;
}
