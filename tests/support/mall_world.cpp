/*
 * Turns a short catalogue description into message bytes, feeds them to the role's own reader and
 * opens the mall window on the result. The catalogue and bulletins are globals, so they are
 * emptied at both ends of a MallWorld's life.
 */
#include "support/mall_world.h"

#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "ui/menu_handler.h"
#include "world/role_sync_info.h"

namespace vdtest {

std::string MallCataloguePayload(const std::vector<MallBracketSpec>& Brackets) {
  PayloadBuilder b;
  b.Byte(static_cast<uint8_t>(Brackets.size()));
  for (const MallBracketSpec& br : Brackets) {
    b.String16(platform::Utf8ToGbk(br.Name)).Word(static_cast<uint16_t>(br.Series.size()));
    for (const MallSeriesSpec& s : br.Series) {
      b.String16(platform::Utf8ToGbk(s.Name)).Word(static_cast<uint16_t>(s.Items.size()));
      for (const auto& [id, price] : s.Items) b.Word(id).Word(price);
    }
  }
  return b;
}

MallWorld::MallWorld() {
  MallCatalogue.clear();
  MallBulletins.clear();
}

MallWorld::~MallWorld() {
  if (vr_PellStore) {
    // The modal state and the registration go first, while the form still exists.
    s.ui.menus().SetModal(false, vr_PellStore);
    s.ui.menus().UnregisterForm(vr_PellStore);
    delete vr_PellStore;
  }
  MallCatalogue.clear();
  MallBulletins.clear();
  s.w.stage.FMallFeaturedItems = {};
}

TPell_store& MallWorld::Open(const std::vector<MallBracketSpec>& Brackets) {
  s.w.role.FSyncInfo.ReadBracketTree(MallCataloguePayload(Brackets));
  // The window and its pages are made once; a later Open reads the new catalogue but reuses them.
  if (!vr_PellStore) {
    vr_PellStore = new TPell_store();
    vr_PellStore->BuildPages();
    s.ui.menus().RegisterForm(vr_PellStore);
  }
  vr_PellStore->Open();
  s.w.Requests();
  return *vr_PellStore;
}

}  // namespace vdtest
