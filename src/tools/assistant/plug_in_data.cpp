/*
 * Builds the place move message and queues it on the connection, and holds two fixed lists for the
 * assistant. The message is assembled in the shared NetWriter, which is cleared before and after
 * use. The lists are constant tables handed out by reference.
 */
#include "tools/assistant/plug_in_data.h"

#include "base/file_log.h"
#include "base/text_helpers.h"
#include "net/commute.h"
#include "net/net_common_write.h"
#include "net/protocol_profile.h"

void SendPlugInMoveMap(int32_t PlaceIndex, uint16_t MapId, int32_t X, int32_t Y) {
  // Bytes left by an earlier user of the shared writer would otherwise stand before the head.
  NetWriter.Clear();
  for (uint8_t b : {193, 3, 2}) NetWriter.WriteHeadByte(b);
  NetWriter.WriteDWord(static_cast<uint32_t>(protocol::kAssistGuardValue));
  NetWriter.WriteDWord(static_cast<uint32_t>(PlaceIndex));
  NetWriter.WriteWord(MapId);
  // The cast keeps the bits of a negative coordinate: -1 goes out as 0xFFFFFFFF.
  NetWriter.WriteDWord(static_cast<uint32_t>(X));
  NetWriter.WriteDWord(static_cast<uint32_t>(Y));
  if (vr_Commute)
    vr_Commute->QueueMessage(NetWriter.GetMessage());
  else
    WriteErrorLog("place move not sent: no connection");
  NetWriter.Clear();
}

// The ids do not follow the list order, so an id must be looked up by position, not computed.
const std::array<PlugInMaterial, 4>& PlugInMaterialNames() {
  static const std::array<PlugInMaterial, 4> kMaterials{{{"\xC4\xBE\xB2\xC4", 37155},
                                                         {"\xCA\xAF\xCD\xB7", 37152},
                                                         {"\xB8\xD6\xCC\xFA", 37154},
                                                         {"\xCC\xBF\xBB\xF0", 37153}}};
  return kMaterials;
}

// The ids are not one run: position 10 holds 49063 and position 11 holds 49009.
const std::array<uint16_t, 34>& PlugInSynthesisProducts() {
  static const std::array<uint16_t, 34> kProducts{49053, 49054, 49055, 49056, 49057, 49058, 49059, 49060, 49061,
                                                  49062, 49063, 49009, 49010, 49011, 49012, 49013, 49014, 49015,
                                                  49016, 49017, 49018, 49019, 49020, 49021, 49022, 49025, 49026,
                                                  49064, 49065, 49066, 49067, 49068, 49069, 49070};
  return kProducts;
}
