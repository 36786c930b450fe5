/*
 * Steers a player through making his own martial art, with one window class in four layouts, where
 * moving on usually means closing one window and opening the next. Layout 1 yields the category
 * and layout 2 the weapon kind; after the self-challenge an ordinary art goes on to layout 3,
 * while a combined one keeps layout 2 hidden and sends the player to pick a partner. Layout 4 has
 * two sides that each send a reference art to the other. Callbacks reach the current window
 * through vr_MainWugon, and vr_CommandForm carries the weapon kind and base level between windows.
 * Both paths end in HandOver.
 */
#include "features/activities/skills/main_wugon.h"

#include <algorithm>
#include <array>

#include "app/stage_ctrl.h"
#include "app/stage_services.h"
#include "base/file_log.h"
#include "data/banned_name_chars.h"
#include "data/basic_art_names.h"
#include "data/kf_manager.h"
#include "data/sect_features.h"
#include "features/activities/events/build_light.h"
#include "features/activities/events/light_form.h"
#include "features/activities/skills/wugon_pop.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/player_manager.h"

namespace main_wugon_detail {

// 16-bit 5-6-5 colours: 31 fills just the five blue bits, and 0xFFE0 is full red and green without
// blue.
constexpr uint16_t kMwYellow = 0xFFE0, kMwDark = 0x0841, kMwBlue = 31, kMwGrey = 0x8410;
// Lowest level of a reference art, applied by ScanSkills in mode 1 and by Choose in layout 3;
// layout 4 does not test it.
constexpr int32_t kMwRefMinLevel = 60;
constexpr int32_t kMwPalmKind = 11;
// Item ids 18000 to 18999 count as bare hands: Choose divides the id by 1000 and compares.
constexpr int32_t kMwBareHandsGroup = 18;
constexpr int32_t kMwWeaponSlot = 5;  // equipment slot 6
constexpr int32_t kMwInnerPower = 5;
constexpr int32_t kMwPickCursor = 50;
constexpr size_t kMwNameBytes = 14;

// IsBuildableSkill refuses these ids before it looks at their data.
constexpr std::array<uint16_t, 15> kMwExcludedSkills = {3858, 2606, 3842, 1519, 2709, 3865, 2611, 3828,
                                                        3867, 2511, 3811, 1033, 3808, 3873, 3862};
// The kind codes of the weapon-kind list's entries (剑 刀 棍 掌 鞭 枪).
constexpr std::array<uint8_t, 6> kMwKindCodes = {2, 0, 4, 11, 3, 1};

void MwNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void MwSend(int32_t Sub, const std::string& Fields) {
  if (vr_MsgSender) vr_MsgSender->SendCmd150Text(Sub, Fields);
}

// Level the basic skill must reach in layout 2: 80 for set 2, 100 for set 3, and 60 for other
// values or without a command form.
int32_t MwRequiredLevel() {
  const int32_t set = vr_CommandForm ? vr_CommandForm->FWugonSet : 0;
  return set == 2 ? 80 : set == 3 ? 100 : 60;
}

// Gives an empty string for an id the player manager does not know, so the window then draws no
// name.
std::string MwPlayerName(int32_t Id) {
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

Tvr_Button* MwButton(Tvr_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H, const char* Picture) {
  auto* b = new Tvr_Button(Parent);
  b->SetBounds(X, Y, W, H);
  b->Picture = WidgetCanvas().PictureId(Picture);
  return b;
}

const char* MwConfirmPicture() {
  return IsSimplifiedChinese(false) ? "cwugon12" : "cwugon11";
}

void MwText(int32_t X, int32_t Y, uint16_t Colour, const std::string& Text, int32_t Font = 0) {
  WidgetCanvas().DrawText(Font, X, Y, 0, Colour, 0, 200, 20, Text, true);
}

}  // namespace main_wugon_detail

using namespace main_wugon_detail;

// -- Shared tests ---------------------------------------------------------------------

const std::array<std::string, 15>& WugonBasicSkillNames() {
  return BasicArtNames();
}

// Weapon classes and kind codes run in different orders, hence the table. 255 equals none of
// kMwKindCodes, so an item of another class fails the comparisons in Choose and PartnerPicked.
int32_t WugonKindOfWeapon(int32_t ItemId) {
  switch (Tvr_CommandForm::WeaponClassOfItem(ItemId)) {
    case 11:
      return 0;
    case 12:
      return 2;
    case 13:
      return 4;
    case 14:
      return 1;
    case 15:
      return 3;
    case 0:
      return kMwPalmKind;
    default:
      return 255;
  }
}

// The tests run from cheap to costly, and one failure is enough to refuse. Id 10000 is still let
// through to them, since SkillOfWeaponKind has its own rule for it.
bool IsBuildableSkill(int32_t SkillId) {
  if (SkillId == 0 || SkillId > 10000 || !vr_KFManager) return false;
  if (std::find(kMwExcludedSkills.begin(), kMwExcludedSkills.end(), SkillId) != kMwExcludedSkills.end()) return false;
  const uint8_t teach = vr_KFManager->SkillTeachClass(SkillId);
  if (teach == 1 || teach == 4) return false;
  if (vr_KFManager->SkillClass76(SkillId) == 1) return false;
  // Ids up to 99 skip the power test; above that, a power of 50 or more at level 100 rules the art
  // out.
  if (SkillId > 99 && vr_KFManager->SkillPower(SkillId, 100) >= 50) return false;
  return vr_KFManager->IndexOfSkill(SkillId) >= 0;
}

// The table stores categories one higher than the kind code, so kind 11 looks for category 12 and
// a stored 0 matches no kind. Art 10000 is not looked up there: its own index must equal the kind.
bool SkillOfWeaponKind(int32_t SkillId, int32_t Kind) {
  if (!vr_KFManager) return false;
  const int32_t index = vr_KFManager->IndexOfSkill(SkillId);
  if (SkillId == 10000) return index == Kind;
  if (index < 0 || index >= static_cast<int32_t>(KFAttrTable.size())) return false;
  for (uint8_t c : KFAttrTable[static_cast<size_t>(index)].Categories)
    if (c == Kind + 1) return true;
  return false;
}

int32_t WugonReadWordLE(const std::string& Bytes) {
  // Too short a text reads as 0 instead of running past its end. The casts to uint8_t keep bytes
  // from 0x80 up from turning negative: 0x12 0x0F gives 18 + 15 * 256 = 3858.
  if (Bytes.size() < 2) return 0;
  return static_cast<uint8_t>(Bytes[0]) | static_cast<uint8_t>(Bytes[1]) << 8;
}

int32_t WugonReadIntLE(const std::string& Bytes) {
  if (Bytes.size() < 4) return 0;
  // Built unsigned from the highest byte down, so that shifting a large top byte cannot overflow a
  // signed value.
  uint32_t v = 0;
  for (int32_t i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(Bytes[static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

std::string WugonWordToStr(int32_t Value) {
  // Only the low 16 bits survive. The braces build the string from single chars, so a zero byte
  // counts as content: 1 becomes 0x01 0x00, two bytes long.
  return std::string{static_cast<char>(Value & 0xFF), static_cast<char>(Value >> 8 & 0xFF)};
}

std::string WugonIntToStr(int32_t Value) {
  // Going through unsigned lets a negative value keep its bit pattern, which WugonReadIntLE turns
  // back into the same number.
  const uint32_t v = static_cast<uint32_t>(Value);
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
                     static_cast<char>(v >> 24 & 0xFF)};
}

// -- The builder ---------------------------------------------------------------------

TMarn_MainWugon* OpenMainWugon(uint8_t Layout, int32_t Arg) {
  // The window is registered and shown but not yet modal; OkClick and AfterChallenge call
  // MakeModal on the returned pointer for that.
  auto* builder = new TMarn_MainWugon(Layout, Arg);
  vr_MainWugon = builder;
  if (MenuHandler) MenuHandler->RegisterForm(builder);
  builder->SetVisible(true);
  return builder;
}

// Arg means something different in each layout. It has to be stored before Layout and FillTexts
// run, as they read FSide and FWeaponKind to place controls and fill the list.
TMarn_MainWugon::TMarn_MainWugon(uint8_t ALayout, int32_t Arg) : FLayout(ALayout) {
  if (FLayout == 2) FCategory = static_cast<uint8_t>(Arg);
  if (FLayout == 3) FWeaponKind = static_cast<uint8_t>(Arg);
  if (FLayout == 4) FSide = static_cast<uint8_t>(Arg);
  Visible = 0;
  // The pop-up must exist before FillTexts, which puts the entries into it. The builder owns it
  // and deletes it in the destructor.
  Pop = new TMarn_WugonPop(1);
  Pop->OnChoose = [this](int32_t Index) { Choose(Index); };
  if (MenuHandler) MenuHandler->RegisterForm(Pop);
  Layout();
  FillTexts();
}

TMarn_MainWugon::~TMarn_MainWugon() {
  delete Pop;
  // By the time a queued window is destroyed a newer builder may be in the global, so it is
  // cleared only if it still points here.
  if (vr_MainWugon == this) vr_MainWugon = nullptr;
}

void TMarn_MainWugon::Layout() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  FLinePicture = c.PictureId("cwugon26");
  FNoteLinePicture = c.PictureId("cwugon25");
  FOkLinePicture = c.PictureId("cwugon16");
  // Called for layout 3 and for side 1 of layout 4. Elsewhere NameEdit stays null, and the other
  // methods test for that.
  auto addName = [this](int32_t X, int32_t Y) {
    NameEdit = new Tvr_Editor(this);
    NameEdit->SetBounds(X, Y, 150, 32);
    NameEdit->SetFontColor(kMwYellow);
    NameEdit->SetMaxLength(static_cast<int32_t>(kMwNameBytes));
  };
  if (FLayout <= 2) {
    SetBounds(280, 130, 274, 184);
    FBackPicture = c.PictureId("cwugon1");
    ListButton = MwButton(this, 213, 86, 17, 20, "ivt005");
    OkButton = MwButton(this, 67, 135, 48, 20, "yes001");
    CancelButton = MwButton(this, 157, 135, 48, 20, "yes002");
    OkButton->OnClick = [this] { OkClick(); };
    CancelButton->OnClick = [this] { CancelClick(); };
  } else if (FLayout == 3) {
    SetBounds(280, 110, 295, 326);
    FBackPicture = c.PictureId("cwugon2");
    addName(55, 201);
    ListButton = MwButton(this, 223, 127, 17, 20, "ivt005");
    ConfirmButton = MwButton(this, 102, 259, 90, 25, MwConfirmPicture());
    CloseButton = MwButton(this, 264, 15, 16, 16, "cls002");
  } else {
    SetBounds(190, 90, 520, 361);
    FBackPicture = c.PictureId("cwugon3");
    // Side 1 works in the left half and side 2 in the right, 244 pixels further on (list button at
    // 213 and 457). Only side 1 names the art, so only it gets the name field and the confirm
    // button.
    if (FSide == 1) {
      addName(48, 232);
      ListButton = MwButton(this, 213, 164, 17, 20, "ivt005");
      OkButton = MwButton(this, 113, 275, 48, 20, "yes001");
      ConfirmButton = MwButton(this, 92, 305, 90, 25, MwConfirmPicture());
      CloseButton = MwButton(this, 488, 17, 16, 16, "cls002");
    } else {
      OkButton = MwButton(this, 357, 275, 48, 20, "yes001");
      ListButton = MwButton(this, 457, 164, 17, 20, "ivt005");
    }
    // In layouts 3 and 4 the OK button, where there is one, leads to Confirm and not to OkClick,
    // which serves the two choice layouts.
    OkButton->OnClick = [this] { Confirm(); };
  }
  ListButton->OnClick = [this] { PopList(); };
  if (ConfirmButton) ConfirmButton->OnClick = [this] { Finish(); };
  if (CloseButton) CloseButton->OnClick = [this] { CancelClick(); };
}

void TMarn_MainWugon::FillTexts() {
  FEntries.clear();
  switch (FLayout) {
    case 1:
      FTitle = GBK("选择自创武功分类");
      FEntries = {GBK("一般武学"), GBK("合体技武学")};
      break;
    case 2:
      FTitle = GBK("自创武功种类设定");
      // The third kind is the staff (棍), the seventh sect feature.
      FEntries = {GBK("剑"), GBK("刀"), SectFeatureName(7), GBK("掌"), GBK("鞭"), GBK("枪")};
      break;
    default:
      FTitle = FLayout == 3 ? GBK("自创武功设定") : GBK("自创合体技武功设定");
      FRefLabel = GBK("自创参考武功");
      FNameLabel = GBK("自创武功命名");
      // Layout 4 used its Arg for the side, so the weapon kind comes from vr_CommandForm, where
      // AfterChallenge stored it. ScanSkills hands the list to the pop-up together with the
      // levels, hence the return before the plain SetItems below.
      ScanSkills(2, FLayout == 3 ? FWeaponKind : (vr_CommandForm ? vr_CommandForm->FWugonKind : 0));
      return;
  }
  Pop->SetItems(FEntries);
}

// Both modes share one filter. Mode 1 only answers yes or no and leaves the lists alone; mode 2
// rebuilds them, and without a role they end up empty.
bool TMarn_MainWugon::ScanSkills(int32_t Mode, int32_t Kind) {
  if (Mode == 2) {
    FSkillIds.clear();
    FSkillLevels.clear();
    FEntries.clear();
  }
  bool found = false;
  if (vr_Role1) {
    for (const LearnedSkillEntry& s : vr_Role1->FSkills) {
      if (!IsBuildableSkill(s.SkillId) || !SkillOfWeaponKind(s.SkillId, Kind)) continue;
      if (Mode == 1) {
        // The first art of level 60 or more settles the question; one of level 59 is passed over
        // and the search goes on.
        if (s.Level >= kMwRefMinLevel) return true;
        continue;
      }
      found = true;
      // The three lists grow together, so one index names the same art in each; Choose relies on
      // this.
      FSkillIds.push_back(s.SkillId);
      FSkillLevels.push_back(s.Level);
      FEntries.push_back(vr_KFManager ? vr_KFManager->GetSkillName(s.SkillId) : std::string());
    }
  }
  if (Mode == 2) Pop->SetItems(FEntries, FSkillLevels);
  return found;
}

bool TMarn_MainWugon::IsForbiddenChar(const std::string& Text) {
  size_t i = 0;
  while (i < Text.size()) {
    const uint8_t b = static_cast<uint8_t>(Text[i]);
    // A byte from 0x80 up starts a double-byte character, so both bytes are tested as a pair and
    // skipped together; the second is never judged alone. If the text ends after the first byte, 0
    // stands in for the second.
    if (b >= 0x80) {
      const uint8_t t = i + 1 < Text.size() ? static_cast<uint8_t>(Text[i + 1]) : 0;
      if (IsBannedNameChar(2, b, t)) return true;
      i += 2;
      continue;
    }
    if (b == 0x00 || b == 0x20) return true;
    ++i;
  }
  return false;
}

bool TMarn_MainWugon::IsBadName(const std::string& Text) {
  // A test that throws counts as a bad name, so a name that could not be checked is refused and
  // the reason goes to the log.
  try {
    // The dirty-word test itself passes on the servers without a list.
    if (vr_StageCtrl && vr_StageCtrl->HasDirtyWord(Text)) return true;
    return IsForbiddenChar(Text);
  } catch (const std::exception& e) {
    if (WarningLog) WarningLog->WriteLine(std::string("art name test failed: ") + e.what(), true);
    return true;
  }
}

void TMarn_MainWugon::Choose(int32_t Index) {
  if (Index < 0 || Index >= static_cast<int32_t>(FEntries.size())) return;
  const std::string& entry = FEntries[static_cast<size_t>(Index)];
  if (FLayout == 1) {
    FChoice = Index;
    FChoiceText = entry;
    return;
  }
  if (FLayout == 2) {
    // Emptied before the checks, because OkClick acts only on a non-empty text. FChoice already
    // holds the new kind when a check below returns early, but the empty text keeps it from being
    // used.
    FChoiceText.clear();
    const int32_t kind = kMwKindCodes[static_cast<size_t>(Index)];
    FChoice = kind;
    const int32_t need = MwRequiredLevel();
    if (!vr_Role1) return;
    const Tvr_Role& role = *vr_Role1;
    // The kind code is also the index into the role's art slots and basic skills; slot 0 content
    // means that no art of this kind is in use.
    if (role.FArtSlots[static_cast<size_t>(kind)] == 0) return MwNotice(GBK("此类武功尚未装备"));
    const int32_t weapon = role.FEquip[kMwWeaponSlot].ItemId;
    // The palm kind fits an empty hand or an item of group 18, such as id 18005; the other kinds
    // need a worn weapon whose class maps to the same code.
    const bool weaponFits = kind == kMwPalmKind ? weapon == 0 || weapon / 1000 == kMwBareHandsGroup
                                                : weapon != 0 && WugonKindOfWeapon(weapon) == kind;
    if (!weaponFits) return MwNotice(GBK("自创武功必须搭配相对应的武器"));
    const int32_t level = role.FBasicSkills[static_cast<size_t>(kind)].Level;
    if (level < need)
      return MwNotice(WugonBasicSkillNames()[static_cast<size_t>(kind)] + GBK("等级必须") + std::to_string(need) +
                      GBK("级"));
    // Remembered outside this window, which will be gone by the time HandOver passes the level to
    // the light choice.
    if (vr_CommandForm) vr_CommandForm->FWugonBaseLevel = level;
    FChoiceText = entry;
    return;
  }
  const int32_t level = FSkillLevels[static_cast<size_t>(Index)];
  // A refused pick returns before the fields change, so an earlier valid reference stays chosen.
  if (FLayout == 3 && level < kMwRefMinLevel) return MwNotice(GBK("参考武学等级必须60级以上"));
  FChoiceText = entry;
  // Fits 16 bits, as IsBuildableSkill lets no id above 10000 into the list; the request carries it
  // as a two-byte word.
  FRefSkill = static_cast<uint16_t>(FSkillIds[static_cast<size_t>(Index)]);
  FRefLevel = static_cast<uint16_t>(level);
  if (NameEdit && MenuHandler) MenuHandler->SetFocus(NameEdit);
}

void TMarn_MainWugon::PopList() {
  int32_t x = Left + 44, y = Top + 105;
  if (FLayout == 3) {
    x = Left + 55;
    y = Top + 145;
  } else if (FLayout == 4) {
    // Once the reference has gone out the list stays shut, so what this window holds cannot drift
    // from what was sent.
    if (FChoiceSent) return;
    x = Left + (FSide == 1 ? 45 : 289);
    y = Top + 184;
  }
  Pop->PopupAt(x, y);
}

void TMarn_MainWugon::MakeModal() {
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void TMarn_MainWugon::OkClick() {
  if (FChoiceText.empty()) return;
  if (FLayout == 1) {
    // Copied first, because Close deletes the window at once when there is no MenuHandler. Entry 0
    // becomes category 1 (ordinary), entry 1 becomes 2 (combined).
    const int32_t category = FChoice + 1;
    Close();
    OpenMainWugon(2, category)->MakeModal();
    return;
  }
  if (FLayout != 2) return;
  const int32_t kind = FChoice;
  // Looks for a usable reference before the fight, so that a player without one is turned away
  // here and not in the next layout.
  if (!ScanSkills(1, kind)) {
    MwNotice(GBK("身上没有符合此种类的武功或等级不足60级"));
    Close();
    return;
  }
  // Hidden and not closed: AfterChallenge still needs FCategory and FChoice. The kind travels
  // along as the question's tag and comes back to SelfChallengeAnswer.
  SetVisible(false);
  if (vr_OKCancelForm)
    vr_OKCancelForm->Confirm(kind, GBK("自创武功前，必须自我挑战成功，你现在是否愿意接受跟自己战斗？"),
                             [](bool OK, int32_t Tag) {
                               if (vr_CommandForm) vr_CommandForm->SelfChallengeAnswer(OK, Tag);
                             });
}

void TMarn_MainWugon::CancelClick() {
  Close();
}

void TMarn_MainWugon::AfterChallenge() {
  // An ordinary art goes straight to layout 3. For a combined one this window lives on hidden, to
  // receive the answers about the partner.
  if (FCategory == 1) {
    const int32_t kind = FChoice;
    Close();
    OpenMainWugon(3, kind)->MakeModal();
    return;
  }
  SetVisible(false);
  if (vr_CommandForm) vr_CommandForm->FWugonKind = static_cast<uint8_t>(FChoice);
  AskPartnerAgain();
}

void TMarn_MainWugon::AskPartnerAgain() {
  // The callback looks the window up in vr_MainWugon instead of capturing it, since it may have
  // closed while the question was open.
  if (vr_OKCancelForm)
    vr_OKCancelForm->Confirm(0, GBK("请邀请合体技对象"), [](bool OK, int32_t) {
      if (vr_MainWugon) vr_MainWugon->InviteAnswer(OK);
    });
}

void TMarn_MainWugon::InviteAnswer(bool OK) {
  if (!OK) {
    if (vr_CommandForm) vr_CommandForm->FWugonKind = 0;
    // Request 10 has to be sent by hand, because Close sends it only for layout 3 and for side 1
    // of layout 4, and this question is asked from a layout 2 window.
    MwSend(10, std::string());
    Close();
    return;
  }
  if (!vr_Cursor) return;
  vr_Cursor->LoadSlotFile(kMwPickCursor, "cursor\\cur24_02.ani");
  vr_Cursor->SetKind(kMwPickCursor);
  vr_Cursor->StartTargetPick([](int32_t, uint32_t) {
    if (vr_MainWugon) vr_MainWugon->PartnerPicked();
  });
}

void TMarn_MainWugon::PartnerPicked() {
  // The pick is over whatever was clicked, so the cursor is reset before the checks; those that
  // fail with a question start a new pick through InviteAnswer.
  if (vr_Cursor) vr_Cursor->Reset();
  Tvr_Man* man = cmd_targets::ClickedMan();
  if (!man) return AskPartnerAgain();
  if (man->FId == cmd_targets::OwnManId()) return;
  // In a party: a travelling group; a disbanded one leaves only its id.
  if (man->FGroup) {
    MwNotice(GBK("组队状态不能邀请"));
    return AskPartnerAgain();
  }
  const uint8_t kind = vr_CommandForm ? vr_CommandForm->FWugonKind : 0;
  // Judged by the weapon in the other player's visible looks, which has to map to the kind chosen
  // in layout 2.
  if (WugonKindOfWeapon(man->FLooks[2].ItemId) != kind) {
    MwNotice(GBK("对方装备武器不符"));
    return AskPartnerAgain();
  }
  // The request itself tells the player that it went out.
  MwSend(5, WugonIntToStr(man->FId) + static_cast<char>(kind));
  if (vr_CommandForm) vr_CommandForm->FWugonInviting = 1;
  if (vr_Role1) vr_Role1->FWugonBusy = 1;
}

void TMarn_MainWugon::Confirm() {
  if (FChoiceText.empty()) return;
  if (FSide == 1 && NameEdit) {
    // The stripped name is written back to the field, because SendChoice reads it from there once
    // the question is answered.
    NameEdit->SetText(StripBlanksGBK(NameEdit->Text));
    const std::string& name = NameEdit->Text;
    if (name.empty()) return;
    if (IsBadName(name)) {
      MwNotice(GBK("请正确输入武功名称"));
      if (MenuHandler) MenuHandler->SetFocus(NameEdit);
      return;
    }
    if (vr_KFManager && vr_KFManager->IsSkillName(name)) return;
  }
  // One choice per window: after it has been sent, a further OK does nothing.
  if (FChoiceSent || !vr_OKCancelForm) return;
  vr_OKCancelForm->Confirm(0, GBK("确定选择参考「") + FChoiceText + GBK("」武功？"), [](bool OK, int32_t) {
    if (vr_MainWugon) vr_MainWugon->SendChoice(OK);
  });
}

void TMarn_MainWugon::SendChoice(bool OK) {
  if (OK) {
    // Each side addresses the other: the inviter sends the partner's id, the reference word and
    // the name as the rest of the text; the partner sends the inviter's id and his reference.
    if (FSide == 1) {
      const std::string name = NameEdit ? NameEdit->Text : std::string();
      MwSend(7, WugonIntToStr(FPartnerId) + WugonWordToStr(FRefSkill) + name);
      FNewName = name;
    } else {
      MwSend(7, WugonIntToStr(FInviterId) + WugonWordToStr(FRefSkill));
    }
    // Shuts PopList and Confirm, and on side 1 lets Finish go on.
    FChoiceSent = true;
  }
  MakeModal();
}

void TMarn_MainWugon::Finish() {
  if (FLayout == 4) {
    if (FSide != 1 || !FChoiceSent) return;
    // SetReference fills this name, so while it is empty the partner's reference has not arrived.
    if (FOtherRefName.empty()) return MwNotice(GBK("对方尚未确认"));
    HandOver(2, vr_CommandForm ? vr_CommandForm->FWugonKind : 0, FOtherRefSkill);
    return;
  }
  if (FLayout != 3 || !NameEdit) return;
  // The word test runs here on the text as typed and again inside IsBadName after stripping, as
  // removing blanks can join characters into a listed word.
  if (vr_StageCtrl && vr_StageCtrl->HasDirtyWord(NameEdit->Text)) {
    if (vr_MessageForm) vr_MessageForm->ShowMessage(GBK("请输入正确名称"));
    return;
  }
  NameEdit->SetText(StripBlanksGBK(NameEdit->Text));
  if (FChoiceText.empty()) return;
  const std::string& name = NameEdit->Text;
  if (name.empty() || IsBadName(name)) {
    MwNotice(GBK("请正确输入武功名称"));
    if (MenuHandler) MenuHandler->SetFocus(NameEdit);
    return;
  }
  if (vr_KFManager && vr_KFManager->IsSkillName(name)) {
    MwNotice(GBK("武功名称已经有人命名"));
    NameEdit->SetText(std::string());
    if (MenuHandler) MenuHandler->SetFocus(NameEdit);
    return;
  }
  HandOver(1, FWeaponKind, 0);
}

void TMarn_MainWugon::HandOver(uint8_t Mode, uint8_t Kind, uint16_t PartnerSkill) {
  auto* set = new TMarn_BuildLight();
  const uint16_t base = static_cast<uint16_t>(vr_CommandForm ? vr_CommandForm->FWugonBaseLevel : 0);
  set->Setup(FRefSkill, FRefLevel, base, NameEdit ? NameEdit->Text : FNewName, Kind, Mode, PartnerSkill);
  OpenLightChoice(set);
  // Must be set before Close, which would otherwise send request 10 and cancel the art just handed
  // over.
  FFinished = true;
  Close();
}

void TMarn_MainWugon::Close() {
  // Makes a second call harmless, so request 10 goes out at most once and the window is not queued
  // for freeing twice.
  if (FClosed) return;
  FClosed = true;
  if (!FFinished && (FLayout == 3 || (FLayout == 4 && FSide == 1))) MwSend(10, std::string());
  FSkillIds.clear();
  FSkillLevels.clear();
  FEntries.clear();
  // Cleared at once, so callbacks that arrive before the window is really freed find no builder.
  if (vr_MainWugon == this) vr_MainWugon = nullptr;
  if (!MenuHandler) {
    delete this;
    return;
  }
  if (Pop) {
    // The destructor deletes the pop-up, so the handler must have let go of it by then.
    MenuHandler->UnregisterForm(Pop);
    Pop->SetVisible(false);
  }
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  SetVisible(false);
  // Queued instead of deleted, because Close is often reached from the click of a button that
  // belongs to this window.
  MenuHandler->QueueFree(this);
}

void TMarn_MainWugon::SetReference(const std::string& Payload) {
  if (Payload.size() < 2) throw vd::RangeError("code 182/8: no reference art");
  // The first two bytes are the other side's art, the rest an optional name: 0x12 0x0F 'A' gives
  // art 3858 and the name "A". With exactly two bytes FNewName keeps its value.
  FOtherRefSkill = static_cast<uint16_t>(WugonReadWordLE(Payload));
  FOtherRefName = vr_KFManager ? vr_KFManager->GetSkillName(FOtherRefSkill) : std::string();
  if (Payload.size() > 2) FNewName = Payload.substr(2);
}

void TMarn_MainWugon::SetPartner(const std::string& Payload) {
  // Bytes 0 to 3 are the inviter and 4 to 7 the partner, whichever side reads them. With another
  // layout or a shorter text the ids stay as they are and the window is just shown again.
  if (FLayout == 4 && Payload.size() >= 8) {
    FInviterId = WugonReadIntLE(Payload.substr(0, 4));
    FPartnerId = WugonReadIntLE(Payload.substr(4, 4));
    FInviterName = MwPlayerName(FInviterId);
    FPartnerName = MwPlayerName(FPartnerId);
  }
  SetVisible(true);
  MakeModal();
}

void TMarn_MainWugon::HideForPreview() {
  SetVisible(false);
  // Modality is given up only if it is this window's own, so that another form's is left alone.
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
}

void TMarn_MainWugon::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackPicture, Left, Top, true);
  const int32_t x = Left, y = Top;
  if (FLayout <= 2) {
    c.DrawPicture(FLinePicture, x + 37, y + 80, true);
    MwText(x + 72, y + 40, kMwYellow, FTitle);
    MwText(x + 47, y + 89, kMwYellow, FChoiceText);
    return;
  }
  if (FLayout == 3) {
    c.DrawPicture(FLinePicture, x + 48, y + 121, true);
    c.DrawPicture(FLinePicture, x + 48, y + 200, true);
    MwText(x + 72, y + 50, kMwYellow, FTitle, 2);
    MwText(x + 96, y + 100, kMwBlue, FRefLabel);
    MwText(x + 96, y + 180, kMwBlue, FNameLabel);
    MwText(x + 58, y + 130, kMwYellow, FChoiceText);
    return;
  }
  const bool side1 = FSide == 1;
  c.DrawPicture(FLinePicture, x + (side1 ? 38 : 282), y + 158, true);
  if (side1) c.DrawPicture(FLinePicture, x + 38, y + 232, true);
  c.DrawPicture(FNoteLinePicture, x + (side1 ? 357 : 113), y + 275, true);
  c.DrawPicture(FOkLinePicture, x + 336, y + 305, true);
  if (!side1) c.DrawPicture(FOkLinePicture, x + 92, y + 305, true);
  WidgetCanvas().DrawText(2, x + 150, y + 35, 0, kMwYellow, 0, 300, 20, FTitle, true);
  // Centres a name in 128 pixels at 8 per byte: 6 bytes start at (128 - 48) / 2 = 40, 16 bytes at
  // 0, and longer names begin left of the field.
  auto centred = [](const std::string& s) { return (128 - 8 * static_cast<int32_t>(s.size())) / 2; };
  MwText(x + 72 + centred(FInviterName), y + 102, kMwDark, FInviterName);
  MwText(x + 316 + centred(FPartnerName), y + 102, kMwDark, FPartnerName);
  // The half this player fills in is labelled blue, the other one grey.
  const uint16_t left = side1 ? kMwBlue : kMwGrey, right = side1 ? kMwGrey : kMwBlue;
  MwText(x + 88, y + 138, left, FRefLabel);
  MwText(x + 88, y + 212, side1 ? left : kMwGrey, FNameLabel);
  MwText(x + 333, y + 138, right, FRefLabel);
  MwText(x + 333, y + 212, kMwGrey, FNameLabel);
  // The left column belongs to the inviter and the right to the partner on both screens, so the
  // own choice and the one received through SetReference swap places with the side.
  if (side1) {
    MwText(x + 48, y + 167, kMwYellow, FChoiceText);
    MwText(x + 293, y + 167, kMwYellow, FOtherRefName);
    MwText(x + 295, y + 241, kMwYellow, FNewName);
  } else {
    MwText(x + 293, y + 167, kMwYellow, FChoiceText);
    MwText(x + 48, y + 167, kMwYellow, FOtherRefName);
    MwText(x + 48, y + 241, kMwYellow, FNewName);
    MwText(x + 295, y + 241, kMwYellow, FNewName);
  }
}

void TMarn_MainWugon::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
