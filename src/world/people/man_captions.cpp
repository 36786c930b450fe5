// The caption column over a man: organisation emblems, the game masters' id
// line, titles of honour, school and rank title, organisation, life-skill
// title, nickname and name, and the horse race lines; the column of the ride
// view and the name beside a heart ride.
#include <algorithm>
#include <string>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "data/banned_name_chars.h"
#include "data/life_skill_names.h"
#include "data/school_names.h"
#include "features/events/zad_tables.h"
#include "features/sea/boat_manager.h"
#include "handlers/rank_union.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "world/own/role.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/people/npc_manager.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

namespace man_captions_detail {

constexpr int32_t kLine = 18;

bool OptionOn(TSpecialOption Option) {
  return vr_GameSet && vr_GameSet->Special(Option) != 0;
}

// The known organisation's name; false when the id is not in the table.
bool OrgNameOf(int32_t OrgId, std::string& Name) {
  if (!vr_OrgManager) return false;
  const Tvr_Organization* org = vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(OrgId));
  if (!org) return false;
  Name = org->FName;
  return true;
}

// A line of the column at the pen; the pen moves one line down.
void CaptionLine(int32_t X, int32_t& Pen, std::string_view Text, uint16_t Fore, uint8_t Style, uint16_t Back = 0,
                 int32_t Wrap = 200, int32_t Move = kLine) {
  TManTextLine line;
  line.X = X;
  line.Y = Pen;
  line.Fore = Fore;
  line.Back = Back;
  line.Style = Style;
  line.Wrap = Wrap;
  line.Text = Text;
  ManDrawText(line);
  Pen += Move;
}

std::string LifeSkillTitle(uint8_t Title) {
  static const std::string* const kGrades[10] = {&GBK("新手"), &GBK("初学者"), &GBK("见习生"), &GBK("学徒"),
                                                 &GBK("好手"), &GBK("高手"),   &GBK("专家"),   &GBK("名人"),
                                                 &GBK("大师"), &GBK("宗师")};
  // Titles above 110 have no words.
  if (Title == 0 || Title > 110) return std::string();
  return LifeSkillName((Title - 1) / 10) + *kGrades[(Title - 1) % 10];
}

// The school line: a fixed school's name (schools below 100), or a player
// school's name, a blank and the player's school title, the name being
// empty when none is known; the school's rank title follows. On the second
// server a player school is named as the man's home server names its school
// number (the title texts that server sent), for home servers 1 to 199. The
// ride view names only the fixed schools.
std::string SchoolLine(const Tvr_Man& Man, bool FixedOnly) {
  const Tvr_Player* p = Man.FPlayer;
  if (!p || p->FSchoolId == 0) return std::string();
  const int32_t school = p->FSchoolId;
  std::string line;
  if (school < 100) {
    line = BuiltInSchoolName(school);
    if (line.empty()) return line;
  } else {
    if (FixedOnly) return line;
    // Index 0 is no server (a man without a record of his home server, the
    // own man after each change of map): he keeps his record's name.
    const bool homeNamed = vr_Commute && vr_Commute->FSecondServer && Man.FServerIndex >= 1 && Man.FServerIndex < 200;
    line =
        (homeNamed ? ZADServerTables.Title(Man.FServerIndex, school) : p->GetSchoolName()) + " " + p->GetSchoolTitle();
  }
  return line + ManDrawHooks.RankTitle(Man.FId, school, Man.GetFigureCode());
}

bool GameMasterViewer() {
  if (!vr_Mans || !vr_Mans->MyRole) return false;
  const int32_t id = vr_Mans->MyRole->FId;
  return (id >= 4 && id <= 6) || (id >= 90 && id <= 400) || id == 1020 || id == 1069;
}

void FillCaptionBar(int32_t X, int32_t Y, int32_t W, int32_t H, uint16_t Colour) {
  if (!BackBuffer.Pixels) return;
  const int32_t left = std::max(X, 0), top = std::max(Y, 0);
  const int32_t right = std::min(X + W, BackBuffer.Width), bottom = std::min(Y + H, BackBuffer.Height);
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x) BackBuffer.Row(y)[x] = Colour;
}

// Emblems of the sites the man's organisation holds, from the highest site
// down, then site 9; Offsets[N - 1] is the place of the N-th emblem still to
// draw. An emblem without a place is left out.
template <size_t Places>
void DrawSiteEmblems(int32_t OrgId, int32_t X, int32_t Y, int32_t Sites,
                     const std::array<std::array<int32_t, 2>, Places>& Offsets, const std::array<int32_t, 9>& Bases,
                     bool WithSite9) {
  if (OrgId == 0) return;
  int32_t n = 0;
  for (int32_t site = 1; site <= Sites; ++site)
    if (ManDrawHooks.SiteOrgId(site) == OrgId) ++n;
  if (WithSite9 && ManDrawHooks.SiteOrgId(9) == OrgId) ++n;
  if (n == 0) return;
  const int32_t base = n <= 8 && Bases[static_cast<size_t>(n)] != 0 ? Y + Bases[static_cast<size_t>(n)] : 0;
  auto emblem = [&](int32_t Site) {
    if (n >= 1 && static_cast<size_t>(n) <= Places) {
      const auto& off = Offsets[static_cast<size_t>(n - 1)];
      const int32_t ex = X + off[0], ey = base + off[1];
      ManDrawPicture(ManDrawHooks.SiteEmblem(Site), TRect{}, TRect{ex, ey, ex, ey});
    }
    --n;
  };
  for (int32_t site = Sites; site >= 1; --site)
    if (ManDrawHooks.SiteOrgId(site) == OrgId) emblem(site);
  if (WithSite9 && ManDrawHooks.SiteOrgId(9) == OrgId) emblem(9);
}

}  // namespace man_captions_detail

bool Tvr_Man::IsEdgePunctuation(int32_t Kind, uint8_t Byte1, uint8_t Byte2) {
  // The blank and punctuation codes: the banned name characters but the
  // last four of their list.
  return IsEdgePunctuationChar(Kind, Byte1, Byte2);
}

std::string Tvr_Man::GetCaptionName() const {
  std::string name = FPlayer ? FPlayer->GetName() : std::string();
  const size_t n = name.size();
  for (size_t i = 0; i < n;) {
    const uint8_t b = static_cast<uint8_t>(name[i]);
    if (b >= 0x80) {
      if (i + 1 >= n) break;  // a lead byte without its trail byte stays
      const bool edge = i == 0 || i + 2 == n;
      if (edge && IsEdgePunctuation(2, b, static_cast<uint8_t>(name[i + 1]))) {
        name[i] = static_cast<char>(0xA1);
        name[i + 1] = static_cast<char>(0xB7);
      }
      i += 2;
    } else {
      if ((i == 0 || i + 1 == n) && IsEdgePunctuation(1, b, 0)) name[i] = 0x0A;
      ++i;
    }
  }
  if (vr_Commute && vr_Commute->FSecondServer) {
    std::string prefix;
    Tvr_StageCtrl::CutNamePrefix(FNamePrefix, prefix);
    return prefix + " " + name;
  }
  return name;
}

uint16_t Tvr_Man::CaptionColour() const {
  if (FKillValue > 0) return 0xF800;
  if (FGoodEvil > 350) return 0xFFFF;
  if (FGoodEvil >= -350) return 0xFFE0;
  return 0x07FF;
}

void Tvr_Man::DrawCaptions(int32_t VX, int32_t VY) {
  using namespace man_captions_detail;
  if (FConcealed || (FMode & 0x3F) == 10) return;
  const bool atSea = vr_BoatManager && vr_BoatManager->FDeckView;
  const int32_t px = (atSea ? FSeaX : FX) - VX, py = (atSea ? FSeaY : FY) - VY;
  const int32_t left = px - 40;
  int32_t pen = py - 118;
  const int32_t orgId = FPlayer ? FPlayer->FOrgId : 0;

  static constexpr std::array<std::array<int32_t, 2>, 8> kOffsets = {
      {{-28, -78}, {-5, -78}, {14, -60}, {-50, -60}, {30, -42}, {-71, -42}, {49, -24}, {-90, -24}}};
  static constexpr std::array<int32_t, 9> kBases = {0, -74, -92, -92, -110, -110, -128, -128, -146};
  DrawSiteEmblems(orgId, px, py, 8, kOffsets, kBases, true);

  if (vr_GmManDisplay != 0) {
    const bool mode2 = (FMode & 0x3F) == 2;
    if (!OptionOn(TSpecialOption::ShowNames) && GameMasterViewer() && QM) {
      if (!mode2) QM->FGmLastAskedId = 0;
      // The request notes the man asked about; it goes only when he is not
      // the one asked about last.
      if (QM->FGmLastAskedId != FId && !IsOwnMan() && mode2 && vr_MsgSender) vr_MsgSender->SendCmd150Id(2, FId);
      if (mode2 && QM->FGmAnswers[2] != 0) {
        const std::string text = GBK("第 ") + std::to_string(QM->FGmAnswers[2]) + GBK(" 驹初");
        int32_t above = pen - kLine;
        CaptionLine(left, above, text, 0xFFE0, 0);
      }
    }
    CaptionLine(left, pen, std::to_string(FId), 0xFFE0, 0);
  }
  if (vr_PlayerManager) {
    const Tvr_PlayerManager& players = *vr_PlayerManager;
    if (players.FSelfArtsFirstId != 0 && players.FSelfArtsFirstId == FId)
      CaptionLine(left, pen, GBK("自创第一人"), ManDrawHooks.InHonourList2(FId) ? 0x07FF : 0xFE04, 1);
    static const std::string* const kTitles[3] = {&GBK("武林盟主"), &GBK("武林霸主"), &GBK("武林少主")};
    for (size_t i = 0; i < 3; ++i)
      if (players.FLeaderTitles[i] != 0 && players.FLeaderTitles[i] == FId)
        CaptionLine(left, pen, *kTitles[i], 0xFE04, 1);
    if (players.FWarGodId != 0 && players.FWarGodId == FId) CaptionLine(left, pen, GBK("战神"), 0xFE04, 1);
  }
  const int32_t featured = ManDrawHooks.FeaturedOrgId();
  std::string orgName;
  if (orgId != 0 && orgId == featured) {
    const int32_t pic = vr_Mans ? vr_Mans->FOrg1stPic : -1;
    if (pic == -1) {
      CaptionLine(left, pen, GBK("天下第一帮"), 0xFE04, 1);
    } else {
      ManDrawPicture(pic, TRect{}, TRect{left, pen, left, pen});
      pen += 20;
    }
    if (OrgNameOf(orgId, orgName)) CaptionLine(left, pen, orgName, 0xF800, 1);
  }
  if (vr_RankUnion && FPlayer && vr_RankUnion->FLeaderId != 0 && vr_RankUnion->FLeaderId == FPlayer->FId)
    CaptionLine(left, pen, GBK("群雄之首"), 0xFFE0, 1);
  const std::string school = SchoolLine(*this, false);
  if (!school.empty()) CaptionLine(left, pen, school, 0x07E0, 0);
  if (orgId != 0 && orgId != featured && OrgNameOf(orgId, orgName)) CaptionLine(left, pen, orgName, 0xF800, 1);
  if (FLifeTitle != 0 && OptionOn(TSpecialOption::SkillTitles)) {
    const std::string title = LifeSkillTitle(FLifeTitle);
    if (!title.empty()) CaptionLine(left, pen, title, 0xFE04, 0);
  }
  const uint16_t colour = CaptionColour();
  CaptionLine(left, pen, GetNickname(), colour, 0);
  const uint16_t back = FPlayer && FPlayer->FMeridiansOpened ? 0xA815 : FPlayer && FPlayer->FThirdRebirth ? 0x001F : 0;
  CaptionLine(left, pen, GetCaptionName(), colour, 0, back, 200, 0);

  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (own && own->NowMap == 6457 && vr_Role1 && vr_Role1->FRaceRunning) {
    pen += 20;
    const int32_t kind = ManDrawHooks.RacerHorseKind(FId);
    std::string horse;
    if (kind >= 0 && kind < Tvr_Horse::kKinds)
      horse = platform::Utf8ToGbk(Tvr_Horse::kHorseTable[static_cast<size_t>(kind)].Name);
    if (IsOwnMan()) {
      if (vr_Role1->FSprinting) horse += GBK(" (状态:冲刺)");
      CaptionLine(left, pen, horse, 0xFFE0, 0, 0, 300);
      const int32_t v = std::clamp(ManDrawHooks.RaceSpeed(), 0, 10);
      FillCaptionBar(left, pen, 10 * v, 3, v >= 10 ? 0x07E0 : v >= 6 ? 0xFFE0 : 0xF800);
      pen += 4;
      CaptionLine(left, pen, "Speed:" + std::to_string(v) + "/10", 0x07FF, 0, 0, 300);
    } else {
      CaptionLine(left, pen, horse, 0xFFE0, 0, 0, 300);
    }
  }
}

void Tvr_Man::DrawCartCaptions(int32_t VX, int32_t VY) {
  using namespace man_captions_detail;
  if ((FMode & 0x3F) == 10) return;
  int32_t x = FX, y = FY;
  if (FPublicCart > 500) x -= VX, y -= VY;
  const int32_t left = x - 40;
  int32_t pen = y - 118;
  const int32_t orgId = FPlayer ? FPlayer->FOrgId : 0;
  static constexpr std::array<std::array<int32_t, 2>, 5> kOffsets = {
      {{-18, -78}, {-40, -60}, {4, -60}, {-56, -42}, {20, -42}}};
  static constexpr std::array<int32_t, 9> kBases = {0, -74, -92, -92, -110, -110, 0, 0, 0};
  DrawSiteEmblems(orgId, x, y, 8, kOffsets, kBases, false);
  if (vr_GmManDisplay != 0) CaptionLine(left, pen, std::to_string(FId), 0xFFE0, 0);
  const std::string school = SchoolLine(*this, true);
  if (!school.empty()) CaptionLine(left, pen, school, 0x07E0, 0);
  std::string orgName;
  if (orgId != 0 && OrgNameOf(orgId, orgName)) CaptionLine(left, pen, orgName, 0xF800, 1);
  if (FLifeTitle != 0 && OptionOn(TSpecialOption::SkillTitles)) {
    const std::string title = LifeSkillTitle(FLifeTitle);
    if (!title.empty()) CaptionLine(left, pen, title, 0xFE04, 0);
  }
  const uint16_t colour = CaptionColour();
  CaptionLine(left, pen, GetNickname(), colour, 0);
  CaptionLine(left, pen, GetName(), colour, 0);
}

void Tvr_Man::DrawHeartName(int32_t VX, int32_t VY) {
  using namespace man_captions_detail;
  if (!FHeartPaired) return;
  const int32_t px = FBoatGuest ? FSeaX : FX, py = FBoatGuest ? FSeaY : FY;
  int32_t pen = py - VY;
  CaptionLine(px - VX - 50, pen, GetCaptionName(), CaptionColour(), 0);
}
