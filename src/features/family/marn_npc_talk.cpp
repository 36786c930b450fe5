/*
 * Runs one scripted dialogue window from filling to closing, with the kind given at construction
 * picking the behaviour. ShowTalk stores the opener's data, fills prompt and lines, sets the
 * speaker and makes the form modal. A click on a line goes through FChosen to RunChoice, which
 * answers with a notice, a battle request or a server message, while the arrow goes to NextPage.
 * Roadside and story kinds also run a countdown that Draw checks. Close empties vr_MarnNpcTalk at
 * once but only queues the object, so handlers that call it midway still have a live object to
 * return into.
 */
#include "features/family/marn_npc_talk.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/data_root.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "data/headquarters_names.h"
#include "data/npc_table.h"
#include "features/economy/shop/keld_store.h"
#include "features/events/sivo_pop_5.h"
#include "features/family/marn_org_fight_day.h"
#include "features/family/marn_org_kit.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/hunter_manager.h"
#include "world/people/man.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint16_t kMerchantNpc = 39014;
constexpr uint16_t kInnItemNpc = 58204;  // the inn item
constexpr uint16_t kNobodySpeaks = 65535;
constexpr int32_t kMerchantShop = 36;
constexpr int32_t kRoadsideBattle = 14015;
// The standing actions of a player figure and of a special figure.
constexpr uint8_t kRoleStanding = 7;
constexpr uint8_t kSpecialStanding = 2;

// The story kinds of each chapter 1..10, first and last, and the base a
// step is added to.
struct TStoryChapter {
  // StepBase turns a step number into a kind by plain addition. With the bases below, the first
  // kind of every chapter is step 2: chapter 1 has 2 + 15 = 17, chapter 10 has 2 + 37 = 39.
  int32_t First, Last, StepBase;
};
// The ranges must stay in chapter order and meet without gaps from 17 to 40: the chapter number is
// the position in this array plus one, and IsStoryKind accepts that whole span.
constexpr std::array<TStoryChapter, 10> kStoryChapters = {{{17, 18, 15},
                                                           {19, 20, 17},
                                                           {21, 22, 19},
                                                           {23, 24, 21},
                                                           {25, 27, 23},
                                                           {28, 29, 26},
                                                           {30, 34, 28},
                                                           {35, 36, 33},
                                                           {37, 38, 35},
                                                           {39, 40, 37}}};

// Kinds 17..40.
constexpr std::array<uint8_t, 24> kStoryPageCounts = {5,  7, 10, 9, 7, 9, 11, 8, 4, 3, 3, 4,
                                                      11, 2, 4,  4, 5, 6, 3,  4, 4, 7, 7, 5};
// Indexed by Kind - 17, like the page counts and the speakers, so a new kind needs an entry in all
// three tables, a place in a chapter range and a wider IsStoryKind. Kind 25, for example, is entry
// 8: 4 pages and scene 14.
constexpr std::array<uint8_t, 24> kStoryScenes = {3,  4,  5,  6,  7,  8,  9,  10, 14, 15, 16, 17,
                                                  18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
// The speaker of every page; 0 the own character, 65535 nobody.
constexpr std::array<std::array<uint16_t, 11>, 24> kStorySpeakers = {{
    {58098, 58120, 0, 58098, 0},
    {58098, 0, 58098, 58120, 58098, 58120, 58098},
    {58144, 58143, 58153, 58136, 58144, 58137, 58144, 58153, 58158, 58144},
    {58158, 58161, 58153, 58144, 58144, 58009, 58013, 58144, 58136},
    {56964, 56963, 56965, 56963, 56966, 56964, 56966},
    {56967, 56987, 56967, 56968, 56987, 56968, 56987, 56967, 56968},
    {58189, 58198, 58189, 58182, 65535, 58197, 58190, 58192, 58190, 58191, 58189},
    {58197, 58190, 58197, 58203, 58205, 58204, 58198, 58189},
    {60361, 0, 60362, 0},
    {0, 60360, 0},
    {0, 60360, 0},
    {19004, 60698, 60698, 19004},
    {60698, 60696, 60698, 60696, 60696, 60696, 60698, 60697, 60698, 60697, 60698},
    {60724, 60733},
    {60720, 60721, 60722, 60723},
    {60720, 60721, 60722, 60723},
    {60720, 60721, 60722, 60723, 60718},
    {60720, 60721, 60722, 60723, 60719},
    {60833, 60831, 60833},
    {60834, 60830, 60834, 60835},
    {19077, 60957, 19076, 19076},
    {19077, 19076, 60957, 60957, 19077, 19076, 19077},
    {34024, 38013, 34024, 38013, 21038, 12001, 25038},
    {25038, 38775, 25039, 38776, 25038},
}};

void TalkNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Left and top edges count as inside, right and bottom edges do not, so two boxes that share an
// edge never both match.
bool TalkInside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X < R && Y >= T && Y < B;
}

Tvr_Man* TalkOwnMan() {
  return Tvr_Role::OwnMan();
}

// Ids 71..400 may not join a siege nor call the merchant.
bool TalkReservedId() {
  // Without an own character the answer is no, so the callers treat that case as an ordinary id.
  const Tvr_Man* own = TalkOwnMan();
  return own && own->FId >= 71 && own->FId <= 400;
}

// In a team: a travelling group; a disbanded one leaves only its id.
bool TalkInTeam() {
  const Tvr_Man* own = TalkOwnMan();
  return own && own->FGroup;
}

// The inn's answers wait on the panel's pending item: the rest answer and
// the merchant's shop closing tell the server about the inn item then.
void TalkPendInnItem() {
  // Both ways of using the inn set this, after their message is sent: resting in ChooseInn and
  // calling the merchant in CallMerchant.
  if (vr_CommandForm) vr_CommandForm->FItemId = kInnItemNpc;
}

// Notes the map of the siege about to be entered, 9605 plus the headquarters number (number 3
// gives 9608). The callers check the number's range first and set this before QM sends the
// request.
void TalkPendingSiegeMap(int32_t Hq) {
  if (MenuHandler) MenuHandler->SiegeMap = 9605 + Hq;
}

}  // namespace

// ---------------------------------------------------------------------------
// Tables

int32_t TMarn_NpcTalk::StoryChapter(int32_t Kind) {
  for (size_t c = 0; c < kStoryChapters.size(); ++c)
    if (Kind >= kStoryChapters[c].First && Kind <= kStoryChapters[c].Last) return static_cast<int32_t>(c) + 1;
  // 0 stands for "no story kind"; real chapters start at 1.
  return 0;
}

int32_t TMarn_NpcTalk::StoryPageCount(int32_t Kind) {
  return IsStoryKind(Kind) ? kStoryPageCounts[static_cast<size_t>(Kind - 17)] : 0;
}

int32_t TMarn_NpcTalk::StoryScene(int32_t Kind) {
  return IsStoryKind(Kind) ? kStoryScenes[static_cast<size_t>(Kind - 17)] : 0;
}

uint16_t TMarn_NpcTalk::StorySpeaker(int32_t Kind, int32_t Page) {
  // The page has to be tested against the page count and not against the table: rows are filled up
  // to 11 entries with zeros, and 0 is a valid speaker, the own character.
  if (!IsStoryKind(Kind) || Page < 0 || Page >= StoryPageCount(Kind)) return kNobodySpeaks;
  return kStorySpeakers[static_cast<size_t>(Kind - 17)][static_cast<size_t>(Page)];
}

int32_t TMarn_NpcTalk::StoryKindOfStep(int32_t Step, int32_t Chapter) {
  if (Chapter < 1 || Chapter > static_cast<int32_t>(kStoryChapters.size())) return 0;
  const TStoryChapter& c = kStoryChapters[static_cast<size_t>(Chapter - 1)];
  const int32_t kind = Step + c.StepBase;
  // A step outside the chapter must not spill into the next one. In chapter 5 (base 23, kinds 25
  // to 27) step 3 gives 26, while step 5 gives 28, which belongs to chapter 6, and so returns 0.
  return kind >= c.First && kind <= c.Last ? kind : 0;
}

// ---------------------------------------------------------------------------
// Making, filling and closing

TMarn_NpcTalk::TMarn_NpcTalk(int32_t Kind) : FKind(static_cast<uint8_t>(Kind)) {
  // Stays hidden until ShowTalk has filled the texts and set the speaker.
  Visible = 0;
  SetBounds(130, 70, 591, 375);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("tlk002");
  // The kinds left out (1, 2, 3 and 5) are pure menus that end by a choice. Kind 4 has only a
  // warning to read, so the arrow is its way out.
  if (Kind == 4 || (Kind >= 6 && Kind <= 40)) {
    FNextButton = MakeChild<Tvr_Button>(this);
    FNextButton->Picture = canvas.PictureId("arr202");
    FNextButton->SetBounds(490, 190, 36, 20);
    FNextButton->OnClick = [this] { NextPage(); };
  }
  FChosen = -1;
}

TMarn_NpcTalk::~TMarn_NpcTalk() {
  // Close has usually emptied the global long before the object is freed, and by then it may
  // already hold a newer talk; only a pointer to this very object may be cleared.
  if (vr_MarnNpcTalk == this) vr_MarnNpcTalk = nullptr;
}

// Called while the talk is being filled, so the time limit covers reading as well as answering.
// EndStory later hands the same start tick to the pop-up.
void TMarn_NpcTalk::StartCountdown() {
  FCounting = true;
  FStartTick = vr_NowTime;
}

// Builds prompt and lines for the kind. The order of the lines is a contract: the handlers in
// RunChoice compare FChosen with the line's position counted from 1, so moving a line here means
// changing its handler too.
void TMarn_NpcTalk::FillTalk() {
  using namespace npc_talk_texts;
  FLines.clear();
  FPrompt.clear();
  switch (FKind) {
    case 1:
      FPrompt = GBK("您好，想查询什么？");
      FLines = {GBK("1.查询攻坛时间"), GBK("2.取消")};
      return;
    case 2:
      FPrompt = HeadquartersNames(org_kit::CurrentHq()) + GBK("总坛攻防战时间已到，欲加入何方？");
      FLines = {GBK("1.加入攻方"), GBK("2.加入守方"), GBK("3.观战"), GBK("4.取消")};
      return;
    case 3:
      FPrompt = SummitQuestion();
      FLines = {"1." + SummitJoinChoice(), GBK("2.观战"), GBK("3.取消")};
      return;
    case 4:
      FPrompt = SummitWarning();
      return;
    case 5:
      FPrompt = GBK("旅途还好吗？有什么需要我帮忙的？");
      FLines = {GBK("1.我想休息一下"), GBK("2.我想买些必需的物品"), GBK("3.我没有什么需要，谢谢你了")};
      return;
    default:
      break;
  }
  if (IsRoadsideKind(FKind)) {
    // Kinds 6 to 16 map to text rows 0 to 10.
    const int32_t row = FKind - 6;
    FPrompt = RoadsidePrompt(row);
    for (int32_t i = 0; i < 4; ++i) FLines.push_back(std::to_string(i + 1) + "." + RoadsideReaction(row, i));
    StartCountdown();
  } else if (IsStoryKind(FKind)) {
    // For a story FLines holds pages, not choices: Draw shows just the one at FPage, and hovering
    // ignores them.
    for (int32_t p = 0; p < StoryPageCount(FKind); ++p) FLines.push_back(StoryPage(FKind, p));
    StartCountdown();
    SetSpeaker(StorySpeaker(FKind, 0));
  }
}

void TMarn_NpcTalk::ShowTalk(const std::string& Data, int32_t Value) {
  FData = Data;
  // Must be stored as given: for a roadside encounter it is the outcome, already settled before
  // the player picks a reaction. For a story it is the starting page, 0 by default.
  FPage = Value;
  FillTalk();
  if (FKind == 5) {
    SetSpeaker(kMerchantNpc);
  } else if (FKind >= 1 && FKind <= 16) {
    SetSpeaker(vr_CommandForm ? vr_CommandForm->FCurrentNpc : 0);
  }
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  // The arrow is held back until a reaction is chosen. ChooseRoadside reads its visibility as the
  // sign that the encounter has been answered, so showing it here would block every answer.
  if (IsRoadsideKind(FKind) && FNextButton) FNextButton->SetVisible(false);
}

// Emptying the global first lets an opener start another talk right away. The object itself must
// outlive this call, because Close runs inside its own click handlers and even inside Draw.
void TMarn_NpcTalk::Close() {
  if (vr_MarnNpcTalk == this) vr_MarnNpcTalk = nullptr;
  if (!MenuHandler) return;
  // Modality is lifted only if this talk holds it, so another form that has become modal meanwhile
  // keeps it.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  // The free queue unregisters it after the frame.
  MenuHandler->QueueFree(this);
}

void TMarn_NpcTalk::TimeOut() {
  // Stopping the count first keeps a further Draw, before the queue frees the talk, from timing
  // out and sending the story message a second time.
  FCounting = false;
  Close();
}

bool TMarn_NpcTalk::IsOwnHeadquarters() const {
  return org_kit::OwnOrgHoldsHq(org_kit::CurrentHq());
}

// ---------------------------------------------------------------------------
// The speaker

void TMarn_NpcTalk::SetSpeaker(uint16_t NpcId) {
  // An id the table lacks has no record: no portrait, figure or name.
  const uint16_t slot = NpcIndexOfId(NpcId);
  const NpcRecord& npc = NpcRecordInSlot(slot);
  // -1 means no portrait, which makes Draw show the standing figure instead.
  FPortrait = npc.Portrait > 0 ? WidgetCanvas().PictureId("s" + std::to_string(npc.Portrait)) : -1;
  FFigure = slot != 0 ? npc.TalkValue : -1;
  const Tvr_Man* own = TalkOwnMan();
  // Only the low byte of the figure code is kept, so the own figure is 0 to 255, or -1 without an
  // own character. Draw relies on this: in a story, figures below 1000 are drawn as player
  // figures.
  const int32_t ownFigure = own ? own->GetFigureCode() & 0xFF : -1;
  const std::string ownName = vr_Role1 ? vr_Role1->MyName() : std::string();
  if (IsRoadsideKind(FKind)) {
    FFigure = ownFigure;
    SetSpeakerName(ownName);
  } else if (IsStoryKind(FKind)) {
    if (NpcId == kNobodySpeaks) {
      FPortrait = -1;
      FFigure = -1;
      SetSpeakerName(std::string());
    } else if (NpcId != 0 && npc.TalkValue >= 1) {
      SetSpeakerName(npc.Name.str());
    } else {
      // Reached for speaker 0 and also for an id whose record has no TalkValue of at least 1: both
      // are shown as the own character. The portrait is cleared so that one belonging to that
      // record does not cover the figure.
      FPortrait = -1;
      FFigure = ownFigure;
      SetSpeakerName(ownName);
    }
  } else if (FKind == 5) {
    SetSpeakerName(GBK("商人"));
  } else if (FKind == 1 || FKind == 2) {
    SetSpeakerName(GBK("总坛看守员"));
  } else {
    SetSpeakerName(npc.Name.str());
  }
}

void TMarn_NpcTalk::SetSpeakerName(const std::string& Name) {
  FSpeakerName = Name;
  FNameY = Top + 211;
  // Roughly centres the name at Left + 102 by moving it left 3.4 pixels per byte. A two-character
  // GBK name has 4 bytes: 13.6 is cut to 13, so it starts at Left + 89. The position is fixed
  // here, so moving the form needs another call.
  FNameX = Left + 102 - static_cast<int32_t>(std::trunc(3.4 * static_cast<double>(Name.size())));
}

// ---------------------------------------------------------------------------
// Choices

int32_t TMarn_NpcTalk::LineAt(int32_t X, int32_t Y, int32_t Right, int32_t Height) const {
  for (size_t i = 0; i < FLines.size(); ++i) {
    const int32_t top = Top + kLineTop + kLineStep * static_cast<int32_t>(i);
    if (TalkInside(X, Y, Left + kLineLeft, top, Left + Right, top + Height)) return static_cast<int32_t>(i);
  }
  return -1;
}

void TMarn_NpcTalk::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // A click beside the lines leaves FChosen as it was, -1 at first, yet RunChoice still runs. The
  // handlers therefore have to ignore values below 1.
  if (const int32_t line = LineAt(X, Y, 551, 16); line >= 0) FChosen = line + 1;
  RunChoice();
}

void TMarn_NpcTalk::RunChoice() {
  switch (FKind) {
    case 1:
      return ChooseSiegeTimes();
    case 2:
      return ChooseSiegeSide();
    case 3:
      return ChooseSummit();
    case 5:
      return ChooseInn();
    default:
      // Kind 4 and the stories do nothing on a click; they move on by the arrow alone.
      if (IsRoadsideKind(FKind)) ChooseRoadside();
      return;
  }
}

void TMarn_NpcTalk::ChooseSiegeTimes() {
  if (FChosen == 1) {
    // A missing organisation manager counts as holding no post, so the player gets the notice and
    // nothing is sent.
    const int32_t post = vr_OrgManager ? vr_OrgManager->GetMyPost() : -1;
    if (post == 1 && IsOwnHeadquarters()) {
      if (vr_MsgSender) vr_MsgSender->SendCommand148(9, 0, 0, std::string());
    } else if (post == 1) {
      TalkNotice(GBK("你不是此总坛的人"));
    } else {
      TalkNotice(GBK("非帮主"));
    }
    Close();
  } else if (FChosen == 2) {
    if (vr_Role1 && vr_Role1->FOrgFightSwitch > 0) {
      // A times window that is already open is left as it is; a new one is made only when there is
      // none, and it gets the text the opener passed to ShowTalk.
      if (!vr_ViewOrgFightDay) {
        vr_ViewOrgFightDay = new TMarn_ViewOrgFightDay();
        if (MenuHandler) MenuHandler->RegisterForm(vr_ViewOrgFightDay);
        vr_ViewOrgFightDay->ShowTimes(FData);
      }
    } else {
      TalkNotice(GBK("尚未开放"));
    }
    Close();
  }
}

void TMarn_NpcTalk::ChooseSiegeSide() {
  if (FChosen < 1) return;
  // For the reserved ids both ways of joining just close the talk, without a notice; watching and
  // cancelling remain open to them.
  if (TalkReservedId() && FChosen <= 2) return Close();
  const int32_t hq = org_kit::CurrentHq();
  // With an unknown headquarters no request goes out and no siege map is noted, but the talk still
  // closes below.
  const bool hqKnown = hq >= 1 && hq <= kHeadquartersCount;
  if (FChosen == 1) {
    if (TalkInTeam()) {
      TalkNotice(GBK("组队不能进入"));
    } else if (hqKnown) {
      if (IsOwnHeadquarters()) {
        TalkNotice(GBK("守方不能加入攻方"));
      } else {
        TalkPendingSiegeMap(hq);
        if (QM) QM->JoinSiegeAttack();
      }
    }
  } else if (FChosen == 2) {
    if (TalkInTeam()) {
      TalkNotice(GBK("组队不能进入"));
    } else if (hqKnown) {
      TalkPendingSiegeMap(hq);
      if (QM) QM->JoinSiegeDefence();
    }
  } else if (FChosen == 3 && hqKnown) {
    TalkPendingSiegeMap(hq);
    if (QM) QM->WatchSiege();
  }
  Close();
}

void TMarn_NpcTalk::ChooseSummit() {
  // Before the first choice the talk stays open; after one it closes whatever the choice led to, a
  // refusal included.
  if (FChosen < 1) return;
  if (FChosen == 1) {
    if (TalkInTeam())
      TalkNotice(GBK("组队不能进入"));
    else if (QM)
      QM->JoinMap6111Battle();
  } else if (FChosen == 2) {
    if (QM) QM->WatchMap6111Battle();
  }
  Close();
}

void TMarn_NpcTalk::ChooseInn() {
  if (FChosen == 1) {
    if (vr_MsgSender) vr_MsgSender->SendRequest87Sub3();
    TalkPendInnItem();
    Close();
  } else if (FChosen == 2) {
    if (TalkReservedId() || !vr_ConfirmForm) return Close();
    // The talk is only hidden while the question is up, since CallMerchant needs it afterwards; it
    // closes there for either answer.
    SetVisible(false);
    vr_ConfirmForm->Confirm(0, GBK("确定现在要呼叫商人购买物品？"), [](bool OK, int32_t) {
      // The answer arrives later, when this talk may be gone, so the callback looks up the global
      // instead of capturing this.
      if (vr_MarnNpcTalk) vr_MarnNpcTalk->CallMerchant(OK);
    });
  } else if (FChosen == 3) {
    Close();
  }
}

void TMarn_NpcTalk::CallMerchant(bool OK) {
  if (OK) {
    const uint8_t attribute = vr_CommandForm ? vr_CommandForm->FItemByte : 0;
    // Two bytes: a fixed 1, then the pending item's byte from the command panel, or 0 without a
    // panel.
    if (vr_MsgSender) vr_MsgSender->SendCommand163(15, std::string{'\x01', static_cast<char>(attribute)});
    // The merchant's goods replace those of an earlier shop.
    delete vr_KeldStore;
    vr_KeldStore = new TKeld_Store();
    // The store exists and carries its shop number before the open request goes out, so it is
    // ready when the goods arrive.
    vr_KeldStore->FShopNumber = kMerchantShop;
    if (vr_MsgSender) vr_MsgSender->SendOpenShop(kMerchantShop);
    TalkPendInnItem();
  }
  Close();
}

void TMarn_NpcTalk::ChooseRoadside() {
  if (FChosen < 1 || FChosen > 4) return;
  // A visible arrow means a reaction was already sent; further clicks must not send another.
  if (FNextButton && FNextButton->Visible) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd158_54(FChosen);
  // The reactions give way to one outcome line. It follows FPage, not the reaction clicked: kind 7
  // with FPage 3 shows row 1, column 2 whichever of the four was chosen.
  FLines.clear();
  // An outcome outside 1..4 shows no outcome line.
  if (FPage >= 1 && FPage <= 4) FLines.push_back(npc_talk_texts::RoadsideOutcome(FKind - 6, FPage - 1));
  if (FNextButton) FNextButton->SetVisible(true);
  // An answered encounter no longer times out; it waits for the arrow.
  FCounting = false;
}

// ---------------------------------------------------------------------------
// The arrow

void TMarn_NpcTalk::NextPage() {
  if (FKind == 4) return Close();
  if (IsRoadsideKind(FKind)) {
    // Outcome 2 of the first encounter is the one whose text tells of a fight, so the battle
    // starts when the player moves on from it. The other outcomes just close.
    if (FKind == 6 && FPage == 2) StartRoadsideFight(0);
    return Close();
  }
  if (!IsStoryKind(FKind)) return;
  ++FPage;
  if (FPage < StoryPageCount(FKind)) {
    SetSpeaker(StorySpeaker(FKind, FPage));
    return;
  }
  EndStory();
}

void TMarn_NpcTalk::EndStory() {
  // The pop-up still open keeps the talk on its last page.
  if (vr_SivoPop5) {
    // NextPage has already stepped past the end, so the page is set back, for kind 17 from 5 to 4.
    // The next click on the arrow then tries the ending again.
    FPage = StoryPageCount(FKind) - 1;
    return;
  }
  // This kind ends with a message instead of the pop-up. The last byte is its chapter, 5, the same
  // form Draw sends when another story kind runs out of time.
  if (FKind == 27) {
    if (vr_Commute) vr_Commute->QueueMessage(std::string{'\x9B', '\x1C', '\x02', '\x05'});
    return Close();
  }
  Tsivo_Pop_5& pop = SivoPop5OnFirstUse();
  pop.FStartTick = FStartTick;
  const int32_t elapsed = static_cast<int32_t>((vr_NowTime - FStartTick) / 1000u);
  // The pop-up inherits what is left of the 180 seconds: 50 seconds spent reading leave 130. Both
  // fields are set before Open, and the remainder never drops below 0.
  pop.FSecondsLeft = std::max(0, 180 - elapsed);
  pop.Open(2, StoryScene(FKind));
  Close();
}

void TMarn_NpcTalk::StartRoadsideFight(int32_t ObjectSlot) {
  if (!QM || !vr_SceneCtrl) return;
  Tvr_SceneCtrl& scene = *vr_SceneCtrl;
  const TKeld_Object* object = ObjectSlot != 0 && Keld_ObjArray ? Keld_ObjArray->At(ObjectSlot) : nullptr;
  // The roadside caller passes slot 0, which means no object, so the last argument below is 0 for
  // it; only an object of type 3 makes it 2.
  const bool creature = object && object->objType == 3;
  scene.SetObjectBattleOrigin(1, 1, 0, 0, creature ? 2 : 0);
  TQM& q = *QM;
  q.FReqKind = 3;
  q.FBattleMap = kRoadsideBattle;
  scene.FObjectBattle = 1;
  q.FReqFlagA = 0;
  q.FReqFlagB = 1;
  q.FDataRoot = DataRoot;
  Tvr_SceneCtrl::LoadWarRecords(q.FDataRoot + "rol\\" + std::to_string(kRoadsideBattle) + ".xxx");
  // The camp mode can be read only after the war records are loaded, which is why FReqFlagA is set
  // twice. Mode 1 also changes FReqFlagB from 1 to 3.
  q.FReqFlagA = q.FWarCamps[0].Mode();
  if (q.FReqFlagA == 1) q.FReqFlagB = 3;
  // A selected hunter is the target only when FReqOptA is 2. That field, like FReqAction, FReqOptB
  // and FReqSeed, is not set here and goes out with the value QM already holds.
  const int32_t target = q.FReqOptA == 2 && vr_HunterManager ? vr_HunterManager->FSelectedId : 0;
  SendBattleStart(target, {q.FReqAction, q.FReqOptB, q.FReqOptA, q.FReqKind, q.FReqFlagA, q.FReqFlagB}, q.FBattleMap,
                  q.FReqSeed, 0, 0);
}

// ---------------------------------------------------------------------------
// Drawing

void TMarn_NpcTalk::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  if (FPortrait < 0) {
    // The figure stands in a 120 by 120 box at the portrait's place, and the clip keeps larger
    // frames inside it.
    const TRect clip = Rect(Left + 50, Top + 58, Left + 170, Top + 178);
    const bool story = IsStoryKind(FKind);
    // The speaker stands facing the player (direction 5): a player figure in
    // its standing action 7, a special figure in its standing action 2.
    if (FFigure >= 0) {
      if (IsRoadsideKind(FKind) || (story && FFigure < 1000))
        canvas.DrawRoleFrame(Left + 110, Top + 158, static_cast<uint32_t>(FFigure), kRoleStanding, 5, 0, {}, clip);
      else
        canvas.DrawSpecialFrame(Left + 110, Top + 158, clip, FFigure, kSpecialStanding, 5, 0);
    }
  } else {
    canvas.DrawPicture(FPortrait, Left + 50, Top + 58, false);
  }
  canvas.DrawText(0, FNameX, FNameY, 0, 0xFFFF, 0, 200, 20, FSpeakerName, true);
  canvas.DrawText(0, Left + 203, Top + 46, 0, 0xFFFF, 0, 348, 18, FPrompt, true);
  if (!IsStoryKind(FKind)) {
    for (size_t i = 0; i < FLines.size(); ++i)
      canvas.DrawText(0, Left + kLineLeft, Top + kLineTop + kLineStep * static_cast<int32_t>(i), 0, 0xFFFF, 0, 348, 18,
                      FLines[i], true);
  }
  // The unsigned difference stays right when the tick counter wraps round. It is meaningful only
  // for kinds that started a countdown, so both uses test FCounting.
  const uint32_t elapsed = vr_NowTime - FStartTick;
  if (IsRoadsideKind(FKind) && FCounting) {
    canvas.DrawText(0, Left + 503, Top + 46, 0, 0xFFFF, 0, 348, 18,
                    std::to_string(300 - static_cast<int32_t>(elapsed / 1000u)) + GBK("秒"), true);
    // Left unanswered: the encounter passes without a word to the server.
    if (elapsed > kRoadsideMs) TimeOut();
  } else if (IsStoryKind(FKind)) {
    if (FPage >= 0 && static_cast<size_t>(FPage) < FLines.size())
      canvas.DrawText(0, Left + 203, Top + 248, 0, 0xFFFF, 0, 348, 18, FLines[static_cast<size_t>(FPage)], true);
    if (FCounting) {
      const int32_t left = std::max(0, 180 - static_cast<int32_t>(elapsed / 1000u));
      canvas.DrawText(0, Left + 503, Top + 46, 0, 0xFFFF, 0, 348, 18, std::to_string(left) + GBK("秒"), true);
      if (elapsed > kStoryMs) {
        // A story that runs out of time reports its chapter to the server, for example 3 for kind
        // 22. Kind 27 sends nothing here; it reports only when read to the end.
        if (FKind != 27 && vr_Commute)
          vr_Commute->QueueMessage(std::string{'\x9B', '\x1C', '\x02', static_cast<char>(StoryChapter(FKind))});
        // This runs in the middle of painting: Paint goes on using the lines and the form after
        // Draw returns, which works because Close defers the freeing.
        TimeOut();
      }
    }
  }
}

void TMarn_NpcTalk::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (!IsStoryKind(FKind)) {
    // The hovered line is drawn again in another colour over the one from Draw, so this has to
    // come after it. The hover area ends at Left + 503, the click area at Left + 551.
    const int32_t hover = LineAt(Manager.FMouseX, Manager.FMouseY, 503, 16);
    if (hover >= 0)
      WidgetCanvas().DrawText(0, Left + kLineLeft, Top + kLineTop + kLineStep * hover, 0, 0xF800, 0, 348, 16,
                              FLines[static_cast<size_t>(hover)], true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
