#include "features/sea/marn_main_sel_form.h"

#include "platform/code_page.h"

TMarn_MainSelForm* vr_MainSelForm = nullptr;

const std::array<std::string, 8>& HullKindNames() {
  static const std::array<std::string, 8> kNames = {
      GBK("小艇"), GBK("快艇"),       GBK("虎级战船"), GBK("龙级战船"),
      GBK("樓船"), GBK("铁甲大战船"), GBK("幽灵快艇"), GBK("爆炸船"),
  };
  return kNames;
}

const std::array<std::string, 8>& SeaSupplyNames() {
  static const std::array<std::string, 8> kNames = {
      GBK("粮食"),   GBK("水手"),   GBK("雷火弹"), GBK("迅雷弹"),
      GBK("火鸟弹"), GBK("天弓弹"), GBK("火炎弹"), GBK("霹雳弹"),
  };
  return kNames;
}

std::string TMarn_MainSelForm::ShipItemName(int32_t PartId) const {
  if (PartId < 0 || static_cast<size_t>(PartId) >= FShipItemNames.size()) return {};
  return FShipItemNames[static_cast<size_t>(PartId)];
}
