// The wish lamps of the wish event on map 2808 and the two wish windows.
#include "features/professions/wish_light.h"

#include "features/professions/edit_wish_msg.h"
#include "features/professions/profession_window.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/button.h"
#include "ui/marn_memo.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace wish_light_detail {

// Map coordinates by lamp number less one. Lamps 1 to 20 form one row; lamps 21 to 36 repeat the x
// of lamps 1 to 16 with y 180 larger, as lamp 1 at (103, 720) and lamp 21 at (103, 900). The order
// must stay, because the number sent to the server is the position here.
constexpr std::array<std::array<int16_t, 2>, Ttolv_WhishLightHandler::kLampCount> kWishLampPlaces = {{
    {103, 720},  {213, 683},  {323, 637},  {447, 593},  {551, 557},  {655, 522},  {751, 488},  {843, 457},  {928, 429},
    {1022, 401}, {1114, 378}, {1256, 365}, {1326, 395}, {1405, 417}, {1487, 445}, {1582, 476}, {1902, 636}, {2326, 785},
    {2701, 913}, {2799, 945}, {103, 900},  {213, 863},  {323, 817},  {447, 773},  {551, 737},  {655, 702},  {751, 668},
    {843, 637},  {928, 609},  {1022, 581}, {1114, 558}, {1256, 545}, {1326, 575}, {1405, 597}, {1487, 625}, {1582, 656},
}};

bool WishOnLampMap() {
  return vr_SceneCtrl && vr_SceneCtrl->FMapId == Ttolv_WhishLightHandler::kLampMap;
}

void WishNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

}  // namespace wish_light_detail

using namespace wish_light_detail;

// -- A lamp ---------------------------------------------------------------------------------

void Ttolv_WishLight::HoverTest(int32_t VX, int32_t VY) {
  if (!WishOnLampMap()) return;
  // Each lamp keeps its own tick, and a late call advances one frame only, however much time has
  // passed. The frames run 0 to 4 and then start again at 0.
  if (vr_NowTime - FFrameTick > kFrameMs) {
    FFrameTick = vr_NowTime;
    FFrame = FFrame >= kFrames - 1 ? 0 : FFrame + 1;
    FBlink = 1 - FBlink;
  }
  const int32_t sx = FX - VX, sy = FY - VY;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  // The frames stand one above the other in a single picture: frame 2 is the strip from y 408 to
  // 612.
  canvas.DrawPictureRect(FPicture, sx, sy, TRect{0, kHeight * FFrame, kWidth, kHeight * FFrame + kHeight}, true);
  // The selection mark under a lamp with a wish would blink with FBlink; the
  // client has no pictures of the people's marks, so it is not drawn.
  if (!MenuHandler) return;
  const int32_t mx = MenuHandler->FMouseX, my = MenuHandler->FMouseY;
  // The box test comes first, so the pixel test gets offsets inside 95 x 204. These always fall in
  // the first frame of the picture, so the clickable shape does not change with the animation. A
  // lamp tested later replaces an earlier one under the mouse.
  if (mx >= sx && mx < sx + kWidth && my >= sy && my < sy + kHeight && canvas.IsOpaqueAt(FPicture, mx - sx, my - sy))
    MenuHandler->FHoverObject = this;
}

void Ttolv_WishLight::DrawAuthor() {
  if (!FHasWish || !vr_MapCtrl) return;
  WidgetCanvas().DrawText(0, FX - vr_MapCtrl->FViewX, FY - vr_MapCtrl->FViewY + 60, 0, 0xFFFF, 0x001F, 240, 18,
                          GBK("许愿者：") + FAuthor, false);
}

void Ttolv_WishLight::Click() {
  if (!WishOnLampMap() || !vr_WishLightHandler) return;
  // Reading comes before the daily refusal, so a player who has already wished can still open the
  // wishes of others. A free lamp opens no editor here: its number goes to the server as one byte,
  // which 1 to 36 fits.
  if (FHasWish) {
    OpenProfessionWindow(vr_ReadWishMsg).ShowWish(FNumber);
    return;
  }
  if (vr_WishLightHandler->FWishedToday) {
    WishNotice(GBK("你今天许过愿了"));
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd158_63(std::string(1, static_cast<char>(FNumber)));
}

// -- The lamps' handler -----------------------------------------------------------------------

Ttolv_WhishLightHandler::Ttolv_WhishLightHandler() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t lit = canvas.PictureId("glt002"), plain = canvas.PictureId("glt001");
  for (int32_t n = 1; n <= kLampCount; ++n) {
    Ttolv_WishLight& l = FLamps[static_cast<size_t>(n - 1)];
    l.FX = kWishLampPlaces[static_cast<size_t>(n - 1)][0];
    l.FY = kWishLampPlaces[static_cast<size_t>(n - 1)][1];
    l.FNumber = n;
    // Lamps 21 to 31 are the second-row partners of lamps 1 to 11, so both rows change picture at
    // the same x.
    l.FPicture = (n <= 11 || (n >= 21 && n <= 31)) ? lit : plain;
  }
}

Ttolv_WhishLightHandler* Ttolv_WhishLightHandler::Create() {
  // The global is not set here; the caller has to store the handler in vr_WishLightHandler, and
  // until then Click does nothing. The private constructor keeps handlers on the heap, as the
  // delete in Release requires.
  return new Ttolv_WhishLightHandler();
}

// The lamps are members and still exist while this body runs, so AsLamp can compare the hovered
// object's address with theirs.
Ttolv_WhishLightHandler::~Ttolv_WhishLightHandler() {
  if (vr_WishLightHandler == this) vr_WishLightHandler = nullptr;
  // The map view must not keep a freed lamp under the mouse.
  if (MenuHandler && AsLamp(MenuHandler->FHoverObject)) MenuHandler->FHoverObject = nullptr;
}

void Ttolv_WhishLightHandler::Release() {
  delete this;
}

Ttolv_WishLight* Ttolv_WhishLightHandler::Lamp(int32_t N) {
  if (N < 1 || N > kLampCount) return nullptr;
  return &FLamps[static_cast<size_t>(N - 1)];
}

Ttolv_WishLight* Ttolv_WhishLightHandler::AsLamp(const void* Object) {
  for (Ttolv_WishLight& l : FLamps)
    if (static_cast<const void*>(&l) == Object) return &l;
  return nullptr;
}

void Ttolv_WhishLightHandler::Draw(int32_t ViewX, int32_t ViewY) {
  if (!vr_MapCtrl || !WishOnLampMap()) return;
  // A lamp is queued when its top left corner lies up to one lamp size outside the left or top
  // edge, so partly visible lamps are kept. With ViewX 1000 the range is 905 to 1895: lamp 9 at x
  // 928 passes, lamp 8 at 843 does not.
  for (Ttolv_WishLight& l : FLamps)
    if (l.FX >= ViewX - Ttolv_WishLight::kWidth && l.FX <= ViewX + 895 && l.FY >= ViewY - Ttolv_WishLight::kHeight &&
        l.FY <= ViewY + 744)
      vr_MapCtrl->AddToDrawList(&l, 0, l.FX, l.FY);
}

// -- The editor ---------------------------------------------------------------------------------

Ttolv_EditWishMsg::Ttolv_EditWishMsg() {
  SetBounds(214, 209, 353, 217);
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  FSimplified = IsSimplifiedChinese(false) ? 1 : 0;
  Picture = c.PictureId(FSimplified ? "org016s" : "org016");
  // The simplified client has one heading picture, the other has two. Draw must branch on
  // FSimplified in the same way, because FPicture2 is not loaded for the simplified one.
  if (FSimplified) {
    FPicture1 = c.PictureId("wish3");
  } else {
    FPicture1 = c.PictureId("wish1");
    FPicture2 = c.PictureId("wish2");
  }
  FMemo = MakeChild<TMarn_Memo>(this);
  FMemo->SetBounds(49, 57, 252, 100);
  FMemo->SetMaxLength(100);
  FMemo->LineLimit = 30;
  FMemo->LastRow = 5;
  FSendButton = MakeChild<Tvr_Button>(this);
  FSendButton->Picture = c.PictureId(FSimplified ? "org007s" : "org007");
  FSendButton->SetBounds(154, 169, 48, 20);
  FSendButton->OnClick = [this] { Send(); };
}

Ttolv_EditWishMsg::~Ttolv_EditWishMsg() {
  if (vr_EditWishMsg == this) vr_EditWishMsg = nullptr;
}

void Ttolv_EditWishMsg::ShowModal() {
  ShowProfessionModal(this);
  // Focus goes to the memo last, so that typing reaches it rather than the window.
  if (MenuHandler) MenuHandler->SetFocus(FMemo);
}

void Ttolv_EditWishMsg::Send() {
  std::string text;
  // The lines are joined without a break: "ab" and "cd" are sent as "abcd". If nothing remains,
  // the window stays open for another try.
  for (const std::string& line : FMemo->Lines) text += line;
  if (text.empty()) {
    WishNotice(GBK("你还没许愿啊"));
    return;
  }
  // The wish goes to the lamp the handler holds as granted, as the byte before the text; without a
  // handler that byte is 0.
  const uint8_t lamp = vr_WishLightHandler ? vr_WishLightHandler->FWishLamp : 0;
  if (vr_MsgSender) vr_MsgSender->SendCmd158_62(std::string(1, static_cast<char>(lamp)) + text);
  Close();
}

void Ttolv_EditWishMsg::Close() {
  CloseProfessionWindow(vr_EditWishMsg, this);
}

void Ttolv_EditWishMsg::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  if (FSimplified) {
    c.DrawPicture(FPicture1, Left + 98, Top + 17, true);
  } else {
    c.DrawPicture(FPicture1, Left + 18, Top + 18, true);
    c.DrawPicture(FPicture2, Left + 98, Top + 17, true);
  }
}

// -- The reader ---------------------------------------------------------------------------------

Ttolv_ReadWishMsg::Ttolv_ReadWishMsg() {
  SetBounds(250, 140, 376, 251);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("Beatify");
}

Ttolv_ReadWishMsg::~Ttolv_ReadWishMsg() {
  if (vr_ReadWishMsg == this) vr_ReadWishMsg = nullptr;
}

void Ttolv_ReadWishMsg::ShowWish(int32_t Lamp) {
  FLamp = static_cast<uint8_t>(Lamp);
  ShowProfessionModal(this);
}

void Ttolv_ReadWishMsg::LeftButtonDown(TShiftState, int32_t, int32_t) {
  Close();
}

void Ttolv_ReadWishMsg::Close() {
  CloseProfessionWindow(vr_ReadWishMsg, this);
}

void Ttolv_ReadWishMsg::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // The lamp is looked up at every draw instead of keeping a pointer, so if the handler is gone
  // only the empty board is drawn.
  const Ttolv_WishLight* lamp = vr_WishLightHandler ? vr_WishLightHandler->Lamp(FLamp) : nullptr;
  if (lamp) c.DrawText(0, Left + 55, Top + 40, 0, 0xFFF2, 0, 270, 20, lamp->FWish, true);
}
