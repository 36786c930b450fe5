/*
 * Takes a prepaid card's number and password for redemption and opens payment pages in the
 * browser. A page number from 1 to 5 ties the parts together: it selects the entry in PayLinks, is
 * returned by LinkAt for a screen point and is carried as Id by the picture buttons. Clicks on
 * links and pictures first check their own channel, then meet in OpenPage, which checks the ATM
 * channel and builds the address from a configured host. Card texts are moved out of the editors
 * before they are checked and sent.
 */
#include "windows/control/month_card_form.h"

#include "base/file_log.h"
#include "base/settings.h"
#include "base/text_helpers.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/account_form_kit.h"
#include "windows/control/recharge_timers.h"
#include "windows/control/secret_editing.h"
#include "world/own/role.h"

namespace {

constexpr int32_t kCardEditorBytes = 18;
constexpr size_t kShortestCardText = 10;
constexpr size_t kLongestCardText = 20;
// Picture buttons with an Id below this open the page of their Id.
constexpr int32_t kPagePictureIds = 6;

enum class TPaySite { Atm, CardVendor, Overseas };

struct TPayLink {
  const char* Text;
  int32_t X, Y, Height;
  uint16_t Channel;
  TPaySite Site;
  const char* Path;
};

// The order matters: page n is entry n - 1, and the picture buttons carry the fixed Ids 1 and 4.
// Putting an entry in front of the fourth would make the card picture open another page. X and Y
// are relative to the window's client origin.
const std::array<TPayLink, Tvr_MonthCardForm::kLinkCount>& PayLinks() {
  static const std::array<TPayLink, Tvr_MonthCardForm::kLinkCount> links = {{
      {"·ATM购点", 170, 76, 16, Tvr_MonthCardForm::kAtmChannel, TPaySite::Atm, "/atm/webfree/"},
      {"·新手看这边", 170, 92, 16, Tvr_MonthCardForm::kAtmChannel, TPaySite::Atm, "/atm/webfree/index-06.htm"},
      {"·ATM订单查询", 170, 108, 16, Tvr_MonthCardForm::kAtmChannel, TPaySite::Atm, "/atm/webfree/bank_atm4.asp"},
      {"·MyCard线上购卡        (市话、手机、ADSL等)", 170, 166, 32, Tvr_MonthCardForm::kCardChannel,
       TPaySite::CardVendor, "/MyCardMicropayment/MyCardAgreement.aspx?gameid=g1"},
      {"·海外地区购卡", 170, 200, 16, Tvr_MonthCardForm::kCardChannel, TPaySite::Overseas, "/"},
  }};
  return links;
}

// The texts are converted once, on the first call, and kept, so the returned reference stays
// valid. Index counts from 1 and is not checked here; callers pass 1 to kLinkCount.
const std::string& LinkText(int32_t Index) {
  static const auto texts = [] {
    std::array<std::string, Tvr_MonthCardForm::kLinkCount> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = platform::Utf8ToGbk(PayLinks()[i].Text);
    return t;
  }();
  return texts[static_cast<size_t>(Index - 1)];
}

// Returns a reference to the setting itself, so a host changed later is used by the next page
// opened.
const std::string& SiteHost(TPaySite Site) {
  switch (Site) {
    case TPaySite::Atm:
      return PaymentAtmHost;
    case TPaySite::CardVendor:
      return PaymentCardHost;
    default:
      return PaymentOverseasHost;
  }
}

// A host name as the settings may give it: letters, digits, dots and
// hyphens, with an optional port; nothing that could turn the address into
// another one (no user part, path, query or blanks).
bool IsPlainHostName(const std::string& Host) {
  // The length limit covers the whole text, port included. An empty setting fails here, which is
  // how a site without a host is refused.
  if (Host.empty() || Host.size() > 253) return false;
  size_t colon = Host.find(':');
  // With no colon, find gives npos and substr takes the whole text as the name.
  const std::string name = Host.substr(0, colon);
  if (name.empty() || name.front() == '.' || name.front() == '-') return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
      return false;
  if (colon == std::string::npos) return true;
  // Everything after the first colon is the port, so a second colon is caught by the digit test:
  // "host:80:1" leaves "80:1" and is refused.
  const std::string port = Host.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (c < '0' || c > '9') return false;
  return true;
}

// Both limits are included: 10 and 20 bytes pass, 9 and 21 do not. The same limits serve the
// number and the password.
bool CardTextFits(const std::string& Text) {
  return Text.size() >= kShortestCardText && Text.size() <= kLongestCardText;
}

const std::string& ChannelClosedText(uint16_t Channel) {
  return Channel == Tvr_MonthCardForm::kAtmChannel ? GBK("ATM 充值功能暂时未开放") : GBK("Mycard 充值功能暂时未开放");
}

}  // namespace

Tvr_MonthCardForm::Tvr_MonthCardForm() {
  account_kit::SetUpDialog(*this, 115, 76, 570, 449, "lote06");
  RefreshButton = MakeChild<Tvr_Button>(this);
  account_kit::SetUpButton(*RefreshButton, "mcdfresh", 310, 245, 66, 28);
  RefreshButton->OnClick = [this] { RefreshClick(); };
  CloseButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*CloseButton, "cls002", 534, 5, 16, 16);
  // The close button only hides the window: a half-typed card number stays
  // for the next opening; the password is never kept behind a hidden window.
  CloseButton->OnClick = [this] { vd::WipeEditor(*PasswordEdit); };
  FirstButton = MakeChild<Tvr_ModalButton2>(this);
  account_kit::SetUpButton(*FirstButton, "Mcd001", 30, 70, 128, 64);
  // The Id is the page number that AtmPictureClick hands to OpenPage.
  FirstButton->Id = 1;
  FirstButton->OnClick = [this] { AtmPictureClick(); };
  CardButton = MakeChild<Tvr_ModalButton2>(this);
  account_kit::SetUpButton(*CardButton, "Mcd003", 30, 160, 128, 64);
  // Page 4 is the first entry of the card channel in PayLinks.
  CardButton->Id = 4;
  CardButton->OnClick = [this] { CardPictureClick(); };
  NumberEdit = MakeChild<Tvr_Editor>(this);
  account_kit::SetUpEditor(*NumberEdit, 340, 90, 152, 32, kCardEditorBytes, "cwugon26");
  PasswordEdit = MakeChild<Tvr_PasswdEditor>(this);
  account_kit::SetUpEditor(*PasswordEdit, 340, 160, 152, 32, kCardEditorBytes, "cwugon26");
  OkButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*OkButton, "yes001", 360, 206, 48, 20);
  OkButton->OnClick = [this] { CardOkClick(); };
  CancelButton = MakeChild<Tvr_Button>(this);
  account_kit::SetUpButton(*CancelButton, "yes002", 420, 206, 48, 20);
  CancelButton->OnClick = [this] { CloseCard(); };
}

Tvr_MonthCardForm::~Tvr_MonthCardForm() {
  // The global is cleared only if it still points here, so destroying one window cannot drop
  // another that has taken its place.
  if (vr_MonthCardForm == this) vr_MonthCardForm = nullptr;
  WipeCard();
}

void Tvr_MonthCardForm::WipeCard() {
  vd::WipeEditor(*NumberEdit);
  vd::WipeEditor(*PasswordEdit);
}

bool Tvr_MonthCardForm::ChannelOpen(uint16_t Channel) const {
  // Without a role every channel counts as closed.
  return vr_Role1 && HasAllBitsWord(vr_Role1->FFeatureBits, Channel);
}

TRect Tvr_MonthCardForm::LinkRect(int32_t Index) const {
  const TPayLink& link = PayLinks()[static_cast<size_t>(Index - 1)];
  const TPoint o = GetClientOrigin();
  // The client origin is added because LinkAt compares the result with screen coordinates. The
  // height comes from the entry: the fourth link is 32 high and covers y 166 to 197, just short of
  // the fifth at 200.
  return Bounds(o.X + link.X, o.Y + link.Y, 180, link.Height);
}

int32_t Tvr_MonthCardForm::LinkAt(int32_t X, int32_t Y) const {
  for (int32_t i = 1; i <= kLinkCount; ++i) {
    const TRect r = LinkRect(i);
    // The right and bottom edges are excluded, so links that touch do not share a line: y offset
    // 92 belongs to the second link only, although the first one ends there.
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return i;
  }
  return 0;
}

void Tvr_MonthCardForm::Draw() {
  using namespace account_kit;
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  account_kit::DrawText(*this, 2, 213, 20, kWhite, 180, GBK("设定储值点数"));
  account_kit::DrawText(*this, 0, 340, 70, kWhite, 192, GBK("请输入储值卡卡号"));
  account_kit::DrawText(*this, 0, 340, 150, kWhite, 192, GBK("请输入储值卡密码"));
  const int32_t points = vr_Role1 ? vr_Role1->FRemainPoints : 0;
  account_kit::DrawText(*this, 0, 190, 260, kLinkColour, 280, GBK("点数:") + std::to_string(points));
  account_kit::DrawText(*this, 0, 190, 315, kYellow, 520, GBK("本游戏支持：【Pelvant】"));
  const std::string* const notes[] = {&GBK("注意事项："), &GBK("1.使用ATM机制储值，最多可享8折优惠。"),
                                      &GBK("2.My Card每周一上午8点至9点30分为例行维护时间，将无法进行储值。"),
                                      &GBK("3.点选购点时，网页视窗可能会盖过游戏画面。")};
  for (int32_t i = 0; i < 4; ++i) account_kit::DrawText(*this, 0, 34, 340 + 20 * i, kYellow, 520, *notes[i]);
  for (int32_t i = 1; i <= kLinkCount; ++i) {
    const TPayLink& link = PayLinks()[static_cast<size_t>(i - 1)];
    account_kit::DrawText(*this, 0, link.X, link.Y, i == FHoverLink ? kRed : kLinkColour, 180, LinkText(i));
  }
}

void Tvr_MonthCardForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // This has to come before PaintWindow, because Draw picks the link colour from FHoverLink.
  FHoverLink = LinkAt(Manager.FMouseX, Manager.FMouseY);
  PaintWindow(Manager);
}

void Tvr_MonthCardForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t link = LinkAt(X, Y);
  if (link == 0) return;
  const uint16_t channel = PayLinks()[static_cast<size_t>(link - 1)].Channel;
  // This checks the link's own channel, and OpenPage then asks for the ATM channel as well. With
  // only the card channel open, a click on the fourth link passes here and is stopped there with
  // the ATM notice.
  if (!ChannelOpen(channel)) {
    account_kit::Notice(ChannelClosedText(channel));
    return;
  }
  OpenPage(link);
}

void Tvr_MonthCardForm::Open() {
  account_kit::Focus(FirstButton);
  SetVisible(true);
}

void Tvr_MonthCardForm::RefreshClick() {
  recharge_timers::RefreshPoints(FFirstRefresh);
}

void Tvr_MonthCardForm::CardOkClick() {
  account_kit::TSecretCopy number, password;
  account_kit::TakeUpper(*NumberEdit, number);
  account_kit::TakeUpper(*PasswordEdit, password);
  // The editors are emptied before the check, so a refused card has to be typed again in full;
  // from here on the method works on its two copies.
  WipeCard();
  if (!CardTextFits(number.Text) || !CardTextFits(password.Text)) {
    account_kit::Message(GBK("卡片资料错误，请重新输入"));
    return;
  }
  SendMonthCardRecharge(number.Text, password.Text, 0);
}

void Tvr_MonthCardForm::CloseCard() {
  WipeCard();
  account_kit::HideModal(*this);
}

void Tvr_MonthCardForm::AtmPictureClick() {
  if (!ChannelOpen(kAtmChannel)) {
    account_kit::Notice(ChannelClosedText(kAtmChannel));
    return;
  }
  // The page is taken from the control under the mouse, not from the button that was pressed. If
  // the mouse is over something else by then, or there is no menu handler, the cast gives null and
  // no page opens.
  auto* picture = MenuHandler ? dynamic_cast<Tvr_ModalButton2*>(MenuHandler->HoverControl()) : nullptr;
  if (picture && picture->Id < kPagePictureIds) OpenPage(picture->Id);
}

void Tvr_MonthCardForm::CardPictureClick() {
  if (!ChannelOpen(kCardChannel)) {
    account_kit::Notice(ChannelClosedText(kCardChannel));
    return;
  }
  // The page again comes from the hovered picture; the channel test above is what differs from
  // AtmPictureClick.
  auto* picture = MenuHandler ? dynamic_cast<Tvr_ModalButton2*>(MenuHandler->HoverControl()) : nullptr;
  if (picture && picture->Id < kPagePictureIds) OpenPage(picture->Id);
}

std::string Tvr_MonthCardForm::PageAddress(int32_t Index) {
  // Out-of-range numbers end here, before they can index the table. This also covers a picture Id
  // below 1, which the click handlers let through.
  if (Index < 1 || Index > kLinkCount) return std::string();
  const TPayLink& link = PayLinks()[static_cast<size_t>(Index - 1)];
  const std::string& host = SiteHost(link.Site);
  // The host comes from the settings, so it is checked each time before it is joined into an
  // address. The scheme and the path are fixed in the code.
  if (!IsPlainHostName(host)) return std::string();
  return "https://" + host + link.Path;
}

void Tvr_MonthCardForm::OpenPage(int32_t Index) {
  // Every page needs the ATM channel, the card vendor's too.
  if (!ChannelOpen(kAtmChannel)) {
    account_kit::Notice(ChannelClosedText(kAtmChannel));
    return;
  }
  const std::string address = PageAddress(Index);
  // An empty address means a bad page number or an unusable host. The player sees no message; only
  // the error log tells of it.
  if (address.empty()) {
    WriteErrorLog("payment page " + std::to_string(Index) + " not opened: no usable host configured");
    return;
  }
  platform::GetHost().OpenInBrowser(address);
}
