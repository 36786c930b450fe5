// The pick actions of the growth-weapon list menus.
#include "windows/items/choice_growth_weapons.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/growth/list_menus.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/ok_cancel_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"

namespace choice_growth_weapons_detail {

// The growth-weapon record (24 bytes, low byte first): the serial, the two
// attribute slots (kind and level each), the free attribute points and the
// proficiency. The equipped weapon's update (event 77) renews the last two.
constexpr size_t kGwSerialAt = 0;
// Slot 1 keeps its kind at byte 8 and its level at 9, slot 2 at 10 and 11.
constexpr size_t kGwSlotAt = 8;
constexpr size_t kGwPointsAt = 13;
constexpr size_t kGwProficiencyAt = 18;

uint16_t GwWordAt(const uint8_t* R, size_t At) {
  return static_cast<uint16_t>(R[At] | R[At + 1] << 8);
}

constexpr int32_t kGwBurstLine = 5;
constexpr uint8_t kGwBurstCode = 11;
// The point that can no longer be moved to another art once spent.
constexpr uint8_t kGwBurstLastFreeLevel = 9;

void GwSendWeaponRequest(const std::string& Request) {
  if (vr_MsgSender) vr_MsgSender->SendRaw(Request);
}

std::string GwHead(uint8_t Code, uint8_t Sub) {
  return std::string{static_cast<char>(Code), static_cast<char>(Sub)};
}

// The list menus keep the weapon's serial in FContext; its low 16 bits are sent.
std::string GwSerial(const TMarn_Form& W) {
  return PackWordLE(static_cast<uint16_t>(W.FContext));
}

// Puts a yes/no question and leaves the rest to OnResult. Without the confirm form nothing is
// asked and nothing sent. The callbacks passed here hold the window by reference, so it must
// outlive an open question.
void GwAsk(int32_t Tag, const std::string& Prompt, std::function<void(bool, int32_t)> OnResult) {
  if (vr_ConfirmForm) vr_ConfirmForm->Confirm(Tag, Prompt, std::move(OnResult));
}

// The value at Index of a per-line list; false outside it.
bool GwValueAt(const std::vector<int32_t>& List, int32_t Index, int32_t& Out) {
  // The negative test comes first, since a cast to size_t would turn -1 into a huge index.
  if (Index < 0 || static_cast<size_t>(Index) >= List.size()) return false;
  Out = List[static_cast<size_t>(Index)];
  return true;
}

// Only the first two entries of the growth-weapon table are the own
// weapons that can reach the last burst point here.
bool GwBurstAtLastFreePoint() {
  if (!vr_Role1) return false;
  const EquipSlot& weapon = vr_Role1->FEquip[5];
  if (!IsGrowthWeapon(weapon.ItemId)) return false;
  TGrowthWeaponEntry entry;
  // The equipped weapon's Value is its serial in the table; a weapon past the second entry is not
  // found and gives false.
  if (!FindGrowthWeapon(weapon.Value, 2, entry)) return false;
  // Level 9 in either slot means the next point is the tenth, the one WeaponAttributeConfirmed
  // warns about.
  for (size_t s = 0; s < 2; ++s)
    if (entry.SlotKind[s] == kGwBurstCode && entry.SlotLevel[s] == kGwBurstLastFreeLevel) return true;
  return false;
}

// The martial-art line from its third byte on (past its "n." number).
std::string GwArtOfLine(const TMarn_Form& W, int32_t Index) {
  // Callers check the line with GwLineExists first, because Index is used unchecked here.
  const std::string& line = W.FLines[static_cast<size_t>(Index - 1)];
  return line.size() > 2 ? line.substr(2) : std::string();
}

bool GwLineExists(const TMarn_Form& W, int32_t Index) {
  return Index >= 1 && static_cast<size_t>(Index) <= W.FLines.size();
}

}  // namespace choice_growth_weapons_detail

using namespace choice_growth_weapons_detail;

bool IsGrowthWeapon(uint16_t ItemId) {
  return ItemId >= 15901 && ItemId <= 15906;
}

// Searches the first Count records of the table and takes the first with this serial. Out is left
// untouched when false is returned.
bool FindGrowthWeapon(uint16_t Serial, size_t Count, TGrowthWeaponEntry& Out) {
  if (!vr_StageCtrl) return false;
  const auto& table = vr_StageCtrl->AttributeWeaponTable;
  for (size_t e = 0; e < Count && e < table.size(); ++e) {
    const uint8_t* r = table[e].data();
    if (GwWordAt(r, kGwSerialAt) != Serial) continue;
    Out.Serial = Serial;
    Out.SlotKind = {r[kGwSlotAt], r[kGwSlotAt + 2]};
    Out.SlotLevel = {r[kGwSlotAt + 1], r[kGwSlotAt + 3]};
    Out.Points = r[kGwPointsAt];
    Out.Proficiency = GwWordAt(r, kGwProficiencyAt);
    return true;
  }
  return false;
}

const std::string& WeaponCategoryName(int32_t N) {
  // Keeping addresses relies on GBK returning references to strings that stay alive.
  static const std::array<const std::string*, 6> kNames = {&GBK("制作『爪』类武器"), &GBK("制作『刀』类武器"),
                                                           &GBK("制作『枪』类武器"), &GBK("制作『剑』类武器"),
                                                           &GBK("制作『鞭』类武器"), &GBK("制作『棍』类武器")};
  static const std::string kNone;
  return N >= 1 && N <= 6 ? *kNames[static_cast<size_t>(N - 1)] : kNone;
}

const std::string& WeaponAttributeName(int32_t N) {
  static const std::array<const std::string*, 11> kNames = {&GBK("视"), &GBK("隐"), &GBK("召"), &GBK("唤"),
                                                            &GBK("爆"), &GBK("回"), &GBK("吸"), &GBK("补"),
                                                            &GBK("攻"), &GBK("防"), &GBK("反")};
  static const std::string kNone;
  return N >= 1 && N <= 11 ? *kNames[static_cast<size_t>(N - 1)] : kNone;
}

int32_t WeaponAttributeCode(int32_t Line) {
  return Line > 4 ? Line + 6 : Line;
}

void AskWeaponKind(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || Index > 6) return;
  // The category question ends in "_", not in a closing mark.
  GwAsk(Index, GBK("确定选择") + WeaponCategoryName(Index) + "_",
        [&W](bool OK, int32_t Tag) { WeaponKindConfirmed(W, OK, Tag); });
}

void WeaponKindConfirmed(TMarn_Form& /*W*/, bool OK, int32_t Tag) {
  if (!OK || Tag < 1 || Tag > 6) return;
  GwSendWeaponRequest(GwHead(0x31, 0x35) + static_cast<char>(Tag));
}

void AskWeaponAttribute(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || Index > 11) return;
  GwAsk(Index, GBK("确定选择「") + WeaponAttributeName(Index) + GBK("」？"),
        [&W](bool OK, int32_t Tag) { WeaponAttributeConfirmed(W, OK, Tag); });
}

// Second step for an attribute: on the burst line at level 9 another question comes first, all
// else goes straight to BurstPointConfirmed.
void WeaponAttributeConfirmed(TMarn_Form& W, bool OK, int32_t Tag) {
  if (!OK) return;
  if (Tag == kGwBurstLine && GwBurstAtLastFreePoint()) {
    GwAsk(kGwBurstLine, GBK("投第10点后将无法更换「爆」属性武功！"),
          [&W](bool Yes, int32_t T) { BurstPointConfirmed(W, Yes, T); });
    return;
  }
  BurstPointConfirmed(W, OK, Tag);
}

void BurstPointConfirmed(TMarn_Form& W, bool OK, int32_t Tag) {
  if (!OK || Tag < 1 || Tag > 11) return;
  const int32_t code = WeaponAttributeCode(Tag);
  if (code == kGwBurstCode) {
    // The point of "爆" goes with a martial art: the art list asks for it.
    FillListMenu(0, 7, std::to_string(W.FContext));
    return;
  }
  GwSendWeaponRequest(GwHead(0x31, 0x36) + static_cast<char>(code) + GwSerial(W));
}

void AskBurstArt(TMarn_Form& W, int32_t Index) {
  if (!GwLineExists(W, Index)) return;
  GwAsk(Index - 1, GBK("确定选择「") + GwArtOfLine(W, Index) + GBK("」？"),
        [&W](bool OK, int32_t Tag) { BurstArtConfirmed(W, OK, Tag); });
}

void BurstArtConfirmed(TMarn_Form& W, bool OK, int32_t Tag) {
  int32_t art = 0;
  // The list is looked up at answer time, so a tag that no longer fits is dropped.
  if (!OK || !GwValueAt(W.FValues, Tag, art)) return;
  // The attribute point goes first, then the chosen art, both for the same serial. Answering no to
  // the art question sends neither.
  GwSendWeaponRequest(GwHead(0x31, 0x36) + static_cast<char>(kGwBurstCode) + GwSerial(W));
  GwSendWeaponRequest(GwHead(0x31, 0x38) + PackWordLE(static_cast<uint16_t>(art)) + GwSerial(W));
}

void AskWeaponArt(TMarn_Form& W, int32_t Index) {
  if (!GwLineExists(W, Index)) return;
  GwAsk(Index - 1, GBK("确定选择「") + GwArtOfLine(W, Index) + GBK("」？"),
        [&W](bool OK, int32_t Tag) { WeaponArtConfirmed(W, OK, Tag); });
}

void WeaponArtConfirmed(TMarn_Form& W, bool OK, int32_t Tag) {
  int32_t art = 0;
  if (!OK || !GwValueAt(W.FValues, Tag, art)) return;
  GwSendWeaponRequest(GwHead(0x31, 0x74) + PackWordLE(static_cast<uint16_t>(art)) + GwSerial(W));
}

void AskForgetAttribute(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || static_cast<size_t>(Index) > W.FValueTexts.size()) return;
  // The name comes whole from FValueTexts, so no line number has to be cut off as in GwArtOfLine.
  GwAsk(Index - 1, GBK("确定选择「") + W.FValueTexts[static_cast<size_t>(Index - 1)] + GBK("」？"),
        [&W](bool OK, int32_t Tag) { ForgetAttributeConfirmed(W, OK, Tag); });
}

void ForgetAttributeConfirmed(TMarn_Form& W, bool OK, int32_t Tag) {
  int32_t kind = 0;
  if (!OK || !vr_Role1 || !GwValueAt(W.FValues, Tag, kind)) return;
  // The serial comes from the equipped weapon rather than FContext, hence the role check, and
  // stands before the kind; the art requests put it last.
  GwSendWeaponRequest(GwHead(0x31, 0x76) + PackWordLE(vr_Role1->FEquip[5].Value) +
                      PackWordLE(static_cast<uint16_t>(kind)));
}
