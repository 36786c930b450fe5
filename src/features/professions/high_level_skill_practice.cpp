// The practice of craft and life skills, the restoring of gear, the results
// of practice and synthesis steps, and the skill checks that item use asks
// before an advanced item may be used.
#include <algorithm>
#include <array>
#include <utility>

#include "base/file_log.h"
#include "data/item_table.h"
#include "data/practice_tables.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/economy/synthesis/keld_com_pos.h"
#include "features/professions/high_level_skill.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/items/choice_professions.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"

namespace high_level_practice_detail {

// Craft professions (the life skill they continue, plus 1).
constexpr uint8_t kWoodcutting = 1, kArtisan = 2, kWeaving = 3, kTailoring = 4, kHunting = 5, kMining = 6,
                  kSmithing = 7, kSwordCasting = 8, kFarming = 9, kFishing = 10, kCooking = 11;

// What an advanced item asks for: one of up to three professions at a tier
// (0..3 exactly, kAnyTier any of 1..3), or nothing can meet it.
constexpr int8_t kAnyTier = -1, kNeverMet = -2;
// HasSkillForItem stops at the first row that holds the item, so the ranges of different rows must
// not overlap. Professions not filled in are 0, which HasCraft refuses.
struct TItemRequirement {
  std::array<uint8_t, 3> Professions;
  int8_t Tier;
  std::array<std::pair<uint16_t, uint16_t>, 6> Items;  // inclusive ranges; {0, 0} unused
};
// clang-format off
constexpr TItemRequirement kItemRequirements[] = {
    {{kWoodcutting}, 1, {{{45206, 45206}, {45209, 45209}, {45261, 45261}, {45264, 45264}, {45313, 45313}, {45316, 45316}}}},
    {{kWoodcutting}, 2, {{{45207, 45207}, {45254, 45254}, {45262, 45262}, {45305, 45305}, {45314, 45314}, {45357, 45357}}}},
    {{kWoodcutting}, 3, {{{45208, 45208}, {45255, 45255}, {45263, 45263}, {45306, 45306}, {45315, 45315}, {45358, 45358}}}},
    {{kWoodcutting}, kAnyTier, {{{45251, 45251}, {45302, 45302}, {45354, 45354}}}},
    {{kArtisan}, 1, {{{45245, 45245}, {45299, 45299}, {45351, 45351}}}},
    {{kArtisan}, 2, {{{45246, 45246}, {45300, 45300}, {45352, 45352}}}},
    {{kArtisan}, 3, {{{45247, 45247}, {45301, 45301}, {45353, 45353}}}},
    {{kArtisan}, kAnyTier, {{{45244, 45244}}}},
    {{kWeaving}, 1, {{{45218, 45218}, {45239, 45239}, {45273, 45273}, {45294, 45294}, {45325, 45325}, {45346, 45346}}}},
    {{kWeaving}, 2, {{{45219, 45219}, {45240, 45240}, {45274, 45274}, {45295, 45295}, {45326, 45326}, {45347, 45347}}}},
    {{kWeaving}, 3, {{{45220, 45220}, {45241, 45241}, {45275, 45275}, {45296, 45296}, {45327, 45327}, {45348, 45348}}}},
    {{kTailoring}, 1, {{{45230, 45230}, {45285, 45285}, {45337, 45337}}}},
    {{kTailoring}, 2, {{{45231, 45231}, {45286, 45286}, {45338, 45338}}}},
    {{kTailoring}, 3, {{{45232, 45232}, {45287, 45287}, {45339, 45339}}}},
    {{kHunting}, 0, {{{45215, 45217}, {45270, 45272}, {45322, 45324}}}},
    {{kMining}, 1, {{{45201, 45201}, {45205, 45205}, {45256, 45256}, {45260, 45260}, {45308, 45308}, {45312, 45312}}}},
    {{kMining}, 2, {{{45202, 45202}, {45252, 45252}, {45257, 45257}, {45303, 45303}, {45309, 45309}, {45355, 45355}}}},
    {{kMining}, 3, {{{45203, 45203}, {45253, 45253}, {45258, 45258}, {45304, 45304}, {45310, 45310}, {45356, 45356}}}},
    {{kMining}, kAnyTier, {{{45204, 45204}, {45259, 45259}, {45311, 45311}}}},
    {{kSmithing}, 1, {{{45224, 45224}, {45279, 45279}, {45331, 45331}}}},
    {{kSmithing}, 2, {{{45225, 45225}, {45280, 45280}, {45332, 45332}}}},
    {{kSmithing}, 3, {{{45226, 45226}, {45281, 45281}, {45333, 45333}}}},
    {{kSwordCasting}, 1, {{{45236, 45236}, {45291, 45291}, {45343, 45343}}}},
    {{kSwordCasting}, 2, {{{45237, 45237}, {45292, 45292}, {45344, 45344}}}},
    {{kSwordCasting}, 3, {{{45238, 45238}, {45293, 45293}, {45345, 45345}}}},
    {{kFarming}, 1, {{{45221, 45221}, {45276, 45276}, {45328, 45328}}}},
    {{kFarming}, 2, {{{45222, 45222}, {45277, 45277}, {45329, 45329}}}},
    {{kFarming}, 3, {{{45223, 45223}, {45278, 45278}, {45330, 45330}}}},
    {{kFarming}, kAnyTier, {{{45214, 45214}, {45269, 45269}, {45321, 45321}}}},
    {{kFishing}, 0, {{{45210, 45213}, {45265, 45268}, {45317, 45320}}}},
    {{kCooking}, 0, {{{45242, 45243}, {45297, 45298}, {45349, 45350}}}},
    {{kSmithing, kWeaving}, kAnyTier, {{{45227, 45229}, {45282, 45284}, {45334, 45336}}}},
    {{kTailoring, kSwordCasting, kArtisan}, kAnyTier, {{{45233, 45235}, {45288, 45290}, {45340, 45342}}}},
    {{}, kNeverMet, {{{45248, 45250}}}},
};
// clang-format on

// The life-skill practice entries (0..10) the basic items 45401..45440 ask
// for: any of up to three above level 0.
struct TBasicRequirement {
  // Unused places must be written as kNoSkill: a place left out would become 0, which is a real
  // skill entry.
  std::array<int8_t, 3> Skills;
  std::array<std::pair<uint16_t, uint16_t>, 4> Items;
};
constexpr int8_t kNoSkill = -1;
// Items 45421 to 45440 ask for the same skills as the items 20 below them. Item 45436, like 45416,
// is met by any one of entries 3, 7 and 1.
constexpr TBasicRequirement kBasicRequirements[] = {
    {{5, kNoSkill, kNoSkill}, {{{45401, 45402}, {45421, 45422}}}},
    {{0, kNoSkill, kNoSkill}, {{{45403, 45404}, {45423, 45424}}}},
    {{9, kNoSkill, kNoSkill}, {{{45405, 45407}, {45425, 45427}}}},
    {{8, kNoSkill, kNoSkill}, {{{45408, 45408}, {45428, 45428}}}},
    {{4, kNoSkill, kNoSkill}, {{{45409, 45411}, {45429, 45431}}}},
    {{2, kNoSkill, kNoSkill}, {{{45412, 45413}, {45432, 45433}}}},
    {{6, kNoSkill, kNoSkill}, {{{45414, 45414}, {45434, 45434}}}},
    {{3, kNoSkill, kNoSkill}, {{{45415, 45415}, {45435, 45435}}}},
    {{3, 7, 1}, {{{45416, 45416}, {45436, 45436}}}},
    {{7, kNoSkill, kNoSkill}, {{{45417, 45417}, {45437, 45437}}}},
    {{10, kNoSkill, kNoSkill}, {{{45418, 45418}, {45438, 45438}}}},
    {{1, kNoSkill, kNoSkill}, {{{45419, 45420}, {45439, 45440}}}},
};

template <size_t N>
bool ItemInRanges(uint16_t Item, const std::array<std::pair<uint16_t, uint16_t>, N>& Ranges) {
  // Both ends count. A pair starting with 0 is an unfilled place and is passed over, so item 0
  // matches no row.
  for (const auto& [lo, hi] : Ranges)
    if (lo != 0 && Item >= lo && Item <= hi) return true;
  return false;
}

// Milliseconds between the steps of the three runs of practice books, and
// of every other practice.
constexpr std::array<uint32_t, 3> kBookStepMs = {20000, 15000, 5000};
// Used for skill books, whole practice and practice items; kBookStepMs applies while FPracticeItem
// holds a practice book in mode 2.
constexpr uint32_t kPracticeStepMs = 8000;
constexpr int32_t kPracticeCursor = 88;

void PracticeNotice(const std::string& Text) {
  // Without a note form the text is dropped, but the caller's state changes still take place.
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Gives 0 without an own character. The essence checks therefore refuse first, and the practice
// methods may use vr_Role1 after them without a test of their own.
int32_t OwnEssence() {
  return vr_Role1 ? int32_t{vr_Role1->FEssence} : 0;
}

// Returns the first entry with this profession and tier, as a pointer into the own character's
// list, so writing through it changes the skill itself. Index is set only on a hit and counts from
// 0; the fields that keep an entry number store it plus 1.
Tvr_Role::TCraftSkill* CraftEntry(int32_t Profession, int32_t Tier, size_t* Index = nullptr) {
  if (!vr_Role1) return nullptr;
  for (size_t i = 0; i < vr_Role1->FWorkSkillsB.size(); ++i) {
    Tvr_Role::TCraftSkill& e = vr_Role1->FWorkSkillsB[i];
    if (e.Code == Profession && e.Group == Tier) {
      if (Index) *Index = i;
      return &e;
    }
  }
  return nullptr;
}

bool HasCraft(int32_t Profession, int8_t Tier) {
  if (!vr_Role1 || Profession == 0) return false;
  for (const Tvr_Role::TCraftSkill& e : vr_Role1->FWorkSkillsB) {
    if (e.Code != Profession) continue;
    // Any tier means 1 to 3 and leaves out tier 0. Only the presence of the skill counts here, not
    // its level.
    if (Tier == kAnyTier ? e.Group >= 1 && e.Group <= 3 : e.Group == Tier) return true;
  }
  return false;
}

// A craft skill book's profession, tier and grade; false outside the books.
bool SkillBookOf(uint16_t Book, uint8_t& Profession, uint8_t& Tier, int32_t& Grade) {
  if (Book >= 58801 && Book <= 58900) {
    Grade = Book % 10 == 0 ? 10 : Book % 10;
    // Books run in tens, and a book ending in 0 closes its ten, hence the step back. 58810 is
    // group 0: fishing, tier 0, grade 10. 58811 is group 1: mining, tier 1, grade 1. 58841 is
    // group 4: woodcutting, tier 1, grade 1.
    const int32_t group = (Book - 58800) / 10 - (Book % 10 == 0 ? 1 : 0);
    static constexpr uint8_t kGroupProfessions[] = {kFishing, kMining, kWoodcutting, kFarming};
    Profession = group == 0 ? kFishing : kGroupProfessions[(group - 1) / 3 + 1];
    Tier = static_cast<uint8_t>(group == 0 ? 0 : (group - 1) % 3 + 1);
    return true;
  }
  if (Book >= 58679 && Book <= 58783) {
    static constexpr uint8_t kRuns[] = {kSmithing, kSwordCasting, kArtisan, kWeaving, kTailoring};
    // Fifteen runs of seven books, three tiers for each profession, with grades 4 to 10. Book
    // 58700 has index 21 and run 3, which is sword casting, tier 1, grade 4.
    const int32_t index = Book - 58679, run = index / 7;
    Profession = kRuns[run / 3];
    Tier = static_cast<uint8_t>(run % 3 + 1);
    Grade = index % 7 + 4;
    return true;
  }
  if (Book >= 58784 && Book <= 58793) {
    Profession = kCooking, Tier = 0, Grade = Book - 58783;
    return true;
  }
  if (Book >= 58794 && Book <= 58800) {
    Profession = kHunting, Tier = 0, Grade = Book - 58794 + 4;
    return true;
  }
  return false;
}

// A practice book fits the practice level of its life skill.
bool BookFitsPractice(uint16_t Book) {
  // The range test must come before PracticeBookSkill, as its result is used as an index into
  // FWorkSkillsC.
  if (!vr_Role1 || Book < kFirstPracticeBook || Book > kLastPracticeBook) return false;
  const size_t skill = PracticeBookSkill(Book);
  // The grade is the last digit of the id less one, with 0 standing for ten. Book 63185 has grade
  // 4 and fits levels 30 to 39.
  const int32_t grade = (Book - 1) % 10;
  const int32_t level = vr_Role1->FWorkSkillsC[skill].Level;
  // Level 95 gives 95 / 10 + 1 = 10, which never equals a digit, so grade 0 needs its own test.
  // Level 100 fits no book.
  return level / 10 + 1 == grade || (grade == 0 && level >= 90 && level <= 99);
}

std::string PracticeBytes(std::initializer_list<uint8_t> Bytes) {
  std::string out;
  // Bytes are appended one by one, so a zero byte, such as tier 0 or skill index 0, stays in the
  // payload instead of ending it.
  for (uint8_t b : Bytes) out += static_cast<char>(b);
  return out;
}

}  // namespace high_level_practice_detail

using namespace high_level_practice_detail;

// -- Skill checks ----------------------------------------------------------------------

bool Ttolv_HighLevelSkill::HasSkillAtLevel(int32_t Kind, int32_t Profession, int32_t Level) const {
  if (!vr_Role1) return false;
  // Kinds 21 to 23 become tiers 1 to 3, for example 22 becomes tier 2. Kinds 20 and 24 skip the
  // tier test below.
  const int32_t tier = Kind >= 21 && Kind <= 23 ? Kind - 20 : Kind;
  const bool anyTier = Kind == 20 || Kind == 24;
  for (const Tvr_Role::TCraftSkill& e : vr_Role1->FWorkSkillsB)
    if (e.Code == Profession && e.Level >= Level && (anyTier || e.Group == tier)) return true;
  return false;
}

bool Ttolv_HighLevelSkill::HasSkillForItem(uint16_t ItemId) const {
  for (const TItemRequirement& r : kItemRequirements) {
    if (!ItemInRanges(ItemId, r.Items)) continue;
    // Items 45248 to 45250 are refused whatever the character knows, as are items found in no row.
    if (r.Tier == kNeverMet) return false;
    return std::any_of(r.Professions.begin(), r.Professions.end(),
                       [&](uint8_t Profession) { return HasCraft(Profession, r.Tier); });
  }
  return false;
}

bool Ttolv_HighLevelSkill::HasBasicForItem(uint16_t ItemId) const {
  if (!vr_Role1) return false;
  for (const TBasicRequirement& r : kBasicRequirements) {
    if (!ItemInRanges(ItemId, r.Items)) continue;
    // One listed skill above level 0 is enough.
    return std::any_of(r.Skills.begin(), r.Skills.end(), [](int8_t Skill) {
      return Skill != kNoSkill && vr_Role1->FWorkSkillsC[static_cast<size_t>(Skill)].Level > 0;
    });
  }
  return false;
}

// -- Practice ----------------------------------------------------------------------------

void Ttolv_HighLevelSkill::ArmPracticeCursor() {
  // A missing or unreadable cursor file leaves the slot empty: the arrow shows.
  if (vr_Cursor) vr_Cursor->LoadCursorFile(0, kPracticeCursor, "cursor\\Cur29_02.ani");
}

// Starts a skill book and is called again by PracticeStep for each further step, so every check is
// repeated. A refusal returns before the work state, the cursor or the request is touched. On
// success the tick is left as it is; PracticeStep sets it after the call.
void Ttolv_HighLevelSkill::UseSkillBook(uint16_t BookId) {
  uint8_t profession = 0, tier = 0;
  int32_t grade = 0;
  if (!SkillBookOf(BookId, profession, tier, grade)) {
    WriteErrorLog("skill book " + std::to_string(BookId) + " is no craft skill book");
    FPracticeTick = 0;
    return;
  }
  size_t index = 0;
  const Tvr_Role::TCraftSkill* entry = CraftEntry(profession, tier, &index);
  if (!entry) {
    PracticeNotice(GBK("你尚无此进阶技能"));
    FPracticeTick = 0;
    return;
  }
  // Stored before the level check, so a book of the wrong grade still names its entry. The plus 1
  // keeps 0 free for none.
  FBookEntry = static_cast<uint8_t>(index + 1);
  // A grade covers ten levels, its upper end included: grade 3 fits levels 21 to 30. Level 0 fits
  // no grade.
  if (!(10 * (grade - 1) < entry->Level && entry->Level <= 10 * grade)) {
    PracticeNotice(GBK("修练书的等级不符"));
    FPracticeTick = 0;
    return;
  }
  if (OwnEssence() < 40) {
    FPracticeTick = 0;
    PracticeNotice(GBK("精不足 无法修炼"));
    return;
  }
  // A practice book that stopped by its own check leaves its mode behind; the
  // skill book's steps are those of mode 0.
  FPracticeMode = 0;
  // vr_Role1 needs no test here, since CraftEntry finds nothing without an own character.
  vr_Role1->FWorkState = 2;
  ArmPracticeCursor();
  if (vr_MsgSender) vr_MsgSender->SendCmd160_6(PracticeBytes({tier, profession}));
}

// Checks the item against the level in FWorkSkillsA and, only when it fits, records which skill
// and which half it is. UsePracticeItem sends those two fields, so this call has to come before
// its request.
bool Ttolv_HighLevelSkill::PracticeItemFits(uint16_t ItemId) {
  if (!vr_Role1) return false;
  const bool upper = ItemId >= 58912 && ItemId <= 58922;
  if (!upper && !(ItemId >= 58901 && ItemId <= 58911)) return false;
  // The position within its half is the skill index: 58914 is the upper half with index 2, and it
  // fits levels 71 to 100. Item 58903 has the same index for levels 30 to 70.
  const uint8_t k = static_cast<uint8_t>(ItemId - (upper ? 58912 : 58901));
  const int32_t level = vr_Role1->FWorkSkillsA[k].Level;
  if (upper ? level < 71 || level > 100 : level < 30 || level > 70) return false;
  FPracticeIndex = k;
  FPracticeUpper = upper ? 1 : 0;
  return true;
}

void Ttolv_HighLevelSkill::UsePracticeItem(uint16_t ItemId) {
  // Practice books share this entry point but have their own essence limit, level test and
  // request, so they leave before any check below.
  if (ItemId >= kFirstPracticeBook && ItemId <= kLastPracticeBook) {
    UsePracticeBook(ItemId);
    return;
  }
  // With no book recorded, PracticeStep takes the common 8000 ms path instead of the book
  // intervals.
  FPracticeItem = 0;
  if (OwnEssence() <= 39) {
    FPracticeTick = 0;
    PracticeNotice(GBK("精不足 无法修炼"));
    return;
  }
  // The levels of all FWorkSkillsA entries count together, not just the one practised: a sum of
  // 399 may still practise, 400 may not.
  int32_t levels = 0;
  for (const Tvr_Role::TWorkLevel& e : vr_Role1->FWorkSkillsA) levels += e.Level;
  if (levels >= 400) {
    PracticeNotice(GBK("已超过技能修练等级"));
    FPracticeTick = 0;
    return;
  }
  if (!PracticeItemFits(ItemId)) {
    PracticeNotice(GBK("修练技能等级不符"));
    FPracticeTick = 0;
    return;
  }
  FPracticeMode = 2;
  vr_Role1->FWorkState = 2;
  ArmPracticeCursor();
  if (vr_MsgSender) vr_MsgSender->SendCmd158_49(PracticeBytes({FPracticeIndex, FPracticeUpper}));
}

// The re-check before each step of a practice book. Low essence is announced, while a level that
// has outgrown the book ends the practice without a notice.
bool Ttolv_HighLevelSkill::PracticeBookFits(uint16_t BookId) {
  bool fits = false;
  if (OwnEssence() <= 24)
    PracticeNotice(GBK("精不足 无法修炼"));
  else
    fits = BookFitsPractice(BookId);
  // Clearing the tick and the book stops the run; PracticeStep returns on false without setting
  // the tick again.
  if (!fits) {
    FPracticeTick = 0;
    FPracticeItem = 0;
  }
  return fits;
}

void Ttolv_HighLevelSkill::UsePracticeBook(uint16_t BookId) {
  // A practice book needs 25 essence, against 40 for the other kinds of practice.
  if (OwnEssence() <= 24) {
    FPracticeTick = 0;
    PracticeNotice(GBK("精不足 无法修炼"));
    return;
  }
  if (!BookFitsPractice(BookId)) {
    PracticeNotice(GBK("修练书的等级不符"));
    FPracticeTick = 0;
    return;
  }
  FPracticeMode = 2;
  // PracticeStep reads the book from here to choose the interval and to check it again.
  FPracticeItem = BookId;
  vr_Role1->FWorkState = 2;
  ArmPracticeCursor();
  if (vr_MsgSender) vr_MsgSender->SendCmd158_89(Tvr_MsgSender::PackWord(BookId));
}

// The same call starts a whole practice and makes each of its later steps, so the essence is
// checked anew and the same request is sent each time.
void Ttolv_HighLevelSkill::PracticeWhole() {
  if (OwnEssence() <= 39) {
    FPracticeMode = 0;
    FPracticeTick = 0;
    PracticeNotice(GBK("精不足 无法修炼"));
    return;
  }
  FPracticeMode = 1;
  if (vr_Role1) vr_Role1->FWorkState = 2;
  ArmPracticeCursor();
  if (vr_MsgSender) vr_MsgSender->SendCmd160_28();
}

bool Ttolv_HighLevelSkill::EndPractice(bool EveryMode) {
  if (FPracticeTick == 0) return false;
  // With EveryMode false a whole practice, mode 1, keeps running and the answer is false.
  if (!EveryMode && FPracticeMode != 0 && FPracticeMode != 2) return false;
  FPracticeMode = 0;
  FPracticeTick = 0;
  return true;
}

void Ttolv_HighLevelSkill::PracticeStep(uint32_t Now) {
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms.
  const uint32_t elapsed = Now - FPracticeTick;
  if (FPracticeMode == 2 && FPracticeItem >= kFirstPracticeBook && FPracticeItem <= kLastPracticeBook) {
    // The book's offset divided by the run length picks the interval. A book of the first run
    // waits until more than 20000 ms have passed.
    if (elapsed <= kBookStepMs[static_cast<size_t>((FPracticeItem - kFirstPracticeBook) / kPracticeBookRun)]) return;
    if (!PracticeBookFits(FPracticeItem)) return;
    // Only the low byte of the id is sent: book 63182 is 0xF6CE, so the byte is 0xCE.
    if (vr_MsgSender) vr_MsgSender->SendCmd158_88(PracticeBytes({static_cast<uint8_t>(FPracticeItem & 0xFF)}));
    FPracticeTick = Now;
    return;
  }
  if (elapsed <= kPracticeStepMs) return;
  switch (FPracticeMode) {
    case 2:
      // Skill and half were fixed when the item was used, so a further step names just the skill
      // index.
      if (vr_MsgSender) vr_MsgSender->SendCmd158_48(PracticeBytes({FPracticeIndex}));
      break;
    case 0:
      // The step shows its refusal again each time the re-check fails.
      UseSkillBook(vr_CommandForm ? vr_CommandForm->FItemId : 0);
      break;
    case 1:
      PracticeWhole();
      break;
    default:
      // An unknown mode sends nothing and keeps its tick.
      return;
  }
  // The next interval counts from this frame, not from the moment the step fell due, so a late
  // frame does not cause two steps close together.
  FPracticeTick = Now;
}

// -- Results -------------------------------------------------------------------------------

void Ttolv_HighLevelSkill::OnPracticeResult(const std::string& Payload) {
  // [item 2][value 2][count], then optionally [tier][profession][level][experience 4]
  constexpr size_t kShort = 5, kLong = 12;
  // The short form is 2 + 2 + 1 = 5 bytes, the long one 5 + 1 + 1 + 1 + 4 = 12. Lengths in between
  // are refused before anything is read or changed.
  if (Payload.size() < kShort || (Payload.size() > kShort && Payload.size() < kLong))
    throw vd::RangeError("practice result: short payload");
  TNetCommon_Read in;
  in.SetMessage(Payload, 1);
  const uint16_t item = in.ReadWord();
  const uint16_t value = in.ReadWord();
  const uint8_t count = in.ReadByte();
  if (count > 0) {
    // The id comes from the message, so it is checked before the record is fetched and before the
    // bag changes.
    if (ItemSlotOfId(item) > 30000) throw vd::RangeError("practice result: item outside the item table");
    std::string text = GBK("得到 ") + ItemRecordOfId(item).Name.str();
    // A plain cut at 69 bytes could split a two-byte GBK character, so the cut point is asked for.
    text.resize(vd::GbkCutPoint(text, 69));
    PracticeNotice(text);
    if (vr_Role1) vr_Role1->ChangeItemCount(item, count, value);
  }
  // The short form carries no skill data; the skill entries and PracticeFlag stay as they are.
  if (Payload.size() == kShort) return;
  const uint8_t tier = in.ReadByte();
  const uint8_t profession = in.ReadByte();
  const uint8_t level = in.ReadByte();
  const int32_t experience = in.ReadInt();
  size_t index = 0;
  Tvr_Role::TCraftSkill* entry = CraftEntry(profession, tier, &index);
  // With a product in hand the new level and experience are taken over without rise notices, and
  // the entry and time of the result are recorded.
  if (count > 0) {
    if (!entry) return;
    entry->Level = level;
    entry->Experience = experience;
    FResultEntry = static_cast<uint8_t>(index + 1);
    FResultTick = vr_NowTime;
    return;
  }
  // The practice flag outlives the product window: a single compose closes
  // the window before its result arrives.
  if (PracticeFlag == 0) {
    // No product and no practice under way means a synthesis that failed.
    PracticeNotice(GBK("合成失败"));
    return;
  }
  if (level >= 100) {
    // At level 100 or more only the notice appears; the stored entry is not changed.
    PracticeNotice(GBK("技能等级已是最高级，无需再练习"));
  } else {
    if (!entry) return;
    // A level and an experience that both rose show both notices.
    const bool levelRose = level > entry->Level;
    // A negative experience never counts as a rise, though it is still stored below.
    const bool experienceRose = experience >= 0 && experience > entry->Experience;
    if (levelRose) PracticeNotice(GBK("等级上升") + std::to_string(level - entry->Level));
    // The difference is taken in 64 bits so that it cannot overflow. Going from level 12 with 300
    // to level 13 with 450 shows a rise of 1 and then one of 150.
    if (experienceRose) PracticeNotice(GBK("经验值上升") + std::to_string(int64_t{experience} - entry->Experience));
    if (!levelRose && !experienceRose) PracticeNotice(GBK("练习技能"));
    // Stored after the notices, because they need the old values for their differences.
    entry->Experience = experience;
    entry->Level = level;
  }
  // The flag covers one result; unless it is set again, the next long result without a product is
  // reported as a failed synthesis.
  PracticeFlag = 0;
}

// -- Restoring --------------------------------------------------------------------------------

void Ttolv_HighLevelSkill::ListRestorableItems(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  // Emptied before any early return, so no rows or choice of an earlier restore item remain.
  FRestoreList.clear();
  FRestoreChoice = -1;
  if (vr_CommandForm) {
    // The restore item itself is kept in the command form, even when no gear turns out to fit.
    vr_CommandForm->FItemId = ItemId;
    vr_CommandForm->FItemValue = Value;
    vr_CommandForm->FItemByte = Byte;
  }
  // Sun, moon and star restore items; their tier picks the gear's id range.
  uint8_t tier = 0;
  if (ItemId == 45227 || ItemId == 45282 || ItemId == 45334) tier = 1;
  if (ItemId == 45228 || ItemId == 45283 || ItemId == 45335) tier = 2;
  if (ItemId == 45229 || ItemId == 45284 || ItemId == 45336) tier = 3;
  // Any other item ends here without a notice and with an empty list.
  if (tier == 0 || !vr_Role1) return;
  // The last three digits of the gear's id must lie in a span of thirty: 501 to 530 for tier 1,
  // 601 to 630 for tier 2, 701 to 730 for tier 3. Item 12615 therefore fits tier 2.
  const int32_t low = 400 + 100 * tier + 1, high = low + 29;
  const TKeld_ComPos& book = GetRecipeBook();
  auto consider = [&](const BagEntry& E, uint8_t Profession) {
    // Once the list is full, further gear is passed over without a notice.
    if (FRestoreList.size() >= kRestoreEntries) return;
    if (E.ItemId % 1000 < low || E.ItemId % 1000 > high) return;
    const uint16_t recipe = book.RecipeNumber(E.ItemId);
    const TKeld_ComPos::TComposeRecipe* r = book.Recipe(recipe);
    if (!r) {
      WriteErrorLog("restoring: no recipe makes item " + std::to_string(E.ItemId));
      return;
    }
    // The first skill requirement of the gear's recipe sets the level, compared with the own skill
    // of the same tier. A skill the character lacks rules the piece out.
    const uint16_t needed = r->SkillReqs[0].SkillLevel;
    const Tvr_Role::TCraftSkill* skill = CraftEntry(Profession, tier);
    if (!skill || skill->Level < needed) return;
    FRestoreList.push_back(TRestoreEntry{E.ItemId, E.Value, E.Durability, recipe, static_cast<uint8_t>(needed),
                                         ItemRecordOfId(E.ItemId).Name.str()});
  };
  // Gear of the first bag is judged by smithing and gear of the second by weaving; the thousands
  // of the id choose the kinds.
  for (const BagEntry& e : vr_Role1->FBags[0].Entries) {
    const int32_t kind = e.ItemId / 1000;
    if (e.ItemId != 0 && ((kind >= 11 && kind <= 15) || kind == 18)) consider(e, kSmithing);
  }
  for (const BagEntry& e : vr_Role1->FBags[1].Entries) {
    const int32_t kind = e.ItemId / 1000;
    if (kind == 20 || kind == 22 || kind == 25 || kind == 26 || kind == 27) consider(e, kWeaving);
  }
  if (FRestoreList.empty()) {
    PracticeNotice(GBK("根据你的等级目前无适合物品可还原"));
    return;
  }
  // Without the window the list stays filled, but no choice is offered.
  if (!vr_MarnForm) return;
  TMarn_Form& w = *vr_MarnForm;
  w.FPicName = "cwugon2";
  w.SetBounds(280, 140, 295, 326);
  w.FTitle = GBK("请选择要还原的物品");
  w.OnChoose = [](int32_t Row) { RestoreItemChoose(Row); };
  // Lines are added in list order, so that a chosen row can be matched to its entry in
  // FRestoreList.
  for (const TRestoreEntry& e : FRestoreList) w.AddLine(e.Name);
  w.ShowChoice(kMarnListMode);
  w.SetVisibleRows(20);
}
