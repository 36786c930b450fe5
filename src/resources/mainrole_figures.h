#pragma once
// Where the body, shadow and look sets of each ordinary figure code live.
#include <cstdint>
#include <string>

struct FigureRow {
  int32_t Archive = -1;         // index into kRoleArchives
  bool RidesFromHorse = false;  // riding actions 8 and 9 come from role\Horse.mrg
  std::string BodyEntry;        // followed by the action number
  std::string ShadowEntry;      // followed by the action number
  std::string LookPrefix;       // then the model, ".cp" and the action number
  std::string PalettePrefix;    // then the model: the look's palette record
};

// Male figures 1-9 and 20-25, female figures 128-135 and 146-151.
inline bool IsMaleFigure(uint32_t Code) {
  return (Code >= 1 && Code <= 9) || (Code >= 20 && Code <= 25);
}
inline bool IsFemaleFigure(uint32_t Code) {
  return (Code >= 128 && Code <= 135) || (Code >= 146 && Code <= 151);
}

// False for a code without body, shadow and look sets.
bool FigureOf(uint32_t Code, FigureRow& Row);
// The same row, made once per code: nullptr for a code without sets.
const FigureRow* FigureRowOf(uint32_t Code);
// The archive of the figure's sets for Action.
int32_t FigureArchive(uint32_t Code, uint8_t Action, const FigureRow& Row);
