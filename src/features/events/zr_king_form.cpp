/*
 * Lists the tournament teams and turns clicks into found, join and leave requests. Team data is
 * read from the stage controller at each use; the window itself keeps the scroll position, the
 * number of teams counted by the last Paint and the team waiting for a password. Joining and
 * founding run in steps through shared prompts: each step returns at once, and the answer comes
 * back through vr_ZRKingForm to the matching ...Entered or ...Confirmed method. Requests are only
 * queued here; the list changes when the stage controller's records do.
 */
#include "features/events/zr_king_form.h"

#include <cstdio>

#include "app/stage_ctrl.h"
#include "features/growth/list_menus.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_bar.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/man.h"

namespace king_form_detail {

constexpr int32_t kKingRowPitch = 21;
constexpr int32_t kKingThumbMin = 42, kKingThumbMax = 345;
constexpr int32_t kNameLimit = 16;
constexpr int32_t kFoundingPartyMost = 4;
constexpr uint8_t kFoundCode = 0x66, kJoinCode = 0x67, kLeaveCode = 0x68;

// The order is that of CommandRect's index and of the switch in LeftButtonDown. The texts are
// UTF-8 and are converted when drawn.
const char* const kCommandTexts[4] = {"成立队伍", "加入队伍", "脱离队伍", "队员查询"};

// The team's record; only the names are read here: a team's password is
// never drawn, logged or compared, only whether it has one.
const Tvr_StageCtrl::TTournamentTeam* KingTeam(int32_t Team) {
  // Teams are numbered from 1, so team 1 is element 0. Number 0 gives null, which leaves it free
  // to mean "no team" in OwnTeam and "ask for the captain" in JoinTeam.
  if (!vr_StageCtrl || Team < 1 || Team > TZR_KingForm::kTeams) return nullptr;
  return &vr_StageCtrl->TournamentTeams[static_cast<size_t>(Team - 1)];
}

bool HasPassword(const Tvr_StageCtrl::TTournamentTeam& T) {
  return !T.Name.empty();
}

std::string OwnName() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own ? own->GetName() : std::string();
}

bool HoldsName(const Tvr_StageCtrl::TTournamentTeam& T, const std::string& Name) {
  // Free places hold empty strings, so an empty name would match the first of them and make a
  // player without a name look enrolled.
  if (Name.empty()) return false;
  for (const std::string& member : T.Members)
    if (member == Name) return true;
  return false;
}

void KingNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// A request is 0x31, the command's code and Rest as it stands. Leaving team 5 sends 31 68 05.
void KingRequest(uint8_t Code, const std::string& Rest) {
  std::string request{0x31, static_cast<char>(Code)};
  request += Rest;
  if (vr_Commute) vr_Commute->QueueMessage(request);
}

// The shared prompt's plain editor takes at most Limit bytes.
void PromptLimit(int32_t Limit) {
  if (vr_TextInputForm) vr_TextInputForm->Edit->SetMaxLength(Limit);
}

// The masked editor's own limit while a password is asked.
int32_t SavedMaskedLimit = 0;

// A password is typed into the masked editor, at most 8 bytes.
void AskPassword(const std::string& Prompt, Tvr_TextInputForm::TTextEvent OnText) {
  if (!vr_TextInputForm) return;
  PromptLimit(TZR_KingForm::kPasswordMost);
  vr_TextInputForm->AskText(Prompt, std::move(OnText));
  Tvr_PasswdEditor* masked = vr_TextInputForm->MaskedEdit;
  // Zero means that nothing is saved. A second password prompt opened before the first has ended
  // must not save the shortened limit as the editor's own.
  if (SavedMaskedLimit == 0) SavedMaskedLimit = masked->MaxLength;
  masked->SetMaxLength(TZR_KingForm::kPasswordMost);
  // The focus first: giving it shows the dialog with its plain editor.
  if (MenuHandler) MenuHandler->SetFocus(masked);
  masked->SetVisible(true);
  vr_TextInputForm->Edit->SetVisible(false);
}

// Gives the shared prompt its limits back. Clearing the saved value lets the next AskPassword save
// the masked editor's limit afresh.
void EndPasswordPrompt() {
  PromptLimit(kNameLimit);
  if (vr_TextInputForm && SavedMaskedLimit != 0) vr_TextInputForm->MaskedEdit->SetMaxLength(SavedMaskedLimit);
  SavedMaskedLimit = 0;
}

// The answer of a password prompt without dirty words; empty with Usable
// false when cancelled or longer than 8 bytes.
std::string CleanPassword(bool OK, const std::string& Text, bool& Usable) {
  // Comes before the answer is looked at, so that a cancelled prompt gives its limits back too.
  EndPasswordPrompt();
  const std::string clean = Tvr_ControlForm::StripDirtyWords(Text, vd::GbkUpper(Text));
  // The length is tested after the words are stripped. An empty text confirmed with OK is usable,
  // and Usable is what tells it from a cancel.
  Usable = OK && clean.size() <= static_cast<size_t>(TZR_KingForm::kPasswordMost);
  return Usable ? clean : std::string();
}

// Text right-aligned to X in the 16-pixel font (8 pixels a byte).
int32_t RightAligned(int32_t X, const std::string& Text) {
  // "12" with X at Left + 72 starts at Left + 56, and "10/10" with X at Left + 426 starts at Left
  // + 386.
  return X - 8 * static_cast<int32_t>(Text.size());
}

}  // namespace king_form_detail

using namespace king_form_detail;

TZR_KingForm::TZR_KingForm() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(280, 40, 500, 450);
  SetBorder(8);
  Picture = canvas.PictureId("cser_1");
  LoadFrame2();
  FPanelPicture = canvas.PictureId("cser_3");
  FUnderlinePicture = canvas.PictureId("Life07");
  FLockPicture = canvas.PictureId("seaf75");
  FScroll.Page = 14;
  FScroll.ThumbMin = kKingThumbMin;
  FScroll.ThumbMax = kKingThumbMax;
  FCloseButton = AddEventCloseButton(this, 452, 5, [this] { CloseWindow(); });
  FUpButton = AddEventButton(this, "scr007", 455, 32, 12, 12, [this] { ScrollUp(); });
  FDownButton = AddEventButton(this, "scr008", 455, 370, 12, 12, [this] { ScrollDown(); });
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = canvas.PictureId("cser_2");
  FThumb->Axis = 1;
  FThumb->SetBounds(453, kKingThumbMin, 15, 27);
  FThumb->SetMinPos(kKingThumbMin);
  FThumb->SetMaxPos(kKingThumbMax);
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { PlaceThumb(); };
}

TZR_KingForm::~TZR_KingForm() {
  if (vr_ZRKingForm == this) vr_ZRKingForm = nullptr;
}

void TZR_KingForm::Refresh() {
  FShownRows = 14;
  SetVisible(true);
  if (MenuHandler) MenuHandler->SetFocus(this);
}

void TZR_KingForm::CloseWindow() {
  if (vr_Cursor) vr_Cursor->Reset();
  CloseEventWindow(vr_ZRKingForm, this);
}

void TZR_KingForm::ScrollUp() {
  FScroll.Up();
  PlaceThumb();
}

void TZR_KingForm::ScrollDown() {
  FScroll.Down(kTeams);
  PlaceThumb();
}

void TZR_KingForm::ThumbMoved() {
  FScroll.FromThumb(kTeams, FThumb->Top);
}

void TZR_KingForm::PlaceThumb() {
  FThumb->Top = FScroll.ThumbPos(kTeams);
}

// The first place is the captain's; a record with that place empty counts as no team, even if
// other places are filled.
bool TZR_KingForm::TeamExists(int32_t Team) {
  const Tvr_StageCtrl::TTournamentTeam* team = KingTeam(Team);
  return team && !team->Members[0].empty();
}

int32_t TZR_KingForm::MemberCount(int32_t Team) {
  const Tvr_StageCtrl::TTournamentTeam* team = KingTeam(Team);
  if (!team) return 0;
  int32_t n = 0;
  for (const std::string& member : team->Members)
    if (!member.empty()) ++n;
  return n;
}

int32_t TZR_KingForm::OwnTeam() {
  const std::string own = OwnName();
  for (int32_t t = 1; t <= kTeams; ++t)
    if (HoldsName(*KingTeam(t), own)) return t;
  return 0;
}

// Runs up to twice for one join: with Team 0 it asks for the captain's name, and
// CaptainNameEntered calls it again with the team found. The tests are then repeated, since the
// player's state and the list may have changed while the prompt was open.
void TZR_KingForm::JoinTeam(int32_t Team) {
  // In a travelling party: his group lives; a disbanded one leaves only its
  // id with him.
  const Tvr_Man* own = Tvr_Role::OwnMan();
  if (own && own->FGroup) return KingNotice(GBK("组队状况下,不能使用此指令"));
  // A click on a numbered row without a team ends here without a notice.
  if (Team > 0 && !TeamExists(Team)) return;
  if (OwnTeam() != 0) return KingNotice(GBK("已报名过.."));
  if (Team <= 0) {
    if (!vr_TextInputForm) return;
    PromptLimit(kNameLimit);
    vr_TextInputForm->AskText(GBK("请输入队长名称"), [](bool OK, const std::string& Text) {
      if (vr_ZRKingForm) vr_ZRKingForm->CaptainNameEntered(OK, Text);
    });
    return;
  }
  if (MemberCount(Team) >= kMembers) return KingNotice(GBK("队伍已满"));
  if (!HasPassword(*KingTeam(Team))) return KingRequest(kJoinCode, std::string(1, static_cast<char>(Team)));
  // Kept for JoinPasswordEntered, because the prompt hands back only the text and not the team it
  // was asked for.
  FJoinTeam = Team;
  AskPassword(GBK("请输入密码"), [](bool OK, const std::string& Text) {
    if (vr_ZRKingForm) vr_ZRKingForm->JoinPasswordEntered(OK, Text);
  });
}

void TZR_KingForm::CaptainNameEntered(bool OK, const std::string& Text) {
  if (!OK) return;
  int32_t found = 0;
  // The search runs through the whole list, so if two teams had the same captain the later one
  // would be taken.
  for (int32_t t = 1; t <= kTeams; ++t)
    if (TeamExists(t) && KingTeam(t)->Members[0] == Text) found = t;
  if (found == 0) return KingNotice(GBK("无此队伍,请输入正确的队长名称"));
  JoinTeam(found);
}

void TZR_KingForm::JoinPasswordEntered(bool OK, const std::string& Text) {
  bool usable = false;
  const std::string password = CleanPassword(OK, Text, usable);
  if (!usable) return;
  // The password follows the team's byte with no length or end mark: team 5 with "ab" sends 31 67
  // 05 61 62.
  KingRequest(kJoinCode, std::string(1, static_cast<char>(FJoinTeam)) + password);
}

void TZR_KingForm::FoundTeam() {
  // FTeamCount comes from the last Paint, so this test goes by the list as it was last drawn.
  if (FTeamCount >= kTeams) return KingNotice(GBK("队伍已满"));
  const Tvr_Man* own = Tvr_Role::OwnMan();
  if (!own || !own->FGroup) return KingNotice(GBK("你尚未组队无法报名"));
  if (own->FGroupLeader == 0) return;
  const Tvr_Group* party = vr_GroupManager ? vr_GroupManager->FOwnGroup : nullptr;
  // Four members are the least; a missing group manager or own group gets the same notice as a
  // party that is too small.
  if (!party || party->FCount < kFoundingPartyMost) return KingNotice(GBK("人数不对"));
  // Here only the captains' places are compared, unlike JoinTeam, which looks through all members.
  // An empty own name is left out because it would match the empty captain's place of a free
  // record.
  const std::string name = OwnName();
  for (int32_t t = 1; t <= kTeams; ++t)
    if (!name.empty() && KingTeam(t)->Members[0] == name) return KingNotice(GBK("已报名过.."));
  AskPassword(GBK("请输入密码,(空白将不设定密码)"), [](bool OK, const std::string& Text) {
    if (vr_ZRKingForm) vr_ZRKingForm->FoundPasswordEntered(OK, Text);
  });
}

void TZR_KingForm::FoundPasswordEntered(bool OK, const std::string& Text) {
  bool usable = false;
  const std::string password = CleanPassword(OK, Text, usable);
  if (!usable) return;
  // An empty password needs no confirmation; the request is then the two bytes 31 66 alone.
  if (password.empty()) return KingRequest(kFoundCode, std::string());
  if (!vr_ConfirmForm) return;
  // The question names the password typed: the player checks it before it
  // is set.
  SetVisible(false);
  // The password travels as the question's tag and returns to FoundConfirmed with the answer, so
  // the window keeps no copy of it.
  vr_ConfirmForm->ConfirmText(password, GBK("确定将密码设定为: 「") + password + GBK("」？"),
                              [](bool Yes, const std::string& Tag) {
                                if (vr_ZRKingForm) vr_ZRKingForm->FoundConfirmed(Yes, Tag);
                              });
}

void TZR_KingForm::FoundConfirmed(bool OK, const std::string& Password) {
  // FoundPasswordEntered hid the window for the question; it comes back on yes and on no.
  SetVisible(true);
  if (OK) KingRequest(kFoundCode, Password.substr(0, kPasswordMost));
}

void TZR_KingForm::LeaveTeam() {
  const int32_t team = OwnTeam();
  if (team != 0) KingRequest(kLeaveCode, std::string(1, static_cast<char>(team)));
}

void TZR_KingForm::ShowMyTeam() {
  const int32_t team = OwnTeam();
  if (team == 0) return KingNotice(GBK("你尚未加入队伍"));
  std::string names;
  // Names are joined without separators, so each is padded with blanks to a cell of 16 bytes. The
  // padding counts bytes: a GBK name of three Chinese characters fills 6 and gets 10 blanks.
  for (const std::string& member : KingTeam(team)->Members) {
    if (member.empty()) continue;
    char cell[32];
    std::snprintf(cell, sizeof cell, "%-16s", member.c_str());
    names += cell;
  }
  FillListMenu(0, 20, names);
  CloseWindow();
}

TRect TZR_KingForm::RowRect(int32_t R) const {
  const int32_t y = Top + 80 + kKingRowPitch * R;
  return Rect(Left + 45, y, Left + 450, y + 16);
}

TRect TZR_KingForm::CommandRect(int32_t I) {
  return Rect(332 + 114 * I, 444, 407 + 114 * I, 464);
}

void TZR_KingForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(FPanelPicture, Left + 24, Top + 40, true);
  c.DrawText(2, 465, Top + 15, 0, 0x07FF, 0, 320, 20, GBK("冠军王报名选单"), true);
  for (int32_t i = 0; i < 4; ++i) {
    c.DrawText(0, 332 + 114 * i, 444, 1, 0x07E0, 0, 320, 20, platform::Utf8ToGbk(kCommandTexts[i]), true);
    c.DrawPictureRect(FUnderlinePicture, 332 + 114 * i, 462, Rect(0, 0, 80, 2), true);
  }
  const int32_t y = Top + 55;
  c.DrawText(0, Left + 45, y, 1, 0xFE04, 0, 320, 20, GBK("密码"), true);
  c.DrawText(0, Left + 110, y, 1, 0xFE04, 0, 320, 20, GBK("队长名称"), true);
  c.DrawText(0, Left + 260, y, 1, 0xFE04, 0, 320, 20, GBK("队伍成员"), true);
  c.DrawText(0, Left + 380, y, 1, 0xFE04, 0, 320, 20, GBK("目前人数"), true);
}

void TZR_KingForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  // Counted again at each painting, over all teams and not just the visible rows, since FoundTeam
  // tests the total.
  FTeamCount = 0;
  for (int32_t t = 1; t <= kTeams; ++t)
    if (TeamExists(t)) ++FTeamCount;
  const std::string own = OwnName();
  for (int32_t r = 0; r < FShownRows; ++r) {
    // With First at 6, the last of the 14 rows shows team 20.
    const int32_t t = r + FScroll.First + 1;
    if (t > kTeams) break;
    const TRect row = RowRect(r);
    const int32_t y = row.Top;
    const bool hover = row.Contains(Manager.FMouseX, Manager.FMouseY);
    const uint16_t back = hover ? 0xF800 : 0, fore = hover ? 0xFFE0 : 0xFFFF;
    const std::string number = std::to_string(t);
    c.DrawText(0, RightAligned(Left + 72, number), y, 0, fore, back, 320, 20, number + ".", true);
    // A free record shows its number and nothing more.
    if (!TeamExists(t)) continue;
    const Tvr_StageCtrl::TTournamentTeam& team = *KingTeam(t);
    const std::string count = std::to_string(MemberCount(t)) + "/10";
    const bool mine = HoldsName(team, own);
    if (HasPassword(team)) c.DrawPicture(FLockPicture, Left + 36, y, true);
    // The own team is marked by its background, but the hover colour goes before the mark.
    const uint16_t nameBack = hover ? 0xF800 : (mine ? 0x001F : 0);
    c.DrawText(0, Left + 91, y, 0, fore, nameBack, 320, 20, team.Members[0], true);
    if (hover) {
      // Every member from the second on, one a line.
      int32_t line = 0;
      // Place 0 is the captain, already drawn in his own column. Empty places take no line: with
      // places 1 and 3 filled, the names stand at y and y + 21.
      for (size_t m = 1; m < team.Members.size(); ++m) {
        if (team.Members[m].empty()) continue;
        c.DrawText(0, Left + 242, y + kKingRowPitch * line++, 0, fore, back, 170, 20, team.Members[m], false);
      }
    } else {
      // A captain without a second member shows just the dots.
      c.DrawText(0, Left + 242, y, 0, fore, nameBack, 170, 20, team.Members[1] + "...", false);
    }
    c.DrawText(0, RightAligned(Left + 426, count), y, 0, fore, back, 320, 20, count, true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TZR_KingForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t r = 0; r < FShownRows; ++r) {
    if (!RowRect(r).Contains(X, Y)) continue;
    // The same sum as in Paint, so a click hits the team drawn in that row.
    JoinTeam(r + FScroll.First + 1);
    return;
  }
  for (int32_t i = 0; i < 4; ++i) {
    if (!CommandRect(i).Contains(X, Y)) continue;
    switch (i) {
      case 0:
        return FoundTeam();
      case 1:
        return JoinTeam(0);
      case 2:
        return LeaveTeam();
      default:
        return ShowMyTeam();
    }
  }
}
