/*
 * Runs the server's messages about objects on the map against a small world of players, men and
 * organisations, and collects the notices and log lines they cause. Tests add the people first,
 * build a payload with the record functions, pass it to Send184 and then read the texts. The
 * destructor removes windows left open before it clears the managers' globals.
 */
#include "support/leisure_object_world.h"

#include "features/professions/edit_wish_msg.h"
#include "features/professions/marn_barbecue.h"
#include "features/professions/wish_light.h"
#include "handlers/leisure_sub_messages.h"
#include "ui/menu_handler.h"
#include "world/people/man.h"
#include "platform/range_error.h"
#include "support/request_rows.h"

namespace vdtest {

LeisureObjectWorld::LeisureObjectWorld() {
  // Own man and role must carry the same id, so that both name the same player.
  ownMan.FId = kOwnId;
  role.FMyId = kOwnId;
  vr_PlayerManager = &players;
  vr_OrgManager = &orgs;
  vr_GdItemManager = &ground;
}

namespace {

// The global is cleared before the form is unregistered and deleted, so code running meanwhile
// finds null and not a dying form. A null global passes through harmlessly, since deleting null
// does nothing.
template <class T>
void FreeLeft(T*& Global) {
  T* form = Global;
  Global = nullptr;
  if (form && MenuHandler) MenuHandler->UnregisterForm(form);
  delete form;
}

}  // namespace

LeisureObjectWorld::~LeisureObjectWorld() {
  // Windows and lamps a test left open go with the world.
  FreeLeft(vr_Barbecue);
  FreeLeft(vr_EditWishMsg);
  FreeLeft(vr_ReadWishMsg);
  if (vr_WishLightHandler) vr_WishLightHandler->Release();
  // The queues are run while the managers of players, organisations and ground items are still
  // installed.
  ui.menus().ProcessQueues();
  vr_GdItemManager = nullptr;
  vr_OrgManager = nullptr;
  vr_PlayerManager = nullptr;
}

Tvr_Player& LeisureObjectWorld::AddPlayer(int32_t Id, const std::string& Name, uint16_t OrgId) {
  // AddPlayer on the manager yields a position in its list, which PlayerAt turns into the object;
  // AddManAt and AddOrg work the same way.
  Tvr_Player& player = *players.PlayerAt(players.AddPlayer(Id));
  player.SetName(Name);
  player.FOrgId = OrgId;
  return player;
}

Tvr_Man& LeisureObjectWorld::AddManAt(int32_t Id, int32_t X, int32_t Y) {
  Tvr_Man& man = *men.ManAt(men.AddMan(Id));
  man.SetX(X);
  man.SetY(Y);
  man.NowMap = 1000;
  return man;
}

void LeisureObjectWorld::AddOrg(int32_t Id, const std::string& Name) {
  orgs.OrgAt(orgs.AddOrg(Id))->SetName(Name);
}

bool LeisureObjectWorld::Send184(uint8_t SubCode, const std::string& Payload) {
  // Only a RangeError becomes false; other exceptions reach the test. What the handler changed
  // before the throw stays changed.
  try {
    HandlePlacedObjectMessage(stage, SubCode, Payload);
    return true;
  } catch (const vd::RangeError&) {
    return false;
  }
}

std::vector<std::string> LeisureObjectWorld::Notices() {
  std::vector<std::string> out = NoticeTexts(*this);
  // Emptying the list after the copy is what limits the next call to newer notices.
  noteForm.FNotices.clear();
  return out;
}

std::vector<std::string> LeisureObjectWorld::LogLines() {
  std::vector<std::string> out;
  for (int32_t i = 0; i < noteForm.FMessageCount; ++i) out.push_back(noteForm.Message(i));
  noteForm.ClearHistory();
  return out;
}

std::string CampfireRecord(int32_t Id, uint16_t X, uint16_t Y, uint8_t Grill, uint8_t Fire) {
  return PayloadBuilder().Int(Id).Word(X).Word(Y).Byte(Grill).Byte(Fire);
}

std::string CastleRecord(int32_t Id, uint16_t X, uint16_t Y, uint8_t Variant, uint8_t Progress) {
  return PayloadBuilder().Int(Id).Word(X).Word(Y).Byte(Variant).Byte(Progress);
}

std::string StallGoods(const std::vector<uint16_t>& Items, uint8_t Kind) {
  PayloadBuilder b;
  // The kind is repeated before each item: items 10 and 11 of kind 1 give 1, 10, 1, 11.
  for (uint16_t item : Items) b.Byte(Kind).Word(item);
  return b;
}

std::string SignStallRecord(int32_t Owner, int32_t X, int32_t Y, uint8_t Style, uint8_t State,
                            const std::vector<uint16_t>& Goods, const std::vector<std::string>& Lines,
                            const std::string& Name) {
  PayloadBuilder b;
  // The number of goods goes into one byte, as does the number of lines below, so keep each list
  // to 255 entries. The goods always have StallGoods' default kind, 1.
  b.Int(Owner).Int(X).Int(Y).Byte(Style).Byte(State).Byte(static_cast<uint8_t>(Goods.size())).Raw(StallGoods(Goods));
  b.Byte(static_cast<uint8_t>(Lines.size()));
  for (const std::string& l : Lines) b.LText(l);
  b.LText(Name);
  return b;
}

}  // namespace vdtest
