/*
 * Copies the later part of an NPC table record into the members that NPCs and roaming creatures
 * share, casting its 16-bit words to int16_t on the way.
 */
#include "world/people/npc_record_fields.h"

void TNpcRecordFields::CopyRecordFields(const NpcRecord& R) {
  FRecord27 = static_cast<int16_t>(R.Word27);
  FRecord29 = R.Dword29;
  FRecord33 = {static_cast<int16_t>(R.Word33), static_cast<int16_t>(R.Word35)};
  FRecord37 = R.Dword37;
  FRecord41 = static_cast<int16_t>(R.Word41);
  FRecord43 = R.Dword43;
  FRecord47 = R.Bytes47;
  FRecord55 = static_cast<int16_t>(R.Word55);
  FRecord57 = R.Dwords57;
  FRecord77 = static_cast<int16_t>(R.Word77);
  // The four bytes from 79 on are split: three stay together, the fourth (byte 82) is the class.
  FRecord79 = {R.Bytes79[0], R.Bytes79[1], R.Bytes79[2]};
  FNpcClass = R.Bytes79[3];
  FGoodEvil = static_cast<int16_t>(R.Word83);
  FRecord85 = R.Dword85;
  for (size_t i = 0; i < 15; ++i) FRecordWords[i] = static_cast<int16_t>(R.Words93[i]);
  FRecordWords[15] = static_cast<int16_t>(R.Word89);
  FRecordWords[16] = static_cast<int16_t>(R.Word91);
  FRecord123 = R.Dwords123;
  FRecord187 = R.Entries187;
}
