#include "features/sea/vlt_sz_facility_rd.h"

#include "net/msg_sender.h"
#include "net/net_common_read.h"

TVLT_SZFacilityRd TVLT_SZFacilityRd::Read(TPayloadReader& In) {
  TVLT_SZFacilityRd r;
  r.Kind = In.Byte();
  r.X = In.UInt16();
  r.Y = In.UInt16();
  r.Points = In.Int32();
  return r;
}

std::string TVLT_SZFacilityRd::Bytes() const {
  return std::string(1, static_cast<char>(Kind)) + Tvr_MsgSender::PackWord(X) + Tvr_MsgSender::PackWord(Y) +
         Tvr_MsgSender::PackDWord(Points);
}
