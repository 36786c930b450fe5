#include "handlers/rank_union.h"

#include "net/net_common_read.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "world/own/npc_show_flags.h"
#include "world/people/org_manager.h"

void Tvr_RankUnion::LoadFromMessage(const std::string& Text) {
  // The lenient reader: fields past the end read as 0 or empty.
  TNetCommon_Read reader;
  reader.SetMessage(Text, 1);
  const int32_t orgId = reader.ReadInt();
  if (orgId <= 0) {
    FOrgId = orgId;
    FReserved = 0;
    FLeaderId = 0;
    FHolderState = 0;
    FLeaderName.clear();
    FOrgName.clear();
  } else {
    const int32_t value = reader.ReadInt();
    const uint8_t kind = reader.ReadByte();
    const std::string text = reader.ReadString();
    const std::string name = text.substr(0, vd::GbkCutPoint(text, kNameRoom));
    if (orgId > 65535) throw vd::RangeError("leading organisation id above 65535");
    FOrgId = orgId;
    FLeaderId = value;
    FHolderState = kind;
    FLeaderName = name;
    FOrgName.clear();
    if (value != 0 && vr_OrgManager)
      if (const Tvr_Organization* org = vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(orgId))) FOrgName = org->FName;
  }
  // The statue of the ranking NPC shows the holder's kind, or the empty
  // pedestal again once a look had been given.
  ShowRankUnionStatue();
}
