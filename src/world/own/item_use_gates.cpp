/*
 * Answers yes-or-no questions about items, equipment and maps from fixed id tables and the state
 * of the own character, and turns the player's answers to prompts into server messages. The item
 * gate runs its checks in a fixed order and stops at the first refusal, so that order decides
 * which notice appears. A place chosen in the travel prompt comes back as text; it is matched to
 * its index, kept in vr_Role1, and only then is the server told. The global objects used here may
 * be null, and the code that needs one is then skipped.
 */
#include "world/own/item_use_gates.h"

#include <bitset>
#include <utility>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "data/contest_tables.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace item_use_gates_detail {

using TIdRange = std::pair<uint16_t, uint16_t>;

// Both ends of a range count as inside, and a single id is written as a range with equal ends. The
// scan is linear, so the tables need no particular order.
template <size_t N>
bool InRanges(const TIdRange (&Ranges)[N], uint16_t V) {
  for (const TIdRange& r : Ranges)
    if (V >= r.first && V <= r.second) return true;
  return false;
}

// Maps where the gated items may not be used.
constexpr TIdRange kNoItemMaps[] = {
    {2, 2},         {65, 65},       {67, 69},       {74, 74},       {87, 87},       {96, 98},       {101, 108},
    {111, 112},     {117, 119},     {121, 121},     {123, 130},     {141, 162},     {1206, 1206},   {1253, 1273},
    {1326, 1326},   {1332, 1332},   {1344, 1346},   {1348, 1350},   {1362, 1367},   {1405, 1408},   {1504, 1504},
    {1512, 1512},   {1618, 1636},   {1802, 1802},   {1909, 1910},   {1921, 1925},   {2106, 2107},   {2110, 2111},
    {2206, 2206},   {2220, 2221},   {2223, 2244},   {2260, 2263},   {2403, 2403},   {2410, 2410},   {2417, 2446},
    {2450, 2450},   {2455, 2466},   {2481, 2493},   {2505, 2505},   {2508, 2508},   {2510, 2510},   {2701, 2701},
    {2836, 2838},   {2848, 2850},   {2871, 2874},   {2877, 2877},   {2886, 2886},   {3102, 3102},   {3207, 3214},
    {3324, 3324},   {3329, 3332},   {3347, 3356},   {3406, 3409},   {3504, 3505},   {3708, 3708},   {3812, 3812},
    {4103, 4103},   {4110, 4110},   {4115, 4116},   {4203, 4204},   {4301, 4301},   {4306, 4306},   {4309, 4309},
    {4385, 4385},   {4388, 4388},   {4392, 4395},   {4406, 4409},   {4505, 4505},   {4771, 4772},   {4801, 4801},
    {4805, 4829},   {4912, 4912},   {5102, 5102},   {5104, 5105},   {5202, 5206},   {5211, 5216},   {5305, 5306},
    {5401, 5405},   {6117, 6120},   {6305, 6310},   {6401, 6401},   {6452, 6452},   {6458, 6459},   {7110, 7110},
    {7113, 7116},   {7120, 7120},   {8144, 8166},   {8169, 8175},   {8194, 8203},   {9116, 9121},   {9140, 9141},
    {9855, 9856},   {10100, 10103}, {10110, 10111}, {10200, 10201}, {10203, 10230}, {10300, 10326}, {10330, 10332},
    {10400, 10404}, {10500, 10501}, {10508, 10514}, {10644, 10648}, {11000, 11020}, {11200, 11399}, {12000, 12200},
    {15935, 15949},
};

// Ids barred in addition to the prize table; IsBannedSpecialEquip joins the two sets.
constexpr TIdRange kBannedSpecialIds[] = {
    {11023, 11023}, {11068, 11077}, {11111, 11120}, {12057, 12066}, {12102, 12111}, {13017, 13017}, {13024, 13033},
    {13049, 13058}, {14019, 14028}, {14040, 14049}, {15020, 15029}, {15053, 15062}, {18013, 18022}, {18038, 18047},
    {20028, 20029}, {20044, 20045}, {20048, 20048}, {20827, 20827}, {22028, 22029}, {22051, 22052}, {22056, 22056},
    {23020, 23020}, {23033, 23033}, {24027, 24028}, {25026, 25027}, {25041, 25042}, {25046, 25046}, {26033, 26034},
    {26059, 26060}, {26827, 26827}, {27078, 27079}, {27113, 27114}, {27124, 27125},
};

constexpr TIdRange kMemorableMaps[] = {
    {1000, 1000}, {1300, 1305},   {1820, 1868},   {1870, 1889},   {2000, 2000}, {2611, 2655}, {2800, 2803},
    {3000, 3000}, {3300, 3304},   {3611, 3647},   {3651, 3660},   {4000, 4000}, {4711, 4770}, {5000, 5000},
    {6000, 6000}, {7000, 7000},   {8000, 8000},   {8100, 8106},   {9000, 9000}, {9151, 9151}, {9350, 9352},
    {9851, 9854}, {13000, 13200}, {21000, 21009}, {22000, 22006},
};

// Escort goods as this gate counts them (wider than the bag's escort test).
constexpr TIdRange kGateEscortItems[] = {{47001, 47163}, {51019, 51054}, {51204, 51209}, {51283, 51320}};

// Without a note form the text is dropped, but the caller still refuses the action.
void GateNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Gives 0 when there is no scene. No range of kNoItemMaps holds 0, so the map check then refuses
// nothing.
uint16_t GateMapId() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

}  // namespace item_use_gates_detail

using namespace item_use_gates_detail;

bool IsSpecialEquipment(uint16_t ItemId) {
  // Asked for every look of every man twice a frame: one bit per item id,
  // set once from the table.
  static const std::bitset<65536> special = [] {
    // 65536 bits cover each uint16_t value, so neither set nor test can go out of range. The set
    // is built at the first call and kept, so the prize table must be filled by then; later
    // changes to it would not be seen.
    std::bitset<65536> bits;
    for (const TContestPrizeRow& row : PrizeItemTable())
      for (uint16_t id : row) bits.set(id);
    bits.reset(0);  // the rows' unused places
    return bits;
  }();
  return special.test(ItemId);
}

bool CanUseItemHere() {
  if (InRanges(kNoItemMaps, GateMapId())) {
    GateNotice(GBK("此场景无法使用此物品"));
    return false;
  }
  // This refusal shows no notice of its own, unlike the others in this function.
  if (vr_SceneCtrl && vr_SceneCtrl->IsActionBarred(4)) return false;
  const Tvr_Role* role = vr_Role1;
  if (role && role->IsEscorting()) {
    GateNotice(GBK("运镖时无法使用此物品"));
    return false;
  }
  if (role && role->FGetOnCartID > 0) {
    GateNotice(GBK("坐马车时无法使用此物品"));
    return false;
  }
  if (role && role->FShip > 0) {
    GateNotice(GBK("坐船时无法使用此物品"));
    return false;
  }
  const Tvr_Man* own = Tvr_Role::OwnMan();
  // In a group only FGroupLeader counts: a member with 0 is refused, and one with it set skips the
  // fight and horse checks, which apply only outside a group.
  if (own && own->FGroup) {
    if (own->FGroupLeader == 0) {
      GateNotice(GBK("队员无法使用此物品"));
      return false;
    }
  } else {
    if (QMFight) {
      GateNotice(GBK("战斗中无法使用此物品"));
      return false;
    }
    if (own && own->FHorse) {
      GateNotice(GBK("带马时无法使用此物品"));
      return false;
    }
  }
  // Carrying escort goods refuses too, even when IsEscorting was false above. Every entry of every
  // bag is looked at, and id 0 is an empty place.
  if (role)
    for (const Tvr_Role::TBag& bag : role->FBags)
      for (const BagEntry& e : bag.Entries)
        if (e.ItemId != 0 && InRanges(kGateEscortItems, e.ItemId)) {
          GateNotice(GBK("运镖时无法使用此物品"));
          return false;
        }
  return true;
}

// An id is barred when either source names it: 11070 is barred by the range 11068..11077 whether
// or not the prize table lists it. Id 0 is in neither.
bool IsBannedSpecialEquip(uint16_t ItemId) {
  return IsSpecialEquipment(ItemId) || InRanges(kBannedSpecialIds, ItemId);
}

// Judges the map passed in, not the current one: 1303 falls in 1300..1305 and is accepted, 1306 is
// not.
bool IsMemorablePlace(uint16_t MapId) {
  return InRanges(kMemorableMaps, MapId);
}

const std::string& PlaceName(int32_t Index) {
  // Stand-in place names, numbered 01..75, as the game's own are not known to
  // the client: only the position (the place index) reaches the server.
  static const std::array<std::string, kPlaceNameCount> kStandInPlaceNames = [] {
    std::array<std::string, kPlaceNameCount> names;
    for (int32_t i = 0; i < kPlaceNameCount; ++i) {
      const int32_t n = i + 1;
      // Two digits are enough up to 99: i = 6 gives n = 7 and the ending "07", i = 74 gives "75".
      // The names must stay distinct, because PlaceIndexOfName finds the index by the text alone.
      names[static_cast<size_t>(i)] = GBK("地点") + std::string(1, static_cast<char>('0' + n / 10)) +
                                      std::string(1, static_cast<char>('0' + n % 10));
    }
    return names;
  }();
  // The function returns a reference, so the answer for an index outside 1..75 must also be an
  // object that outlives the call.
  static const std::string kNoPlace;
  if (Index < 1 || Index > kPlaceNameCount) return kNoPlace;
  return kStandInPlaceNames[static_cast<size_t>(Index - 1)];
}

std::vector<std::string> PlaceNamesOfTab(uint8_t Tab) {
  // Tabs 0..4 share the one table in consecutive slices (70 of its 75
  // places); tab 5 holds them all. A pick from any tab thus finds its index.
  struct TSlice {
    int32_t First, Count;
  };
  // Each pair is a first index and a count: 1..21, 22..41, 42..48, 49..56 and 57..70. Places
  // 71..75 appear only in the last tab.
  static constexpr std::array<TSlice, 6> kTabs = {
      {{1, 21}, {22, 20}, {42, 7}, {49, 8}, {57, 14}, {1, kPlaceNameCount}}};
  std::vector<std::string> out;
  if (Tab >= kTabs.size()) return out;
  const TSlice& t = kTabs[Tab];
  for (int32_t i = t.First; i < t.First + t.Count; ++i) out.push_back(PlaceName(i));
  return out;
}

// The result is 1-based and fits a byte, which leaves 0 free to mean that no name matched.
uint8_t PlaceIndexOfName(const std::string& Text) {
  for (int32_t i = 1; i <= kPlaceNameCount; ++i)
    if (PlaceName(i) == Text) return static_cast<uint8_t>(i);
  return 0;
}

namespace item_use_gates_detail {

void OnTravelPlaceChosen(bool OK, const std::string& Text, int32_t Value) {
  if (!OK) return;
  const uint8_t place = PlaceIndexOfName(Text);
  // Stored before the check, so an unknown name also clears an earlier choice to 0.
  if (vr_Role1) vr_Role1->FChosenPlace = place;
  if (place == 0) {
    GateNotice(GBK("您无法传送到此处"));
    return;
  }
  // The call passes only 34 and Value, not the place; that was left in FChosenPlace above.
  if (Tvr_Role::OwnMan() && vr_MsgSender) vr_MsgSender->SendPlaceMemory(34, Value);
}

}  // namespace item_use_gates_detail

void OnTravelPlaceChosenKind1(bool OK, const std::string& Text) {
  OnTravelPlaceChosen(OK, Text, 1);
}

void OnTravelPlaceChosenKind3(bool OK, const std::string& Text) {
  OnTravelPlaceChosen(OK, Text, 3);
}

// A refusal only clears the pending place and sends nothing. On acceptance kind 1 sends 31, kind 2
// sends 34 with the value 2, and another kind sends nothing.
void OnPlaceMemoryAnswer(bool OK, int32_t Kind) {
  if (!OK) {
    if (vr_Role1) vr_Role1->FPendingPlace = 0;
    return;
  }
  if (!vr_MsgSender) return;
  if (Kind == 1) vr_MsgSender->SendPlaceMemory(31, 0);
  if (Kind == 2) vr_MsgSender->SendPlaceMemory(34, 2);
}

void OnCardExchangeAnswer(bool Accept, int32_t RequesterId) {
  if (!vr_MsgSender) return;
  // Kind 1 answers "yes" (1), kind 0 "no" (2).
  vr_MsgSender->SendCmd162_5(RequesterId, Accept ? 1 : 0);
  if (!Accept) return;
  // The flag is raised after the answer has gone out and before the follow-up message.
  if (vr_StageCtrl) vr_StageCtrl->FCardExchange = 1;
  vr_MsgSender->SendCmd162_1();
}

// Builds a payload of 7 bytes: Kind, a zero, Item, then ManId with its lowest byte first. ManId
// 0x00012345 ends the payload with 45 23 01 00. Kind and Item must fit one byte each.
void Tvr_Role::UseItemOn(int32_t ManId, int32_t Kind, int32_t Item) {
  if (!vr_MsgSender) return;
  std::string text;
  text.push_back(static_cast<char>(vd::Narrow<uint8_t>(Kind)));
  text.push_back(0);
  text.push_back(static_cast<char>(vd::Narrow<uint8_t>(Item)));
  // Shifting an unsigned copy keeps the bytes well defined for a negative id too: -1 gives four FF
  // bytes.
  const uint32_t id = static_cast<uint32_t>(ManId);
  for (int shift = 0; shift < 32; shift += 8) text.push_back(static_cast<char>((id >> shift) & 0xFF));
  vr_MsgSender->SendCmd152_150(text);
}
