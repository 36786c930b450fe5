/*
 * Shows a player's children one at a time, with their data beside an animated figure, or passes
 * the grown-up ones to the list window. ShowChildren decodes the server's records and picks one of
 * these two ways by mode; LoadVisits supplies the visit dates, which may arrive separately.
 * ShowChild prepares the texts and restarts the animation for the child at FIndex, so FIndex has
 * to be set before it is called. From then on each Draw runs Animate, a state machine in FState: 1
 * turns on the spot, 2 talks, 3 walks, 4 is hidden and 5 stands still.
 */
#include "features/family/marn_view_child.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/file_log.h"
#include "base/frame_tick.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/random.h"
#include "resources/sound_form.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/menu_helpers.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "windows/list_window.h"
#include "world/own/role.h"

namespace {

constexpr int32_t kViewChildBaby = 10590;

void ViewChildNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Callers add 1 to the result and use it as a 1-based table position, so they rely on it lying in
// 0..Range-1.
uint32_t ViewChildRandom(uint32_t Range) {
  return vd::Rng().Next(Range);
}

// Low byte first: the bytes 5E 29 (hex) give 10590. Reading byte by byte works at any offset in
// the packed record.
uint16_t ViewChildWord(const uint8_t* P) {
  return static_cast<uint16_t>(P[0] | (P[1] << 8));
}

// Builds the 64 bits from the last byte down to the first, so the value is read as little-endian
// on any host. The memcpy then reinterprets the bits without breaking aliasing rules.
double ViewChildDouble(const uint8_t* P) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | P[i];
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Fixed offsets in a packed record: the names start 17 bytes apart at 10, 27 and 44, and the last
// byte read is 62. The caller has already checked the payload length.
ChildInfoRecord ReadChildInfo(const uint8_t* P) {
  ChildInfoRecord c;
  c.Id = ViewChildWord(P);
  c.Guardian = P[2];
  c.Sex = P[3];
  c.Stage = P[4];
  c.TakenBack = P[5];
  // The top byte is widened to unsigned before the shift, because shifting a value of 128 or more
  // by 24 would not fit a signed int.
  c.Birthday = static_cast<uint32_t>(P[6] | (P[7] << 8) | (P[8] << 16)) | (static_cast<uint32_t>(P[9]) << 24);
  c.Name.load(P + 10);
  c.Father.load(P + 27);
  c.Mother.load(P + 44);
  c.FatherAffection = P[61];
  c.MotherAffection = P[62];
  return c;
}

// Reads a count byte and that many fixed-size records; false when the
// payload is shorter than it says.
template <typename Record, typename Reader>
bool ReadViewChildRecords(const std::string& Payload, Reader Read, std::vector<Record>& Out) {
  if (Payload.empty()) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(Payload.data());
  const size_t count = p[0];
  // The whole length is checked before Out is cleared, so a short payload leaves the caller's
  // vector as it was. Bytes after the last record are ignored.
  if (Payload.size() < 1 + count * Record::kSize) return false;
  Out.clear();
  for (size_t i = 0; i < count; ++i) Out.push_back(Read(p + 1 + i * Record::kSize));
  return true;
}

void ViewChildText(int32_t X, int32_t Y, uint16_t Fore, const std::string& Text) {
  WidgetCanvas().DrawText(0, X, Y, 0, Fore, 0, 250, 30, Text, true);
}

// 16 points are 100 %, and the division drops the fraction: 5 gives 500 / 16 = 31, shown as "31
// %".
std::string AffectionText(uint8_t Value) {
  return std::to_string(static_cast<int32_t>(Value * 100 / 16)) + " %";
}

// The figure number also drives the animation, since Animate and NextTarget branch on it, not on
// the stage. Stage 1 has the same figure for both sexes, and a stage outside 1..4 uses the last
// column.
int32_t FigureOf(uint8_t Stage, uint8_t Sex) {
  static constexpr int32_t boys[4] = {10590, 10591, 10592, 10593};
  static constexpr int32_t girls[4] = {10590, 10594, 10595, 10596};
  const int32_t i = Stage >= 1 && Stage <= 4 ? Stage - 1 : 3;
  return Sex == 2 ? girls[i] : boys[i];
}

}  // namespace

TMarn_ViewChild::TMarn_ViewChild() {
  // Stays hidden until ShowChildren has found a child to show.
  Visible = 0;
  SetBounds(180, 70, 500, 399);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  FBackPicture = canvas.PictureId("clrball3");
  FScenePicture = canvas.PictureId("clrball4");
  FFramePicture = canvas.PictureId("lote02");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(474, 9, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
  FPreviousButton = MakeChild<Tvr_Button>(this);
  FPreviousButton->Picture = canvas.PictureId("map011");
  FPreviousButton->SetBounds(50, 320, 25, 25);
  FPreviousButton->OnClick = [this] { ShowPrevious(); };
  FNextButton = MakeChild<Tvr_Button>(this);
  FNextButton->Picture = canvas.PictureId("map012");
  FNextButton->SetBounds(160, 320, 25, 25);
  FNextButton->OnClick = [this] { ShowNext(); };
}

TMarn_ViewChild::~TMarn_ViewChild() {
  if (vr_ViewChild == this) vr_ViewChild = nullptr;
}

// Mode 1 opens the visiting view and mode 2 lists the children who can be taken back. On every
// path that does not end in the visiting view the window closes itself.
void TMarn_ViewChild::ShowChildren(int32_t Mode, const std::string& Payload) {
  std::vector<ChildInfoRecord> all;
  if (!ReadViewChildRecords<ChildInfoRecord>(Payload, ReadChildInfo, all)) {
    WriteErrorLog("child visit: short list of children (" + std::to_string(Payload.size()) + " bytes)");
    Close();
    return;
  }
  // The stage indexes the figure and start tables: a record outside 1..5 is
  // left out.
  std::vector<ChildInfoRecord> records;
  for (const ChildInfoRecord& c : all) {
    if (c.Stage >= 1 && c.Stage <= 5)
      records.push_back(c);
    else
      WriteErrorLog("child visit: child " + std::to_string(c.Id) + " has growth stage " + std::to_string(c.Stage));
  }
  if (Mode == 1) {
    FChildren.clear();
    // Iterates over copies because the stage may be lowered. A stage 5 child with affections 16
    // and 12 is kept as stage 4, while one with 16 and 16 stays at 5 and is left out.
    for (ChildInfoRecord c : records) {
      // A grown-up child is still visited until both parents are fully close.
      if (c.Stage == 5 && !(c.FatherAffection >= 16 && c.MotherAffection >= 16)) c.Stage = 4;
      if (c.Stage < 5) FChildren.push_back(c);
    }
    if (FChildren.empty()) {
      ViewChildNotice(GBK("目前没有未成年小孩可以探视"));
      Close();
      return;
    }
    // Fits a byte, because the payload's own count is a single byte.
    FChildCount = static_cast<uint8_t>(FChildren.size());
    FIndex = 0;
    ShowChild(FChildren[0].Stage, FChildren[0].Sex);
    SetVisible(true);
    if (MenuHandler) {
      MenuHandler->SetFocus(this);
      MenuHandler->SetModal(true, this);
    }
    // The first child has nobody before it, so only the next button can be of use, and with a
    // single child neither is.
    FPreviousButton->SetVisible(false);
    if (FChildCount == 1) FNextButton->SetVisible(false);
    return;
  }
  if (Mode != 2) {
    WriteErrorLog("child visit: unknown mode " + std::to_string(Mode));
    Close();
    return;
  }
  FChildren.clear();
  std::string text;
  // Each grown-up child adds a flag, its id and its name, each preceded by "@#@". Child 12 named
  // X, already taken back, gives "@#@1@#@12@#@X".
  for (const ChildInfoRecord& c : records) {
    if (c.Stage != 5) continue;
    FChildren.push_back(c);
    text += "@#@";
    text += c.TakenBack ? "1" : "0";
    text += "@#@" + std::to_string(c.Id) + "@#@" + c.Name.str();
  }
  if (FChildren.empty()) {
    ViewChildNotice(GBK("目前没有成年小孩可以领回"));
    Close();
    return;
  }
  // The text is a local string, so it stays valid although the window has just been queued for
  // freeing.
  Close();
  FillListWindow(255, 117, text);
}

// An empty or short payload keeps the visits already held. In each case the texts of the current
// child are then refreshed, provided there is one. When the visits arrive before the children,
// ShowChild picks them up later.
void TMarn_ViewChild::LoadVisits(const std::string& Payload) {
  if (!Payload.empty()) {
    std::vector<ChildVisitRecord> visits;
    const auto read = [](const uint8_t* P) {
      ChildVisitRecord v;
      v.Id = ViewChildWord(P);
      v.FatherVisit = ViewChildDouble(P + 2);
      v.MotherVisit = ViewChildDouble(P + 10);
      return v;
    };
    if (ReadViewChildRecords<ChildVisitRecord>(Payload, read, visits))
      FVisits = std::move(visits);
    else
      WriteErrorLog("child visit: short visit list (" + std::to_string(Payload.size()) + " bytes)");
  }
  if (FIndex >= FChildren.size()) return;
  const uint16_t id = FChildren[FIndex].Id;
  LastVisitText(1, id, FFatherVisitText);
  LastVisitText(2, id, FMotherVisitText);
}

// Month and day are not padded but hours and minutes are, as in "2003/5/7,09:04". The caller has
// already checked that the value is in range.
std::string TMarn_ViewChild::VisitDateText(double Value) {
  const platform::LocalTime t = platform::DecodeDateTime(Value);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%d/%d/%d,%02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return buffer;
}

// Parent 1 selects the father's date and any other value the mother's. A value below 1.0 means
// that no visit has been recorded.
void TMarn_ViewChild::LastVisitText(int32_t Parent, uint16_t ChildId, std::string& Text) const {
  for (const ChildVisitRecord& v : FVisits) {
    if (v.Id != ChildId) continue;
    const double value = Parent == 1 ? v.FatherVisit : v.MotherVisit;
    // Far outside any calendar a date cannot be shown: taken as never.
    Text = value < 1.0 || !platform::DateTimeInRange(value) ? GBK("没有探视过") : VisitDateText(value);
    return;
  }
}

// The child calls the viewing player, so the words follow the gender of the player's own role, not
// the child's guardian.
std::string TMarn_ViewChild::ParentSpeech() const {
  return vr_Role1 && vr_Role1->FGender == 1 ? "Pa..Pa.." : "Ma..Ma..";
}

// Resets position, figure, speech and turn counters for one child. Texts are built here once per
// child, so Draw only has to print them.
void TMarn_ViewChild::ShowChild(uint8_t Stage, uint8_t Sex) {
  static constexpr int32_t startX[4] = {120, 115, 115, 115};
  static constexpr int32_t startY[4] = {260, 270, 260, 260};
  const int32_t s = Stage >= 1 && Stage <= 4 ? Stage - 1 : 3;
  FSprite = FigureOf(Stage, Sex);
  FX = startX[s];
  FY = startY[s];
  FSexText = Sex == 1 ? GBK("男") : Sex == 2 ? GBK("女") : std::string();
  if (Stage == 1) {
    // The six points are shifted by 25 and 150 into window coordinates: {25, 25} becomes {50,
    // 175}.
    static constexpr int16_t points[6][2] = {{25, 25}, {156, 25}, {25, 102}, {156, 102}, {25, 176}, {156, 176}};
    for (size_t i = 0; i < 6; ++i) FWalkPoints[i] = {static_cast<int16_t>(points[i][0] + 25),
                                                     static_cast<int16_t>(points[i][1] + 150)};
  } else if (Stage == 2) {
    // Stage 2 walks along one horizontal line: y is fixed at 417 and x falls in 55..484.
    for (TPoint16& p : FWalkPoints) p = {static_cast<int16_t>(ViewChildRandom(430) + 55), 417};
  }
  FSpeech = ParentSpeech();
  FAction = 1;
  FHidden = false;
  // The number of full turns before the child does something else: 1..3 for stages 1 and 2, 1..5
  // for stage 3. Stage 4 needs none, as Animate does not count turns for its figures.
  if (Stage == 1 || Stage == 2)
    FTurnLimit = static_cast<uint8_t>(ViewChildRandom(3) + 1);
  else if (Stage == 3)
    FTurnLimit = static_cast<uint8_t>(ViewChildRandom(5) + 1);
  else if (Stage == 4) {
    if (Sex == 1) {
      FAction = 2;
      FSpeech = GBK("我要做一位大侠");
    } else {
      FSpeech = GBK("我是一个乖乖女");
    }
  }
  if (FIndex < FChildren.size()) {
    const ChildInfoRecord& c = FChildren[FIndex];
    // Guardian 1 names the mother; any other value names the father.
    FGuardianText = c.Guardian == 1 ? c.Mother.str() : c.Father.str();
    FBirthdayText = GameCalendarText(c.Birthday);
    FFatherAffectionText = AffectionText(c.FatherAffection);
    FMotherAffectionText = AffectionText(c.MotherAffection);
    LastVisitText(1, c.Id, FFatherVisitText);
    LastVisitText(2, c.Id, FMotherVisitText);
  }
  PickPlayPoints();
  FTurnCount = 0;
  FTurnsDone = false;
  FFrame = 0;
  FLastPoint = 0;
  FState = 1;
}

// The index stops at 0, and the next button comes back because moving back leaves a child after
// the current one.
void TMarn_ViewChild::ShowPrevious() {
  if (FIndex > 0) --FIndex;
  FNextButton->SetVisible(true);
  if (FIndex == 0) FPreviousButton->SetVisible(false);
  if (FIndex < FChildren.size()) ShowChild(FChildren[FIndex].Stage, FChildren[FIndex].Sex);
}

// Mirrors ShowPrevious: the index stops at the last child, where the next button disappears.
void TMarn_ViewChild::ShowNext() {
  if (FIndex + 1 < FChildCount) ++FIndex;
  FPreviousButton->SetVisible(true);
  if (FIndex + 1 >= FChildCount) FNextButton->SetVisible(false);
  if (FIndex < FChildren.size()) ShowChild(FChildren[FIndex].Stage, FChildren[FIndex].Sex);
}

void TMarn_ViewChild::PickPlayPoints() {
  const uint32_t r = ViewChildRandom(10) + 1;
  if (r % 2 == 0)
    FPlayPoints = {TPoint16{30, 0}, TPoint16{500, 0}, TPoint16{550, 589}};
  else
    FPlayPoints = {TPoint16{480, 0}, TPoint16{0, 0}, TPoint16{0, 589}};
}

// The starting point and tick are stored because state 3 computes the position from the time
// elapsed since the start, not by adding steps. FX and FY must therefore hold the real position
// when this is called.
void TMarn_ViewChild::SetTarget(int32_t X, int32_t Y, uint32_t Now) {
  FTargetX = X;
  FTargetY = Y;
  FFromX = FX;
  FFromY = FY;
  FDirection = static_cast<uint8_t>(DirectionTo(FX, FY, FTargetX, FTargetY));
  FAction = 1;
  FMoveTick = Now;
}

void TMarn_ViewChild::NextTarget(uint32_t Now) {
  // Repeats the draw until the point differs from the last one. FLastPoint is 0 after ShowChild,
  // which matches none of the points 1..6, so the first draw is accepted.
  const auto walkPoint = [this, Now] {
    uint8_t point = 0;
    do point = static_cast<uint8_t>(ViewChildRandom(6) + 1);
    while (point == FLastPoint);
    FLastPoint = point;
    SetTarget(FWalkPoints[point - 1].X, FWalkPoints[point - 1].Y, Now);
  };
  if (FSprite == kViewChildBaby) {
    // The baby first makes five walks between the fixed points, then five random ones, and then
    // follows the play route. FWalkCount is not reset when it reappears, so later rounds begin
    // with the random walks.
    if (FWalkCount <= 4) {
      walkPoint();
      ++FWalkCount;
    } else if (FPlaying) {
      ++FPlayStep;
      // Steps 1 to 3 walk the route, and the fourth call hides the baby. Arrive does not touch
      // FState after this call, so state 4 set here stays in force.
      if (FPlayStep >= 4) {
        FPlaying = false;
        FHidden = true;
        FHideTick = Now;
        FState = 4;
        return;
      }
      // The last leg runs 15 times as fast as the others, with a sound. State 4 sets the speed
      // back to 100.
      if (FPlayStep == 3) {
        FSpeed = 1500;
        PlaySoundEffect("sg09", false);
      } else {
        FSpeed = 100;
      }
      const TPoint16 p = FPlayPoints[FPlayStep - 1];
      SetTarget(p.X, p.Y + 50, Now);
    } else {
      // Gives x in 11..490 and y in 61..439.
      SetTarget(static_cast<int32_t>(ViewChildRandom(480)) + 11, static_cast<int32_t>(ViewChildRandom(379)) + 11 + 50,
                Now);
      if (++FRandomWalks > 4) {
        FPlaying = true;
        FRandomWalks = 0;
      }
    }
  } else if (FSprite == 10591 || FSprite == 10594) {
    walkPoint();
  }
}

// Changes the words but does not open the bubble, which appears when the figure is clicked.
void TMarn_ViewChild::StartTalk(uint32_t Now) {
  FState = 2;
  FAction = 2;
  FTalkTick = Now;
  if (FSprite == kViewChildBaby)
    FSpeech = GBK("我要喝Ne..Ne..");
  else if (FSprite == 10591 || FSprite == 10594)
    FSpeech = GBK("我要学英文");
}

void TMarn_ViewChild::Arrive(uint32_t Now) {
  // 3, 6 and 9 out of 1..10 start a talk, so three arrivals in ten do. During the play route there
  // is no talk, so the route runs through to its end.
  const uint32_t r = ViewChildRandom(10) + 1;
  if (r % 3 == 0 && !FPlaying)
    StartTalk(Now);
  else
    NextTarget(Now);
}

// Advances everything that depends on time. Tick differences are unsigned, so they stay right when
// the counter wraps around. At most one frame step is made per call, however long the pause was.
void TMarn_ViewChild::Animate(uint32_t Now) {
  if (Now - FFrameTick > 80) {
    FFrame = static_cast<uint8_t>((FFrame + 1) % 8);
    FFrameTick = Now;
  }
  if (FSpeechShown && Now - FSpeechTick > 3000) FSpeechShown = false;
  switch (FState) {
    case 1:
      if (Now - FTurnTick <= 800) break;
      FTurnTick = Now;
      // One step per 800 ticks through directions 0..7; only the wrap back to 0 counts as a full
      // turn.
      if (++FDirection <= 7) break;
      FDirection = 0;
      if ((FSprite == kViewChildBaby || FSprite == 10591 || FSprite == 10594) && !FTurnsDone) {
        if (++FTurnCount >= FTurnLimit) {
          FTurnsDone = true;
          NextTarget(Now);
          FState = 3;
        }
      } else if (FSprite == 10592 || FSprite == 10595) {
        // When its turns are used up, this figure stops in state 5, which has no case below, so it
        // stands there until ShowChild runs again.
        if (++FTurnCount >= FTurnLimit) {
          FAction = 2;
          FState = 5;
          FDirection = 4;
          FSpeech = GBK("转得好累，不想转啦！");
          FSpeechShown = true;
          FSpeechTick = Now;
        }
      }
      break;
    case 2:
      if (Now - FTalkTick <= 3000) break;
      FDirection = static_cast<uint8_t>(ViewChildRandom(3) + 3);
      NextTarget(Now);
      FState = 3;
      FSpeech = ParentSpeech();
      break;
    case 3: {
      const int32_t dx = FTargetX - FFromX, dy = FTargetY - FFromY;
      // Start and target can coincide, for instance when two random points are equal. The distance
      // would then be 0, and the division below needs it to be positive.
      if (dx == 0 && dy == 0) {
        Arrive(Now);
        break;
      }
      const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
      const double t = static_cast<double>(Now - FMoveTick);
      // The distance covered is FSpeed * t / 2000. Going from x 120 to 420 at speed 100, after
      // 3000 ticks the child has moved 150 and stands at 270.
      int32_t x = static_cast<int32_t>(std::trunc(dx * static_cast<double>(FSpeed) * t / (d * 2000) + FFromX));
      int32_t y = static_cast<int32_t>(std::trunc(dy * static_cast<double>(FSpeed) * t / (d * 2000) + FFromY));
      // The adjustment to an even sum must come before the clamping. A target with an odd sum
      // would otherwise be pushed off by one each time, and the equality test for arrival would
      // fail.
      if ((x + y) % 2 != 0) ++x;
      if ((dx >= 0 && x > FTargetX) || (dx < 0 && x < FTargetX)) x = FTargetX;
      if ((dy >= 0 && y > FTargetY) || (dy < 0 && y < FTargetY)) y = FTargetY;
      FX = x;
      FY = y;
      if (FX == FTargetX && FY == FTargetY) Arrive(Now);
      break;
    }
    case 4:
      // After 5000 hidden ticks the baby returns to its starting place with its play counters
      // cleared. Position, speed and FPlaying have to be reset before NextTarget, which reads them
      // to plan the next walk.
      if (Now - FHideTick <= 5000) break;
      FPlayStep = 0;
      FRandomWalks = 0;
      FHidden = false;
      FPlaying = false;
      FX = 120;
      FY = 260;
      FSpeed = 100;
      PickPlayPoints();
      NextTarget(Now);
      FState = 3;
      FSpeech = GBK("好好玩...");
      FSpeechShown = true;
      FSpeechTick = Now;
      break;
    default:
      break;
  }
}

void TMarn_ViewChild::Draw() {
  // Time advances only through drawing, so a hidden window does not animate.
  Animate(FrameTick);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(FBackPicture, Left, Top, true);
  canvas.DrawPicture(FScenePicture, Left + 28, Top + 100, true);
  canvas.DrawPicture(FFramePicture, Left + 225, Top + 45, true);
  static const std::string* const labels[10] = {
      &GBK("姓名:"),     &GBK("性别:"),   &GBK("生日:"),
      &GBK("父亲名字:"), &GBK("母亲名字:"), &GBK("监护人:"),
      &GBK("父亲对小孩的亲密度:"), &GBK("母亲对小孩的亲密度:"), &GBK("父亲上次探视时间:"),
      &GBK("母亲上次探视时间:")};
  // Labels are 25 apart from Top + 60, and the values below repeat those heights by hand, so a
  // moved row has to be changed in both places.
  for (int32_t k = 0; k < 10; ++k) ViewChildText(Left + 234, Top + 60 + 25 * k, 31, *labels[k]);
  if (FIndex >= FChildren.size()) return;
  const ChildInfoRecord& c = FChildren[FIndex];
  ViewChildText(Left + 276, Top + 60, 0xFFFF, c.Name.str());
  ViewChildText(Left + 276, Top + 85, 0xFFFF, FSexText);
  ViewChildText(Left + 276, Top + 110, 0xFFFF, FBirthdayText);
  ViewChildText(Left + 310, Top + 135, 0xFFFF, c.Father.str());
  ViewChildText(Left + 310, Top + 160, 0xFFFF, c.Mother.str());
  ViewChildText(Left + 298, Top + 185, 0xFFFF, FGuardianText);
  ViewChildText(Left + 394, Top + 210, 0xFFFF, FFatherAffectionText);
  ViewChildText(Left + 394, Top + 235, 0xFFFF, FMotherAffectionText);
  ViewChildText(Left + 370, Top + 260, 0xFFFF, FFatherVisitText);
  ViewChildText(Left + 370, Top + 285, 0xFFFF, FMotherVisitText);
}

void TMarn_ViewChild::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
  // The figure is drawn after the base class has painted the buttons, so it passes in front of
  // them. The clip is 800 x 600, larger than the window, so the play route can lead outside its
  // frame.
  if (!FHidden) {
    const TRect clip{0, 0, 800, 600};
    WidgetCanvas().DrawSpecialFrame(Left + FX, Top + FY, clip, FSprite, FAction, FDirection, FFrame);
  }
  if (FSpeechShown) WidgetCanvas().DrawText(0, FX + 160, FY - 30, 0, 0xFFFF, 0, 192, 16, FSpeech, true);
}

// A click in the 68 x 45 box opens the bubble with the current words. Another click restarts its
// 3000 ticks.
void TMarn_ViewChild::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (X >= FX + 130 && X < FX + 198 && Y >= FY && Y < FY + 45) {
    FSpeechShown = true;
    FSpeechTick = FrameTick;
  }
}

// Freeing is queued, not done at once, because this runs from the window's own button and from
// inside ShowChildren. The global is cleared first, so other code no longer finds the closing
// window.
void TMarn_ViewChild::Close() {
  if (vr_ViewChild == this) vr_ViewChild = nullptr;
  if (!MenuHandler) return;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->UnregisterForm(this);
  MenuHandler->QueueFree(this);
}
