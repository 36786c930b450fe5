/*
 * Lets a player spread a pool of points over ten signed sect features and sends the result.
 * LoadFeatures has to run first: it sets the pool, the values and a base copy of them, from a
 * founding table or from a payload. RaiseFeature and LowerFeature then move single points between
 * pool and value, with the base copy as the floor. OkClick sends the state and closes, while
 * CancelClick goes back to the loaded state and stays open. Draw repeats the button positions set
 * in the constructor, so the two must change together.
 */
#include "base/file_log.h"
#include "data/sect_features.h"
#include "features/family/marn_my_faction.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_helpers.h"
#include "ui/widget_canvas.h"
#include "windows/control/add_button.h"

namespace {

using namespace sect_windows;

constexpr uint16_t kFeatureLabel = 0x001F;

// The feature's row and whether it stands in the right column.
int32_t FeatureRow(int32_t Feature) {
  // Features 1 to 5 take rows 0 to 4 of the left column, 6 to 10 the same rows of the right one;
  // feature 7 gives row 1.
  return Feature <= 5 ? Feature - 1 : Feature - 6;
}
bool FeatureRight(int32_t Feature) {
  return Feature > 5;
}

}  // namespace

TMarn_MyFactionFeature::TMarn_MyFactionFeature() {
  Visible = 0;
  SetBounds(275, 150, 353, 217);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("amuse21");
  auto* close = MakeChild<Tvr_CloseButton>(this);
  close->Picture = canvas.PictureId("cls002");
  close->SetBounds(320, 17, 16, 16);
  close->KeepsWindow = 1;
  close->OnClick = [this] { Close(); };
  auto* ok = MakeChild<Tvr_Button>(this);
  ok->Picture = canvas.PictureId("yes001");
  ok->SetBounds(206, 170, 48, 20);
  ok->OnClick = [this] { OkClick(); };
  auto* cancel = MakeChild<Tvr_Button>(this);
  cancel->Picture = canvas.PictureId("yes002");
  cancel->SetBounds(261, 170, 48, 20);
  cancel->OnClick = [this] { CancelClick(); };
  for (int32_t f = 1; f <= kFeatures; ++f) {
    const int32_t y = 30 + 27 * FeatureRow(f), x = FeatureRight(f) ? 273 : 128;
    auto* raise = MakeChild<Tvr_AddButton>(this);
    raise->Picture = canvas.PictureId("new005");
    raise->Id = f;
    raise->SetBounds(x, y, 15, 15);
    raise->OnAdd = [this](int32_t Id) { RaiseFeature(Id); };
    auto* lower = MakeChild<Tvr_AddButton>(this);
    lower->Picture = canvas.PictureId("new006");
    lower->Id = f;
    lower->SetBounds(x + 20, y, 15, 15);
    lower->OnAdd = [this](int32_t Id) { LowerFeature(Id); };
    FRaiseButtons[static_cast<size_t>(f - 1)] = raise;
    FLowerButtons[static_cast<size_t>(f - 1)] = lower;
  }
  FValueColours.fill(kUnchanged);
}

TMarn_MyFactionFeature::~TMarn_MyFactionFeature() {
  if (vr_MyFactionFeature == this) vr_MyFactionFeature = nullptr;
}

const std::string& TMarn_MyFactionFeature::FeatureName(int32_t Feature) {
  return SectFeatureName(Feature);
}

const std::array<int16_t, TMarn_MyFactionFeature::kFeatures>& TMarn_MyFactionFeature::StartValues(int32_t Kind) {
  static const std::array<std::array<int16_t, kFeatures>, 12> rows = {{
      {-50, -50, 0, 0, 0, 0, 0, -30, -30, -30},
      {-50, -50, 0, 0, 0, -30, -30, 0, 0, 0},
      {-50, -50, 0, 0, 0, -30, -30, 0, -30, -30},
      {-50, -50, -30, 0, 0, -30, -30, 0, -30, -30},
      {-50, -50, -30, 0, 0, -30, -30, -30, -30, -30},
      {-30, -50, -30, 0, 0, 0, -30, -30, 0, -30},
      {-50, 20, -30, -30, -30, -30, -30, -30, -30, -30},
      {-50, -50, 0, -30, 0, -30, -30, -30, -30, -30},
      {20, -50, -30, -30, -30, -30, -30, -30, -30, -30},
      {-50, -50, 0, -30, 0, -30, 0, -30, 0, -30},
      {-50, -50, 0, 0, 0, -30, -30, -30, 0, -30},
      {-50, -50, 0, 0, 0, 0, 0, 0, 0, 0},
  }};
  // The tables are static because a reference to one of their rows is returned. A kind outside 1
  // to 12 gets this row of zeros.
  static const std::array<int16_t, kFeatures> none{};
  return Kind >= 1 && Kind <= 12 ? rows[static_cast<size_t>(Kind - 1)] : none;
}

bool TMarn_MyFactionFeature::LoadFeatures(int32_t Kind, const std::string& Payload) {
  if (Kind >= 1 && Kind <= 12) {
    FStartPoints = FPointsLeft = kFoundingPoints;
    FValues = FBaseValues = StartValues(Kind);
  } else if (Kind == 0) {
    // One byte of points and ten two-byte values make 1 + 2 * 10 = 21 bytes. A shorter payload is
    // filled up with zero bytes, so the reads below stay inside the string and missing values come
    // out as 0.
    std::string bytes = Payload.substr(0, 21);
    bytes.resize(21, '\0');
    const TPayloadReader r(bytes);
    FStartPoints = FPointsLeft = r.ByteAt(0);
    // The words carry signed values: 0xFFCE becomes -50 through the cast.
    for (size_t i = 0; i < FValues.size(); ++i) FValues[i] = static_cast<int16_t>(r.UInt16At(1 + 2 * i));
    FBaseValues = FValues;
  } else {
    // This path leaves before anything is assigned, so values, colours and modality stay as they
    // were.
    WriteInfoLog("sect features: founding kind " + std::to_string(Kind) + " has no start values");
    return false;
  }
  FValueColours.fill(kUnchanged);
  TakeModality(this);
  // ShowRaiseButtons also looks at Visible, which the constructor sets to 0, so the buttons are
  // decided after TakeModality and not before it.
  ShowRaiseButtons(FPointsLeft > 0);
  for (Tvr_AddButton* lower : FLowerButtons) lower->SetVisible(false);
  return true;
}

void TMarn_MyFactionFeature::ShowRaiseButtons(bool Shown) {
  for (Tvr_AddButton* raise : FRaiseButtons) raise->SetVisible(Shown && Visible);
}

void TMarn_MyFactionFeature::RaiseFeature(int32_t Feature) {
  // Testing for zero keeps the pool from running below it. Each raise moves one point, so pool
  // plus values keeps its sum: 5 points and -30 become 3 and -28 after two raises.
  if (Feature < 1 || Feature > kFeatures || FPointsLeft == 0) return;
  const size_t i = static_cast<size_t>(Feature - 1);
  ++FValues[i];
  --FPointsLeft;
  FValueColours[i] = kRaised;
  if (FValues[i] > FBaseValues[i]) FLowerButtons[i]->SetVisible(Visible);
  if (FPointsLeft == 0) ShowRaiseButtons(false);
}

void TMarn_MyFactionFeature::LowerFeature(int32_t Feature) {
  if (Feature < 1 || Feature > kFeatures) return;
  const size_t i = static_cast<size_t>(Feature - 1);
  // Points already in the value when it was loaded cannot be taken back: a base of -30 raised to
  // -28 can be lowered twice.
  if (FValues[i] <= FBaseValues[i]) return;
  --FValues[i];
  ++FPointsLeft;
  if (FValues[i] == FBaseValues[i]) {
    FValueColours[i] = kUnchanged;
    FLowerButtons[i]->SetVisible(false);
  }
  if (FPointsLeft > 0) ShowRaiseButtons(true);
}

void TMarn_MyFactionFeature::OkClick() {
  FBaseValues = FValues;
  // This is the layout LoadFeatures reads for kind 0, so both must change together; -50 goes out
  // as the bytes CE FF. The pool has a single byte here.
  std::string data(1, static_cast<char>(FPointsLeft));
  for (int16_t v : FValues) data += WordToBytesLE(static_cast<uint16_t>(v));
  if (vr_MsgSender) vr_MsgSender->SendSectCommand(20, data);
  Close();
}

void TMarn_MyFactionFeature::CancelClick() {
  FPointsLeft = FStartPoints;
  FValues = FBaseValues;
  // With a start of zero points RaiseFeature has refused every call, so no value, colour or lower
  // button has changed and there is nothing to reset.
  if (FPointsLeft == 0) return;
  ShowRaiseButtons(true);
  for (Tvr_AddButton* lower : FLowerButtons) lower->SetVisible(false);
  FValueColours.fill(kUnchanged);
}

void TMarn_MyFactionFeature::Close() {
  // OkClick and the close button both end here; the flag turns a second call into nothing, so
  // DropWindow runs once.
  if (FClosed) return;
  FClosed = true;
  if (vr_MyFactionFeature == this) vr_MyFactionFeature = nullptr;
  DropWindow(this);
}

void TMarn_MyFactionFeature::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  const int32_t plate = canvas.PictureId("myteam06");
  // The second piece starts 40 pixels in and covers the last 10 of the first, which makes a box 58
  // pixels wide.
  const auto box = [&](int32_t X, int32_t Y) {
    canvas.DrawPictureRect(plate, Left + X, Top + Y, TRect{0, 0, 50, 24}, true);
    canvas.DrawPictureRect(plate, Left + X + 40, Top + Y, TRect{70, 0, 88, 24}, true);
  };
  const auto rightAligned = [this](int32_t EndX, int32_t Y, uint16_t Colour, const std::string& Text) {
    // Each byte counts as 8 pixels: "-50" takes 24, so with EndX 110 it starts at 86.
    SectText(Left + EndX - 8 * static_cast<int32_t>(Text.size()), Top + Y, 0, Colour, Text);
  };
  for (int32_t f = 1; f <= kFeatures; ++f) {
    const size_t i = static_cast<size_t>(f - 1);
    const int32_t r = FeatureRow(f);
    const bool right = FeatureRight(f);
    box(right ? 210 : 65, 25 + 27 * r);
    SectText(Left + (right ? 173 : 30), Top + 30 + 27 * r, 0, kFeatureLabel, FeatureName(f));
    rightAligned(right ? 255 : 110, 30 + 27 * r, FValueColours[i], std::to_string(FValues[i]));
    const int32_t bx = right ? 273 : 128, by = 30 + 27 * r;
    if (!FRaiseButtons[i]->Visible) canvas.DrawPictureRect(plate, Left + bx, Top + by, TRect{30, 0, 45, 15}, true);
    if (!FLowerButtons[i]->Visible) canvas.DrawPictureRect(plate, Left + bx + 20, Top + by, TRect{30, 0, 45, 15}, true);
  }
  box(65, 167);
  SectText(Left + 28, Top + 172, 0, kFeatureLabel, GBK("点数"));
  rightAligned(110, 172, kUnchanged, std::to_string(FPointsLeft));
}
