/*
 * Turns server payloads into organisation records and answers who holds which post. AddOrg makes a
 * record that has only its id, ParseInfo fills in the places and the name, and GetMyPost goes from
 * the own role's organisation id through the table to PostOf. The owners of the sites are kept
 * apart from the records, in an array indexed by site number less one.
 */
#include "world/people/org_manager.h"

#include "net/net_common_read.h"
#include "platform/range_error.h"
#include "resources/cache_pic_db.h"
#include "world/own/role.h"

Tvr_OrgManager* vr_OrgManager = nullptr;

namespace org_detail {

constexpr std::array<const char*, Tvr_OrgManager::kSites> kEmblemNames{
    "god004", "god003", "god002", "god005", "god001", "xztg001", "xztd001", "xztw001", "god006"};

}  // namespace org_detail

int32_t Tvr_Organization::PostOfPlace(int32_t Place) {
  if (Place == 1) return 1;
  if (Place <= 3) return 2;
  if (Place <= 7) return 3;
  return 4;
}

void Tvr_Organization::ParseInfo(std::string& Payload) {
  TPayloadReader in(Payload);
  std::array<int32_t, kPlaces> ids{};
  // Everything is read into locals before the record changes, so a body cut short leaves the old
  // places and name standing.
  for (int32_t& id : ids) id = in.Int32();
  const std::string name = in.LText();
  for (int32_t p = 0; p < kPlaces; ++p)
    FPlaces[static_cast<size_t>(p)] = TPlace{ids[static_cast<size_t>(p)], PostOfPlace(p + 1)};
  SetName(name);
  Payload.erase(0, in.Pos());
}

int32_t Tvr_Organization::PostOf(int32_t MemberId) const {
  // An empty place (member 0) holds nobody.
  if (MemberId == 0) return -1;
  for (const TPlace& place : FPlaces)
    if (place.MemberId == MemberId) return place.Post;
  return -1;
}

std::string Tvr_Organization::TitleOf(int32_t) const {
  return std::string();
}

Tvr_OrgManager::Tvr_OrgManager() {
  // The numbers are looked up just once, so the picture cache must exist before this object;
  // without it all nine are -1.
  for (size_t i = 0; i < FEmblems.size(); ++i)
    FEmblems[i] = vr_CachePicDB ? vr_CachePicDB->GetPictureId(org_detail::kEmblemNames[i]) : -1;
}

Tvr_OrgManager::~Tvr_OrgManager() = default;

int32_t Tvr_OrgManager::IndexOfOrg(int32_t Id) const {
  return FTable.IndexOfId(Id);
}

Tvr_Organization* Tvr_OrgManager::OrgAt(int32_t Slot) const {
  return FTable.At(Slot);
}

int32_t Tvr_OrgManager::AddOrg(int32_t Id) {
  auto org = std::make_unique<Tvr_Organization>();
  org->FId = vd::Narrow<uint16_t>(Id);
  return FTable.Put(std::move(org));
}

void Tvr_OrgManager::RemoveOrg(int32_t Id) {
  const int32_t slot = IndexOfOrg(Id);
  if (slot < 0) return;
  FTable.Free(slot);
  FTable.TrimHighWater();
}

int32_t Tvr_OrgManager::GetMyPost() const {
  if (!vr_Role1) return -1;
  const Tvr_Organization* org = OrgAt(IndexOfOrg(vr_Role1->MyOrgId()));
  return org ? org->PostOf(vr_Role1->FMyId) : -1;
}

void Tvr_OrgManager::ParseSiteOwners(const std::string& Payload) {
  TPayloadReader in(Payload);
  const uint8_t count = in.ByteAt(1);
  for (int32_t i = 0; i < count; ++i) {
    // Checked entry by entry, so nine owners are stored before a tenth fails. Entry 2 comes from
    // bytes 6 and 7 and belongs to site 3; sites past the count keep their former owner.
    vd::CheckIndex(i, 0, kSites - 1);
    FSiteOwners[static_cast<size_t>(i)] = static_cast<int16_t>(in.UInt16At(2 + 2 * static_cast<size_t>(i)));
  }
}

int16_t Tvr_OrgManager::SiteOwner(int32_t Site) const {
  if (Site < 1 || Site > kSites) return 0;
  return FSiteOwners[static_cast<size_t>(Site - 1)];
}
