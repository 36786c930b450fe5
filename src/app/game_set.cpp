// The per-character options: defaults, the options the server keeps, the
// music and sound switches, the material filter and the item rules of the
// storage and shop windows.
#include "app/game_set.h"

#include <algorithm>

#include "data/chat_channels.h"
#include "data/item_table.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "resources/sound_form.h"
#include "ui/note_form.h"
#include "windows/control/control_form.h"
#include "windows/control/set_back_music_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

// Resets one character's options, reports them to the server, applies them to the sound manager
// and the control bar, and answers which items may be gathered, stored or listed. Order in the
// tables carries meaning: options are found by enum value, filter flags by an id's place in its
// group, shop ids by binary search. Windows, sender, scene and sound manager are global pointers
// tested before use, so a reset also works while they do not exist. SendOptions reads
// LoadedSwitches and FSpecial, which must be filled before it. RejectList is derived from the
// filter flags and is stale until RebuildRejectList runs again.
Tvr_GameSet* vr_GameSet = nullptr;

using O = TSpecialOption;

// SendOptions indexes this array with the enum value, so a row out of enum order would report
// another option's number and polarity. Inverted concerns the options file alone; request 36 goes
// by ReversedValues.
const std::array<TSpecialOptionInfo, kSpecialOptionCount> kSpecialOptions = {{
    {O::AcceptSparring, 53, false, 7, false, 1},  {O::AcceptBattleCall, 54, false, 6, false, 1},
    {O::AcceptOrgInvite, 55, false, 3, false, 1}, {O::AcceptTeamInvite, 56, false, 4, false, 1},
    {O::ShowNames, 57, false, 0, false, 0},       {O::FloatingItems, 58, false, 0, false, 0},
    {O::ShowEmotes, 59, false, 0, false, 1},      {O::SafeTrade, 60, false, 16, false, 1},
    {O::SkillTitles, 61, false, 8, false, 1},     {O::BattleShortcuts, 62, false, 0, false, 0},
    {O::PairBond, 63, false, 0, false, 1},        {O::ArtLightEffects, 64, false, 0, false, 1},
    {O::ShowLanterns, 65, false, 0, false, 1},    {O::OrgMerge, 66, false, 0, false, 1},
    {O::QPetTrade, 67, false, 0, false, 1},       {O::SectSkillsInBattle, 68, false, 10, false, 1},
    {O::QPetMail, 69, false, 11, false, 1},       {O::ClickWhisper, 70, false, 0, false, 1},
    {O::QPetViewing, 71, true, 12, false, 0},     {O::MasterApprentice, 72, false, 13, false, 1},
    {O::AutoReconnect, -1, false, 0, false, 0},   {O::NpcSpecialSkills, 74, false, 14, true, 1},
    {O::AutoHeavenBook, 77, true, 0, false, 0},   {O::PorterSynthesis, 78, true, 15, false, 0},
    {O::MaterialFilter, 79, true, 0, false, 0},   {O::MessageSwitch, 86, false, 0, false, 1},
    {O::SectMerge, 81, false, 0, false, 0},       {O::DamageNumbers, 82, false, 0, false, 1},
    {O::CenterOwnMan, 83, false, 0, false, 0},    {O::GainAsPicture, 84, false, 0, false, 1},
    {O::HqLightEffects, 85, false, 0, false, 1},  {O::AnimatedBallDraws, 75, false, 0, false, 1},
}};

// These are exactly the options whose Request36 number is not 0. The array's size also sets the
// number of pairs sent, so a new reported option needs both its number in the table and an entry
// here.
const std::array<TSpecialOption, 12> kRequest36Order = {
    O::AcceptSparring,   O::AcceptBattleCall,   O::AcceptOrgInvite, O::AcceptTeamInvite,
    O::SkillTitles,      O::SectSkillsInBattle, O::QPetMail,        O::QPetViewing,
    O::MasterApprentice, O::NpcSpecialSkills,   O::PorterSynthesis, O::SafeTrade,
};

namespace {

using IdRange = std::pair<uint16_t, uint16_t>;

// Both ends of a range are included: {44151, 44156} adds six ids, and equal ends add one. Ids are
// added in the order given, with no sorting and no check for duplicates.
void AppendRanges(std::vector<uint16_t>& out, std::initializer_list<IdRange> ranges) {
  // The counter is wider than the ids, so a range ending at 65535 would still finish; a 16-bit
  // counter would wrap to 0 and loop forever.
  for (const IdRange& r : ranges)
    for (uint32_t id = r.first; id <= r.second; ++id) out.push_back(static_cast<uint16_t>(id));
}

// An id's place in its list is the number of its saved flag, so inserting or reordering ranges
// would attach players' stored ticks to other materials. That is why 44022 must stay behind 44026
// although it is smaller. A group has room for 50 fixed and 100 further ids.
std::array<TMaterialGroup, 4> BuildMaterialGroups() {
  std::array<TMaterialGroup, 4> g;
  AppendRanges(g[0].FixedIds, {{44151, 44156}, {44169, 44169}});
  AppendRanges(g[0].FurtherIds, {{61724, 61744}});
  AppendRanges(g[1].FixedIds, {{44001, 44007}, {44023, 44023}, {44026, 44026}, {44022, 44022}, {44035, 44035}});
  AppendRanges(g[1].FurtherIds, {{61745, 61765}});
  AppendRanges(g[2].FixedIds, {{44206, 44210}, {44212, 44217}, {44223, 44225}, {44230, 44230}, {55701, 55717}});
  AppendRanges(g[2].FurtherIds, {{59601, 59607}, {59634, 59640}, {59667, 59673}});
  AppendRanges(g[3].FixedIds, {{44051, 44067}, {58249, 58249}, {28197, 28198}, {40937, 40939}});
  AppendRanges(g[3].FurtherIds, {{59501, 59507}});
  return g;
}

// The ranges must stay ascending and must not overlap, because ListShopItems searches the result
// with std::binary_search, which needs sorted input.
std::vector<uint16_t> BuildShopListItemIds() {
  std::vector<uint16_t> ids;
  AppendRanges(ids, {{11001, 11008}, {11026, 11026}, {11035, 11035}, {12001, 12006}, {12035, 12035}, {12041, 12041},
                     {13015, 13016}, {14003, 14004}, {15012, 15015}, {16001, 16004}, {16006, 16006}, {16024, 16024},
                     {18001, 18004}, {22002, 22004}, {22008, 22009}, {22016, 22016}, {22020, 22020}, {23001, 23001},
                     {23022, 23022}, {24001, 24001}, {25001, 25001}, {25007, 25007}, {25012, 25012}, {25017, 25019},
                     {26001, 26005}, {27001, 27001}, {27007, 27007}, {27010, 27010}, {27024, 27024}, {27036, 27036},
                     {27048, 27048}, {28005, 28005}, {28007, 28008}, {28021, 28021}, {28024, 28024}, {28026, 28027},
                     {28043, 28043}, {28047, 28048}, {29001, 29001}, {29003, 29004}, {31001, 31003}, {31007, 31010},
                     {31031, 31031}, {31061, 31061}, {31063, 31063}, {31070, 31072}, {32001, 32011}, {33001, 33002},
                     {34001, 34003}, {37001, 37012}, {40295, 40295}, {40304, 40306}, {40717, 40718}, {44006, 44007},
                     {44013, 44014}, {44020, 44021}, {44051, 44054}, {44101, 44106}, {44154, 44158}, {44201, 44209},
                     {44211, 44212}, {44218, 44220}, {44226, 44226}, {44228, 44228}, {44231, 44231}, {44252, 44267},
                     {44301, 44302}, {44313, 44314}, {44317, 44318}, {44327, 44328}, {44330, 44330}, {45001, 45007},
                     {45009, 45017}, {45295, 45295}, {54001, 54010}, {54012, 54017}, {55001, 55003}, {55028, 55048}});
  return ids;
}

// The waist pack that may hold other items.
constexpr uint16_t kWaistPackItem = 40943;

}  // namespace

// Scans the ranges one by one with both ends included, so their order is free. For example, 45020
// is refused through 45018 to 45027, while 45028 matches nothing.
bool IsFixedUnstorable(uint16_t ItemId) {
  static constexpr IdRange kRanges[] = {{28019, 28019}, {28032, 28032}, {28041, 28041}, {28062, 28062}, {35053, 35053},
                                        {38101, 38105}, {40322, 40322}, {40781, 40781}, {40840, 40840}, {40916, 40916},
                                        {43086, 43086}, {45018, 45027}, {48005, 48009}};
  for (const IdRange& r : kRanges)
    if (ItemId >= r.first && ItemId <= r.second) return true;
  return false;
}

const std::array<TMaterialGroup, 4>& MaterialGroups() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::array<TMaterialGroup, 4> groups = BuildMaterialGroups();
  return groups;
}

const std::vector<uint16_t>& ShopListItemIds() {
  static const std::vector<uint16_t> ids = BuildShopListItemIds();
  return ids;
}

// Accepts 0 to 8, the span of the control bar's selector, although ChannelOfPosition yields
// channels up to 13. The index is checked before the name is looked up.
const std::string& ChannelCaption(int32_t Channel) {
  vd::CheckIndex(Channel, 0, 8);
  return ChatChannelName(Channel);
}

Tvr_GameSet::Tvr_GameSet() {
  // The member initialiser leaves zeros, but an empty tag is -1, so each page has to be filled
  // explicitly.
  for (auto& page : CommandTable) page.fill(-1);
}

// -- Channels -------------------------------------------------------------------------

int32_t Tvr_GameSet::ChannelOfPosition(int32_t Position) {
  // Entry 0 is padding for the positions that start at 1. The rest hold each of the channels 1 to
  // 13 once, so a loop over the positions fills a whole switch array without gaps: position 2 is
  // channel 8 and position 7 is channel 3.
  static constexpr int32_t kChannel[] = {0, 1, 8, 2, 4, 5, 6, 3, 7, 9, 10, 11, 12, 13};
  vd::CheckIndex(Position, 1, 13);
  return kChannel[Position];
}

// -- Options ------------------------------------------------------------------------------

uint16_t Tvr_GameSet::ChannelColor(int32_t Channel) const {
  // The range is tested before the slot table is read. Channel and slot differ from 6 on: channel
  // 6 reads colour 7 and channel 7 reads colour 8.
  if (Channel < 0 || Channel >= kChatChannelColors) return 0;
  return Colors[kChannelColorSlots[static_cast<size_t>(Channel)]];
}

void Tvr_GameSet::SetChannelColor(int32_t Channel, uint16_t Colour) {
  if (Channel < 0 || Channel >= kChatChannelColors) return;
  Colors[kChannelColorSlots[static_cast<size_t>(Channel)]] = Colour;
}

uint16_t Tvr_GameSet::DefaultChannelColor(int32_t Channel) {
  if (Channel < 0 || Channel >= kChatChannelColors) return 0;
  // The highest slot is 8, which is the last of the nine default colours, so a valid channel
  // cannot read past them.
  return kDefaultColors[kChannelColorSlots[static_cast<size_t>(Channel)]];
}

// Goes through SetMusicOn and SetSoundOn rather than the fields, so that the sound manager follows
// the reset. It changes memory and the control bar only; neither SendOptions nor a save is called
// here.
void Tvr_GameSet::ResetToDefaults() {
  SetMusicOn(0);
  SetSoundOn(0);
  for (int32_t p = 1; p <= 13; ++p) {
    // Positions 8 and 10 start switched off, which are channels 7 and 10. The value is written
    // twice because ChannelSwitches is indexed by channel and LoadedSwitches by position.
    const uint8_t on = (p == 8 || p == 10) ? 0 : 1;
    ChannelSwitches[static_cast<size_t>(ChannelOfPosition(p))] = on;
    LoadedSwitches[static_cast<size_t>(p - 1)] = on;
  }
  // Clearing comes first, so tags not named below end up empty: page 1 gets eight commands, page 2
  // three, and pages 3 to 9 none.
  for (auto& page : CommandTable) page.fill(-1);
  CommandTable[0] = {1000, 2008, 2009, 2002, 2006, 8004, 8007, 8010};
  CommandTable[1][0] = 3002;
  CommandTable[1][1] = 2000;
  CommandTable[1][2] = 2007;
  if (vr_ControlForm)
    for (size_t b = 0; b < 8; ++b) vr_ControlForm->Tags[b].LoadCommand(CommandTable[0][b]);
  for (const TSpecialOptionInfo& info : kSpecialOptions) SetSpecial(info.Option, info.Default);
  // The bar's selector is moved together with the field, since a save takes the bar's own position
  // while the bar exists.
  ChatChannel = 2;
  if (vr_ControlForm) vr_ControlForm->SetChannel(2, ChannelCaption(2));
  ChannelCycle.fill(1);
  // Zeroing first matters because the defaults cover only the first nine of the 30 colours.
  Colors.fill(0);
  for (size_t i = 0; i < kDefaultColors.size(); ++i) Colors[i] = kDefaultColors[i];
}

void Tvr_GameSet::SendOptions() const {
  if (!vr_MsgSender) return;
  // The loaded copy is in the options file's position order; request 42
  // carries the switches by chat channel, as the channel dialog sends them.
  std::array<uint8_t, 13> switches{};
  for (int32_t p = 1; p <= 13; ++p)
    switches[static_cast<size_t>(ChannelOfPosition(p) - 1)] = LoadedSwitches[static_cast<size_t>(p - 1)] != 0 ? 1 : 0;
  // The server keeps channel 9 in a state of its own.
  switches[8] = 2;
  // The array index is the channel less one: position 2 is channel 8, so LoadedSwitches[1] goes to
  // switches[7]. The fixed 2 for channel 9 is set after the loop, which would otherwise overwrite
  // it.
  vr_MsgSender->SendCmd42(switches);

  std::array<TOptionPair, kRequest36Order.size()> pairs{};
  for (size_t i = 0; i < kRequest36Order.size(); ++i) {
    const TSpecialOptionInfo& info = kSpecialOptions[static_cast<size_t>(kRequest36Order[i])];
    const bool on = Special(info.Option) != 0;
    pairs[i].Option = info.Request36;
    // On is sent as 1 and off as 2, swapped where ReversedValues is set. AcceptSparring switched
    // on gives 1, while NpcSpecialSkills switched on gives 2.
    pairs[i].Value = (on != info.ReversedValues) ? 1 : 2;
  }
  vr_MsgSender->SendCmd36(pairs);
}

void Tvr_GameSet::SetMusicOn(uint8_t Value) {
  MusicOn = Value;
  // ToggleMusic takes no target state, so it is called only when the manager's state differs from
  // the wanted one.
  if (SoundForm && (Value != 0) != SoundForm->MusicEnabled()) SoundForm->ToggleMusic();
  int32_t kind = 0;
  if (vr_SceneCtrl) {
    kind = vr_SceneCtrl->PickMusicKind();
    vr_SceneCtrl->FMusicKind = kind;
  }
  // A kept background piece wins over the scene's own, though FMusicKind has already been updated.
  // Without a scene the kind stays 0, and a kind with an empty piece name starts nothing.
  if (BackMusicKept != 0) {
    PlayMusic(BackMusicName);
  } else if (const char* piece = Tvr_SceneCtrl::MusicPieceOfKind(kind); *piece != '\0') {
    PlayMusic(piece);
  }
}

void Tvr_GameSet::SetSoundOn(uint8_t Value) {
  SoundOn = Value;
  if (SoundForm && (Value != 0) != SoundForm->EffectsEnabled()) SoundForm->ToggleEffects();
}

void Tvr_GameSet::ShowCommandPage() const {
  if (!vr_ControlForm) return;
  // CommandPage counts from 1, so page 3 is row 2. It must be 1 to 9 here, as the row is read
  // without a check.
  const auto& page = CommandTable[static_cast<size_t>(CommandPage - 1)];
  for (size_t b = 0; b < 8; ++b) vr_ControlForm->Tags[b].LoadCommand(page[b]);
}

// -- Material filter and items --------------------------------------------------------

void Tvr_GameSet::RebuildRejectList() {
  // Emptied first, so repeated calls do not pile up ids. The result follows group order and is not
  // sorted.
  RejectList.clear();
  const auto& groups = MaterialGroups();
  for (size_t g = 0; g < groups.size(); ++g) {
    // Each group owns a block of 50 fixed flags and 100 further flags. In group index 1, the id
    // 44022 is at k = 9 and so uses FilterFixed[59]; the group's first further id, 61745, uses
    // FilterFurther[100].
    for (size_t k = 0; k < groups[g].FixedIds.size(); ++k)
      if (FilterFixed[50 * g + k] == 0) RejectList.push_back(groups[g].FixedIds[k]);
    for (size_t k = 0; k < groups[g].FurtherIds.size(); ++k)
      if (FilterFurther[100 * g + k] == 0) RejectList.push_back(groups[g].FurtherIds[k]);
  }
}

bool Tvr_GameSet::IsUnstorableItem(bool Strict, uint16_t ItemId) const {
  if (IsFixedUnstorable(ItemId)) return true;
  // This test comes before Strict, so a waist pack in use is refused in both modes. It also shows
  // the player a notice, so the call is not a silent query.
  if (ItemId == kWaistPackItem && vr_Role1 && vr_Role1->WaistPackInUse()) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("请先卸下霹雳腰包上的东西"), 0);
    return true;
  }
  if (!Strict) return false;
  // Every id maps to some record; before the table is loaded there is none.
  const uint16_t slot = ItemSlotOfId(ItemId);
  if (slot >= ItemTable.size()) return false;
  // Reached only with Strict set: trade classes 4, 5 and 8 to 12 are refused, and any other class
  // may be stored.
  switch (ItemTable[slot].TradeClass) {
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
      return true;
    default:
      return false;
  }
}

void Tvr_GameSet::ListShopItems(std::vector<uint16_t>& List) const {
  const std::vector<uint16_t>& set = ShopListItemIds();
  // Slot 0 repeats the first stored record and is no item of its own.
  for (size_t s = 1; s < ItemTable.size(); ++s) {
    const Item3Record& r = ItemTable[s];
    // An item needs both a trade class of 1 or 2 and a place in the fixed set. Matches are
    // appended in table order and List is not cleared, so the caller decides what it holds
    // beforehand.
    if (r.TradeClass != 1 && r.TradeClass != 2) continue;
    if (std::binary_search(set.begin(), set.end(), r.ItemId)) List.push_back(r.ItemId);
  }
}

// -- File names ----------------------------------------------------------------------------

std::string Tvr_GameSet::OptionsFileName(int32_t Id) {
  // The precision pads the id with zeros: 1234 gives "gn30000001234.prl".
  return vd::Format("gn3%.10d.prl", Id);
}
std::string Tvr_GameSet::BkFileName(int32_t Id) {
  return vd::Format("bk%.10d.txt", Id);
}
std::string Tvr_GameSet::DeathNoteFileName(int32_t Id) {
  return vd::Format("Die%.10d.note", Id);
}
std::string Tvr_GameSet::KillNoteFileName(int32_t Id) {
  return vd::Format("Killer%.10d.note", Id);
}
std::string Tvr_GameSet::MusicFileName(int32_t Id) {
  // The id is not padded here or in MenuFileName: 1234 gives "music1234.set". Changing the format
  // would leave a character's existing file unfound.
  return vd::Format("music%d.set", Id);
}
std::string Tvr_GameSet::MenuFileName(int32_t Id) {
  return vd::Format("Menu%d.set", Id);
}
std::string Tvr_GameSet::BlockListFileName(int32_t Id) {
  return vd::Format("zr%.10d.stp", Id);
}
std::string Tvr_GameSet::FriendListFileName(int32_t Id) {
  // Eleven digits, one more than the block list, which shares the "zr" prefix: 1234 gives
  // "zr00000001234.frd" here and "zr0000001234.stp" there.
  return vd::Format("zr%.11d.frd", Id);
}
