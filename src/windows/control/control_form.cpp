/*
 * Builds and runs the 800-wide control bar: its buttons, chat line, eight command tags and eight
 * shortcut slots, plus the texts and gauge widths for its readouts. The constructor makes the
 * children and ties their clicks and drops to the methods here, so control then arrives mostly
 * through those callbacks. The tags mirror one page of the game set's command table. Turning a
 * page reloads them from that table, while dropping or adding a command changes tag and table
 * together so that a later reload gives the same picture. The remaining methods turn role, event
 * and clock values into text.
 */
#include "windows/control/control_form.h"

#include <cstdio>

#include "app/game_set.h"
#include "data/earthly_branches.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/dlg_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form2.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/bird_button.h"
#include "windows/control/channel_pop.h"
#include "windows/control/command_form.h"
#include "windows/control/info_form.h"
#include "windows/control/short_cut_image.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"

Tvr_ControlForm* vr_ControlForm = nullptr;

namespace {

// Where the two log buttons wait while the second log is hidden.
constexpr int32_t kHiddenLogButtonTop = -57;
constexpr int32_t kHiddenBirdButtonTop = -52;
// Distances of the buttons above the second log's top, in the bar's
// coordinates (the bar's top is at 600).
constexpr int32_t kLogButtonLift = 657;
// Each lift is the bar's top of 600 plus the gap above the log, here 600 + 52, so the subtraction
// also converts a window coordinate into one of the bar.
constexpr int32_t kBirdButtonLift = 652;

int32_t BarPicture(const std::string& Name) {
  return WidgetCanvas().PictureId(Name);
}

Tvr_Button* BarButton(Tvr_GrBasic* Bar, const char* Picture, int32_t L, int32_t T, int32_t W, int32_t H) {
  auto* b = MakeChild<Tvr_Button>(Bar);
  b->Picture = BarPicture(Picture);
  b->SetBounds(L, T, W, H);
  return b;
}

// The channel button of the bar: a click steps the channel as every channel
// button does, and the bar's record of the position follows it.
class TBarChannelButton : public Tvr_DlgButton {
 public:
  TBarChannelButton(Tvr_ControlForm* Bar) : Tvr_DlgButton(Bar), FBar(Bar) {}
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override {
    // The base handler has to run first: it moves the channel on, and the two copies below must
    // take the index and caption it leaves behind.
    Tvr_DlgButton::LeftButtonDown(Shift, X, Y);
    FBar->ChatChannelPosition = ChannelIndex;
    FBar->ChannelCaption = Caption;
  }

 private:
  Tvr_ControlForm* FBar;
};

// Gives 0 while there is no own man, which matches none of the event maps tested further down.
int32_t OwnMapId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
}

}  // namespace

// Child positions are relative to the bar, so a negative top lies above it: -166 is 434 in the
// window. The callbacks capture the bar itself, which must therefore outlive its children's
// events.
Tvr_ControlForm::Tvr_ControlForm() {
  SetBounds(0, 600, 800, 170);
  SetBorder(0);
  FUpperToggle = BarButton(this, "yu011", 20, -166, 19, 19);
  FUpperToggle->OnClick = [this] { ToggleUpperPanel(); };
  FCompactToggle = BarButton(this, "yu004", 344, -139, 31, 21);
  FCompactToggle->OnClick = [this] { ToggleCompactBar(); };
  FSecondLogButton = BarButton(this, "yu007", 761, -165, 19, 19);
  FSecondLogButton->OnClick = [this] { CycleSecondLog(); };
  FBirdButton = BarButton(this, "yu006", 743, -160, 19, 18);
  FBirdButton->OnClick = [this] { ToggleBirdShown(); };

  AddChild(&ChatEdit);
  ChatEdit.SetBounds(259, -20, 277, 20);
  ChatEdit.SetMaxLength(kChatMaxBytes);
  ChatEdit.OnEnter = [this](uint16_t&, TShiftState) { SendChatLine(); };
  ChatEdit.OnPageUp = [this](uint16_t&, TShiftState) { HistoryBack(); };
  ChatEdit.OnPageDown = [this](uint16_t&, TShiftState) { HistoryForward(); };

  FChannelOpener = BarButton(this, "yu026", 164, -20, 18, 18);
  FChannelOpener->OnClick = [this] { OpenChannelPop(); };
  // The first pair turns the tag pages and the second pair the shortcut pages. ApplyCompactLayout
  // hides the four together.
  FPageButtons[0] = BarButton(this, "yu024", 528, -105, 18, 17);
  FPageButtons[0]->OnClick = [this] { PrevTagPage(); };
  FPageButtons[1] = BarButton(this, "yu025", 528, -85, 18, 17);
  FPageButtons[1]->OnClick = [this] { NextTagPage(); };
  FPageButtons[2] = BarButton(this, "yu027", 530, -60, 11, 13);
  FPageButtons[2]->OnClick = [] { PrevShortcutPage(); };
  FPageButtons[3] = BarButton(this, "yu028", 530, -38, 11, 13);
  FPageButtons[3]->OnClick = [] { NextShortcutPage(); };

  FChannelButton = new TBarChannelButton(this);
  for (int32_t i = 0; i < 8; ++i) {
    Tvr_TagButton& tag = Tags[static_cast<size_t>(i)];
    AddChild(&tag);
    // The id doubles as the slot index within a page of the command table, so it must stay equal
    // to the tag's place in the array.
    tag.Id = i;
    // A step of 42 leaves 6 pixels between tags of 36. The last one starts at 190 + 294 = 484 and
    // ends at 520, just short of the page buttons at 528.
    tag.SetBounds(190 + 42 * i, -102, 36, 36);
    tag.SetShowHint(true);
    tag.OnCommand = [this](int32_t CommandId) { TagCommand(CommandId); };
    tag.OnDrop = [this](Tvr_TagButton* Tag, Tvr_GrBasic* Target) { TagDropped(Tag, Target); };
  }
  for (int32_t i = 0; i < 8; ++i) {
    auto* slot = MakeChild<Tvr_ShortCutImage>(this);
    slot->Id = i;
    slot->SetBounds(190 + 42 * i, -62, 36, 36);
    slot->OnDrop = [this](Tvr_GrBasic* Source, void* Target) { ShortcutDropped(Source, Target); };
    FShortcutSlots[static_cast<size_t>(i)] = slot;
  }
  FBird = MakeChild<Tvr_BirdButton>(this);

  FPanelPic = BarPicture("yu009");
  FPanelTopPic = BarPicture("yu010");
  FFramePic = BarPicture("yu022");
  FSmallFramePic = BarPicture("yu023");
  FBackPic2 = BarPicture("yu002");
  FBackPic3 = BarPicture("yu003");
  FBackPic1 = BarPicture("yu001");
  FClockPic = BarPicture("yu008");
  for (size_t i = 0; i < FIconPics.size(); ++i) FIconPics[i] = BarPicture("yu04" + std::to_string(i + 1));
  static const char* const kLong[4] = {"yu016", "yu017", "yu014", "yu015"};
  static const char* const kShort[4] = {"yu020", "yu021", "yu018", "yu019"};
  for (size_t i = 0; i < 4; ++i) {
    FLongGaugePics[i] = BarPicture(kLong[i]);
    FShortGaugePics[i] = BarPicture(kShort[i]);
  }
  for (size_t i = 0; i < FNumberPics.size(); ++i) {
    char name[16];
    // The number is padded to three digits: index 0 gives yu048 and index 9 gives yu057. The icons
    // above count up from yu041, so more than seven of them would run into these names.
    std::snprintf(name, sizeof name, "yu%.3d", static_cast<int>(48 + i));
    FNumberPics[i] = BarPicture(name);
  }
  // The channel button updates this copy only on a click, so it is filled once here, after the
  // button exists.
  ChannelCaption = FChannelButton->Caption;
  FLastSendTick = vr_NowTime;
}

// -- Layout ------------------------------------------------------------------------

void Tvr_ControlForm::ClearBattleRecord() {
  FRevealFlags = {};
  FCountdownState = 0;
}

// Wider than ClearBattleRecord, which leaves the puzzle tables, kill counter and scores alone.
void Tvr_ControlForm::ClearAllBattleRecords() {
  FPuzzleTables = {};
  ClearBattleRecord();
  FKillCounter = 0;
  FScoreThreshold = 0;
  FScore = 0;
}

void Tvr_ControlForm::ToggleUpperPanel() {
  FUpperPanel = FUpperPanel ? 0 : 1;
  if (FUpperToggle) FUpperToggle->SetBounds(20, FUpperPanel ? -58 : -166, 19, 19);
}

void Tvr_ControlForm::ToggleCompactBar() {
  FCompactBar = FCompactBar ? 0 : 1;
  ApplyCompactLayout();
}

// Brings the widgets in line with FCompactBar. Each is touched only when its present state
// differs, so repeated calls change nothing. The toggle itself stays visible in both layouts and
// moves down to -53 in the compact one, where the tags and slots no longer take up room.
void Tvr_ControlForm::ApplyCompactLayout() {
  const bool full = FCompactBar == 0;
  if (FCompactToggle && FCompactToggle->Top != (full ? -139 : -53))
    FCompactToggle->SetBounds(344, full ? -139 : -53, 31, 21);
  for (Tvr_Button* b : FPageButtons)
    if (b && (b->Visible != 0) != full) b->SetVisible(full);
  for (Tvr_TagButton& t : Tags)
    if ((t.Visible != 0) != full) t.SetVisible(full);
  for (Tvr_GrBasic* s : FShortcutSlots)
    if (s && (s->Visible != 0) != full) s->SetVisible(full);
}

// With the log's top at 500 the log button goes to 500 - 657 = -157 in the bar, which is 443 in
// the window and 57 above the log.
void Tvr_ControlForm::PlaceLogButtons(int32_t LogTop) {
  if (FSecondLogButton) FSecondLogButton->SetBounds(761, LogTop - kLogButtonLift, 19, 19);
  if (FBirdButton) FBirdButton->SetBounds(743, LogTop - kBirdButtonLift, 19, 18);
}

// The branch goes by the state before the click. From 0 or 1 the log is hidden and the buttons
// drop to their waiting places; from 2 it is shown and the state, briefly 3, wraps to 0.
void Tvr_ControlForm::CycleSecondLog() {
  const int32_t old = FSecondLogState;
  ++FSecondLogState;
  if (old > 1) {
    if (vr_NoteForm2) {
      vr_NoteForm2->SetVisible(true);
      PlaceLogButtons(vr_NoteForm2->Top);
    }
  } else {
    if (vr_NoteForm2) vr_NoteForm2->SetVisible(false);
    if (FSecondLogButton) FSecondLogButton->SetBounds(761, kHiddenLogButtonTop, 19, 19);
    if (FBirdButton) FBirdButton->SetBounds(743, kHiddenBirdButtonTop, 19, 18);
  }
  if (FSecondLogState > 2) FSecondLogState = 0;
}

// Mode 1 turns to 2 with the leaving picture, and modes 0 and 2 turn to 1 with the arriving one.
// Any other mode keeps its picture, but its frame count still restarts.
void Tvr_ControlForm::ToggleBirdShown() {
  if (!FBird) return;
  if (FBird->FMode == 1) {
    FBird->Picture = FBird->FLeavePicture;
    FBird->FMode = 2;
  } else if (FBird->FMode == 0 || FBird->FMode == 2) {
    FBird->Picture = FBird->FArrivePicture;
    FBird->FMode = 1;
  }
  FBird->FFrame = 0;
}

void Tvr_ControlForm::OpenChannelPop() {
  if (MenuHandler && vr_ChannelPop) MenuHandler->OpenPopup(vr_ChannelPop);
}

// -- Tags --------------------------------------------------------------------------------

int32_t Tvr_ControlForm::TagPage() {
  // Pages count from 1. The fallback of 1 keeps the range checks of the callers satisfied when
  // there is no game set.
  return vr_GameSet ? vr_GameSet->CommandPage : 1;
}

// The race menu is asked first, so a tag does nothing while that menu blocks.
void Tvr_ControlForm::TagCommand(int32_t CommandId) {
  if (vr_SharkRaceMenu && vr_SharkRaceMenu->Blocks()) return;
  if (vr_CommandForm) vr_CommandForm->DoCommand(CommandId);
}

// Page 1 is row 0 of the table. Without a game set the tags are loaded with -1, the mark of an
// empty slot.
void Tvr_ControlForm::LoadTagPage() {
  const int32_t page = TagPage();
  vd::CheckIndex(page, 1, kTagPages);
  for (size_t i = 0; i < Tags.size(); ++i)
    Tags[i].LoadCommand(vr_GameSet ? vr_GameSet->CommandTable[static_cast<size_t>(page - 1)][i] : -1);
}

// The target decides the outcome: another tag of the bar swaps contents with this one, no target
// at all empties this one, and the tag itself or any other widget leaves things as they were.
void Tvr_ControlForm::TagDropped(Tvr_TagButton* Tag, Tvr_GrBasic* Target) {
  if (!Tag || Target == Tag) return;
  Tvr_TagButton* target = nullptr;
  for (Tvr_TagButton& t : Tags)
    if (&t == Target) target = &t;
  if (Target && !target) return;
  const int32_t page = TagPage();
  vd::CheckIndex(page, 1, kTagPages);
  vd::CheckIndex(Tag->Id, 0, 7);
  if (target) {
    // The three fields are what a tag shows and runs, so they move as a set. The table entries are
    // swapped too, or the next page load would bring the old order back.
    std::swap(Tag->FEmpty, target->FEmpty);
    std::swap(Tag->FCommand, target->FCommand);
    std::swap(Tag->Picture, target->Picture);
    if (vr_GameSet) {
      auto& slots = vr_GameSet->CommandTable[static_cast<size_t>(page - 1)];
      vd::CheckIndex(target->Id, 0, 7);
      std::swap(slots[static_cast<size_t>(Tag->Id)], slots[static_cast<size_t>(target->Id)]);
    }
    return;
  }
  Tag->FEmpty = true;
  Tag->FCommand = -1;
  Tag->Picture = -1;
  if (vr_GameSet) vr_GameSet->CommandTable[static_cast<size_t>(page - 1)][static_cast<size_t>(Tag->Id)] = -1;
}

// Pages do not wrap around: this stops at page 1 and NextTagPage at the last one.
void Tvr_ControlForm::PrevTagPage() {
  if (!vr_GameSet || vr_GameSet->CommandPage < 2) return;
  --vr_GameSet->CommandPage;
  LoadTagPage();
}

void Tvr_ControlForm::NextTagPage() {
  if (!vr_GameSet || vr_GameSet->CommandPage >= kTagPages) return;
  ++vr_GameSet->CommandPage;
  LoadTagPage();
}

// Puts the command into the first free slot from the current page onwards; earlier pages are not
// searched, and a command already on a tag is not looked for. If page 1 is full and page 2 has
// slot 3 free, the bar ends up showing page 2 with the command there. When no page has room
// nothing is stored, and the bar is left on the last page.
void Tvr_ControlForm::AddTag(int32_t CommandId) {
  if (!vr_GameSet) return;
  const int16_t id = vd::Narrow<int16_t>(CommandId);
  for (;;) {
    const int32_t page = vr_GameSet->CommandPage;
    vd::CheckIndex(page, 1, kTagPages);
    auto& slots = vr_GameSet->CommandTable[static_cast<size_t>(page - 1)];
    for (size_t s = 0; s < slots.size(); ++s) {
      if (slots[s] != -1) continue;
      slots[s] = id;
      Tags[s].LoadCommand(id);
      return;
    }
    // This exit is what ends the loop when the pages are full, since NextTagPage does nothing on
    // the last page and the same slots would be scanned forever.
    if (page >= kTagPages) return;
    NextTagPage();
  }
}

// -- Status ------------------------------------------------------------------------------

std::string Tvr_ControlForm::StatusText() const {
  std::string text;
  if (vr_Role1)
    for (int32_t n = 1; n <= 27; ++n)
      if (vr_Role1->StatusCounter(n) != 0) text += info_sheet::StatusName(n) + " ";
  if (vr_InfoForm && (!vr_InfoForm->PoisonResistText.empty() || !vr_InfoForm->ItemPoisonResistText.empty()))
    text += vr_InfoForm->PoisonResistText + " " + vr_InfoForm->ItemPoisonResistText;
  if (vr_Role1 && vr_Role1->FExpectingValue != 0) text += GBK("怀孕中");
  // The fallback word appears only if counters, poison texts and the expecting value have all
  // added nothing.
  return text.empty() ? GBK("无") : text;
}

// Asks the 27 counters alone. The poison texts and the expecting value, which StatusText also
// lists, do not count here.
bool Tvr_ControlForm::HasStatus() const {
  if (!vr_Role1) return false;
  for (int32_t n = 1; n <= 27; ++n)
    if (vr_Role1->StatusCounter(n) != 0) return true;
  return false;
}

bool Tvr_ControlForm::IsOnEventKind4Map() const {
  if (FEventKind != 4) return false;
  const int32_t map = OwnMapId();
  // Map 3306 lies between the accepted ones but is not among them.
  return (map >= 3301 && map <= 3305) || map == 3307;
}

// -- Texts -------------------------------------------------------------------------------

std::string Tvr_ControlForm::ClockText(int32_t Hour, int32_t Minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", Hour, Minute);
  return text;
}

std::string Tvr_ControlForm::PositionText(int64_t X, int64_t Y) {
  char text[48];
  std::snprintf(text, sizeof text, "%5lld,%5lld", static_cast<long long>(X), static_cast<long long>(Y));
  return text;
}

// Month and Day count from 0 and are shown one higher, while Hour is an index from 0 to 11 into
// the double-hour names and Quarter is printed as given. One-digit values get an extra space to
// keep the columns steady: Day 4 shows as 5 after two spaces, Day 9 as 10 after one.
std::string Tvr_ControlForm::CalendarText(int32_t Month, int32_t Day, int32_t Hour, int32_t Quarter) {
  const int32_t month = Month + 1, day = Day + 1;
  std::string text = (month < 10 ? " " : "") + std::to_string(month) + GBK("月");
  text += (day < 10 ? "  " : " ") + std::to_string(day) + GBK("日");
  // A double-hour the clock message never gives shows no name.
  text += " " + (Hour >= 0 && Hour < 12 ? DoubleHourNames()[static_cast<size_t>(Hour)] : std::string()) + GBK("时");
  text += " " + std::to_string(Quarter) + GBK("刻");
  return text;
}

// Unlike in CalendarText, month and day are printed as passed in. Only the game year is raised by
// one, in 64 bits so that the largest 32-bit year cannot overflow.
std::string Tvr_ControlForm::DateHintText(int32_t Year, int32_t Month, int32_t Day, int32_t GameYear) {
  char year[16];
  std::snprintf(year, sizeof year, "%04d", Year);
  return year + GBK("年") + std::to_string(Month) + GBK("月") + std::to_string(Day) + GBK("日") + GBK("苍岚") +
         std::to_string(static_cast<int64_t>(GameYear) + 1) + GBK("年");
}

std::string Tvr_ControlForm::EventText() const {
  // The table keeps addresses across calls, so the strings GBK yields must live as long as the
  // program. Kind 3 picks entry 2; a kind outside 1 to 4 gives an empty text before the table is
  // read.
  static const std::string* const kWords[4] = {&GBK("盗贼"), &GBK("妖物"), &GBK("黄金猪"), &GBK("鬼怪")};
  if (FEventKind < 1 || FEventKind > 4) return {};
  return GBK("剩余") + *kWords[FEventKind - 1] + GBK("：") + std::to_string(FEventCount);
}

// -- Gauges ------------------------------------------------------------------------------

int32_t Tvr_ControlForm::GaugeWidth(int64_t C, int64_t M, int32_t W) {
  // Without a maximum nothing is drawn, whatever the value.
  if (M <= 0) return 0;
  // A value above the maximum is held to the full width. Below it the division rounds down: 50 of
  // 200 on a width of 120 gives 30, and 1 of 1000 on a width of 100 gives 0. Negative values end
  // at 0 as well.
  if (C >= M && C > 0) return W;
  const int64_t width = C * W / M;
  return width < 0 ? 0 : static_cast<int32_t>(width);
}
