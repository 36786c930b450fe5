// The command panel's actions for the account, trading, mail and display (actions
// 8000..8037, reached through tab 6's table): leaving the school, nickname,
// auction, character deletion, safe trade, remains, help, recharge and
// points, wedding invitations, the lists, mail to the customer service,
// music, the mall and the coin exchange, gifts, tips, the character-set
// switch, the effect lists, the system bag and the assistant.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "base/settings.h"
#include "data/const_tables.h"
#include "features/activities/marn_bonus.h"
#include "features/economy/auction/vq_sells_handle.h"
#include "features/economy/bank/back_handle.h"
#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/mall/pell_store.h"
#include "features/events/sivo_inquire_qa.h"
#include "features/family/marn_send_invitation.h"
#include "features/growth/day_login.h"
#include "features/growth/item_exchange.h"
#include "features/sea/boat_manager.h"
#include "net/commute.h"
#include "text/glyph_tables.h"
#include "tools/form3.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/marn_text_input_form.h"
#include "ui/new_info_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "windows/control/delete_role_form.h"
#include "windows/control/month_card_form.h"
#include "windows/control/select_recharge_form.h"
#include "windows/control/set_back_music_form.h"
#include "windows/items/command_panel_lists.h"
#include "windows/items/item_use_dispatch.h"
#include "windows/items/marn_form.h"
#include "windows/list_window.h"
#include "world/people/faction_manager.h"

namespace cmd_system_rows {

using namespace cmd_targets;

// The prompt in AskAuctionQuery quotes this fee in words, so the two have to change together.
constexpr uint32_t kAuctionQueryPrice = 10000;
constexpr int32_t kNoAuctionMap = 7110;
// The service bit that opens the recharge on the servers of band 4.
constexpr uint16_t kRechargeServiceBit = 8;
constexpr int32_t kMonthCardBand = 4;
constexpr uint16_t kTitleBlue = 2047;
// Read as 5-6-5 bits, 0xFFE0 is full red and green without blue.
constexpr uint16_t kHeadYellow = 0xFFE0;
constexpr uint16_t kWhite = 0xFFFF;

// The constant false lets a check write "return Say(...)", which shows the reason and refuses in
// one step. The text is UTF-8 here and is converted because Notice is given GBK.
bool Say(const char* Text) {
  Notice(platform::Utf8ToGbk(Text));
  return false;
}

void LogLine(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->AddLine(Text, 12, -1, true);
}

bool InMatch() {
  return vr_StageCtrl && vr_StageCtrl->FContestRunning != 0;
}

// Without the connection object the answer is no, so the actions that test this go on and need
// their own null check before they queue a message.
bool OnSecondServer() {
  return vr_Commute && vr_Commute->FSecondServer;
}

// Staff are refused without a message; the other two refusals give their reason. The head test
// needs the faction manager and is skipped while there is none.
bool MayLeaveSchool() {
  if (Tvr_CommandForm::IsStaffMan()) return false;
  const int32_t school = OwnSchool();
  if (school == 0) return Say("你不属于任何门派");
  if (vr_FactionManager && vr_FactionManager->IsHead(school, OwnManId())) return Say("掌门人不能叛派");
  return true;
}

// The last test refuses silently while an auction window exists. Action 8002 relies on it: it
// assigns a new object to vr_SellsHandle without looking at the old one.
bool MayAuction() {
  if (InMatch()) return Say("比赛中无法使用本指令");
  if (CurrentMap() == kNoAuctionMap) return Say("此地无法拍卖");
  if (vr_BoatManager && vr_BoatManager->HasOwnShip() && vr_BoatManager->FAtSea) return Say("出海无法使用此指令");
  return !vr_SellsHandle;
}

// The drop lock and the barred action refuse silently, a match and a switched-off option with a
// notice. Missing game settings count as the option being off.
bool MaySafeTrade() {
  if (vr_StageCtrl && vr_StageCtrl->FDropLock != 0) return false;
  if (InMatch()) return Say("比赛中无法使用本指令");
  if (!vr_GameSet || vr_GameSet->Special(TSpecialOption::SafeTrade) == 0) return Say("请先打开安全交易开关");
  return !(vr_SceneCtrl && vr_SceneCtrl->IsActionBarred(3));
}

// Band 4 goes to the month card window and needs the service bit in the own role's feature bits; a
// role not yet loaded is refused like one without the bit. The other bands get the selection
// window with no such test.
void OpenRecharge() {
  const int32_t band = ServerBand(vr_StageCtrl ? vr_StageCtrl->ServerNumber : 0);
  if (band == kMonthCardBand) {
    if (!vr_Role1 || (vr_Role1->FFeatureBits & kRechargeServiceBit) == 0) {
      Say("充值功能暂时未开放");
      return;
    }
    Tvr_CommandForm::CreateOnce(vr_MonthCardForm)->Open();
    return;
  }
  Tvr_CommandForm::CreateOnce(vr_SelectRechargeForm)->Open();
}

void AskAuctionQuery(Tvr_CommandForm* Panel) {
  // The money is compared before the prompt opens, and nothing is deducted here; the answer is
  // handled in AuctionQueryEntered.
  if (!vr_Role1 || vr_Role1->FMoney < kAuctionQueryPrice) {
    Say("钱不够");
    return;
  }
  // A prompt that is still open stays as it is, so a second choice of the action neither replaces
  // it nor loses what was typed. The new prompt keeps the raw Panel pointer in its callback, so
  // the panel has to outlive it.
  if (vr_MarnTextInputForm) return;
  vr_MarnTextInputForm = new TMarn_TextInputForm(4);
  Tvr_CommandForm::RegisterWindow(vr_MarnTextInputForm);
  vr_MarnTextInputForm->AskText(
      GBK("请输入要查询的拍卖物品名称(若某拍卖频道正在拍卖你要查询的物品，系统会通知你，效用直到下线，费用一万。"
          "输入0取消上次查询，不收费)"),
      [Panel](bool OK, const std::string& Text) { Panel->AuctionQueryEntered(OK, Text); });
}

}  // namespace cmd_system_rows

// Each case checks its own conditions, and a number without a case does nothing. The windows
// follow three patterns: kept and opened again, closed and built anew, or left alone while one is
// open. Check which one a case uses before changing how its global pointer is set.
void Tvr_CommandForm::DoSystemAction(int32_t A) {
  using namespace cmd_system_rows;
  switch (A) {
    // This action and 8003 share one window. The argument tells it what is being confirmed: 2 for
    // leaving the school, 1 for deleting the character.
    case 8000:
      if (MayLeaveSchool()) CreateOnce(vr_DeleteRoleForm)->OpenForAction(2);
      break;
    case 8001:
      if (vr_TextInputForm)
        vr_TextInputForm->AskText(GBK("请输入新的外号"),
                                  [this](bool OK, const std::string& Text) { NicknameEntered(OK, Text); });
      break;
    case 8002:
      if (MayAuction()) vr_SellsHandle = new TVQ_SellsHandle();
      break;
    case 8003:
      CreateOnce(vr_DeleteRoleForm)->OpenForAction(1);
      break;
    case 8004:
      // The click arrives later, in SafeTradeTarget, which sends the invitation. The conditions
      // tested here are not tested again there.
      if (MaySafeTrade()) TargetPick(6, [this](int32_t Button, uint32_t Shift) { SafeTradeTarget(Button, Shift); });
      break;
    case 8005:
      if (vr_TextInputForm)
        vr_TextInputForm->AskText(GBK("请输入授权捡自己遗物的人姓名(取消授权请输入自己名字)"),
                                  [this](bool OK, const std::string& Name) { AuthoriseRemainsEntered(OK, Name); });
      break;
    // The window is created even without a menu handler, but then it is not shown.
    case 8006:
      CreateOnce(vr_NewInfoForm);
      if (MenuHandler) MenuHandler->QueueShow(vr_NewInfoForm);
      break;
    case 8008:
      OpenRecharge();
      break;
    case 8011:
      if (vr_MsgSender) vr_MsgSender->ShowPointsLine();
      break;
    case 8014:
      if (!HasWeddingInvitation()) {
        Say("身上没有喜帖");
        break;
      }
      // A new window for each use; one still open is closed first.
      if (vr_SendInvitation) vr_SendInvitation->Close();
      vr_SendInvitation = new TMarn_SendInvitation();
      if (MenuHandler) MenuHandler->RegisterForm(vr_SendInvitation);
      vr_SendInvitation->ShowModal();
      break;
    case 8016:
      FillListWindow(255, 100, std::string());
      break;
    case 8017:
      AskAuctionQuery(this);
      break;
    case 8018:
      // The card list then fills the gift exchange, not a trade.
      if (vr_StageCtrl) vr_StageCtrl->FCardExchange = 0;
      if (vr_MsgSender) vr_MsgSender->SendCmd162_1();
      break;
    case 8019:
      OpenServiceMail();
      break;
    case 8020:
      TB_SetBackMusicForm::Open();
      TB_SetBackMusicForm::ShowModal();
      break;
    case 8021:
      // An inquiry window that is still open makes the action do nothing, where 8014 and 8024
      // would replace theirs.
      if (vr_SivoInquireQA || OnSecondServer()) break;
      vr_SivoInquireQA = new Tsivo_Inquire_QA();
      if (MenuHandler) MenuHandler->RegisterForm(vr_SivoInquireQA);
      vr_SivoInquireQA->TakeFocus();
      break;
    case 8022:
      if (OnSecondServer()) break;
      // The list can be shown once its data has arrived. Until then the action queues a query and
      // shows nothing itself. 8023 does the same for the mall with its own flag and query.
      if (vr_Role1 && vr_Role1->FSyncInfo.ExchangeReceived)
        ShowCoinExchangeList(this);
      else if (vr_Commute)
        vr_Commute->QueueMessage(TRole_SyncInfo::SendQuery1());
      break;
    case 8023:
      if (OnSecondServer()) break;
      if (vr_Role1 && vr_Role1->FSyncInfo.CatalogueReceived)
        CreateOnce(vr_PellStore)->Open();
      else if (vr_Commute)
        vr_Commute->QueueMessage(TRole_SyncInfo::SendQuery2());
      break;
    case 8024:
      // The introducer-bonus menu opens anew; an older prompt goes first.
      if (vr_MarnBonus) vr_MarnBonus->Close();
      vr_MarnBonus = new TMarn_Bonus();
      RegisterWindow(vr_MarnBonus);
      vr_MarnBonus->ShowMode(1, std::string());
      break;
    case 8029:
      // A new exchange window each time: an open one goes first.
      if (vr_ItemExchange) vr_ItemExchange->CloseWindow();
      vr_ItemExchange = new TItem_Exchange();
      RegisterWindow(vr_ItemExchange);
      vr_ItemExchange->ShowWindow();
      break;
    case 8030:
      // The window is built on first use and shown again afterwards, unlike the exchange window of
      // 8029, which is rebuilt each time.
      if (!vr_DayLogin) {
        vr_DayLogin = new TDay_Login();
        RegisterWindow(vr_DayLogin);
      }
      vr_DayLogin->ShowWindow();
      break;
    case 8031:
      OpenCardSystem();
      break;
    case 8032:
      ShowTipsList();
      break;
    case 8033:
      SwitchCharacterSet();
      break;
    case 8034:
      ShowLightEffectList();
      break;
    case 8035:
      if (vr_BackHandle) vr_BackHandle->Show();
      break;
    case 8036:
      if (Form3) Form3->ToggleShow(1);
      break;
    case 8037:
      ShowTimedEffectList();
      break;
    default:
      break;
  }
}

void Tvr_CommandForm::OpenServiceMail() {
  TKeld_EditMailForm::OpenService();
}

// Turns the loaded tip records into lines of the form "number.title" and hands them to the shared
// choice window. The lines keep the order of FTips, so the line number given to TipChoose is the
// record's index.
void Tvr_CommandForm::ShowTipsList() {
  TChoiceWindow list;
  list.Picture = "amuse21";
  list.Left = 260;
  list.Top = 150;
  list.Width = 353;
  list.Height = 217;
  list.Title = GBK("师父的贴心提醒");
  const int32_t count = LoadTips();
  // Both bounds are needed: the count comes from LoadTips, and the vector may hold fewer records
  // than that.
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(FTips.size()); ++i) {
    const std::string& record = FTips[static_cast<size_t>(i)];
    // The number's short string at byte 0, the title's at byte 6.
    const auto shortText = [&record](size_t At, size_t Room) {
      // A record that ends before the length byte gives an empty text, so a cut-off record still
      // produces a line and the later lines keep their index.
      if (record.size() <= At) return std::string();
      // The cast keeps a length byte above 127 from turning negative and then into a huge size. A
      // byte of 200 at the title counts as 200 and is cut to the room of 40.
      const size_t length = std::min<size_t>(static_cast<uint8_t>(record[At]), Room);
      // The length is cut once more to what the record holds. The subtraction cannot wrap, because
      // the test above guarantees that the length byte exists.
      return record.substr(At + 1, std::min(length, record.size() - At - 1));
    };
    std::string title = shortText(6, 40);
    // Pads to 35 bytes, not characters: a title of ten Chinese characters takes 20 bytes in GBK
    // and gets 15 spaces. Titles of 35 to 40 bytes stay as they are.
    if (title.size() < 35) title.append(35 - title.size(), ' ');
    list.Lines.push_back(shortText(0, 5) + "." + title);
  }
  list.OnChoose = [this](int32_t Line) { TipChoose(Line); };
  list.Mode = 2;
  list.Setup = [](TMarn_Form& Window) {
    if (Window.FCloseButton) Window.FCloseButton->SetBounds(315, 20, 16, 16);
    Window.FLineColor = 2113;
    // The window is shared with the effect lists, which set a column heading; this list has none
    // and clears it.
    Window.FHead.clear();
  };
  ShowChoiceWindow(list);
}

void Tvr_CommandForm::SwitchCharacterSet() {
  using cmd_system_rows::LogLine;
  // The configured character set flips; the pictures, texts and the value
  // saved at shut-down read it, the glyph tables follow it.
  const int32_t before = ChineseType;
  const std::string line = ToggleChineseType();
  try {
    // The message is written after the tables have been switched, so a failed switch does not
    // announce the new set.
    SwitchFontSet(static_cast<int16_t>(ChineseType));
    LogLine(line);
  } catch (const GlyphFileError& e) {
    // The other set cannot be read: the one in use stays.
    WriteErrorLog(std::string("character set switch: ") + e.what());
    // The setting and its flag go back before the tables are loaded again, so that all three agree
    // on the old set. The flag is 0 for set 0 and 1 for any other value.
    ChineseType = before;
    FontSetFlag = before == 0 ? 0 : 1;
    try {
      // A failed switch is followed by a fresh load. If that fails as well, the error is logged
      // and goes no further, so the menu action still returns normally.
      LoadFontTables();
    } catch (const GlyphFileError& again) {
      WriteErrorLog(std::string("character set switch: ") + again.what());
    }
  }
}

void Tvr_CommandForm::ShowLightEffectList() {
  using namespace cmd_system_rows;
  TChoiceWindow list;
  list.Picture = "add010";
  list.Left = 290;
  list.Top = 85;
  list.Width = 260;
  list.Height = 300;
  list.Title = GBK("显示光影信息");
  // The window is looked up at the time of the click, not captured, so a click after it is gone
  // does nothing.
  list.OnChoose = [](int32_t Line) {
    if (vr_MarnForm) LightShadowChoose(*vr_MarnForm, Line);
  };
  list.Mode = 2;
  list.Setup = [](TMarn_Form& Window) {
    // The rows are filled inside the setup step, which receives the window itself; list.Lines
    // stays empty for this list and for the timed effects.
    FillLightShadowList(Window);
    Window.FTitleColor = kTitleBlue;
    Window.FBigTitle = true;
    Window.FHead = GBK("光影名称");
    Window.FHeadColor = kHeadYellow;
    Window.FHeadX = 64;
    Window.FLineColor = kWhite;
  };
  ShowChoiceWindow(list);
  // Set after ShowChoiceWindow, when the shared window has been given this list. The timed effects
  // ask for 25 rows in the same way.
  if (vr_MarnForm) vr_MarnForm->SetVisibleRows(15);
}

void Tvr_CommandForm::ShowTimedEffectList() {
  using namespace cmd_system_rows;
  TChoiceWindow list;
  list.Picture = "add011";
  list.Left = 290;
  list.Top = 85;
  list.Width = 290;
  list.Height = 300;
  list.Title = GBK("效果");
  list.Mode = 2;
  // No choice action: a click on a line of this list does nothing (the
  // shared window would otherwise run its previous user's action).
  list.OnChoose = nullptr;
  list.Setup = [](TMarn_Form& Window) {
    FillEffectList(Window);
    Window.FTitleColor = kTitleBlue;
    Window.FBigTitle = true;
    Window.FHead = GBK("效果名称");
    Window.FHeadColor = kHeadYellow;
    Window.FHeadX = 30;
    // The note serves as the heading of a second column: names start at 30, the remaining time at
    // 157.
    Window.FNote = GBK("剩余时间");
    Window.FNoteColor = kHeadYellow;
    Window.FNoteX = 157;
    Window.FLineColor = kWhite;
  };
  ShowChoiceWindow(list);
  if (vr_MarnForm) vr_MarnForm->SetVisibleRows(25);
}
