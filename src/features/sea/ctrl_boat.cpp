/*
 * Runs the ship panel at sea: steering, sails, anchor, rowing, gunnery, repair, boarding, landing,
 * crew posts and talk. Button and key handlers check the local state first, then change it or send
 * a sea command through SendSea. Parts, crew slots and supplies feed derived figures:
 * LoadShipParts and RecountSupplies both end by recomputing the power limit, and AfterAssignment
 * rebuilds the post lists and the masts. Target picks and the repair question finish later, in
 * callbacks that go through the globals again instead of holding on to the panel.
 */
#include "features/sea/ctrl_boat.h"

#include <algorithm>
#include <cmath>

#include "battle/client/qm.h"
#include "features/sea/allot_work.h"
#include "features/sea/boat_manager.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/marn_channel_pop.h"
#include "features/sea/marn_dlg_button.h"
#include "features/sea/sea_bar_kit.h"
#include "features/sea/sea_geometry.h"
#include "features/sea/worker_pop.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "base/file_log.h"
#include "platform/random.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/marn_editor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/select_talker_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/add_button.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

TMarn_CtrlBoat* vr_CtrlBoat = nullptr;

namespace ctrl_boat_detail {

constexpr uint16_t kKeyEnter = 13, kKeySpace = 32, kKeyA = 65, kKeyC = 67, kKeyD = 68, kKeyS = 83, kKeyW = 87;
constexpr uint16_t kKeyF1 = 112, kKeyF6 = 117;
constexpr int32_t kAimCursor = 46, kLandCursor = 49;

void PanelNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void SendSea(uint8_t Sub, const std::string& Payload) {
  if (vr_MsgSender) vr_MsgSender->SendSeaCommand(Sub, Payload);
}

// Keeps the low byte only, so 256 would go out as 0.
std::string B1(int32_t V) {
  return std::string(1, static_cast<char>(V & 0xFF));
}

Tvr_Man* OwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

// 0 stands for no own man; IsCaptain and SlotOf both refuse it, so it cannot match an empty crew
// slot.
int32_t PanelOwnManId() {
  const Tvr_Man* own = OwnMan();
  return own ? own->FId : 0;
}

Tvr_Man* ManOfId(int32_t Id) {
  return vr_Mans && Id != 0 ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
}

std::string PlayerName(int32_t Id) {
  const Tvr_Player* p = vr_PlayerManager && Id != 0 ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

bool AtSea() {
  return vr_BoatManager && vr_BoatManager->FAtSea;
}

// The ship under the mouse when a target pick ends, unless it is the own one.
const TMarn_Boat* PickedOtherShip() {
  TMarn_BoatManager* world = vr_BoatManager;
  const TMarn_Boat* ship = world && MenuHandler ? world->AsBoat(MenuHandler->FHoverObject) : nullptr;
  // A ship is found only when world is set, so reading world->FOwnShip after the first test cannot
  // go through null.
  return ship && ship != world->FOwnShip ? ship : nullptr;
}

}  // namespace ctrl_boat_detail

using namespace ctrl_boat_detail;

// -- Rules -----------------------------------------------------------------------------------------

const std::array<uint16_t, 16>& TMarn_CtrlBoat::DirectionAngles() {
  // Heading n sits at index n - 1, in steps of 22.5 degrees rounded to whole ones: heading 1 is
  // 90, heading 5 is 180, and heading 13 wraps round to 0.
  static constexpr std::array<uint16_t, 16> kAngles = {90,  113, 135, 158, 180, 203, 225, 248,
                                                       270, 293, 315, 338, 0,   23,  45,  68};
  return kAngles;
}

// Frames run against the direction: 0 gives 1, 1 gives 8 and 7 gives 2. The modulo folds larger
// values back, so 8 gives 1 again.
uint8_t TMarn_CtrlBoat::LookFrame(uint8_t Direction) {
  static constexpr std::array<uint8_t, 8> kFrames = {1, 8, 7, 6, 5, 4, 3, 2};
  return kFrames[Direction % 8u];
}

// Cuts the circle into eight sectors of about 45 degrees, numbered against the angle: 100 falls in
// 69 to 113 and gives 6. Sector 0 lies across the wrap at 360. Anything outside 0 to 360, the
// no-wind mark 0xFFFF included, gives 8.
uint8_t TMarn_CtrlBoat::WindSector(int32_t A) {
  if ((A >= 0 && A <= 23) || (A >= 339 && A <= 360)) return 0;
  if (A >= 24 && A <= 68) return 7;
  if (A >= 69 && A <= 113) return 6;
  if (A >= 114 && A <= 158) return 5;
  if (A >= 159 && A <= 203) return 4;
  if (A >= 204 && A <= 248) return 3;
  if (A >= 249 && A <= 293) return 2;
  if (A >= 294 && A <= 338) return 1;
  return 8;
}

// Turns a heading that the wind sector forbids by 8 headings, half a circle. In sector 0,
// selection 7 becomes 15, 10 becomes 2 and 3 stays as it is.
int32_t TMarn_CtrlBoat::CorrectForWind(int32_t S, uint8_t Sector) {
  // Per sector: the selections turned by +8 and those turned by -8.
  struct TForbidden {
    int32_t UpFrom, UpTo, DownFrom, DownTo;
  };
  // A range from 0 to -1 matches nothing. Up ranges stay within 1 to 8 and down ranges within 9 to
  // 16, so a turned heading is still in 1 to 16.
  static constexpr std::array<TForbidden, 8> kForbidden = {{
      {6, 8, 9, 13},
      {4, 8, 9, 11},
      {1, 8, 0, -1},
      {1, 7, 16, 16},
      {1, 4, 13, 16},
      {1, 2, 11, 16},
      {0, -1, 9, 16},
      {7, 8, 9, 14},
  }};
  // Sector 8 means no wind sector: the selection is kept, and the table is not read past its end.
  if (Sector > 7) return S;
  const TForbidden& f = kForbidden[Sector];
  if (S >= f.UpFrom && S <= f.UpTo) return S + 8;
  if (S >= f.DownFrom && S <= f.DownTo) return S - 8;
  return S;
}

// Gives the heading whose table angle is the nearest one at or below A: 100 gives 1 and 113 gives
// 2. Only one full turn is taken off, so A should not exceed 720; a negative angle falls through
// to 13.
int32_t TMarn_CtrlBoat::DirectionOfAngle(int32_t A) {
  if (A > 360) A -= 360;
  const auto& angles = DirectionAngles();
  // Only headings 1 to 11 have a larger angle after them. The table drops from 338 to 0 between 12
  // and 13, so the remaining headings are tested one by one.
  for (int32_t i = 1; i <= 11; ++i)
    if (A >= angles[static_cast<size_t>(i - 1)] && A < angles[static_cast<size_t>(i)]) return i;
  if (A >= 338 && A < 360) return 12;
  if (A >= 23 && A < 45) return 14;
  if (A >= 45 && A < 68) return 15;
  if (A >= 68 && A < 90) return 16;
  return 13;  // [0, 23), and 360 as 0
}

// Sine of whole degrees from a quarter wave stored in hundredths; the other three quarters are
// mirrored or negated. 210 reads entry 30, which is 50, and gives -0.5.
double TMarn_CtrlBoat::TableSin(int32_t A) {
  static constexpr std::array<uint8_t, 91> T = {
      0,  2,  3,  5,  7,  9,  10, 12, 14, 16, 17, 19, 21, 22, 24, 26, 28, 29, 31, 33, 34, 36, 37,
      39, 41, 42, 44, 45, 47, 48, 50, 52, 53, 54, 56, 57, 59, 60, 62, 63, 64, 66, 67, 68, 69, 71,
      72, 73, 74, 75, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 87, 88, 89, 90, 91, 91, 92, 93,
      93, 94, 96, 96, 96, 96, 97, 97, 97, 98, 98, 98, 99, 99, 99, 99, 99, 99, 99, 99, 99, 100};
  A %= 360;
  // The remainder of a negative angle is negative in C++, so it is lifted into 0 to 359 before it
  // is used as an index: -30 becomes 330.
  if (A < 0) A += 360;
  if (A <= 90) return T[static_cast<size_t>(A)] / 100.0;
  if (A <= 180) return T[static_cast<size_t>(180 - A)] / 100.0;
  if (A <= 270) return -T[static_cast<size_t>(A - 180)] / 100.0;
  return -T[static_cast<size_t>(360 - A)] / 100.0;
}

// Hull kinds count from 1. A kind outside 1 to 8 gives 0 and so adds nothing to the power sums.
int32_t TMarn_CtrlBoat::BasePower(uint8_t HullKind) {
  static constexpr std::array<int32_t, 8> kBase = {50, 55, 60, 70, 80, 90, 55, 50};
  return HullKind >= 1 && HullKind <= 8 ? kBase[HullKind - 1u] : 0;
}

// Opposite sectors share a picture, as 1 and 5 both give 3. Without a wind sector the picture is
// 5, the same as for sectors 0 and 4.
uint8_t TMarn_CtrlBoat::SailPicture(uint8_t Sector) {
  static constexpr std::array<uint8_t, 8> kPics = {5, 3, 1, 15, 5, 3, 1, 15};
  return Sector <= 7 ? kPics[Sector] : 5;
}

// Strips the kind of post from the code and leaves its number within that kind: 12 and 22 both
// give 3. 0 means the code has no number.
uint8_t TMarn_CtrlBoat::PostNumber(uint8_t Code) {
  if (Code >= 1 && Code <= 5) return Code;
  if (Code >= 10 && Code <= 16) return static_cast<uint8_t>(Code - 9);
  if (Code >= 20 && Code <= 26) return static_cast<uint8_t>(Code - 19);
  return 0;
}

// The range of a code tells the kind of post: 0 is standby, 1 to 3 a mast, 10 to 16 a gun, 20 to
// 26 a repair place. RebuildPostLists sorts the crew by the same ranges, so the two must change
// together.
bool TMarn_CtrlBoat::ValidPost(uint8_t Code) {
  return Code <= 3 || (Code >= 10 && Code <= 16) || (Code >= 20 && Code <= 26);
}

// Codes 1 to 5 are the seconds themselves; 6 means 3 seconds, and any other code, 0 included,
// means 5.
int32_t TMarn_CtrlBoat::LoadSeconds(uint8_t TimeCode) {
  if (TimeCode >= 1 && TimeCode <= 5) return TimeCode;
  return TimeCode == 6 ? 3 : 5;
}

// The order of the two ships does not matter. Kind 4 against kind 2 gives 9901, which
// StartBoardingBattle stores as 990100; 0 means there is no map for the pair.
int32_t TMarn_CtrlBoat::BoardingMap(uint8_t OwnKind, uint8_t OtherKind) {
  const auto big = [](uint8_t K) { return K >= 3 && K <= 6; };
  const auto small = [](uint8_t K) { return K == 1 || K == 2; };
  if (big(OwnKind) && big(OtherKind)) return 9900;
  if ((big(OwnKind) && small(OtherKind)) || (small(OwnKind) && big(OtherKind))) return 9901;
  if (small(OwnKind) && small(OtherKind)) return 9904;
  return 0;
}

// A ship goes by the man id of its captain, which is why IsCaptain can compare the two. Without a
// boat manager the captain's crew slot 0 stands in.
int32_t TMarn_CtrlBoat::ShipId() const {
  return vr_BoatManager ? vr_BoatManager->FOwnShipId : FCrewIds[0];
}

// The test for 0 matters while nothing is loaded: own id and ship id could both be 0 and would
// otherwise match.
bool TMarn_CtrlBoat::IsCaptain() const {
  const int32_t own = PanelOwnManId();
  return own != 0 && own == ShipId();
}

// Must run again after a change of masts, sailors, hull or parts. Two masts of 30, 40 sailors,
// hull kind 3 and part values of 10 give 60 + 4 + 60 + 10 = 134.
void TMarn_CtrlBoat::RecomputeMaxPower() {
  int32_t sails = 0;
  for (int32_t k = 0; k < FMastCount; ++k) sails += FMasts[static_cast<size_t>(k)].SailPower;
  FMaxPower = sails + static_cast<int32_t>(std::nearbyint(FSailors * 0.1)) + BasePower(FHullKind) + FPartValues;
}

// Works out the power for the present wind, sails and rowing, and leaves the result in FPower too,
// although the method is const.
int32_t TMarn_CtrlBoat::CurrentPower() const {
  int32_t push = 0;
  if (!FSailsFurled && FWindAngle != 0xFFFF)
    for (int32_t k = 0; k < FMastCount; ++k) {
      const TMastRecord& m = FMasts[static_cast<size_t>(k)];
      // Each sail pushes by the sine of the angle between wind and sail: wind 210, sail 180 and
      // power 40 give 0.5 * 40 = 20. A difference above 180 gives a negative push.
      push += static_cast<int32_t>(
          std::nearbyint(TableSin(std::abs(int32_t{FWindAngle} - int32_t{m.SailAngle})) * m.SailPower));
    }
  int32_t power = 0;
  // Rowing counts only with sailors aboard, a tenth of their number. Without sailors the hull
  // gives half its base, so kind 6 gives 45 instead of 90.
  if (FSailors > 0)
    power = push + (FRowing ? static_cast<int32_t>(std::nearbyint(FSailors * 0.1)) : 0) + BasePower(FHullKind) +
            FPartValues;
  else
    power = push + static_cast<int32_t>(std::nearbyint(BasePower(FHullKind) * 0.5)) + FPartValues;
  // Sails that push backwards can outweigh the rest, so the sum is held at 0 or above.
  FPower = std::max(power, 0);
  return FPower;
}

// Derives the masts from the crew posts, so it has to run after FCrewPosts, FCrewIds, FSailPowers
// or the hull kind change. If two men hold the same mast post, the one in the higher slot is kept.
void TMarn_CtrlBoat::RebuildMasts() {
  FMasts = {};
  FMastCount = 0;
  for (uint8_t code : FCrewPosts)
    if (code >= 1 && code <= 3) ++FMastCount;
  // Every mast starts at the angle of the selected heading. The clamp keeps a selection outside 1
  // to 16 from indexing beyond the table.
  const uint16_t angle = DirectionAngles()[static_cast<size_t>(std::clamp(FSelection, 1, 16) - 1)];
  for (int32_t k = 1; k <= FMastCount; ++k) {
    TMastRecord& m = FMasts[static_cast<size_t>(k - 1)];
    for (int32_t s = 0; s < kCrewSlots; ++s)
      if (FCrewPosts[static_cast<size_t>(s)] == k) m.ManId = FCrewIds[static_cast<size_t>(s)];
    m.SailAngle = angle;
    // Picks which of the three sail powers belongs to mast k. Hull kinds 2 and 7 use the middle
    // one; kinds 4 and 6 use the first and the third, so mast 2 of kind 4 reads FSailPowers[2].
    int32_t sail = k;
    if (FHullKind == 2 || FHullKind == 7) sail = 2;
    if (FHullKind == 4 || FHullKind == 6) sail = k == 1 ? 1 : 3;
    m.SailPower = static_cast<uint8_t>(sail >= 1 && sail <= 3 ? FSailPowers[static_cast<size_t>(sail - 1)] : 0);
  }
  // Comes last because the limit adds up the mast records just filled.
  RecomputeMaxPower();
}

// -- Creation ----------------------------------------------------------------------------------------

TMarn_CtrlBoat::TMarn_CtrlBoat() {
  SetBounds(0, 442, 800, 158);
  SetBorder(0);
}

TMarn_CtrlBoat::~TMarn_CtrlBoat() {
  if (vr_CtrlBoat == this) vr_CtrlBoat = nullptr;
  // The two pop-ups are not children of the panel, so they are freed here. The menu handler must
  // first close and unregister them, or it would keep pointers to deleted forms.
  for (Tvr_Form* pop : {static_cast<Tvr_Form*>(FChannelPop), static_cast<Tvr_Form*>(FWorkerPop)}) {
    if (!pop) continue;
    if (MenuHandler) {
      if (MenuHandler->FOpenPopup == pop) MenuHandler->OpenPopup(nullptr);
      MenuHandler->UnregisterForm(pop);
    }
    delete pop;
  }
}

// Neither this nor Build sets vr_CtrlBoat; storing the panel there is left to the caller.
TMarn_CtrlBoat* TMarn_CtrlBoat::Create() {
  auto* panel = new TMarn_CtrlBoat();
  panel->Build();
  return panel;
}

void TMarn_CtrlBoat::Build() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  FPics.Back = c.PictureId("seaf37");
  Picture = FPics.Back;
  FPics.Wheel = c.PictureId("seaf38");
  FPics.Ship = c.PictureId("seaf39");
  FPics.Confirmed = c.PictureId("seaf40");
  FPics.Pending = c.PictureId("seaf41");
  FPics.Wind = c.PictureId("seaf42");
  FPics.Flash = c.PictureId("seaf43");
  const bool simplified = IsSimplifiedChinese(false);
  FPics.Labels = c.PictureId(simplified ? "seaf65" : "seaf44");
  FPics.Gauges = c.PictureId("seaf45");
  FPics.Sails = c.PictureId("seaf56");
  FPics.Posts = c.PictureId("seaf63");
  FPics.Position = c.PictureId("seaf69");
  FPics.Frame = c.PictureId("seaf77");
  FPics.TurnCover = c.PictureId("seaf75");
  FPics.ConfirmCover = c.PictureId("seaf71");
  FPics.Confirm = c.PictureId("seaf52");
  FPics.ConfirmBlink = c.PictureId("seaf53");

  FCommandButtons = AddSeaCommandButtons(*this, [this](int32_t Id) { CommandButton(Id); });
  FChatLine = AddSeaChatLine(*this, 232, 137);
  const auto button = [this, &c](const char* Pic, int32_t X, int32_t Y, int32_t W, int32_t H,
                                 std::function<void()> OnClick) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Pic);
    b->SetBounds(X, Y, W, H);
    b->OnClick = std::move(OnClick);
    return b;
  };
  // The pop-up does not exist yet when this button is made. The click reads FChannelPop at that
  // later time, so the order of creation does no harm.
  FChannelPopButton = button("btn001", 138, 136, 20, 20, [this] {
    if (MenuHandler && FChannelPop) MenuHandler->OpenPopup(FChannelPop);
  });
  FChannelButton = MakeChild<TMarn_DlgButton>(this, FChatLine);
  FChannelButton->SetBounds(158, 137, 76, 20);
  // The turn buttons check CanSteer here because TurnLeft and TurnRight do not check it
  // themselves.
  FTurnLeftButton = button("seaf50", 309, 88, 19, 19, [this] {
    if (CanSteer()) TurnLeft();
  });
  FTurnRightButton = button("seaf51", 463, 89, 19, 19, [this] {
    if (CanSteer()) TurnRight();
  });
  FConfirmButton = button("seaf52", 284, 109, 19, 19, [this] { ConfirmHeading(); });
  FCancelButton = button("seaf54", 489, 112, 19, 19, [this] { CancelHeading(); });
  FGunButtons[0] = button("seaf76", 6, 69, 35, 17, [this] { Load(); });
  FGunButtons[1] = button(simplified ? "seaf47s" : "seaf47", 68, 69, 35, 17, [this] { Aim(); });
  FGunButtons[2] = button("seaf48", 8, 110, 20, 17, [this] { StepAmmunition(-1); });
  FGunButtons[3] = button("seaf49", 69, 110, 20, 17, [this] { StepAmmunition(1); });
  FElevationBox = MakeChild<TMarn_Editor>(this);
  FElevationBox->SetBounds(81, 39, 40, 18);
  // Two digits are enough for the elevations Aim accepts, 15 to 85.
  FElevationBox->SetMaxLength(2);
  FElevationBox->SetFontColor(0xFFE0);
  FElevationBox->SetText("45");
  ShowGunControls();

  // Heading 5 is 180 degrees. All three start out equal, so the shown choice and the confirmed
  // heading agree.
  FSelection = FConfirmed = FCorrected = 5;
  if (vr_BoatManager && vr_BoatManager->FOwnShip) FLookFrame = LookFrame(vr_BoatManager->FOwnShip->FDirection);
  // LoadShipParts takes capacities and PartName takes names from this table, so it has to be read
  // before either is used.
  FPartTable = ReadShipItemFile();
  FPostNames = {GBK("桅杆"), GBK("炮台"), GBK("修复室"), GBK("待命人员"), GBK("位置")};
  FFlashInterval = 100;
  // Made without a parent and therefore owned by the panel itself; the destructor takes them out
  // of the menu handler and deletes them.
  FChannelPop = new TMarn_ChannelPop(2);
  FWorkerPop = new TMarn_WorkerPop();
  if (MenuHandler) {
    MenuHandler->RegisterForm(FChannelPop);
    MenuHandler->RegisterForm(FWorkerPop);
  }
  FFrameTime = vr_NowTime;
}

void TMarn_CtrlBoat::Focus() {
  if (MenuHandler) MenuHandler->SetFocus(this);
}

// A gun deck code other than 0 means the own man serves a gun. Run this again whenever
// FGunDeckCode changes, as RebuildPostLists does. The elevation box is not touched.
void TMarn_CtrlBoat::ShowGunControls() {
  const bool gunner = FGunDeckCode != 0;
  for (Tvr_Button* b : FGunButtons)
    if (b) b->SetVisible(gunner);
}

std::string TMarn_CtrlBoat::PartName(uint8_t PartId) const {
  // Id 0 stands for no part and gives an empty name even if the table holds a record with id 0.
  for (const TMarn_ShipItemRd& r : FPartTable)
    if (r.Id == PartId && PartId != 0) return r.Name;
  return {};
}

// -- Closing --------------------------------------------------------------------------------------------

void TMarn_CtrlBoat::Close() {
  // Takes the crew off the ship while the slots can still be read; empty slots hold id 0 and find
  // no man.
  for (int32_t id : FCrewIds)
    if (Tvr_Man* man = ManOfId(id)) man->FBoat = 0;
  if (vr_CtrlBoat == this) vr_CtrlBoat = nullptr;
  if (vr_Role1) vr_Role1->FShip = 0;
  // The own man is cleared separately, since he need not stand in one of the crew slots.
  if (Tvr_Man* own = OwnMan()) own->FBoat = 0;
  if (vr_ControlForm) vr_ControlForm->SetVisible(true);
  LeaveSeaWindow(*this);
}

// -- Keys ---------------------------------------------------------------------------------------------------

void TMarn_CtrlBoat::KeyDown(uint16_t& Key, TShiftState) {
  const bool panelFocused = MenuHandler && MenuHandler->FFocus == this;
  // A and D steer only while the panel itself has the focus. The return keeps the code at the end
  // from passing that focus on to the chat line.
  if (panelFocused && (Key == kKeyA || Key == kKeyD)) {
    if (Key == kKeyA) TurnLeft();
    if (Key == kKeyD) TurnRight();
    return;
  }
  if (Key >= kKeyF1 && Key <= kKeyF6) {
    // F1 to F6 map to commands 1 to 6, so F3 toggles the sails. Commands 7 and 8 have no key here.
    CommandButton(Key - kKeyF1 + 1);
  } else if (Key == kKeyEnter) {
    ConfirmHeading();
  } else if (Key == kKeySpace) {
    Aim();
  } else if (Key == kKeyC) {
    Load();
  } else if ((Key == kKeyW || Key == kKeyS) && FElevationBox && !FElevationBox->Text.empty()) {
    // W and S step the elevation by one and stop at 85 and 15, the limits Aim accepts. An empty
    // box is left alone.
    const int32_t v = TMarn_Editor::ValueOfText(FElevationBox->Text);
    if (Key == kKeyW && v < 85) FElevationBox->SetText(std::to_string(v + 1));
    if (Key == kKeyS && v > 15) FElevationBox->SetText(std::to_string(v - 1));
  }
  // State 2: the own character's advanced-profession work runs (StartWork).
  const bool working = vr_Role1 && vr_Role1->FWorkState == 2;
  // Other keys hand the focus to the chat line so that typing can go on there. The command keys
  // are left out, or firing and loading would take the focus away from the panel.
  if ((panelFocused || working) && MenuHandler && FChatLine && Key != kKeyEnter && !(Key >= kKeyF1 && Key <= kKeyF6) &&
      Key != kKeySpace && Key != kKeyC)
    MenuHandler->SetFocus(FChatLine);
}

// -- Talk --------------------------------------------------------------------------------------------------

int32_t TMarn_CtrlBoat::Channel() const {
  return FChannelButton ? FChannelButton->ChannelIndex : 0;
}

void TMarn_CtrlBoat::ChooseChannel(int32_t Index) {
  SetChannel(Index);
  // SetChannel puts the focus into the chat line, so the talker's input has to ask for it
  // afterwards.
  if (Index == 1 && vr_SelectTalkerForm) vr_SelectTalkerForm->FocusInput();
}

void TMarn_CtrlBoat::SetChannel(int32_t Index) {
  if (Index < 0 || Index >= static_cast<int32_t>(Tvr_DlgButton::kMaxChannels)) {
    WriteErrorLog("ship panel: channel " + std::to_string(Index) + " out of range");
    return;
  }
  if (FChannelButton) FChannelButton->SetChannel(Index);
  if (MenuHandler && FChatLine) MenuHandler->SetFocus(FChatLine);
}

void TMarn_CtrlBoat::SetTalkTarget(int32_t ManId) {
  const Tvr_Player* player = vr_PlayerManager && ManId != 0 ? vr_PlayerManager->PlayerOfId(ManId) : nullptr;
  // An unknown or absent player leaves the previous target and channel as they were.
  if (!player) return;
  if (vr_ControlForm) vr_ControlForm->FTalkTargetId = ManId;
  if (vr_NoteForm) vr_NoteForm->AddLine(GBK("交谈对象设为 ") + player->GetName(), 3, -1, true);
  // Uses SetChannel rather than ChooseChannel: the partner is already known, so the talker form
  // need not take the focus.
  SetChannel(1);
}

void TMarn_CtrlBoat::SetTalkTargetByName(const std::string& Name) {
  const int32_t slot = vr_PlayerManager ? vr_PlayerManager->IndexOfName(Name) : -1;
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerAt(slot) : nullptr;
  if (!player) {
    PanelNotice(Name + GBK(" 不在游戏中"));
    return;
  }
  SetTalkTarget(player->FId);
}

// -- Commands ------------------------------------------------------------------------------------------------

void TMarn_CtrlBoat::CommandButton(int32_t Id) {
  // Repair, command 7, is open to the crew as well; the other commands are for the captain alone.
  if (Id != 7 && !IsCaptain()) {
    PanelNotice(GBK("你不是船长，无法使用"));
    return;
  }
  switch (Id) {
    case 1:
      Board();
      break;
    case 2:
      ToggleAnchor();
      break;
    case 3:
      ToggleSails();
      break;
    case 4:
      Aid();
      break;
    case 5:
      AssignCrew();
      break;
    case 6:
      ToggleRowing();
      break;
    case 7:
      Repair();
      break;
    case 8:
      Land();
      break;
    default:
      break;
  }
}

// Changes only the local state and the hint, and sends nothing. FAnchor 1 means under way, so the
// hint offers mooring.
void TMarn_CtrlBoat::AnchorUp() {
  FAnchor = 1;
  if (FCommandButtons[2]) FCommandButtons[2]->SetHint(GBK("停泊"));
}

void TMarn_CtrlBoat::ToggleAnchor() {
  const TMarn_Boat* ship = vr_BoatManager ? vr_BoatManager->FOwnShip : nullptr;
  // A target of 0, 0 means no destination has been chosen yet, and without one the anchor command
  // is refused.
  if (!ship || (ship->FTargetX == 0 && ship->FTargetY == 0)) {
    PanelNotice(GBK("请先点画面，启动行驶方向"));
    return;
  }
  // 2 drops the anchor and 1 raises it. The value is taken from the old state, so it must be sent
  // before FAnchor flips.
  SendSea(40, B1(FAnchor == 1 ? 2 : 1));
  FAnchor = FAnchor == 1 ? 0 : 1;
}

void TMarn_CtrlBoat::ToggleSails() {
  const bool wasFurled = FSailsFurled != 0;
  FSailsFurled = wasFurled ? 0 : 1;
  // The hint names what the next click does, not the present state: once the sails are set it
  // offers to furl them.
  if (FCommandButtons[3]) FCommandButtons[3]->SetHint(wasFurled ? GBK("收帆") : GBK("扬帆"));
  SendSea(41, B1(wasFurled ? 1 : 2));
}

void TMarn_CtrlBoat::ToggleRowing() {
  const bool wasRowing = FRowing != 0;
  FRowing = wasRowing ? 0 : 1;
  if (FCommandButtons[6]) FCommandButtons[6]->SetHint(wasRowing ? GBK("用水手划") : GBK("无水手划"));
  // 1 starts the rowing and 2 ends it, taken from the state before the toggle.
  SendSea(42, B1(wasRowing ? 2 : 1));
}

void TMarn_CtrlBoat::Board() {
  if (vr_SceneCtrl && vr_SceneCtrl->FMapId == 9857 && vr_CommandForm && vr_CommandForm->FSeaWarFlag) {
    PanelNotice(GBK("海上总坛无法战斗"));
    return;
  }
  if (FHullKind == 7) {
    PanelNotice(GBK("幽灵船不能肉搏"));
    return;
  }
  if (!vr_Cursor) return;
  vr_Cursor->SetKind(1);
  // Runs when the player clicks, perhaps much later, so ship positions are read there and not when
  // the command is given.
  vr_Cursor->StartTargetPick([](int32_t, uint32_t) {
    TMarn_BoatManager* world = vr_BoatManager;
    const TMarn_Boat* target = PickedOtherShip();
    if (!target) return;
    // The reach is a square, not a circle: up to 100 on each axis, with 100 itself still allowed.
    if (std::abs(target->FX - world->OwnShipX()) > 100 || std::abs(target->FY - world->OwnShipY()) > 100) {
      PanelNotice(GBK("船只太远，无法肉搏"));
      return;
    }
    // Only hull kinds 1 to 6 can be boarded, the same kinds for which BoardingMap has a battle
    // map.
    if (target->FHullKind >= 1 && target->FHullKind <= 6) SendSea(33, Tvr_MsgSender::PackDWord(target->FId));
  });
}

void TMarn_CtrlBoat::Aid() {
  const TMarn_Boat* own = vr_BoatManager ? vr_BoatManager->FOwnShip : nullptr;
  // A course with both parts other than 0 counts as moving. The own ship is checked before the
  // pick, the other one when it is picked.
  if (own && own->FCourseX != 0 && own->FCourseY != 0) {
    PanelNotice(GBK("请先把船停泊"));
    return;
  }
  if (!vr_Cursor) return;
  vr_Cursor->SetKind(6);
  vr_Cursor->StartTargetPick([](int32_t, uint32_t) {
    const TMarn_Boat* target = PickedOtherShip();
    if (!target) return;
    const bool known = vr_BoatManager->IndexOfBoat(target->FId) >= 0;
    if (known && target->FCourseX != 0 && target->FCourseY != 0) {
      PanelNotice(GBK("对方船要在停泊状态"));
      return;
    }
    if (known) SendSea(43, Tvr_MsgSender::PackDWord(target->FId));
    if (vr_CommandForm) vr_CommandForm->FPendingValue = target->FId;
  });
}

void TMarn_CtrlBoat::Land() {
  if (vr_SceneCtrl && vr_SceneCtrl->FMapId == 9857) {
    PanelNotice(GBK("特殊场景不能使用此指令"));
    return;
  }
  if (!vr_Cursor) return;
  // The landing cursor is a target pick, not a running action: the window
  // manager's action mode would hold back the click that picks.
  vr_Cursor->LoadSlotFile(kLandCursor, "cursor\\cur54_02.ani");
  vr_Cursor->SetKind(kLandCursor);
  vr_Cursor->StartTargetPick([](int32_t, uint32_t) {
    // The mouse position is relative to the screen; adding the view's corner gives the place in
    // the scene. Mouse 300 with a view at 1200 gives 1500.
    const int32_t x = (MenuHandler ? MenuHandler->FMouseX : 0) + (vr_MapCtrl ? vr_MapCtrl->FViewX : 0);
    const int32_t y = (MenuHandler ? MenuHandler->FMouseY : 0) + (vr_MapCtrl ? vr_MapCtrl->FViewY : 0);
    if (!vr_BoatManager) return;
    if (std::abs(x - vr_BoatManager->OwnShipX()) > 200 || std::abs(y - vr_BoatManager->OwnShipY()) > 200) {
      PanelNotice(GBK("距离太远，无法登陆"));
      return;
    }
    // A landing place must be closed to ships and open to walkers. The sea test takes scene
    // positions, the walking test cells of 16, so 1500 becomes cell 93.
    if (!vr_KeldDraw || !vr_KeldDraw->IsSeaBlocked(x, y) || vr_KeldDraw->IsBlocked(x / 16, y / 16)) return;
    SendSea(52, Tvr_MsgSender::PackWord(x) + Tvr_MsgSender::PackWord(y));
    PanelNotice(GBK("登岸后，可利用〔指令〕->〔行动〕->〔出海〕按钮出海"));
  });
}

void TMarn_CtrlBoat::Repair() {
  if (FOwnRepair != 0) {
    // Repair posts 20 to 26 become rooms 1 to 7. The room travels through the question as its tag
    // and comes back with the answer.
    const int32_t room = FOwnRepair - 19;
    if (!vr_ConfirmForm) return;
    vr_ConfirmForm->Confirm(room, GBK("你现在要修复船只吗？"), [](bool OK, int32_t Tag) {
      // The panel may be gone by the time the player answers, so it is looked up again instead of
      // being captured.
      if (OK && vr_CtrlBoat) SendSea(23, Tvr_MsgSender::PackDWord(vr_CtrlBoat->ShipId()) + B1(Tag));
    });
    return;
  }
  PanelNotice(IsCaptain() ? GBK("船内没有修复室或修复室已满") : GBK("你担任的工作不是修复师"));
}

void TMarn_CtrlBoat::AssignCrew() {
  bool any = false;
  // Slot 0 is the captain, so the search for crew starts at 1.
  for (int32_t s = 1; s < kCrewSlots; ++s) any = any || FCrewIds[static_cast<size_t>(s)] != 0;
  if (!any) {
    PanelNotice(GBK("没有船员可以分配工作"));
    return;
  }
  if (vr_AllotWork) return;
  vr_AllotWork = new TMarn_AllotWork(2);
  if (MenuHandler) MenuHandler->RegisterForm(vr_AllotWork);
  vr_AllotWork->Fill();
}

// Gives the ship's captain one post of each kind the ship has parts for: 1 for a mast, 10 for a
// gun, 20 for repair. The tens digit of a part id is its category, so parts 10, 11, 21 and 52 make
// three entries, the second mast being skipped.
std::string TMarn_CtrlBoat::BuildDefaultPosts() const {
  std::string payload;
  bool mast = false, gun = false, repair = false;
  const std::string ship = Tvr_MsgSender::PackDWord(ShipId());
  for (const std::string& text : FPartList) {
    const int32_t category = std::atoi(text.c_str()) / 10;
    if (category == 1 && !mast) {
      payload += ship + B1(1);
      mast = true;
    } else if (category == 2 && !gun) {
      payload += ship + B1(10);
      gun = true;
    } else if (category == 5 && !repair) {
      payload += ship + B1(20);
      repair = true;
    }
  }
  return payload;
}

// -- Steering -------------------------------------------------------------------------------------------------

bool TMarn_CtrlBoat::CanSteer() {
  // Refuses silently without a mast post or away from the sea; only furled sails bring a notice.
  if (FOwnMast == 0 || !AtSea()) return false;
  if (FSailsFurled) {
    PanelNotice(GBK("现在是收帆状态"));
    return false;
  }
  return true;
}

void TMarn_CtrlBoat::TurnLeft() {
  // Headings form a ring, so left of 1 comes 16. The choice stays pending until ConfirmHeading
  // sends it or CancelHeading drops it.
  FSelection = FSelection <= 1 ? 16 : FSelection - 1;
  FCorrected = CorrectForWind(FSelection, FWindSector);
  FPending = 1;
  Focus();
}

void TMarn_CtrlBoat::TurnRight() {
  FSelection = FSelection >= 16 ? 1 : FSelection + 1;
  FCorrected = CorrectForWind(FSelection, FWindSector);
  FPending = 1;
  // Focus on the panel lets the A and D keys go on turning.
  Focus();
}

void TMarn_CtrlBoat::ConfirmHeading() {
  if (!FPending || !CanSteer()) return;
  // The heading corrected for the wind is what counts, not the one selected. In wind sector 0,
  // selection 7 is confirmed as 15 and sent as 45 degrees.
  FConfirmed = FCorrected;
  FPending = 0;
  FBlinkOn = 0;
  uint8_t own = 0;
  const int32_t slot = SlotOf(PanelOwnManId());
  // The post number stays 0 when the own man holds no crew slot.
  if (slot >= 0) own = PostNumber(FCrewPosts[static_cast<size_t>(slot)]);
  const uint16_t angle = DirectionAngles()[static_cast<size_t>(std::clamp(FConfirmed, 1, 16) - 1)];
  SendSea(17, Tvr_MsgSender::PackDWord(ShipId()) + B1(own) + Tvr_MsgSender::PackWord(angle));
  Focus();
}

void TMarn_CtrlBoat::CancelHeading() {
  if (!FPending || !CanSteer()) return;
  FSelection = FConfirmed;
  // Corrected anew rather than copied, because the wind sector may have changed since the heading
  // was confirmed.
  FCorrected = CorrectForWind(FSelection, FWindSector);
  FPending = 0;
  FBlinkOn = 0;
}

// -- Gunnery -----------------------------------------------------------------------------------------------------

void TMarn_CtrlBoat::SelectFirstAmmunition() {
  FHasAmmo = 0;
  // Shell kinds 1 to 6 lie in FSupplies 3 to 8, hence the offset of 2. The lowest kind in stock
  // wins; with none left, FAmmoKind keeps its old value and only FHasAmmo tells.
  for (uint8_t k = 1; k <= 6; ++k)
    if (FSupplies[k + 2u] != 0) {
      FAmmoKind = k;
      FHasAmmo = 1;
      return;
    }
}

// Run after FSupplies has been replaced. Entry 1 is food, entry 2 sailors and 3 to 8 are shells;
// the sailors also count towards the power limit, so that is recomputed last.
void TMarn_CtrlBoat::RecountSupplies() {
  FFood = FSupplies[1];
  FSailors = FSupplies[2];
  FAmmoTotal = 0;
  for (size_t i = 3; i <= 8; ++i) FAmmoTotal += FSupplies[i];
  FFourth = 0;
  SelectFirstAmmunition();
  RecomputeMaxPower();
}

void TMarn_CtrlBoat::UseSupply(uint8_t Kind) {
  if (Kind < 1 || Kind > 6) return;
  uint16_t& count = FSupplies[Kind + 2u];
  if (count == 0) return;
  --count;
  // Kept in step by hand with the sum from RecountSupplies, so a shot needs no full recount.
  --FAmmoTotal;
  if (count == 0) SelectFirstAmmunition();
}

void TMarn_CtrlBoat::StampPending() {
  FFlash = 1;
  FFlashFrame = 0;
  FFlashTime = vr_NowTime;
}

// Skips empty kinds: with only kinds 1 and 4 in stock, a step of 1 from kind 1 lands on 4. Step
// must not be 0, or the search could go on forever.
void TMarn_CtrlBoat::StepAmmunition(int32_t Step) {
  if (FGunDeckCode == 0 || FGunBusy) return;
  if (!FHasAmmo) {
    PanelNotice(GBK("弹药用尽了"));
    return;
  }
  // The nearest kind that way with shells left; none keeps the choice.
  for (int32_t k = FAmmoKind + Step; k >= 1 && k <= 6; k += Step)
    if (FSupplies[static_cast<size_t>(k + 2)] != 0) {
      FAmmoKind = static_cast<uint8_t>(k);
      return;
    }
}

void TMarn_CtrlBoat::Load() {
  if (FGunDeckCode == 0 || !AtSea() || FGunBusy) return;
  if (!FHasAmmo) {
    PanelNotice(GBK("弹药用尽了"));
    return;
  }
  if (vr_BoatManager && InSafeArea(vr_BoatManager->OwnShipX(), vr_BoatManager->OwnShipY())) {
    PanelNotice(GBK("船只在安全区域不能发炮"));
    return;
  }
  // A load bar means a shot is being loaded or is ready. No new load is asked for until Aim has
  // used it up.
  if (FLoadBar) return;
  // Gun codes 10 to 16 become decks 1 to 7, so code 12 is sent as 3.
  const int32_t deck = FGunDeckCode - 9;
  if (deck <= 0) return;
  SendSea(30, Tvr_MsgSender::PackDWord(ShipId()) + B1(deck) + B1(FAmmoKind));
}

void TMarn_CtrlBoat::Aim() {
  if (FGunDeckCode == 0 || !AtSea()) return;
  if (!FHasAmmo) {
    PanelNotice(GBK("弹药用尽了"));
    return;
  }
  // Aiming needs a finished load and must not start a second time while the aim cursor is already
  // up.
  if (!vr_Cursor || vr_Cursor->Kind == kAimCursor || !FLoadBar || !FLoadBar->FDone) return;
  // Aiming uses up the load, so the gun has to be loaded again before the next aim.
  FLoadBar.reset();
  // Mixing a member with a temporary makes this a copy, so the SetText below does not change it.
  const std::string& text = FElevationBox ? FElevationBox->Text : std::string();
  const int32_t v = TMarn_Editor::ValueOfText(text);
  if (text.empty() || v < 15 || v > 85) {
    if (FElevationBox) FElevationBox->SetText("45");
    FElevation = 45;
  } else {
    FElevation = static_cast<uint8_t>(v);
  }
  // As the landing cursor: a pick, so the next sea click fires.
  vr_Cursor->LoadSlotFile(kAimCursor, "cursor\\cur52_02.ani");
  vr_Cursor->SetKind(kAimCursor);
  vr_Cursor->StartTargetPick([](int32_t, uint32_t) {});
}

// -- Boarding battle ------------------------------------------------------------------------------------------------

void TMarn_CtrlBoat::StartBoardingBattle(int32_t FirstId, int32_t SecondId) {
  AnchorUp();
  if (FCommandButtons[2]) FCommandButtons[2]->SetHint(GBK("起锚"));
  SendSea(40, B1(2));
  if (vr_Cursor) vr_Cursor->Reset();
  // The two ids are the two sides of the battle; whichever is not the own man is the other ship.
  const int32_t other = FirstId == PanelOwnManId() ? SecondId : FirstId;
  const TMarn_Boat* otherShip =
      vr_BoatManager ? vr_BoatManager->BoatAt(vr_BoatManager->IndexOfBoat(other)) : nullptr;
  const uint8_t ownKind = vr_BoatManager && vr_BoatManager->FOwnShip ? vr_BoatManager->FOwnShip->FHullKind : FHullKind;
  const uint8_t otherKind = otherShip ? otherShip->FHullKind : 0;
  // Mooring and the cursor reset above happen even without a battle object; only the battle
  // request is dropped.
  if (!QM) return;
  TQM& q = *QM;
  q.FReqAction = 1;
  q.FReqOptB = 1;
  q.FReqOptA = 1;
  q.FReqKind = 8;
  q.FReqFlagA = 0;
  q.FReqFlagB = 1;
  // Hull kinds outside 1..6 keep the previous battle map.
  if (const int32_t map = BoardingMap(ownKind, otherKind)) q.FBattleMap = map * 100;
  // The seed is stored before it is sent, so QM holds the same value as the battle start message.
  q.FReqSeed = static_cast<int32_t>(vd::Rng().Next(113465536));
  SendBattleStart(SecondId, {q.FReqAction, q.FReqOptB, q.FReqOptA, q.FReqKind, q.FReqFlagA, q.FReqFlagB}, q.FBattleMap,
                  q.FReqSeed, 0, 0);
}

// -- Crew on deck ----------------------------------------------------------------------------------------------------

int32_t TMarn_CtrlBoat::SlotOf(int32_t ManId) const {
  // 0 marks an empty slot, so looking for it would return a free place instead of a man.
  if (ManId == 0) return -1;
  for (int32_t s = 0; s < kCrewSlots; ++s)
    if (FCrewIds[static_cast<size_t>(s)] == ManId) return s;
  return -1;
}

int32_t TMarn_CtrlBoat::FirstFreeSlot() const {
  // Slot 0 belongs to the captain and is never offered; -1 means the crew is full.
  for (int32_t s = 1; s < kCrewSlots; ++s)
    if (FCrewIds[static_cast<size_t>(s)] == 0) return s;
  return -1;
}

void TMarn_CtrlBoat::PlaceCrewOnDeck() {
  const uint8_t kind = vr_BoatManager ? vr_BoatManager->OwnHullKind() : FHullKind;
  int32_t x = 0, y = 0;
  if (kind == 1 || kind == 2 || kind == 7) {
    x = 790;
    y = 590;
  } else if (kind >= 3 && kind <= 6) {
    x = 560;
    y = 540;
  } else {
    return;
  }
  for (int32_t id : FCrewIds) {
    Tvr_Man* man = ManOfId(id);
    // A man who already has a place keeps it, so this can run after every reassignment without
    // moving people about.
    if (!man || (man->FSeaX != 0 && man->FSeaY != 0)) continue;
    man->FSeaX = x;
    man->FSeaY = y;
    if (vr_ChildManager) vr_ChildManager->PlaceChildAtSea(id, x, y);
  }
}

// -- Post lists --------------------------------------------------------------------------------------------------------

void TMarn_CtrlBoat::RebuildPostLists() {
  FMastPlaces = {};
  FGunPlaces = {};
  FRepairPlaces = {};
  FStandbyPlaces = {};
  const int32_t own = PanelOwnManId();
  // Without wind the sector is taken as 8, whatever FWindSector still holds.
  const uint8_t sail = SailPicture(FWindAngle == 0xFFFF ? 8 : FWindSector);
  size_t standby = 0;
  // The own post: the captain's slot or the own crew slot below, 0 when the
  // own man holds none.
  FPost = IsCaptain() ? FCrewPosts[0] : 0;
  // The captain may hold several posts at once. For him FOwnMast, FGunDeckCode and FOwnRepair are
  // input and must be set beforehand; he is also listed as standby in any case.
  if (IsCaptain()) {
    const std::string name = FCrewNames[0];
    FOwnStandby = 1;
    FStandbyPlaces[standby++] = {own, name, 0};
    if (FOwnMast >= 1 && FOwnMast <= 3) FMastPlaces[FOwnMast - 1u] = {own, name, sail};
    if (FGunDeckCode >= 10 && FGunDeckCode <= 16) FGunPlaces[FGunDeckCode - 10u] = {own, name, FGunDeckCode};
    if (FOwnRepair >= 20 && FOwnRepair <= 26) FRepairPlaces[FOwnRepair - 20u] = {own, name, FOwnRepair};
  } else {
    // For a crew member the same fields are output: cleared here, then filled again from his own
    // slot in the loop below.
    FOwnMast = FGunDeckCode = FOwnRepair = FOwnStandby = 0;
    const int32_t captain = ShipId();
    FStandbyPlaces[standby++] = {captain, PlayerName(captain), 0};
  }
  for (int32_t s = 1; s < kCrewSlots; ++s) {
    const int32_t id = FCrewIds[static_cast<size_t>(s)];
    if (id == 0) continue;
    const std::string& name = FCrewNames[static_cast<size_t>(s)];
    const uint8_t code = FCrewPosts[static_cast<size_t>(s)];
    const bool mine = id == own;
    if (mine) FPost = code;
    if (code >= 1 && code <= 3) {
      // Each place holds one man, so with a doubled post the higher slot replaces the lower, or a
      // crew member the captain.
      FMastPlaces[code - 1u] = {id, name, sail};
      if (mine) FOwnMast = code;
    } else if (code >= 10 && code <= 16) {
      FGunPlaces[code - 10u] = {id, name, code};
      if (mine) FGunDeckCode = code;
    } else if (code >= 20 && code <= 26) {
      FRepairPlaces[code - 20u] = {id, name, code};
      if (mine) FOwnRepair = code;
    } else if (code == 0) {
      // Standby men beyond the size of the list are left out of it.
      if (standby < FStandbyPlaces.size()) FStandbyPlaces[standby++] = {id, name, 0};
      if (mine) FOwnStandby = 1;
    }
  }
  if (vr_BoatManager && vr_BoatManager->FDeckView) PlaceCrewOnDeck();
  ShowGunControls();
  if (FGunDeckCode >= 10) {
    // Gun post 12 reads FGunParts[2], so the parts must be loaded first. Part ids outside 20 to
    // 24, or a missing part, leave FGunClass unchanged.
    const size_t n = FGunDeckCode - 10u;
    const uint8_t gun = n < FGunParts.size() ? FGunParts[n] : 0;
    if (gun == 20) FGunClass = 3;
    if (gun == 21 || gun == 22) FGunClass = 2;
    if (gun == 23 || gun == 24) FGunClass = 1;
  }
}

// Call this after the crew ids, names or posts change; both rebuilds read those arrays afresh.
void TMarn_CtrlBoat::AfterAssignment() {
  RebuildPostLists();
  RebuildMasts();
}

// Takes entries of three bytes: slot, part id and durability. Totals are cleared first, so a
// second load does not add to the first; leftover bytes at the end are ignored.
void TMarn_CtrlBoat::LoadShipParts(const std::string& Entries) {
  FSailPowers = {};
  FPartValues = 0;
  FFoodCapacity = FSailorCapacity = FAmmoCapacity = 0;
  FPartList.clear();
  FGunParts.clear();
  std::array<int32_t, 3> sailBonus{};
  int32_t durability = 0;
  const auto bonus = [this](uint8_t Id) -> int32_t {
    for (const TMarn_ShipItemRd& r : FPartTable)
      if (r.Id == Id) return r.Capacity;
    return 0;
  };
  // Values come from the boat manager's item list, capacities from the panel's own table. An id
  // missing from either counts as 0.
  const auto value = [](uint8_t Id) -> int32_t {
    if (!vr_BoatManager) return 0;
    const int32_t i = vr_BoatManager->ShipItemIndex(Id);
    return i >= 0 ? vr_BoatManager->FShipItems[static_cast<size_t>(i)].Value : 0;
  };
  for (size_t at = 0; at + 3 <= Entries.size(); at += 3) {
    // The casts to unsigned keep bytes above 127 from turning negative.
    const uint8_t slot = static_cast<uint8_t>(Entries[at]);
    const uint8_t id = static_cast<uint8_t>(Entries[at + 1]);
    durability += static_cast<uint8_t>(Entries[at + 2]);
    const int32_t category = id / 10;
    if (category == 3) FFoodCapacity = static_cast<uint16_t>(FFoodCapacity + bonus(id));
    if (category == 8) FSailorCapacity = static_cast<uint16_t>(FSailorCapacity + bonus(id));
    if (category == 9) FAmmoCapacity = static_cast<uint16_t>(FAmmoCapacity + bonus(id));
    if (category == 1 || category == 2 || category == 5) FPartList.push_back(std::to_string(id));
    const int32_t v = value(id);
    if (category == 1 && slot >= 4 && slot <= 6) FSailPowers[slot - 4u] = v;
    // Sail slots 1 to 3 belong to the masts in slots 4 to 6. The bonus is collected apart and
    // added after the loop, because a sail may come before its mast, whose entry assigns the power
    // instead of adding to it.
    if (category == 6 && slot >= 1 && slot <= 3) sailBonus[slot - 1u] += v;
    if ((category >= 2 && category <= 5) || category == 8 || category == 9)
      FPartValues = static_cast<int16_t>(FPartValues + v);
  }
  for (size_t i = 0; i < 3; ++i) FSailPowers[i] += sailBonus[i];
  // Only ids 10 to 29 and 50 to 59 get into the list. All have two digits, so text order is also
  // number order: masts, then guns, then repair rooms.
  std::sort(FPartList.begin(), FPartList.end());
  const int32_t ship = ShipId();
  // Slot 0 takes the captain, which also lets ShipId answer without a boat manager.
  FCrewIds[0] = ship;
  FCrewNames[0] = PlayerName(ship);
  FDurability = FMaxDurability = static_cast<uint16_t>(durability);
  if (vr_BoatManager && vr_BoatManager->FOwnShip) {
    vr_BoatManager->FOwnShip->FDurability = FDurability;
    vr_BoatManager->FOwnShip->FMaxDurability = FMaxDurability;
  }
  for (const std::string& text : FPartList)
    if (std::atoi(text.c_str()) / 10 == 2) FGunParts.push_back(static_cast<uint8_t>(std::atoi(text.c_str())));
  // Comes after FGunParts is filled, since the rebuild reads the gun's class from it.
  if (!IsCaptain()) RebuildPostLists();
  // This takes in the new part values; new sail powers reach the masts only when RebuildMasts
  // runs.
  RecomputeMaxPower();
}
