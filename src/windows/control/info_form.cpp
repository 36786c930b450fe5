/*
 * Builds the character sheet once and then refills its labels from the own role's record. The
 * constructor creates the widgets, each label tied to a page number, and keeps pointers to them in
 * arrays whose indices the filling code relies on. Refresh runs the partial fills, decides how
 * many advanced and third-grade pages the character needs, and shows the current page last. The
 * order matters: the school fill recolours a value that the attribute fill has written, and the
 * status lines are blanked before they are written. Much of the page content and its wording comes
 * from the info_sheet helpers.
 */
#include "windows/control/info_form.h"

#include "data/npc_table.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/label.h"
#include "ui/marn_scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/control/add_button.h"
#include "windows/control/character_windows.h"
#include "windows/control/info_sheet_layout.h"
#include "world/own/role.h"
#include "world/people/faction_manager.h"
#include "world/people/player_manager.h"

namespace {

using info_sheet::kRedColour;
using info_sheet::kTitleColour;
using info_sheet::kValueColour;

constexpr uint8_t kLeft = 0, kCentre = 1, kRight = 2;

// The defaults give an empty left-aligned value label, which is what the Refresh methods later
// write into.
Tvr_FixedLabel* InfoLabel(Tvr_InfoForm* Form, int32_t Page, int32_t X, int32_t Y, int32_t W,
                          const std::string& Caption = {}, uint16_t Colour = kValueColour, uint8_t Align = kLeft) {
  return info_sheet::PageLabel(Form, Page, X, Y, W, Caption, Colour, Align);
}

Tvr_FixedLabel* InfoTitle(Tvr_InfoForm* Form, int32_t Page, int32_t X, int32_t Y, int32_t W, const std::string& Text) {
  return InfoLabel(Form, Page, X, Y, W, Text, kTitleColour);
}

std::string InfoNumber(int64_t V) {
  return std::to_string(V);
}

// The colour is set on each call, so leaving it out also takes back a red or title colour from an
// earlier refresh.
void SetValue(Tvr_FixedLabel* L, const std::string& Text, uint16_t Colour = kValueColour) {
  if (!L) return;
  L->SetCaption(Text);
  L->SetFontColor(Colour);
}

}  // namespace

Tvr_InfoForm::Tvr_InfoForm() {
  SetBounds(150, 30, 523, 458);
  Visible = 0;
  auto& canvas = WidgetCanvas();
  FBackground = canvas.PictureId("inf007");
  // The two lists run in parallel: the body and the marker picture with the same index belong
  // together.
  const char* bodies[4] = {"inf001", "inf002", "inf003", "inf008"};
  const char* markers[4] = {"inf004", "inf005", "inf006", "inf009"};
  for (size_t i = 0; i < 4; ++i) {
    FBodyPics[i] = canvas.PictureId(bodies[i]);
    FMarkerPics[i] = canvas.PictureId(markers[i]);
  }
  FWanderer.Speed = 0.004f;
  FWanderer.Start();
  BuildLayout();
}

// Must run before the first Refresh, which uses most of the label pointers without checking them.
// The positions are fixed pixels; rows of text are 17 apart.
void Tvr_InfoForm::BuildLayout() {
  auto& canvas = WidgetCanvas();
  FPrevButton = MakeChild<Tvr_Button>(this);
  FPrevButton->SetBounds(267, 95, 36, 20);
  FPrevButton->Picture = canvas.PictureId("arr201");
  FPrevButton->OnClick = [this] { PrevPage(); };
  FNextButton = MakeChild<Tvr_Button>(this);
  FNextButton->SetBounds(340, 95, 36, 20);
  FNextButton->Picture = canvas.PictureId("arr202");
  FNextButton->OnClick = [this] { NextPage(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->SetBounds(432, 70, 16, 16);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->OnClick = [this] { CloseClick(); };
  FScrollBar = new TMarn_ScrollBar(this);
  FScrollBar->SetBounds(420, 166, 25, 170);
  FScrollBar->ScrollToTop();
  FScrollBar->SetItemCount(5);
  FScrollBar->SetVisible(false);
  // FPageWidgets is indexed by page number, so the scroll bar and the five deduct buttons are
  // entered under page 4.
  FPageWidgets[4].push_back(FScrollBar);
  // The tag is both the Id handed to ResistDeductClick and, less one, the index in FDeductButtons.
  // The buttons stand 20 pixels apart, from y 167 for tag 1 to y 247 for tag 5.
  for (int32_t tag = 1; tag <= 5; ++tag) {
    auto* b = MakeChild<Tvr_AddButton>(this);
    b->Id = tag;
    b->SetBounds(400, 147 + 20 * tag, 11, 11);
    b->Picture = canvas.PictureId("lottery3");
    b->OnAdd = [this](int32_t Id) { ResistDeductClick(Id); };
    FDeductButtons[static_cast<size_t>(tag - 1)] = b;
    FPageWidgets[4].push_back(b);
  }
  FPartnerButton = MakeChild<Tvr_AddButton>(this);
  FPartnerButton->Id = 1;
  FPartnerButton->SetBounds(348, 290, 15, 15);
  FPartnerButton->Picture = canvas.PictureId("cwugon22");
  FPartnerButton->OnAdd = [this](int32_t Id) { PartnerPointsClick(Id); };

  info_sheet::BuildIdentityPage(this);

  // Page 1: needs and attributes.
  struct TRow {
    // Only the address of the text is kept, which relies on GBK returning a reference that stays
    // valid after the expression.
    const std::string* Title;
    int32_t TX, TY, TW, VX, VW;
    uint8_t Align;
  };
  // The order is a contract with RefreshAttributes, which fills FPage1 by the same index.
  // RefreshSchool also relies on index 13 being the killing aura. When a row is moved or added,
  // all three places have to change.
  const TRow rows1[16] = {
      {&GBK("饱食度"), 217, 136, 48, 277, 32, kLeft},   {&GBK("饮水度"), 217, 153, 48, 277, 32, kLeft},
      {&GBK("金钱"), 217, 170, 32, 267, 80, kLeft},     {&GBK("臂力"), 217, 187, 32, 267, 80, kLeft},
      {&GBK("胆识"), 217, 204, 32, 267, 80, kLeft},     {&GBK("悟性"), 217, 221, 32, 267, 80, kLeft},
      {&GBK("福缘"), 217, 238, 32, 267, 80, kLeft},     {&GBK("定力"), 300, 187, 32, 340, 72, kCentre},
      {&GBK("机敏"), 300, 204, 32, 340, 72, kCentre},   {&GBK("根骨"), 300, 221, 32, 340, 72, kCentre},
      {&GBK("名声"), 300, 238, 32, 340, 72, kRight},    {&GBK("武器强度"), 217, 255, 64, 300, 96, kLeft},
      {&GBK("防具强度"), 217, 272, 64, 300, 96, kLeft}, {&GBK("煞气"), 217, 289, 32, 267, 64, kLeft},
      {&GBK("学习点数"), 217, 306, 64, 307, 80, kLeft}, {&GBK("实战经验"), 217, 323, 64, 307, 80, kLeft},
  };
  for (size_t i = 0; i < 16; ++i) {
    const TRow& r = rows1[i];
    InfoTitle(this, 1, r.TX, r.TY, r.TW, *r.Title);
    // The value label takes the title's y, so the two always share a line; only x, width and
    // alignment are its own.
    FPage1[i] = InfoLabel(this, 1, r.VX, r.TY, r.VW, {}, kValueColour, r.Align);
  }

  // Page 2: relations, school and organisation.
  const std::string* titles2[12] = {&GBK("配偶"),     &GBK("师承"), &GBK("门派"),     &GBK("门派位阶"),
                                    &GBK("门派技能"), &GBK("等级"), &GBK("组织"),     &GBK("组织位阶"),
                                    &GBK("组织头衔"), &GBK("PK值"), &GBK("江湖历练"), &GBK("善恶度")};
  // The row number is also the index in FPage2: RefreshSchool writes rows 0..5 and 9..11,
  // RefreshOrganisation rows 6..8.
  for (int32_t r = 0; r < 12; ++r) {
    const int32_t y = 136 + 17 * r;
    // Row 5, at y 221, holds two pairs side by side, level and proficiency. The second value has
    // no row number of its own and is therefore kept in FSchoolSkillExp.
    if (r == 5) {
      InfoTitle(this, 2, 233, y, 64, *titles2[r]);
      FPage2[5] = InfoLabel(this, 2, 265, y, 32, {}, kValueColour, kRight);
      InfoTitle(this, 2, 305, y, 64, GBK("熟练度"));
      FSchoolSkillExp = InfoLabel(this, 2, 353, y, 72, {}, kValueColour, kRight);
      continue;
    }
    InfoTitle(this, 2, 217, y, 64, *titles2[r]);
    FPage2[static_cast<size_t>(r)] = r == 4 ? InfoLabel(this, 2, 289, y, 64) : InfoLabel(this, 2, 287, y, 128);
  }

  // Page 3: partner values.
  const std::string* titles3[5] = {&GBK("配合度"), &GBK("默契值"), &GBK("合体对象"), &GBK("自宫"), &GBK("娱乐币")};
  for (int32_t r = 0; r < 5; ++r) {
    InfoTitle(this, 3, 217, 136 + 17 * r, 80, *titles3[r]);
    // RefreshSkills fills these five by index, in the order of titles3.
    FPage3[static_cast<size_t>(r)] = InfoLabel(this, 3, 309, 136 + 17 * r, 128);
  }

  // Page 5: common life skills.
  InfoTitle(this, 5, 217, 136, 64, GBK("一般技能"));
  InfoTitle(this, 5, 297, 136, 32, GBK("等级"));
  InfoTitle(this, 5, 363, 136, 48, GBK("熟练度"));
  for (int32_t r = 1; r <= 11; ++r) {
    // The first index of FSkillRows is the page number less 5, so pages 5..10 use 0..5. The names
    // on this page are fixed here; a refresh changes only level and value.
    TSkillRow& row = FSkillRows[0][static_cast<size_t>(r - 1)];
    const int32_t y = 136 + 17 * r;
    row.Name = InfoLabel(this, 5, 233, y, 32, info_sheet::LifeSkillName(r - 1));
    row.Level = InfoLabel(this, 5, 293, y, 32, {}, kValueColour, kRight);
    row.Value = InfoLabel(this, 5, 335, y, 88, {}, kValueColour, kRight);
  }
  // Page 6: advanced life skills, records 0..10.
  InfoTitle(this, 6, 217, 136, 192, GBK("进阶技能"));
  InfoTitle(this, 6, 329, 136, 32, GBK("等级"));
  InfoTitle(this, 6, 383, 136, 48, GBK("熟练度"));
  for (int32_t r = 1; r <= 11; ++r) {
    TSkillRow& row = FSkillRows[1][static_cast<size_t>(r - 1)];
    const int32_t y = 136 + 17 * r;
    // The name stays empty here because a record says by its Code which skill it holds;
    // FillAdvancedRow writes it.
    row.Name = InfoLabel(this, 6, 217, y, 192);
    row.Level = InfoLabel(this, 6, 323, y, 32, {}, kValueColour, kRight);
    row.Value = InfoLabel(this, 6, 332, y, 88, {}, kValueColour, kRight);
  }
  // Page 7: advanced life skills, records 11..15.
  InfoTitle(this, 7, 217, 136, 64, GBK("进阶技能"));
  InfoTitle(this, 7, 297, 136, 32, GBK("等级"));
  InfoTitle(this, 7, 363, 136, 48, GBK("熟练度"));
  // All eleven rows are built although only five records are shown here; FillAdvancedPage2 blanks
  // the other six.
  for (int32_t r = 1; r <= 11; ++r) {
    TSkillRow& row = FSkillRows[2][static_cast<size_t>(r - 1)];
    const int32_t y = 136 + 17 * r;
    row.Name = InfoLabel(this, 7, 217, y, 64);
    row.Level = InfoLabel(this, 7, 293, y, 32, {}, kValueColour, kRight);
    row.Value = InfoLabel(this, 7, 335, y, 88, {}, kValueColour, kRight);
  }
  // Page 8: basic martial arts 0..10.
  InfoTitle(this, 8, 297, 136, 32, GBK("等级"));
  InfoTitle(this, 8, 363, 136, 48, GBK("熟练度"));
  // Counting from 0 with y starting at 153 gives the same lines as the loops above, which count
  // from 1 with y starting at 136.
  for (int32_t r = 0; r <= 10; ++r) {
    TSkillRow& row = FSkillRows[3][static_cast<size_t>(r)];
    const int32_t y = 153 + 17 * r;
    row.Name = InfoLabel(this, 8, 217, y, 64, info_sheet::BasicArtName(r));
    row.Level = InfoLabel(this, 8, 293, y, 32, {}, kValueColour, kRight);
    row.Value = InfoLabel(this, 8, 335, y, 88, {}, kValueColour, kRight);
  }
  // Page 9: further arts, reading, trading and the status lines.
  InfoTitle(this, 9, 297, 136, 64, GBK("等级"));
  InfoTitle(this, 9, 363, 136, 64, GBK("熟练度"));
  // Rows 0..3 continue the basic arts with numbers 11..14, rows 4 and 5 are reading and trading.
  // The last one stands at y 238, one line above the status heading at 255.
  for (int32_t r = 0; r <= 5; ++r) {
    TSkillRow& row = FSkillRows[4][static_cast<size_t>(r)];
    const int32_t y = 153 + 17 * r;
    const std::string name = r < 4 ? info_sheet::BasicArtName(11 + r) : r == 4 ? GBK("读书识字") : GBK("交易之道");
    row.Name = InfoLabel(this, 9, 217, y, 64, name);
    row.Level = InfoLabel(this, 9, 293, y, 32, {}, kValueColour, kRight);
    row.Value = InfoLabel(this, 9, 335, y, 88, {}, kValueColour, kRight);
  }
  InfoTitle(this, 9, 217, 255, 208, GBK("-----------状态-----------"));
  for (int32_t l = 0; l < kStatusLines; ++l)
    FStatusLines[static_cast<size_t>(l)] = InfoLabel(this, 9, 217, 272 + 17 * l, 224, {}, kTitleColour);
  // Page 10: third-grade life skills.
  InfoTitle(this, 10, 217, 136, 320, GBK("三阶技能"));
  InfoTitle(this, 10, 297, 136, 32, GBK("等级"));
  InfoTitle(this, 10, 363, 136, 48, GBK("熟练度"));
  for (int32_t r = 0; r <= 10; ++r) {
    TSkillRow& row = FSkillRows[5][static_cast<size_t>(r)];
    const int32_t y = 153 + 17 * r;
    // Left empty until FillThirdGradePage, which names only the skills whose level is not 0.
    row.Name = InfoLabel(this, 10, 234, y, 192);
    row.Level = InfoLabel(this, 10, 297, y, 32, {}, kValueColour, kRight);
    row.Value = InfoLabel(this, 10, 332, y, 88, {}, kValueColour, kRight);
  }
}

// Can be called again at any time after construction. RefreshSchool has to follow
// RefreshAttributes, because it writes the killing aura a second time with its warning colour.
// ShowPage comes last, when the texts, FAdvancedMode and FLastPage are settled.
void Tvr_InfoForm::Refresh() {
  RefreshIdentity();
  RefreshAttributes();
  RefreshSchool();
  RefreshOrganisation();
  RefreshSkills();
  FStatusIds = info_sheet::StatusIds(true, PoisonResistText, ItemPoisonResistText);
  const int32_t advanced = vr_Role1 ? vr_Role1->CountCraftSkills() : 0;
  // One page holds 11 records, so 11 skills give mode 1 and the twelfth brings mode 2 with the
  // second page. In mode 0 neither page is filled.
  if (advanced >= 12) {
    FAdvancedMode = 2;
    FillAdvancedPage1();
    FillAdvancedPage2();
  } else if (advanced >= 1) {
    FAdvancedMode = 1;
    FillAdvancedPage1();
  } else {
    FAdvancedMode = 0;
  }
  // ShowStatusLines writes only as many lines as there are statuses, so lines left from a longer
  // list have to be emptied first.
  for (Tvr_FixedLabel* l : FStatusLines) l->SetCaption({});
  for (TSkillRow& row : FSkillRows[5]) row.Name->SetCaption({});
  // A single third-grade skill with a level other than 0 is enough to open page 10.
  FHasThirdGrade = 0;
  if (vr_Role1)
    for (const Tvr_Role::TWorkLevel& w : vr_Role1->FWorkSkillsC)
      if (w.Level != 0) FHasThirdGrade = 1;
  FLastPage = FHasThirdGrade ? 10 : 9;
  if (FLastPage == 10) FillThirdGradePage();
  // Page 9 lists the statuses in both cases: a character with third-grade
  // skills would otherwise never see them.
  ShowStatusLines();
  // If page 10 was open and no longer exists, the window falls back to page 9. This has to happen
  // before ShowPage uses FPage.
  if (FPage > FLastPage) FPage = FLastPage;
  ShowPage();
}

void Tvr_InfoForm::RefreshIdentity() {
  info_sheet::FillIdentity(FName, FSex, FBirthday, FNickname, FGauges);
}

void Tvr_InfoForm::RefreshAttributes() {
  if (!vr_Role1) return;
  const Tvr_Role& r = *vr_Role1;
  // Same order as rows1 in BuildLayout. The last entry only fills the array: the loop stops at 15
  // values, and the combat experience is calculated by the role and written separately.
  const int64_t values[16] = {r.FSatiety,        r.FThirst,       r.FMoney,       r.FStrength,
                              r.FCourage,        r.FWit,          r.FFortune,     r.FComposure,
                              r.FAgility,        r.FConstitution, r.FFame,        r.FWeaponStrength,
                              r.FArmourStrength, r.FKillingAura,  r.FStudyPoints, 0};
  for (size_t i = 0; i < 15; ++i) SetValue(FPage1[i], InfoNumber(values[i]));
  SetValue(FPage1[15], InfoNumber(r.RoleTotalCombatExp()));
}

// Handles three kinds of membership by school id: 0 is no school, 1..99 are the NPC schools, and
// ids above 100 take the rank from the player's own title. Without a role the labels keep their
// text.
void Tvr_InfoForm::RefreshSchool() {
  if (!vr_Role1) return;
  const Tvr_Role& r = *vr_Role1;
  const int32_t school = r.MyFactionId();
  SetValue(FPage2[0], r.FSpouseId != 0 ? r.FSpouseName : GBK("无"));
  // The master: an NPC master by his id for the NPC schools, else the stored name.
  std::string master = GBK("无");
  if (school >= 1 && school <= 99) {
    // The upper bound protects the cast to 16 bits: an id of 0x10001 would become 1 and show
    // another NPC's name. An id that fails the test leaves the master as "无", even if a master
    // name is stored.
    if (r.FMasterId != 0 && r.FMasterId <= 0xFFFF) {
      master = NpcRecordInSlot(NpcIndexOfId(static_cast<uint16_t>(r.FMasterId))).Name.str();
    }
  } else if (!r.FMasterName.empty()) {
    master = r.FMasterName;
  }
  SetValue(FPage2[1], master);
  if (school == 0) {
    SetValue(FPage2[2], GBK("无"));
    SetValue(FPage2[3], GBK("无"));
    SetValue(FPage2[4], GBK("无"));
  } else if (vr_FactionManager) {
    // If the school's record is not found, name, rank and skill keep what they showed before.
    const Tvr_Faction* f = vr_FactionManager->FactionAt(vr_FactionManager->IndexOfFaction(school));
    if (f) {
      std::string name = f->FName;
      if (name.empty()) {
        name = GBK("无");
      } else if (r.FLifetimeNpcSchool) {
        // The limit is 30 bytes, not characters. The suffix takes 10 bytes in GBK, so it stays
        // whole behind a name of up to 20 bytes.
        name = (name + GBK("(终身弟子)")).substr(0, 30);
      }
      SetValue(FPage2[2], name);
      std::string rank = info_sheet::RankText(f->RankOf(r.FMyId));
      // For these schools the rank text from the record is replaced by the own player's title,
      // which is empty while there is no own player.
      if (f->FId > 100) {
        const Tvr_Player* p = Tvr_Role::OwnPlayer();
        rank = p ? p->GetSchoolTitle() : std::string();
      }
      SetValue(FPage2[3], rank);
      SetValue(FPage2[4], info_sheet::SchoolSkillName(school));
    }
  }
  SetValue(FPage2[5], InfoNumber(r.FSectSkillLevel));
  SetValue(FSchoolSkillExp, InfoNumber(r.FSectSkillExp));
  // The test for school 0 comes first, so a character without a school never gets a red value
  // here.
  const auto colour = [school](int32_t Kind) {
    return school != 0 && IsSchoolTaboo(school, Kind) ? kRedColour : kValueColour;
  };
  // Writes the same number as RefreshAttributes, this time with the school's colour. In the
  // opposite order the default colour would cover the warning.
  SetValue(FPage1[13], InfoNumber(r.FKillingAura), colour(1));
  FPage2[0]->SetFontColor(colour(2));
  SetValue(FPage2[9], InfoNumber(r.FPkValue), colour(3));
  SetValue(FPage2[10], InfoNumber(r.FWorldExp));
  SetValue(FPage2[11], InfoNumber(r.FGoodEvil), colour(4));
}

void Tvr_InfoForm::RefreshOrganisation() {
  info_sheet::FillOrganisation(FPage2[6], FPage2[7], FPage2[8]);
}

// Fills pages 3, 5 and 8 and the skill rows of page 9. Pages 6, 7 and 10 depend on what the
// character has learned and are filled by Refresh through their own methods.
void Tvr_InfoForm::RefreshSkills() {
  if (!vr_Role1) return;
  const Tvr_Role& r = *vr_Role1;
  SetValue(FPage3[0], InfoNumber(r.FUnion1Favour));
  SetValue(FPage3[1], InfoNumber(r.FUnion2Favour));
  std::string partner = r.FPartnerName;
  // Strips the spaces on both sides. For "  AB " the first other character is at 2 and the last at
  // 3, so 2 characters are taken from position 2. A name of spaces only becomes empty and shows as
  // "无".
  const size_t first = partner.find_first_not_of(' ');
  partner =
      first == std::string::npos ? std::string() : partner.substr(first, partner.find_last_not_of(' ') - first + 1);
  SetValue(FPage3[2], partner.empty() ? GBK("无") : partner);
  SetValue(FPage3[3], r.FCastrated == 1 ? GBK("有") : GBK("无"));
  SetValue(FPage3[4], InfoNumber(r.FPlayCoins));
  for (size_t i = 0; i < 11; ++i) {
    SetValue(FSkillRows[0][i].Level, InfoNumber(r.FWorkSkillsA[i].Level));
    SetValue(FSkillRows[0][i].Value, InfoNumber(r.FWorkSkillsA[i].Value));
  }
  for (size_t i = 0; i < 11; ++i) {
    const Tvr_Role::TBasicSkill& b = r.FBasicSkills[i];
    std::string level = InfoNumber(b.Level);
    uint16_t colour = kValueColour;
    // "基本身法" shows the bonus of the pet that lends it.
    if (i == 7 && GetCurQPetKind() == 52008) {
      level += "+3";
      colour = kTitleColour;
    }
    SetValue(FSkillRows[3][i].Level, level, colour);
    SetValue(FSkillRows[3][i].Value, InfoNumber(b.Proficiency));
  }
  // The basic arts run on from page 8: record 11 goes to row 0 of page 9 and record 14 to row 3.
  for (size_t i = 0; i < 4; ++i) {
    SetValue(FSkillRows[4][i].Level, InfoNumber(r.FBasicSkills[11 + i].Level));
    SetValue(FSkillRows[4][i].Value, InfoNumber(r.FBasicSkills[11 + i].Proficiency));
  }
  SetValue(FSkillRows[4][4].Level, InfoNumber(r.FLiteracyLevel));
  SetValue(FSkillRows[4][4].Value, InfoNumber(r.FLiteracyExp));
  SetValue(FSkillRows[4][5].Level, InfoNumber(r.FTradingLevel));
  SetValue(FSkillRows[4][5].Value, InfoNumber(r.FTradingExp));
}

namespace {

// One advanced record into a row: "(" + grade mark + ")" before the name of
// a graded skill; level and percent empty while both values are 0.
void FillAdvancedRow(const Tvr_InfoForm::TSkillRow& Row, const Tvr_Role::TCraftSkill& S) {
  std::string name;
  if (S.Code != 0) {
    // Code counts from 1 and LifeSkillName from 0; Code 0 marks an empty record and leaves the
    // name blank.
    name = info_sheet::LifeSkillName(S.Code - 1);
    static const std::string kNoMark;
    static const std::string* const kMarks[4] = {&kNoMark, &GBK("日"), &GBK("月"), &GBK("星")};
    // Group 2 puts "(月)" before the name. A group above 3 is sent to entry 0 to stay within the
    // array, which leaves empty brackets.
    if (S.Group != 0) name = "(" + *kMarks[S.Group <= 3 ? S.Group : 0] + ")" + name;
  }
  Row.Name->SetCaption(name);
  // Both must be 0 for the blanks: level 0 with some experience still shows a level and a
  // percentage.
  if (S.Level == 0 && S.Experience == 0) {
    Row.Level->SetCaption({});
    Row.Value->SetCaption({});
    return;
  }
  Row.Level->SetCaption(std::to_string(S.Level));
  Row.Value->SetCaption(std::to_string(info_sheet::AdvancedPercent(S.Level, S.Experience)) + " %");
}

// Empty texts are written on purpose, since the labels live on between refreshes and would keep
// the previous contents.
void ClearSkillRow(const Tvr_InfoForm::TSkillRow& Row) {
  Row.Name->SetCaption({});
  Row.Level->SetCaption({});
  Row.Value->SetCaption({});
}

}  // namespace

void Tvr_InfoForm::FillAdvancedPage1() {
  if (!vr_Role1) return;
  for (size_t i = 0; i < 11; ++i) FillAdvancedRow(FSkillRows[1][i], vr_Role1->FWorkSkillsB[i]);
}

// Continues where page 6 ends: rows 0..4 show records 11..15, and the remaining rows are blanked.
void Tvr_InfoForm::FillAdvancedPage2() {
  if (!vr_Role1) return;
  for (size_t i = 0; i < 11; ++i) {
    if (i < 5)
      FillAdvancedRow(FSkillRows[2][i], vr_Role1->FWorkSkillsB[11 + i]);
    else
      ClearSkillRow(FSkillRows[2][i]);
  }
}

// These records carry no skill code: the position i itself is the skill number given to
// LifeSkillName. The value is shown as stored, not as a percentage as on the advanced pages.
void Tvr_InfoForm::FillThirdGradePage() {
  if (!vr_Role1) return;
  for (size_t i = 0; i < 11; ++i) {
    const Tvr_Role::TWorkLevel& w = vr_Role1->FWorkSkillsC[i];
    if (w.Level == 0) {
      ClearSkillRow(FSkillRows[5][i]);
      continue;
    }
    FSkillRows[5][i].Name->SetCaption(info_sheet::LifeSkillName(static_cast<int32_t>(i)));
    FSkillRows[5][i].Level->SetCaption(std::to_string(w.Level));
    FSkillRows[5][i].Value->SetCaption(std::to_string(w.Value));
  }
}

// Relies on Refresh having blanked the lines. Without a status, the first line says "无"; statuses
// beyond the number of lines are not shown.
void Tvr_InfoForm::ShowStatusLines() {
  if (FStatusIds.empty()) {
    FStatusLines[0]->SetCaption(GBK("无"));
    return;
  }
  for (size_t l = 0; l < FStatusIds.size() && l < FStatusLines.size(); ++l)
    FStatusLines[l]->SetCaption(info_sheet::StatusText(FStatusIds[l], PoisonResistText, ItemPoisonResistText));
}

// Compares the role's current values with the school's limits; RefreshSchool uses the answer only
// to choose a colour. Kind 1 tests the killing aura, 3 the PK value, 4 good and evil. Without a
// role, and for a school or kind not listed, the answer is false.
bool Tvr_InfoForm::IsSchoolTaboo(int32_t SchoolId, int32_t Kind) {
  if (!vr_Role1) return false;
  const int32_t aura = vr_Role1->FKillingAura, pk = vr_Role1->FPkValue, goodEvil = vr_Role1->FGoodEvil;
  switch (Kind) {
    case 1:
      // The limits differ in whether they include the number itself: school 10 answers true from
      // 2000, school 25 from 2001 and school 19 from 3001.
      return (SchoolId == 10 && aura >= 2000) || (SchoolId == 19 && aura > 3000) || (SchoolId == 25 && aura > 2000);
    case 3:
      switch (SchoolId) {
        case 10:
          return pk >= 3;
        case 15:
        case 19:
          return pk >= 2;
        case 23:
          return pk >= 11;
        case 25:
          return pk >= 4;
        default:
          return false;
      }
    case 4:
      // Here the low side counts, and the tests are strict: -299 still passes for the first group
      // and -300 does not. School 11 reacts from -100, school 19 from -1.
      switch (SchoolId) {
        case 10:
        case 12:
        case 15:
        case 23:
        case 25:
          return goodEvil < -299;
        case 11:
          return goodEvil < -99;
        case 19:
          return goodEvil < 0;
        default:
          return false;
      }
    default:
      return false;
  }
}
