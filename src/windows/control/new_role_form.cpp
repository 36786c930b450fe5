// The new-character form: its controls, the start-place map, the drawing,
// the name checks and the create request's body. The attribute rows, the
// look selectors and the preview's animation are in new_role_form_values.cpp.
#include "windows/control/new_role_form.h"

#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "resources/mainrole.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/control/add_button.h"
#include "windows/control/date_pop.h"
#include "windows/control/month_pop.h"

namespace {

// The start places of the map, in the order they are tested.
struct TStartPlace {
  // The circle and the picture's place are in screen pixels: the mouse position is tested against
  // them directly and DrawMapPhase adds no form origin.
  int32_t CenterX, CenterY, Radius;
  const char* Picture;
  int32_t PictureX, PictureY;
  // This is the code the server gets, low byte first, in the first two bytes of the create
  // request's body.
  uint16_t Code;
};
// The first entry's code, 1305, is also the initial FStartPlace, so a click outside every circle
// gives the first place. FPlacePictures holds one picture per row and is indexed by the same
// number, so a new row needs a larger array there.
constexpr TStartPlace kStartPlaces[4] = {
    {125, 121, 30, "map008", 94, 100, 1305},
    {120, 522, 30, "map009", 86, 502, 3304},
    {742, 87, 50, "map007", 679, 44, 2802},
    {747, 457, 50, "home18", 685, 428, 8105},
};

// The limit counts bytes, so it holds eight double-byte characters. It also keeps the name's
// length within the single length byte of the create request.
constexpr int32_t kNameBytes = 16;
constexpr uint16_t kFormTextColour = 2113;
constexpr int32_t kCursorOverPlace = 4;

std::string NewRolePictureName(const char* Simplified, const char* Traditional) {
  return ChineseType == 0 ? Simplified : Traditional;
}

// Not empty, and no byte of 32 or below where a character starts (a byte of
// 0x80 or above starts a double-byte character).
bool NewRoleNameHasNoBlanks(const std::string& Text) {
  if (Text.empty()) return false;
  size_t i = 0;
  while (i < Text.size()) {
    const uint8_t b = static_cast<uint8_t>(Text[i]);
    if (b >= 0x80) {
      // The second byte is skipped untested because it belongs to the same character. A lead byte
      // at the very end carries i one past the size, which ends the loop and accepts the text.
      i += 2;
      continue;
    }
    if (b <= 32) return false;
    ++i;
  }
  return true;
}

// Works on bytes from both ends. The second byte of a GBK character is 0x40 or more, so trimming
// the end never cuts a character in half. A text of blanks alone comes back empty.
std::string NewRoleTrimmed(const std::string& Text) {
  size_t first = 0, last = Text.size();
  while (first < last && static_cast<uint8_t>(Text[first]) <= 32) ++first;
  while (last > first && static_cast<uint8_t>(Text[last - 1]) <= 32) --last;
  return Text.substr(first, last - first);
}

void ShowNewRoleMessage(const std::string& Text) {
  if (vr_MessageForm) vr_MessageForm->ShowMessage(Text);
}

Tvr_Button* NewRoleButton(Tvr_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, W, H);
  return b;
}

// X is both the starting place and the lowest place of the thumb's left edge, Max the highest. The
// value is later derived from where Left lies between the two.
Tvr_ScrollButton* NewRoleThumb(Tvr_GrBasic* Parent, int32_t X, int32_t Y, int32_t Max) {
  auto* t = MakeChild<Tvr_ScrollButton>(Parent);
  t->Picture = WidgetCanvas().PictureId("new009");
  t->Axis = 0;
  t->SetBounds(X, Y, 24, 20);
  t->SetMinPos(X);
  t->SetMaxPos(Max);
  return t;
}

}  // namespace

Tvr_NewRoleForm::Tvr_NewRoleForm() {
  Visible = 0;
  SetBounds(46, 10, 707, 579);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId(NewRolePictureName("frm016s", "frm016"));
  FMapPicture = canvas.PictureId(NewRolePictureName("map006s", "map006"));
  for (size_t k = 0; k < FPlacePictures.size(); ++k) FPlacePictures[k] = canvas.PictureId(kStartPlaces[k].Picture);
  // The controls must exist before the calls below: ResetAttributes and the look setters use the
  // button and thumb pointers without a null test, and the thumbs are placed from their MinPos and
  // MaxPos.
  BuildControls();
  ResetAttributes();
  SetFaceButtons();
  SetFigureButtons();
  PlaceFaceThumb();
  PlaceFigureThumb();
}

void Tvr_NewRoleForm::BuildControls() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t caret = canvas.PictureId("crt007");
  // The loop runs over the addresses of the two members, so both editors get the same set-up and
  // each new child is stored in its own pointer.
  for (Tvr_Editor** slot : {&NameEdit, &NickEdit}) {
    auto* e = MakeChild<Tvr_Editor>(this);
    e->SetMaxLength(kNameBytes);
    e->SetFontColor(0xFFE0);
    e->CaretPicture = caret;
    *slot = e;
  }
  NameEdit->SetBounds(177, 85, 150, 20);
  NickEdit->SetBounds(177, 119, 150, 20);
  // Enter and Tab both move the focus to the other editor, so with two fields either key goes
  // round in a circle and neither submits the form.
  auto toNick = [this](uint16_t&, TShiftState) {
    if (MenuHandler) MenuHandler->SetFocus(NickEdit);
  };
  auto toName = [this](uint16_t&, TShiftState) {
    if (MenuHandler) MenuHandler->SetFocus(NameEdit);
  };
  NameEdit->OnEnter = toNick;
  NameEdit->OnTab = toNick;
  NickEdit->OnEnter = toName;
  NickEdit->OnTab = toName;

  MonthButton = NewRoleButton(this, "new010", 190, 157, 18, 20);
  MonthButton->OnClick = [this] { MonthClick(); };
  DayButton = NewRoleButton(this, "new010", 309, 157, 18, 20);
  DayButton->OnClick = [this] { DayClick(); };

  const int32_t plus = canvas.PictureId("new005"), minus = canvas.PictureId("new006");
  // The row number is the index into FValues, FBases and both button arrays. Row i sits at 191 +
  // 34 * i, the last one at 395, beside the value text that DrawForm writes at 190 + 34 * i.
  for (int32_t i = 0; i < 7; ++i) {
    auto* p = MakeChild<Tvr_AddButton>(this);
    p->Picture = plus;
    p->SetBounds(234, 191 + 34 * i, 15, 15);
    p->Id = i;
    p->OnAdd = [this](int32_t Index) { AttributePlus(Index); };
    PlusButtons[static_cast<size_t>(i)] = p;
    auto* m = MakeChild<Tvr_AddButton>(this);
    m->Picture = minus;
    m->SetBounds(265, 191 + 34 * i, 15, 15);
    m->Id = i;
    m->OnAdd = [this](int32_t Index) { AttributeMinus(Index); };
    MinusButtons[static_cast<size_t>(i)] = m;
  }

  FaceBackButton = NewRoleButton(this, "new007", 313, 343, 20, 18);
  FaceBackButton->OnClick = [this] { FacePrevClick(); };
  FaceForwardButton = NewRoleButton(this, "new008", 416, 343, 20, 18);
  FaceForwardButton->OnClick = [this] { FaceNextClick(); };
  // The highest place leaves room for the thumb's width of 24: 390 + 24 = 414, just short of the
  // forward button at 416. The figure thumb ends at 551 + 24 = 575, before its button at 577.
  FaceThumb = NewRoleThumb(this, 338, 342, 390);
  FaceThumb->OnMove = [this] { FaceThumbMoved(); };
  // Dragging turns the place into a value; the release then moves the thumb to the exact place of
  // that value.
  FaceThumb->OnRelease = [this] { PlaceFaceThumb(); };
  FigureBackButton = NewRoleButton(this, "new007", 474, 374, 20, 18);
  FigureBackButton->OnClick = [this] { FigurePrevClick(); };
  FigureForwardButton = NewRoleButton(this, "new008", 577, 374, 20, 16);
  FigureForwardButton->OnClick = [this] { FigureNextClick(); };
  FigureThumb = NewRoleThumb(this, 499, 373, 551);
  FigureThumb->OnMove = [this] { FigureThumbMoved(); };
  FigureThumb->OnRelease = [this] { PlaceFigureThumb(); };

  MaleButton = NewRoleButton(this, NewRolePictureName("new001s", "add021"), 313, 378, 40, 40);
  MaleButton->OnClick = [this] { MaleClick(); };
  FemaleButton = NewRoleButton(this, NewRolePictureName("new002s", "add022"), 400, 378, 40, 40);
  FemaleButton->OnClick = [this] { FemaleClick(); };
  RollButton = NewRoleButton(this, NewRolePictureName("new003s", "add023"), 154, 468, 52, 28);
  RollButton->OnClick = [this] { RerollClick(); };
  CreateButton = NewRoleButton(this, NewRolePictureName("new004s", "add024"), 522, 457, 80, 28);
  CreateButton->OnClick = [this] { CreateClick(); };
}

// Compares squared distances, so no root is needed. The point (125, 150) is 29 below the first
// centre and 841 < 900 gives 0; at (125, 151) the square is 900, which is not below 900, and the
// result is -1.
int32_t Tvr_NewRoleForm::StartPlaceAt(int32_t X, int32_t Y) {
  for (size_t k = 0; k < std::size(kStartPlaces); ++k) {
    const TStartPlace& p = kStartPlaces[k];
    const int64_t dx = X - p.CenterX, dy = Y - p.CenterY;
    if (dx * dx + dy * dy < static_cast<int64_t>(p.Radius) * p.Radius) return static_cast<int32_t>(k);
  }
  return -1;
}

// Only the map phase has a special cursor, shown over the same circles that a click accepts.
int32_t Tvr_NewRoleForm::GetCursorKind() {
  if (!FMapPhase || !MenuHandler) return 0;
  return StartPlaceAt(MenuHandler->FMouseX, MenuHandler->FMouseY) >= 0 ? kCursorOverPlace : 0;
}

void Tvr_NewRoleForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!FMapPhase) return;
  // Any click ends the map phase, also one that misses every circle; FStartPlace then keeps its
  // value.
  FMapPhase = false;
  const int32_t k = StartPlaceAt(X, Y);
  if (k >= 0) FStartPlace = kStartPlaces[static_cast<size_t>(k)].Code;
}

void Tvr_NewRoleForm::Draw() {
  if (FMapPhase)
    DrawMapPhase();
  else
    DrawForm();
}

void Tvr_NewRoleForm::DrawMapPhase() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(FMapPicture, 0, 0, false);
  if (!MenuHandler) return;
  // The highlight uses the same test as the click, so the picture shown under the mouse is the
  // place that a click would choose.
  const int32_t k = StartPlaceAt(MenuHandler->FMouseX, MenuHandler->FMouseY);
  if (k < 0) return;
  const TStartPlace& p = kStartPlaces[static_cast<size_t>(k)];
  canvas.DrawPicture(FPlacePictures[static_cast<size_t>(k)], p.PictureX, p.PictureY, true);
}

void Tvr_NewRoleForm::DrawForm() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  const TPoint o = GetClientOrigin();
  // Positions are given relative to the client area and shifted by its origin here, unlike those
  // of the map phase.
  auto text = [&](int32_t X, int32_t Y, int32_t Wrap, const std::string& Text) {
    canvas.DrawText(0, o.X + X, o.Y + Y, 0, kFormTextColour, 0, Wrap, 16, Text, true);
  };
  for (size_t i = 0; i < FValueTexts.size(); ++i) text(188, 190 + 34 * static_cast<int32_t>(i), 48, FValueTexts[i]);
  text(196, 428, 48, FFreePointsText);
  // A missing picker counts as 1, the same fallback that BuildCreatePayload sends, so the birthday
  // shown and the one sent agree.
  text(159, 158, 32, vd::Format("%2d", vr_MonthPop ? vr_MonthPop->Id : 1));
  text(278, 158, 32, vd::Format("%2d", vr_DatePop ? vr_DatePop->Id : 1));

  if (vr_CachePicDB) {
    const bool female = FFace >= 128;
    // Male faces go in as they are, 1 to 4. Female faces start at 128 and are shifted to start at
    // 1: 128 gives 1 and 132 gives 5.
    const int32_t portrait = vr_CachePicDB->GetPortraitId(female ? 1 : 0, 0, female ? FFace - 127 : FFace);
    canvas.DrawPicture(portrait, o.X + 315, o.Y + 198, true);
  }
  // The animation advances only from here, so it stands still during the map phase and while the
  // form is not drawn.
  StepPreview(vr_NowTime);
  if (MainRole && BackSurface) {
    std::array<uint16_t, 3> looks{};
    MainRole->DrawRoleOnSurface(580, 310, this, FFigure, FAction, 4, FFrame, looks, *BackSurface, TRect{}, 0, 0);
  }
}

void Tvr_NewRoleForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // The map covers the screen: every mouse position is the form's, and the
  // controls wait for the form.
  if (FMapPhase) {
    ClaimHover(Manager);
    return;
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

// Checks the texts first, then the points, and leaves on the first failure with a message, so
// FSent stays false and the player can correct the entry and click again. Once the request is out,
// FSent stops a second click from sending it twice.
void Tvr_NewRoleForm::CreateClick() {
  if (FSent) return;
  const std::string& name = NameEdit->Text;
  const std::string& nick = NickEdit->Text;
  // Without a stage controller there is no word list to ask, and the text counts as clean of such
  // words.
  const auto dirty = [](const std::string& Text) { return vr_StageCtrl && vr_StageCtrl->HasDirtyWord(Text); };
  // Both texts must be free of blanks and dirty words. The reserved word and the allowed
  // characters are tested for the name alone. The blank test comes first, so an empty text is
  // refused before the later tests look at it.
  const bool refused = !NewRoleNameHasNoBlanks(name) || !NewRoleNameHasNoBlanks(nick) ||
                       NewRoleTrimmed(name) == GBK("系统") || !Tvr_StageCtrl::HasOnlyAllowedChars(name) ||
                       dirty(name) || dirty(nick);
  if (refused) {
    ShowNewRoleMessage(GBK("请输入正确玩家姓名及外号"));
    return;
  }
  // Every free point must be spent: the body carries only the seven values, with no field for
  // points left over.
  if (FFreePoints != 0) {
    ShowNewRoleMessage(GBK("创建角色前,需要把属性点全部分配！"));
    return;
  }
  FSent = true;
  // Only the name goes out here. The rest of the form follows in the body from BuildCreatePayload,
  // which reads the editors again, so their texts must not change in between.
  if (vr_StageCtrl) vr_StageCtrl->CreateCharacter(name);
  // Nothing takes input until the name-check reply.
  if (MenuHandler) MenuHandler->SetModal(true, nullptr);
}

// Builds the body in a fixed order without separators: start place, name, nickname, seven
// attributes, face, figure, month, day. Apart from the two texts it takes 15 bytes, so a name of 4
// bytes and a nickname of 6 give 25.
std::string Tvr_NewRoleForm::BuildCreatePayload() const {
  const std::string& name = NameEdit->Text;
  const std::string& nick = NickEdit->Text;
  std::string body;
  // The low byte goes first: 1305 is 0x0519 and is written as 0x19, 0x05.
  body.push_back(static_cast<char>(FStartPlace & 0xFF));
  body.push_back(static_cast<char>(FStartPlace >> 8));
  // Each text is preceded by its length in bytes, not characters; the reader needs it to find
  // where the nickname and the attributes begin.
  body.push_back(static_cast<char>(vd::Narrow<uint8_t>(name.size())));
  body += name;
  body.push_back(static_cast<char>(vd::Narrow<uint8_t>(nick.size())));
  body += nick;
  for (int32_t v : FValues) body.push_back(static_cast<char>(v & 0xFF));
  // Face and figure go out as stored, so values from 128 up also tell the sex, which has no byte
  // of its own.
  body.push_back(static_cast<char>(FFace));
  body.push_back(static_cast<char>(FFigure));
  body.push_back(static_cast<char>(vd::Narrow<uint8_t>(vr_MonthPop ? vr_MonthPop->Id : 1)));
  body.push_back(static_cast<char>(vd::Narrow<uint8_t>(vr_DatePop ? vr_DatePop->Id : 1)));
  return body;
}

void Tvr_NewRoleForm::MonthClick() {
  if (vr_MonthPop) vr_MonthPop->PopupAt(0, 0);
}

void Tvr_NewRoleForm::DayClick() {
  if (vr_DatePop) vr_DatePop->PopupAt(0, 0);
}
