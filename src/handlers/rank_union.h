#pragma once
// The organisation that leads the rankings, as the server announces it
// (code 181 sub-code 35), and the statue of its leader on the town maps.
// One instance from the end of start-up to shut-down; the man table's frame
// counters and the map's statue read it.
#include <cstdint>
#include <string>

class Tvr_RankUnion {
 public:
  static constexpr size_t kNameRoom = 16;

  // Reads the holder from Text (the payload after the sub-code): the
  // organisation id; when it is above 0 the value, the kind byte and a name
  // with a 16-bit length (kept to 16 bytes), and the organisation's name
  // from the organisation table when the value is not 0. Without a leading
  // organisation everything is cleared. The statue follows in every case.
  // An organisation id above 65,535 is a range error before any change.
  void LoadFromMessage(const std::string& Text);

  int32_t FOrgId = 0;        // 0 or less: none
  int32_t FReserved = 0;     // cleared with the others, not otherwise written
  int32_t FLeaderId = 0;     // the holder's value; 0: no organisation name
  int32_t FHolderState = 0;  // the kind: 1 or 2 selects the statue's look
  std::string FLeaderName;   // GBK, at most 16 bytes
  std::string FOrgName;      // GBK, from the organisation table
  // -- The statue of the leading organisation (NPCs on the map) ---------------
  // Where the map's statue NPC stands and the figure it was loaded with.
  int32_t FStatueX = 0, FStatueY = 0;
  int32_t FStatueFigure = 0;
  // The look the statue rule last gave (0 none).
  int32_t FShownStatueFigure = 0;
};

// The rankings; from the end of start-up to shut-down.
inline Tvr_RankUnion* vr_RankUnion = nullptr;
