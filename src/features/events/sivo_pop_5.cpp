/*
 * Runs one pop-up window whose page kind, kept in FKind, picks its frame, its rows and what a
 * click does. Open stores the kind and the row count, and Paint calls it again on each pass that
 * shows the page. MenuRows supplies the texts to both PaintMenu and RowAt, so the 1-based row
 * found under the mouse is the one ChooseRow acts on, for instance by queueing a short byte
 * request. Task prompts also run against a clock that Paint checks. Kinds 252 to 254 have no menu
 * rows and show the texts in FLines instead.
 */
#include "features/events/sivo_pop_5.h"

#include <array>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "features/events/event_window_kit.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"
#include "windows/social/wugon_race_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace sivo_pop_5_detail {

constexpr uint16_t kRowFore = 0x0841, kHotFore = 0x001F, kHotBack = 0x07E0, kTitleFore = 0x001F;
constexpr uint16_t kSiegeCart = 48038, kCrossbowCart = 48039;

// Task 0 marks a kind that is no task prompt. TaskOfKind relies on this, so a real task must not
// be numbered 0.
struct PopTask {
  uint8_t Task = 0;
  int32_t EventCode = 0;
};

// Task number and battle event code of the task prompt kinds 3..29 (index =
// kind); kinds 11..13 and 16 are not task prompts.
constexpr std::array<PopTask, 30> kPopTasks = {{
    {},
    {},
    {},
    {1, 430200},
    {1, 460000},
    {2, 645500},
    {2, 645600},
    {3, 380300},
    {3, 380900},
    {4, 127501},
    {4, 127502},
    {},
    {},
    {},
    {5, 491500},
    {5, 491600},
    {},
    {6, 211400},
    {6, 211600},
    {7, 1713400},
    {7, 1713200},
    {7, 1713700},
    {7, 1713300},
    {7, 1713300},
    {8, 251301},
    {8, 251601},
    {9, 1736603},
    {9, 1736808},
    {10, 1739900},
    {10, 1740100},
}};

// Without a connection object the request is dropped silently, and callers carry on as if it had
// been queued.
void PopSend(std::string Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

void PopNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Sizes count bytes, not characters: a Chinese character is two bytes in GBK, so at 12 per byte it
// takes 24 pixels. "2. 取消" has 7 bytes and comes to 84.
int32_t PopTextWidth(const std::string& Text, int32_t PerByte) {
  return PerByte * static_cast<int32_t>(Text.size());
}

// The 27 states are the counters 1..27; counter 0 names no state.
bool OwnCharacterInState() {
  // With no role there is no state to object to, so SiegeEntry does not refuse a cart on this
  // ground.
  if (!vr_Role1) return false;
  for (int32_t i = 1; i < Tvr_Role::kStatusCounterCount; ++i)
    if (vr_Role1->StatusCounter(i) != 0) return true;
  return false;
}

// The cart item a siege row shows (0: none).
uint16_t PopCartOfRow(uint8_t Kind, int32_t Row) {
  // Row 1 enters without a cart, so it yields 0 here as it does for kinds 12 and 13 below.
  if (Kind == 11) return Row == 2 ? kSiegeCart : Row == 3 ? kCrossbowCart : 0;
  if (Row != 2) return 0;
  return Kind == 12 ? kSiegeCart : Kind == 13 ? kCrossbowCart : 0;
}

}  // namespace sivo_pop_5_detail

using namespace sivo_pop_5_detail;

Tsivo_Pop_5::Tsivo_Pop_5() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(300, 200, 254, 240);
  SetBorder(8);
  FSmallBackground = canvas.PictureId("ash002");
  FLargeBackground = canvas.PictureId("ash004");
  Picture = FSmallBackground;
  FCloseButton = AddEventCloseButton(this, 223, 5, [this] { CloseWindow(); });
}

Tsivo_Pop_5::~Tsivo_Pop_5() {
  // CloseWindow empties the global before the object is gone, so a newer pop-up may already be
  // registered; the comparison keeps this destructor from clearing that one.
  if (vr_SivoPop5 == this) vr_SivoPop5 = nullptr;
}

Tsivo_Pop_5& SivoPop5OnFirstUse() {
  return EventWindowOnFirstUse(vr_SivoPop5);
}

// The lists are static, so the returned reference stays valid after the call. Their order is part
// of the behaviour: ChooseRow and PopCartOfRow work by row number, so moving a text here without
// changing them gives it another row's action.
const std::vector<std::string>& Tsivo_Pop_5::MenuRows(uint8_t Kind) {
  static const std::vector<std::string> kNone;
  static const std::vector<std::string> kHeroes = {GBK("查询英雄榜《盟主》"), GBK("查询英雄榜《霸主》"),
                                                   GBK("查询英雄榜《少主》")};
  static const std::vector<std::string> kPrizes = {GBK("兑换《武林盟主》奖项"), GBK("兑换《武林霸主》奖项"),
                                                   GBK("兑换《武林少主》奖项")};
  static const std::vector<std::string> kTask = {GBK("1. 继续任务"), GBK("2. 结束任务")};
  static const std::vector<std::string> kSiege11 = {GBK("A.直接进入总坛"), GBK("B.使用攻城车"), GBK("C.使用强弩车")};
  static const std::vector<std::string> kSiege12 = {GBK("A.直接进入总坛"), GBK("B.使用攻城车")};
  static const std::vector<std::string> kSiege13 = {GBK("A.直接进入总坛"), GBK("B.使用强弩车")};
  static const std::vector<std::string> kExchange = {GBK("1. 确定兑换？"), GBK("2. 取消")};
  static const std::vector<std::string> kTournamentQueries = {
      GBK("查询《武林风云榜》"), GBK("查询《个人战绩》"), GBK("查询《比武大会》下一场对手"),
      GBK("查询《比武大会》前八强"), GBK("查询《比武大会》历届排行")};
  // These exist because TaskOfKind needs somewhere to write; here its yes or no is what counts.
  uint8_t task = 0;
  int32_t code = 0;
  switch (Kind) {
    case 0:
    case 1:
      return kHeroes;
    case 2:
      return kPrizes;
    case 11:
      return kSiege11;
    case 12:
      return kSiege12;
    case 13:
      return kSiege13;
    case 251:
      return kExchange;
    case 255:
      return kTournamentQueries;
    default:
      return TaskOfKind(Kind, task, code) ? kTask : kNone;
  }
}

bool Tsivo_Pop_5::TaskOfKind(uint8_t Kind, uint8_t& Task, int32_t& EventCode) {
  // The size test comes first because kinds reach 255 while the table has 30 entries. On false the
  // two outputs are left untouched, which is why callers set them to 0 beforehand.
  if (Kind >= kPopTasks.size() || kPopTasks[Kind].Task == 0) return false;
  Task = kPopTasks[Kind].Task;
  EventCode = kPopTasks[Kind].EventCode;
  return true;
}

// Paint repeats this call with the stored values, so whatever is added here must bear being run
// again on each pass. Both numbers are kept as single bytes.
void Tsivo_Pop_5::Open(int32_t Count, int32_t Kind) {
  FCount = static_cast<uint8_t>(Count);
  FKind = static_cast<uint8_t>(Kind);
  if (IsTourPage(FKind)) {
    // The result pages get their own place and size, and the close button has to move along
    // because the constructor placed it for the narrower frame.
    SetBounds(250, 80, 300, 400);
    Picture = FLargeBackground;
    if (FCloseButton) FCloseButton->SetBounds(264, 16, 16, 16);
  }
  OpenEventWindowModal(this);
}

void Tsivo_Pop_5::CloseWindow() {
  CloseEventWindow(vr_SivoPop5, this);
}

void Tsivo_Pop_5::OnSessionNumber(bool OK, int32_t Value) {
  // Comes before the checks so that the page hidden by LeftButtonDown returns even when the prompt
  // was cancelled or the number is not positive.
  FShown = true;
  if (!OK || Value <= 0) return;
  std::string request{0x31, 0x5A, 0x03};
  // The number goes low byte first: 300 is 0x012C and is sent as 0x2C, 0x01.
  request += static_cast<char>(Value & 0xFF);
  request += static_cast<char>((Value >> 8) & 0xFF);
  PopSend(request);
}

int32_t Tsivo_Pop_5::RowAt(int32_t X, int32_t Y) const {
  const std::vector<std::string>& rows = MenuRows(FKind);
  // Bounded by both the requested count and the texts that exist, so a count larger than the list
  // cannot index past its end.
  for (int32_t i = 1; i <= FCount && i <= static_cast<int32_t>(rows.size()); ++i) {
    // Rows are 25 apart and 19 high, which leaves a gap of 6 that hits nothing. With Top at 200,
    // row 2 spans 267 to 286. The zone begins 3 pixels above the one PaintMenu highlights and ends
    // level with it.
    const int32_t top = Top + 42 + 25 * (i - 1);
    const int32_t right = Left + PopTextWidth(rows[static_cast<size_t>(i - 1)], 12);
    if (Rect(Left + 18, top, right, top + 19).Contains(X, Y)) return i;
  }
  return 0;
}

void Tsivo_Pop_5::Choose(int32_t X, int32_t Y) {
  if (const int32_t row = RowAt(X, Y)) ChooseRow(row);
}

// Row comes from RowAt and is at least 1. Cases that close the window return at once, because the
// object is given up for freeing and must not be used afterwards.
void Tsivo_Pop_5::ChooseRow(int32_t Row) {
  const auto i = static_cast<uint8_t>(Row);
  uint8_t task = 0;
  int32_t code = 0;
  switch (FKind) {
    case 0:
      // The chosen group is also kept in the role, besides being sent as the last byte of the
      // request.
      if (vr_Role1) vr_Role1->FContestGroup = i;
      PopSend(std::string{static_cast<char>(0x9B), 0x04, 0x00, 0x00, static_cast<char>(i)});
      return CloseWindow();
    case 1: {
      Tvr_WugonRaceForm& race = EventWindowOnFirstUse(vr_WugonRaceForm);
      race.Open(i);
      return CloseWindow();
    }
    case 2:
      if (vr_MsgSender) vr_MsgSender->SendContestCommand(5, std::string(1, static_cast<char>(i)));
      return CloseWindow();
    case 11:
    case 12:
    case 13:
      return SiegeEntry(Row);
    case 251:
      // Accepting the offer queues the request and leaves the window open; the other row closes it
      // without sending.
      if (Row == 1) return PopSend(std::string{0x31, 0x43});
      return CloseWindow();
    case 255: {
      static const std::array<std::string, 5> kQueries = {std::string{0x31, 0x2B, 0x64}, std::string{0x31, 0x2B, 0x00},
                                                          std::string{0x31, 0x5A, 0x01}, std::string{0x31, 0x5A, 0x02},
                                                          std::string{0x31, 0x5A, 0x03, 0x00, 0x00}};
      // Row 1 takes entry 0 of the table. The fifth entry is the request OnSessionNumber builds,
      // with session number 0.
      if (Row >= 1 && Row <= 5) PopSend(kQueries[static_cast<size_t>(Row - 1)]);
      return CloseWindow();
    }
    default:
      break;
  }
  // Kinds with neither a case above nor a task end here with nothing sent.
  if (!TaskOfKind(FKind, task, code)) return;
  // Continuing reports the task with 0x01 as third byte and then starts the battle with the event
  // code belonging to the kind; two kinds of one task, such as 3 and 4, differ in that code alone.
  if (Row == 1) {
    PopSend(std::string{static_cast<char>(0x9B), 0x1C, 0x01, static_cast<char>(task)});
    SendBattleStart(0, {1, 1, 0, 14, 0, 0}, code, static_cast<int32_t>(vd::Rng().Next(113465536)), 0, 0);
    return CloseWindow();
  }
  EndTask(task);
}

// Shared by the prompt's second row and by the clock in Paint. The third byte 0x02 tells this
// request from the 0x01 of continuing.
void Tsivo_Pop_5::EndTask(uint8_t Task) {
  PopSend(std::string{static_cast<char>(0x9B), 0x1C, 0x02, static_cast<char>(Task)});
  CloseWindow();
}

void Tsivo_Pop_5::SiegeEntry(int32_t Row) {
  // Applies to cart rows alone, so entering directly stays possible in any state. It stands before
  // the scene change, so a refusal has no effect beyond the notice.
  if (PopCartOfRow(FKind, Row) != 0 && OwnCharacterInState()) return PopNotice(GBK("状态中无法使用"));
  const int32_t map = MenuHandler ? MenuHandler->SiegeMap : 0;
  uint16_t x = 0, y = 0;
  // The point stays (0, 0) when QM is absent.
  if (QM) QM->SiegeStartPoint(2, x, y);
  if (vr_StageCtrl) vr_StageCtrl->RequestChangeScene(map, x, y, 7);
  // The crossbow cart is the third row of the full menu.
  const int32_t row = FKind == 13 && Row == 2 ? 3 : Row;
  // The last argument is the choice counted from 0 in the order of the full menu: kind 13, row 2
  // becomes row 3 and sends 2, just as row 3 of kind 11 does.
  SendBattleStart(0, {1, 2, 1, 5, 0, 5}, map, static_cast<int32_t>(vd::Rng().Next(65535)), 0, row - 1);
}

// Used for the highlight as well as the click, so the two cannot drift apart. The text has 12
// bytes, giving 96 pixels, and the zone is 2 wider, like the wrap width in PaintTourPage.
bool Tsivo_Pop_5::InSessionLink(int32_t X, int32_t Y) const {
  const int32_t w = PopTextWidth(GBK("查询历届成绩"), 8);
  return Rect(Left + 60, Top + 80, Left + 62 + w, Top + 96).Contains(X, Y);
}

void Tsivo_Pop_5::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  if (IsTourPage(FKind)) return c.DrawPicture(FLargeBackground, Left, Top, true);
  // The frame shortened to 180 rows: its top and its bottom 80 rows.
  c.DrawPictureRect(FSmallBackground, Left, Top, Rect(0, 0, Width, Height - 140), true);
  // With Height 240 the first piece is picture rows 0 to 100 and this one rows 160 to 240, joined
  // at Top + 100.
  c.DrawPictureRect(FSmallBackground, Left, Top + 100, Rect(0, Height - 80, Width, Height), true);
}

void Tsivo_Pop_5::PaintMenu(const Tvr_MenuHandler& Manager) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const std::vector<std::string>& rows = MenuRows(FKind);
  for (int32_t i = 1; i <= FCount && i <= static_cast<int32_t>(rows.size()); ++i) {
    const std::string& text = rows[static_cast<size_t>(i - 1)];
    const int32_t y = Top + 45 + 25 * (i - 1);
    const int32_t wrap = PopTextWidth(text, 12);
    const bool hot = Rect(Left + 18, y, Left + wrap, y + 16).Contains(Manager.FMouseX, Manager.FMouseY);
    c.DrawText(0, Left + 18, y, 0, hot ? kHotFore : kRowFore, hot ? kHotBack : 0, wrap, 16, text, !hot);
    // The cart picture appears while its row is under the mouse, at fixed coordinates that do not
    // follow Left and Top.
    if (const uint16_t cart = hot ? PopCartOfRow(FKind, i) : 0)
      c.DrawLargeItemPicture(kCartPictureX, kCartPictureY, cart);
  }
}

void Tsivo_Pop_5::PaintTaskPrompt() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  // Open does not set FStartTick, so whoever opens a task prompt has to. The unsigned difference
  // stays right when a 32-bit tick count wraps round.
  const uint32_t elapsed = vr_NowTime - FStartTick;
  // Part seconds are cut off, so 999 ms still shows 180 and 125500 ms shows 55, which already
  // counts as late. The test keeps the number from going negative once time is up.
  FSecondsLeft = elapsed > kTaskPromptMs ? 0 : 180 - static_cast<int32_t>(elapsed / 1000);
  const bool late = FSecondsLeft < 60;
  c.DrawText(0, Left + 60, Top + 20, 0, late ? 0xFFFF : kHotFore, late ? 0xF800 : kHotBack, 360, 16,
             GBK("剩余思考时间:") + std::to_string(FSecondsLeft) + GBK("秒"), false);
}

void Tsivo_Pop_5::PaintTourPage(const Tvr_MenuHandler& Manager) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  switch (FKind) {
    case 252: {
      c.DrawText(2, Left + 30, Top + 40, 0, 0xF800, 0, 320, 18, GBK("下一场比赛对手与时间"), true);
      // An empty list is allowed and leaves the opponent blank.
      const std::string first = FLines.empty() ? std::string() : FLines.front();
      c.DrawText(0, Left + 40, Top + 120, 0, kTitleFore, 0, 400, 12, GBK("下次比赛对手: ") + first, true);
      c.DrawText(0, Left + 40, Top + 150, 0, kTitleFore, 0, PopTextWidth(FDateText, 12), 12, FDateText, true);
      return;
    }
    case 253:
      c.DrawText(2, Left + 50, Top + 40, 0, 0xF800, 0, 256, 18, GBK("武林大会前 八 强"), true);
      // Counts from 1 so that n serves as the printed rank; the text itself is at n - 1.
      for (size_t n = 1; n <= FLines.size(); ++n)
        c.DrawText(0, Left + 40, Top + 120 + 20 * static_cast<int32_t>(n - 1), 0, kTitleFore, 0, 400, 12,
                   std::to_string(n) + ". " + FLines[n - 1], true);
      return;
    default: {
      c.DrawText(2, Left + 40, Top + 40, 0, 0xF800, 0, 192, 18, GBK("请点选查询项目"), true);
      const std::string link = GBK("查询历届成绩");
      const bool hot = InSessionLink(Manager.FMouseX, Manager.FMouseY);
      c.DrawText(0, Left + 60, Top + 80, 0, hot ? kHotFore : kRowFore, hot ? kHotBack : 0, PopTextWidth(link, 8) + 2,
                 18, link, !hot);
      int32_t y = Top + 150;
      for (const std::string& line : FLines) {
        c.DrawText(0, Left + 60, y, 0, kTitleFore, 0, 256, 18, line, true);
        // Reserves 18 pixels for each started block of 26 bytes: 26 bytes take one line, 27 take
        // two (36 pixels). An empty text takes no height.
        y += 18 * ((static_cast<int32_t>(line.size()) + 25) / 26);
      }
      return;
    }
  }
}

void Tsivo_Pop_5::Paint(Tvr_MenuHandler& Manager) {
  // While the session number is being asked for, the page is neither drawn nor reopened, so it
  // does not take focus and modality back from the prompt.
  if (IsTourPage(FKind) && !FShown) return;
  Draw();
  Open(FCount, FKind);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  uint8_t task = 0;
  int32_t code = 0;
  const auto title = [&](int32_t X, int32_t Wrap, const std::string& Text) {
    c.DrawText(0, Left + X, Top + 20, 0, kTitleFore, 0, Wrap, 12, Text, true);
  };
  if (IsTourPage(FKind)) {
    PaintTourPage(Manager);
  } else if (TaskOfKind(FKind, task, code)) {
    PaintTaskPrompt();
    PaintMenu(Manager);
    static const std::array<std::string, 4> kWarning = {GBK("请于时间内决定是否 继续"), GBK("接受『任务』,若选择『结"),
                                                        GBK("束任务』或时间终止,视同"), GBK("任务失败！")};
    for (size_t k = 0; k < kWarning.size(); ++k) {
      const std::string& line = kWarning[k];
      c.DrawText(0, Left + 40, Top + 93 + 20 * static_cast<int32_t>(k), 0, 0xA800, 0, PopTextWidth(line, 12), 12, line,
                 true);
    }
    // Running out of time ends the task.
    if (vr_NowTime - FStartTick >= kTaskPromptMs) return EndTask(task);
  } else {
    // Chooses the title alone. Siege kinds 11 to 13 have none and go straight to their rows.
    switch (FKind) {
      case 0:
        title(60, 144, GBK("查询历届英雄"));
        break;
      case 1:
        title(60, 144, GBK("查询本届赛程"));
        break;
      case 2:
        title(60, 192, GBK("兑换武林盟主奖项"));
        break;
      case 255:
        title(60, 192, GBK("查询名次战绩"));
        break;
      case 251:
        title(20, 312, GBK("兑换苍岚币还会送对对碰代币"));
        break;
      default:
        break;
    }
    PaintMenu(Manager);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tsivo_Pop_5::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // On this page the link is the one thing that reacts. Kinds 252 and 253 fall through to Choose,
  // where their empty menu gives row 0 and nothing happens.
  if (FKind == 254) {
    if (!FShown || !InSessionLink(X, Y)) return;
    FShown = false;
    if (vr_TextInputForm)
      vr_TextInputForm->AskNumber(GBK("请输入查询届数"), 0, [](bool OK, int32_t Value) {
        // Looks the window up again instead of capturing this, because it may have been closed
        // before the answer arrives.
        if (vr_SivoPop5) vr_SivoPop5->OnSessionNumber(OK, Value);
      });
    return;
  }
  Choose(X, Y);
}
