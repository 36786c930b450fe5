/*
 * Runs the sect command window and holds the helpers that the sect windows share. A press becomes
 * an id, page times 100 plus button number, and ExecuteCommand passes it through PermissionRefusal
 * before it acts. Many commands close the window and then send a request; those that ask for an
 * amount or a name hide it, and a Result method closes it once the answer is in. The order of the
 * captions, the ids and the cases of ExecuteCommand must therefore change together. The page last
 * used is kept in vr_CommandForm, where ShowModal finds it again.
 */
#include "features/family/marn_my_faction.h"

#include <algorithm>

#include "app/stage_ctrl.h"
#include "data/school_texts.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/close_button.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/marn_scroll_bar.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_helpers.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/list_window.h"
#include "world/own/role.h"
#include "world/people/faction_manager.h"
#include "world/people/man.h"
#include "world/people/player_manager.h"

// -- Shared by the sect windows ------------------------------------------------------------

namespace sect_windows {

uint16_t OwnSchoolId() {
  const Tvr_Player* own = Tvr_Role::OwnPlayer();
  return own ? own->FSchoolId : 0;
}

int32_t OwnManId() {
  return vr_StageCtrl ? vr_StageCtrl->OwnManId() : 0;
}

bool OwnHeadsSect() {
  return vr_FactionManager && vr_FactionManager->IsHead(OwnSchoolId(), OwnManId());
}

void SectNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Back 0 doubles as no background, so plain black can't be one; kSectDark is close to black but
// not 0. Back comes before Fore here, the other way round than in DrawText.
void SectText(int32_t X, int32_t Y, uint16_t Back, uint16_t Fore, const std::string& Text, int32_t Wrap, int32_t Font) {
  WidgetCanvas().DrawText(Font, X, Y, 0, Fore, Back, Wrap, Font == 2 ? 26 : 20, Text, Back == 0);
}

bool SectInside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X < R && Y >= T && Y < B;
}

// Modality is released only if Form holds it, so another window keeps its own. Freeing is queued
// last, after the form has been unregistered.
void DropWindow(Tvr_GrBasic* Form) {
  if (!MenuHandler) return;
  if (MenuHandler->FModalForm == Form) MenuHandler->SetModal(false, Form);
  MenuHandler->SetFormVisible(Form, false);
  MenuHandler->UnregisterForm(Form);
  MenuHandler->QueueFree(Form);
}

void TakeModality(Tvr_GrBasic* Form) {
  if (!MenuHandler) return;
  Form->SetVisible(true);
  MenuHandler->SetFocus(Form);
  MenuHandler->SetModal(true, Form);
}

// Reads a text with a length byte in front. The length is cut to Room and to what the block still
// holds: a length byte of 5 with 3 bytes left gives those 3. The unsigned cast keeps lengths above
// 127 from turning negative.
std::string ShortText(const std::string& Block, size_t Offset, size_t Room) {
  if (Offset >= Block.size()) return {};
  const size_t length = std::min<size_t>(static_cast<uint8_t>(Block[Offset]), Room);
  return Block.substr(Offset + 1, std::min(length, Block.size() - Offset - 1));
}

// L and T must not be negative, as the button positions are cast to 16 bits without a sign. The
// list starts empty; its owner sets the count.
TMarn_ScrollBar* MakeSectScrollBar(Tvr_GrBasic* Parent, int32_t L, int32_t T, int32_t W, int32_t H, int32_t Rows) {
  auto* bar = MakeChild<TMarn_ScrollBar>(Parent);
  bar->SetUpPicture("scr001");
  bar->SetDownPicture("scr002");
  bar->SetThumbPicture("scr003");
  bar->SetTrackPicture("vscrBG1");
  bar->SetThumbBounds(static_cast<uint16_t>(L + 2), static_cast<uint16_t>(T + 18), 20, 24);
  bar->SetUpButtonBounds(static_cast<uint16_t>(L + 2), static_cast<uint16_t>(T), 20, 18);
  bar->SetDownButtonBounds(static_cast<uint16_t>(L + 2), static_cast<uint16_t>(T + H - 18), 20, 18);
  bar->Tvr_GrBasic::SetBounds(L, T, W, H);
  bar->VisibleRows = Rows;
  bar->SetItemCount(0);
  return bar;
}

// 12 items from top row 10 with 5 visible rows give 2. A top row past the end gives 0, not a
// negative count.
int32_t ShownRowsOf(const TMarn_ScrollBar* Bar) {
  if (!Bar) return 0;
  return std::max(0, std::min(Bar->ItemCount - Bar->TopRow, Bar->VisibleRows));
}

}  // namespace sect_windows

// -- The command window ----------------------------------------------------------------------

namespace {

using namespace sect_windows;

constexpr int32_t kSectSchoolFloor = 99;
constexpr uint16_t kSectRed = 0xF800;
constexpr uint16_t kSectDark = 0x0841;
constexpr uint16_t kSectWhite = 0xFFFF;
constexpr int64_t kFoundingHours = 500;
constexpr uint32_t kFoundingMoney = 5'000'000;
// The basic skills the founding tests: the internal art, dodging and parrying.
constexpr size_t kInternalArt = 5, kDodging = 12, kParrying = 13;

// Caption is UTF-8 and is converted to GBK at each drawing; the rectangle is relative to the
// window.
struct TSectTab {
  int32_t L, T, R, B;
  const char* Caption;
};
constexpr std::array<TSectTab, 3> kSectTabs = {
    {{45, 65, 77, 81, "掌门"}, {115, 65, 163, 81, "师兄姊"}, {192, 65, 256, 81, "门派人员"}}};

// A caption's place in its list is its button number less one, so a new one in the middle would
// shift the ids after it away from their cases in ExecuteCommand.
const std::vector<std::string>& SectCaptions(int32_t Page) {
  static const std::array<std::vector<std::string>, 3> pages = {
      std::vector<std::string>{GBK("开山立派"), GBK("门派规范"), GBK("清理门户"), GBK("掌门让位"), GBK("权责分配"),
                               GBK("门派点数"), GBK("门派成员"), GBK("寄警告函"), GBK("取消警告"), GBK("门派记事"),
                               GBK("门人师承"), GBK("开除见习"), GBK("确定并派")},
      std::vector<std::string>(SchoolDutyNames().begin(), SchoolDutyNames().end()),
      std::vector<std::string>{GBK("门派状况"), GBK("门派规范"), GBK("门派捐款"), GBK("门派物品"), GBK("掌门罢免"),
                               GBK("掌门推举"), GBK("门派记事"), GBK("查推举票"), GBK("正式入派"), GBK("警告名单"),
                               GBK("并派投票")}};
  static const std::vector<std::string> none;
  return Page >= 1 && Page <= 3 ? pages[static_cast<size_t>(Page - 1)] : none;
}

// Button k's caption place (window-relative).
int32_t SectButtonX(int32_t K) {
  return K % 2 == 0 ? 58 : 169;
}
// Two buttons share a row: K 2 and 3 both get y 135, at x 58 and 169.
int32_t SectButtonY(int32_t K) {
  return 100 + 35 * (K / 2);
}

const Tvr_Faction* OwnSect() {
  if (!vr_FactionManager) return nullptr;
  return vr_FactionManager->FactionAt(vr_FactionManager->IndexOfFaction(OwnSchoolId()));
}

void SectSend(int32_t SubCode, const std::string& Data = std::string()) {
  if (vr_MsgSender) vr_MsgSender->SendSectCommand(SubCode, Data);
}

}  // namespace

TMarn_MyFactionForm::TMarn_MyFactionForm() {
  Visible = 0;
  SetBounds(275, 65, 300, 400);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  FBackPicture = canvas.PictureId("ash004");
  FPlatePicture = canvas.PictureId("myteam06");
  FTitlePicture = canvas.PictureId("Life01");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(270, 10, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
}

TMarn_MyFactionForm::~TMarn_MyFactionForm() {
  if (vr_MyFactionForm == this) vr_MyFactionForm = nullptr;
}

int32_t TMarn_MyFactionForm::ButtonCount(int32_t Page) {
  return static_cast<int32_t>(SectCaptions(Page).size());
}

// Id 305 is page 3, index 4. An id ending in 00 gives index -1 and so an empty caption.
const std::string& TMarn_MyFactionForm::CommandCaption(int32_t Id) {
  static const std::string none;
  const int32_t page = Id / 100, k = Id % 100 - 1;
  const auto& captions = SectCaptions(page);
  return k >= 0 && k < static_cast<int32_t>(captions.size()) ? captions[static_cast<size_t>(k)] : none;
}

void TMarn_MyFactionForm::ShowModal() {
  if (vr_CommandForm && vr_CommandForm->FLastSectPage >= 1 && vr_CommandForm->FLastSectPage <= 3)
    FSectPage = vr_CommandForm->FLastSectPage;
  TakeModality(this);
}

void TMarn_MyFactionForm::Close() {
  // A late answer can call this again on a window still waiting to be freed; the flag keeps it
  // from being queued twice.
  if (FClosed) return;
  FClosed = true;
  if (vr_CommandForm) vr_CommandForm->FLastSectPage = FSectPage;
  if (vr_MyFactionForm == this) vr_MyFactionForm = nullptr;
  DropWindow(this);
}

// The window stays registered and alive, because a pending question holds a pointer to it.
void TMarn_MyFactionForm::Hide() {
  if (!MenuHandler) return;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  MenuHandler->SetFormVisible(this, false);
}

void TMarn_MyFactionForm::CloseAndSend(int32_t SubCode, const std::string& Data) {
  Close();
  SectSend(SubCode, Data);
}

int32_t TMarn_MyFactionForm::HitTab(int32_t X, int32_t Y) const {
  for (size_t t = 0; t < kSectTabs.size(); ++t) {
    const TSectTab& tab = kSectTabs[t];
    if (SectInside(X - Left, Y - Top, tab.L, tab.T, tab.R, tab.B)) return static_cast<int32_t>(t) + 1;
  }
  return 0;
}

// Just the 64 by 16 caption area reacts, not the larger plate drawn behind it.
int32_t TMarn_MyFactionForm::HitCommand(int32_t X, int32_t Y) const {
  const int32_t x = X - Left, y = Y - Top;
  for (int32_t k = 0; k < ButtonCount(FSectPage); ++k) {
    const int32_t bx = SectButtonX(k), by = SectButtonY(k);
    if (SectInside(x, y, bx, by, bx + 64, by + 16)) return FSectPage * 100 + k + 1;
  }
  return 0;
}

// Gives the notice of the first failed test, or an empty text if the command may run. The order
// decides which reason the player sees.
std::string TMarn_MyFactionForm::PermissionRefusal(int32_t Id) {
  const int32_t own = OwnManId();
  const uint16_t school = OwnSchoolId();
  const bool head = vr_FactionManager && vr_FactionManager->IsHead(school, own);
  const Tvr_Man* man = Tvr_Role::OwnMan();
  // In jail one command remains: 104, and just for the head.
  if (man && Tvr_CommandForm::IsJailMap(man->NowMap) && !(Id == 104 && head)) return GBK("在狱中无法执行指令");
  // 101 is left out, as a founder has no school yet. School id 99 itself passes.
  if (Id != 101 && school < kSectSchoolFloor) return GBK("你不是任何自创门派的弟子");
  if (Id >= 102 && Id <= 113 && !head) return GBK("你不是掌门人");
  // The duty number is the id less 200: 203 needs the officer of duty 3. The head passes without
  // it.
  if (Id >= 201 && Id <= 204 && !head && !(vr_FactionManager && vr_FactionManager->IsOfficer(school, own, Id - 200)))
    return GBK("无权使用此指令");
  // 305, 306 and 308 become 5, 6 and 8. Ids below 300 stay as they are, so 105 isn't caught.
  const int32_t rest = Id % 300;
  if (vr_FactionManager && vr_FactionManager->FOwnTrainee && (rest == 5 || rest == 6 || rest == 8))
    return GBK("见习生无法使用此指令");
  return {};
}

// Gives the first unmet condition, or an empty text when a sect may be founded. Without a role it
// uses the notice for already having founded one.
std::string TMarn_MyFactionForm::FoundingRefusal() {
  if (!vr_Role1) return GBK("你已经开创过门派了喔");
  const Tvr_Role& role = *vr_Role1;
  // 500 hours are reached at a play time of 24000: 24000 * 75 / 3600 = 500, while 23999 gives 499.
  // The product is formed in 64 bits.
  const int64_t hours = static_cast<int64_t>(vr_StageCtrl ? vr_StageCtrl->FPlayTime : 0) * 75 / 3600;
  const auto level = [&role](size_t Skill) { return role.FBasicSkills[Skill].Level; };
  struct TRequirement {
    bool Met;
    const char* Notice;
  };
  // Every condition is worked out while the array is built, whatever the earlier ones gave, so
  // none may depend on one before it. The row order sets which notice comes first.
  const TRequirement rows[] = {
      {!(vr_FactionManager && vr_FactionManager->FFounded), "你已经开创过门派了喔"},
      {hours >= kFoundingHours, "你在线时间还不够喔！"},
      {OwnSchoolId() == 0, "你已经有门派或师承了！"},
      {role.FFame >= 3000, "名声不足"},
      {role.FWorldExp >= 3000, "江湖历练不足"},
      {role.FCombatExp >= 8'000'000, "实战经验不足"},
      {level(kInternalArt) >= 80, "基本内功等级不足"},
      {level(kDodging) >= 80, "闪躲踪跃等级不足"},
      {level(kParrying) >= 80, "拆招卸力等级不足"},
      {role.CountHighIdSkills(0) >= 1, "创立门派至少需自创一套武功"},
      {role.FMoney >= kFoundingMoney, "门派设立金需500万"},
      {CountApprentices(role) >= 10, "徒弟人数不足"},
      {role.FOwnSchoolByte >= 150, "徒弟支持度不足"},
  };
  for (const TRequirement& row : rows)
    if (!row.Met) return platform::Utf8ToGbk(row.Notice);
  return {};
}

void TMarn_MyFactionForm::FoundSect() {
  const std::string refusal = FoundingRefusal();
  if (!refusal.empty()) {
    SectNotice(refusal);
    return;
  }
  // The apprentices are asked to agree; only the countdown ends the wait.
  CloseAndSend(31);
  // The window is closed by now. The countdown outlasts it, so the callback captures nothing and
  // goes through vr_CommandForm.
  if (!vr_OKCancelForm) return;
  TMarn_OKCancelForm& dialog = *vr_OKCancelForm;
  dialog.ConfirmTimed(0, GBK("系统已经通知你的徒弟群们，请耐心等候它们的同意权"), kFoundingSeconds,
                      [](bool OK, int32_t Tag) {
                        if (vr_CommandForm) vr_CommandForm->FoundingWaitDone(OK, Tag);
                      });
  dialog.CountdownShown = 1;
  if (dialog.OkButton) dialog.OkButton->SetVisible(false);
  if (dialog.CancelButton) dialog.CancelButton->SetVisible(false);
}

void TMarn_MyFactionForm::ExecuteCommand(int32_t Id) {
  const std::string refusal = PermissionRefusal(Id);
  if (!refusal.empty()) {
    SectNotice(refusal);
    return;
  }
  const auto purpose = [](int32_t P) {
    if (vr_CommandForm) vr_CommandForm->FPendingMode = P;
  };
  switch (Id) {
    case 101:
      FoundSect();
      return;
    case 102:
    case 302:
      CloseAndSend(8);
      return;
    case 103:
      CloseAndSend(37);
      return;
    case 104:
    case 108:
    case 109:
    case 201:
      // Four commands share request 36; the mode stored before sending tells them apart.
      purpose(Id == 104 ? 4 : Id == 108 ? 1 : Id == 109 ? 2 : 3);
      CloseAndSend(36);
      return;
    case 105:
    case 301:
      SectSend(9);
      return;
    case 106:
      CloseAndSend(22);
      return;
    case 107:
      CloseAndSend(10);
      return;
    case 110:
    case 307:
      CloseAndSend(24);
      return;
    case 111:
    case 112:
      Close();
      purpose(Id);
      if (vr_MsgSender) vr_MsgSender->SendCommand153(std::string(1, '\x29'));
      return;
    case 113:
      // Marks this request 9 as the merge check, as 105 and 301 send the same one.
      FMergeCheckPending = true;
      SectSend(9);
      return;
    case 202:
      Close();
      if (vr_ConfirmForm)
        vr_ConfirmForm->Confirm(0, GBK("寄信给全门派人员，每人每封信需花费门派的钱一百两，确定要寄给全门派人员吗？"),
                                [](bool OK, int32_t Tag) {
                                  if (vr_StageCtrl) vr_StageCtrl->OnMailAllMembersAnswer(OK, Tag);
                                });
      return;
    case 203:
      CloseAndSend(23);
      return;
    case 204:
    case 304:
      Close();
      FillListWindow(255, 106, std::string());
      return;
    case 303:
      // Hidden and not closed, because the callback uses this window; DonateResult closes it on a
      // cancel too.
      Hide();
      if (vr_TextInputForm)
        vr_TextInputForm->AskNumber(GBK("请输入要捐钱的数目"), 0,
                                    [this](bool OK, int32_t Amount) { DonateResult(OK, Amount); });
      return;
    case 305:
      CloseAndSend(21);
      return;
    case 306:
    case 308: {
      const Tvr_Faction* sect = OwnSect();
      if (!sect) return;
      if (sect->FHead != 0) {
        SectNotice(GBK("掌门尚在，勿轻举妄动"));
        Close();
        return;
      }
      if (Id == 308) {
        CloseAndSend(28);
        return;
      }
      Hide();
      if (vr_MarnTextInputForm) return;
      auto* prompt = new TMarn_TextInputForm(2);
      vr_MarnTextInputForm = prompt;
      if (MenuHandler) MenuHandler->RegisterForm(prompt);
      prompt->AskText(GBK("请输入门派弟子的姓名"),
                      [this](bool OK, const std::string& Name) { NominateResult(OK, Name); });
      return;
    }
    case 309:
      // Just a trainee can join formally; without a manager the player counts as a full member.
      if (!(vr_FactionManager && vr_FactionManager->FOwnTrainee)) {
        SectNotice(GBK("你已经是正式门派人员了"));
        return;
      }
      Hide();
      if (vr_ConfirmForm)
        vr_ConfirmForm->Confirm(0, GBK("正式入门派乃大事一件，请考虑清楚，你确定现在要正式入门派吗？"),
                                [this](bool OK, int32_t) { JoinFormallyResult(OK); });
      return;
    case 310:
      CloseAndSend(34);
      return;
    case 311:
      if (!(vr_Role1 && vr_Role1->FMergeVoteFlag != 0)) {
        SectNotice(GBK("无并派状态 无法投票"));
        return;
      }
      // Unlike the other questions, this one leaves the window visible.
      if (vr_ConfirmForm)
        vr_ConfirmForm->Confirm(0, GBK("确定要并派吗?"), [this](bool OK, int32_t) { MergeVoteResult(OK); });
      return;
    default:
      return;
  }
}

void TMarn_MyFactionForm::DonateResult(bool OK, int32_t Amount) {
  if (OK && Amount > 0) {
    // Amount is above 0 here, so the unsigned cast can't turn a negative number into a large one.
    if (vr_Role1 && vr_Role1->FMoney >= static_cast<uint32_t>(Amount))
      SectSend(16, IntToBytesLE(Amount));
    else
      SectNotice(GBK("金钱不足"));
  }
  Close();
}

// The name is looked up among the players known here, and the request carries the id. Each outcome
// closes the window, a refusal as well.
void TMarn_MyFactionForm::NominateResult(bool OK, const std::string& Name) {
  if (OK && !Name.empty()) {
    const Tvr_Player* player =
        vr_PlayerManager ? vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(Name)) : nullptr;
    if (!player)
      SectNotice(GBK("此人不在线上"));
    else if (player->FSchoolId != OwnSchoolId())
      SectNotice(GBK("此人非本门派"));
    else
      SectSend(27, IntToBytesLE(player->FId));
  }
  Close();
}

void TMarn_MyFactionForm::JoinFormallyResult(bool OK) {
  if (OK) SectSend(29);
  Close();
}

// A no is a vote of its own: yes sends 1, no sends 2.
void TMarn_MyFactionForm::MergeVoteResult(bool OK) {
  if (vr_MsgSender) vr_MsgSender->SendCmd158_60(std::string(1, OK ? '\1' : '\2'));
  Close();
}

void TMarn_MyFactionForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (const int32_t tab = HitTab(X, Y)) {
    FSectPage = static_cast<uint8_t>(tab);
    return;
  }
  // Hide doesn't store the page, so it is stored before the command runs.
  if (vr_CommandForm) vr_CommandForm->FLastSectPage = FSectPage;
  if (const int32_t id = HitCommand(X, Y)) ExecuteCommand(id);
}

void TMarn_MyFactionForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(FBackPicture, Left, Top, true);
  canvas.DrawPictureRect(FTitlePicture, Left + 5, Top + 55, TRect{0, 0, 265, 34}, true);
  canvas.DrawPictureRect(FTitlePicture, Left + 270, Top + 55, TRect{300, 0, 323, 34}, true);
  SectText(Left + 118, Top + 24, 0, kSectRed, GBK("门派"), 144, 2);
  for (size_t t = 0; t < kSectTabs.size(); ++t) {
    const bool current = static_cast<int32_t>(t) + 1 == FSectPage;
    SectText(Left + kSectTabs[t].L, Top + kSectTabs[t].T, current ? kSectRed : 0, current ? kSectWhite : kSectDark,
             platform::Utf8ToGbk(kSectTabs[t].Caption), 144);
  }
  for (int32_t k = 0; k < ButtonCount(FSectPage); ++k) {
    const int32_t x = Left + SectButtonX(k), y = Top + SectButtonY(k);
    // The plate starts 12 left of the caption and 5 above it; Paint must use the same offset.
    canvas.DrawPictureRect(FPlatePicture, x - 12, y - 5, TRect{0, 0, 88, 24}, true);
    SectText(x, y, 0, kSectDark, CommandCaption(FSectPage * 100 + k + 1), 144);
  }
}

void TMarn_MyFactionForm::Paint(Tvr_MenuHandler& Manager) {
  // The hover look is painted over the finished window, so this has to come first.
  PaintWindow(Manager);
  if (!Visible || !MouseInRect(Manager)) return;
  const int32_t mx = Manager.FMouseX, my = Manager.FMouseY;
  const int32_t tab = HitTab(mx, my);
  if (tab != 0 && tab != FSectPage) {
    const TSectTab& t = kSectTabs[static_cast<size_t>(tab - 1)];
    SectText(Left + t.L, Top + t.T, kSectRed, kSectDark, platform::Utf8ToGbk(t.Caption), 144);
  }
  if (const int32_t id = HitCommand(mx, my)) {
    const int32_t k = id % 100 - 1;
    const int32_t x = Left + SectButtonX(k), y = Top + SectButtonY(k);
    // The hover plate lies beside the plain one in the same picture, from x 89.
    WidgetCanvas().DrawPictureRect(FPlatePicture, x - 12, y - 5, TRect{89, 0, 177, 24}, true);
    SectText(x, y, kSectDark, kSectWhite, CommandCaption(id), 144);
  }
}
