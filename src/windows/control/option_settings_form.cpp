/*
 * Runs a modal dialog of switches on a working copy of the options, FOptions. Open fills the copy
 * from the stored settings, clicks change the copy, and ConfirmClick stores it, sends the server
 * its share and takes over the display mode. Two switches act at once when turned on, before any
 * confirmation: automatic reconnection asks for a password, and the material filter opens a child
 * window. Switches are numbered from 1, and that number ties together the table rows, the texts,
 * the screen places and FOptions.
 */
#include "windows/control/option_settings_form.h"

#include "app/form1.h"
#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "features/family/marn_child_menu.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/account_form_kit.h"
#include "windows/control/secret_editing.h"
#include "windows/list_window.h"

Tvr_SpecialForm* vr_SpecialForm = nullptr;

namespace {

// The reconnection password is kept to at most this many characters.
constexpr size_t kKeptPasswordChars = 16;
// The layout of the child window that the material filter opens.
constexpr int32_t kChildFilterLayout = 9;

using O = TSpecialOption;

// The per-character option behind each switch; option 23 has none (it is
// the display mode of the next start).
struct TSwitchRow {
  const char* On;
  const char* Off;
  // False keeps the row out of loading, saving and the request; its Option is then only a filler.
  bool Stored;
  O Option;
};

// A row's position is its switch number less 1, so the order is fixed by the numbered constants of
// the form: row 21 must stay the automatic reconnection and row 23 the display mode. Moving a row
// also moves its switch on the screen.
const std::array<TSwitchRow, Tvr_SpecialForm::kOptionCount>& SwitchRows() {
  static const std::array<TSwitchRow, Tvr_SpecialForm::kOptionCount> rows = {{
      {"切磋叫战 开", "切磋叫战 关", true, O::AcceptSparring},
      {"接受参战 开", "接受参战 关", true, O::AcceptBattleCall},
      {"加入组织 开", "加入组织 关", true, O::AcceptOrgInvite},
      {"加入队伍 开", "加入队伍 关", true, O::AcceptTeamInvite},
      {"显示人名 开", "显示人名 关", true, O::ShowNames},
      {"遗物漂浮 开", "遗物漂浮 关", true, O::FloatingItems},
      {"情感指令 开", "情感指令 关", true, O::ShowEmotes},
      {"安全交易 开", "安全交易 关", true, O::SafeTrade},
      {"技能称号 开", "技能称号 关", true, O::SkillTitles},
      {"战斗快捷 开", "战斗快捷 关", true, O::BattleShortcuts},
      {"建立默契 开", "建立默契 关", true, O::PairBond},
      {"武功光影 开", "武功光影 关", true, O::ArtLightEffects},
      {"显示天灯 开", "显示天灯 关", true, O::ShowLanterns},
      {"组织合并 开", "组织合并 关", true, O::OrgMerge},
      {"Q 宝交易 开", "Q 宝交易 关", true, O::QPetTrade},
      {"战斗门技 开", "战斗门技 关", true, O::SectSkillsInBattle},
      {"Q 宝邮件 开", "Q 宝邮件 关", true, O::QPetMail},
      {"点人密频 开", "点人密频 关", true, O::ClickWhisper},
      {"Q 宝观摩 开", "Q 宝观摩 关", true, O::QPetViewing},
      {"师徒关系 开", "师徒关系 关", true, O::MasterApprentice},
      {"自动连线 开", "自动连线 关", true, O::AutoReconnect},
      {"NPC 特技 开", "NPC 特技 关", true, O::NpcSpecialSkills},
      {"全萤幕模式", "视窗模式", false, O::Count},
      {"自动天书 开", "自动天书 关", true, O::AutoHeavenBook},
      {"脚夫合成 开", "脚夫合成 关", true, O::PorterSynthesis},
      {"原料筛选 开", "原料筛选 关", true, O::MaterialFilter},
      {"讯息开关 开", "讯息开关 关", true, O::MessageSwitch},
      {"门派并派 开", "门派并派 关", true, O::SectMerge},
      {"损血显示 开", "损血显示 关", true, O::DamageNumbers},
      {"人物置中 开", "人物置中 关", true, O::CenterOwnMan},
      {"损益效果 图", "损益效果 字", true, O::GainAsPicture},
      {"总坛光影 开", "总坛光影 关", true, O::HqLightEffects},
  }};
  return rows;
}

// The texts in GBK, converted once: [n][0] on, [n][1] off.
const std::array<std::array<std::string, 2>, Tvr_SpecialForm::kOptionCount + 1>& SwitchTexts() {
  // The static is filled on first use and lives until the program ends, so OptionText may hand out
  // references into it.
  static const auto texts = [] {
    std::array<std::array<std::string, 2>, Tvr_SpecialForm::kOptionCount + 1> t;
    for (size_t n = 1; n <= Tvr_SpecialForm::kOptionCount; ++n) {
      t[n][0] = platform::Utf8ToGbk(SwitchRows()[n - 1].On);
      t[n][1] = platform::Utf8ToGbk(SwitchRows()[n - 1].Off);
    }
    return t;
  }();
  return texts;
}

const std::string& FullScreenText() {
  return GBK("全萤幕模式");
}

const std::string& WindowText() {
  return GBK("视窗模式");
}

// N must be from 1 to kOptionCount; there is no test here.
const TSwitchRow& RowOf(int32_t N) {
  return SwitchRows()[static_cast<size_t>(N - 1)];
}

}  // namespace

Tvr_SpecialForm::Tvr_SpecialForm() {
  account_kit::SetUpDialog(*this, 280, 50, 300, 400, "ash004");
  OkButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*OkButton, "yes001", 60, 350, 48, 20);
  OkButton->OnClick = [this] { ConfirmClick(); };
  // Cancel only hides: the next Open loads the stored options again.
  CancelButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*CancelButton, "yes002", 170, 350, 48, 20);
  FDisplayModeText = FullScreen ? FullScreenText() : WindowText();
}

// Odd numbers stand in the left column, even ones in the right. Switch 23 has c = 0 and r = 11, so
// its area starts 20 + 220 + 5 = 245 below the client origin.
TRect Tvr_SpecialForm::OptionArea(int32_t N) const {
  const int32_t c = (N - 1) % 2, r = (N - 1) / 2;
  const TPoint o = GetClientOrigin();
  return TRect{o.X + 20 + 110 * c, o.Y + 25 + 20 * r, o.X + 116 + 110 * c, o.Y + 41 + 20 * r};
}

int32_t Tvr_SpecialForm::OptionAt(int32_t X, int32_t Y) const {
  for (int32_t n = 1; n <= kOptionCount; ++n) {
    const TRect a = OptionArea(n);
    // All four edges count as inside. Rows still do not overlap: the first ends at 41 and the next
    // starts at 45.
    if (X >= a.Left && X <= a.Right && Y >= a.Top && Y <= a.Bottom) return n;
  }
  return 0;
}

const std::string& Tvr_SpecialForm::OptionText(int32_t N) const {
  const bool set = FOptions[static_cast<size_t>(N)] == 1;
  // Option 30 is stored as 1 when the own man is not kept in the middle.
  const bool showOn = N == kCentreOption ? !set : set;
  return SwitchTexts()[static_cast<size_t>(N)][showOn ? 0 : 1];
}

uint16_t Tvr_SpecialForm::OptionColour(int32_t N) const {
  const bool set = FOptions[static_cast<size_t>(N)] == 1;
  // The same reversal as in OptionText, so that the colour and the words always tell the same
  // state.
  const bool on = N == kCentreOption ? !set : set;
  return on ? account_kit::kDarkText : account_kit::kRed;
}

void Tvr_SpecialForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  for (int32_t n = 1; n <= kOptionCount; ++n) {
    const int32_t c = (n - 1) % 2, r = (n - 1) / 2;
    // The texts have their own spacing, separate from OptionArea: a change to the layout has to be
    // made in both places.
    const int32_t x = 40 + 120 * c, y = 25 + 20 * r;
    if (n == FHoverOption)
      account_kit::DrawTextOn(*this, 0, x, y, account_kit::kHoverText, account_kit::kHoverBack, 128, OptionText(n));
    else
      account_kit::DrawText(*this, 0, x, y, OptionColour(n), 128, OptionText(n));
  }
}

void Tvr_SpecialForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // This has to come before the painting, because Draw picks the highlighted switch from
  // FHoverOption.
  FHoverOption = OptionAt(Manager.FMouseX, Manager.FMouseY);
  PaintWindow(Manager);
}

void Tvr_SpecialForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t n = OptionAt(X, Y);
  if (n == 0) return;
  uint8_t& option = FOptions[static_cast<size_t>(n)];
  // Flips between 0 and 1, which works because LoadOptions stores nothing but these two values.
  option = static_cast<uint8_t>(1 - option);
  if (n == kAutoConnectOption && option == 1) {
    if (!vr_TextInputForm) {
      // Without the prompt no password can be entered, so the switch goes back to off.
      option = 0;
      return;
    }
    // The answer arrives later through PasswordEntered; until then the switch stands at on. The
    // callback holds this form's pointer, so the form must still exist when the answer comes.
    vr_TextInputForm->AskText(GBK("请输入密码"),
                              [this](bool Ok, const std::string& Text) { PasswordEntered(Ok, Text); });
    // Focusing shows the prompt with all its boxes: the plain one is hidden after.
    account_kit::Focus(vr_TextInputForm->MaskedEdit);
    vr_TextInputForm->Edit->SetVisible(false);
    vr_TextInputForm->MaskedEdit->SetVisible(true);
  } else if (n == kMaterialFilterOption && option == 1 && !vr_ChildMenu) {
    vr_ChildMenu = new TMarn_ChildMenu(kChildFilterLayout);
    if (MenuHandler) MenuHandler->RegisterForm(vr_ChildMenu);
    vr_ChildMenu->ShowPage();
  } else if (n == kDisplayModeOption) {
    // The chosen mode is kept as this text, and ConfirmClick compares the text to learn the
    // choice, so it has to change with the switch.
    FDisplayModeText = FDisplayModeText == FullScreenText() ? WindowText() : FullScreenText();
  }
}

void Tvr_SpecialForm::Open() {
  LoadOptions();
  account_kit::ShowModal(*this, OkButton);
}

void Tvr_SpecialForm::LoadOptions() {
  for (int32_t n = 1; n <= kOptionCount; ++n) {
    const TSwitchRow& row = RowOf(n);
    if (!row.Stored) continue;
    // Any stored value other than 1 loads as 0, and so does every option when there is no settings
    // object.
    FOptions[static_cast<size_t>(n)] = vr_GameSet && vr_GameSet->Special(row.Option) == 1 ? 1 : 0;
  }
  FOptions[kDisplayModeOption] = FullScreen ? 1 : 0;
  FDisplayModeText = FullScreen ? FullScreenText() : WindowText();
}

void Tvr_SpecialForm::SaveOptions() {
  if (vr_GameSet) {
    for (int32_t n = 1; n <= kOptionCount; ++n) {
      const TSwitchRow& row = RowOf(n);
      if (row.Stored) vr_GameSet->SetSpecial(row.Option, FOptions[static_cast<size_t>(n)]);
    }
  }
}

void Tvr_SpecialForm::ConfirmClick() {
  std::array<TOptionPair, kRequest36Order.size()> pairs{};
  for (size_t i = 0; i < kRequest36Order.size(); ++i) {
    const TSpecialOptionInfo& info = kSpecialOptions[static_cast<size_t>(kRequest36Order[i])];
    int32_t n = 0;
    // Finds the switch number for the option, since the request has its own order and the table is
    // arranged by screen place.
    for (int32_t k = 1; k <= kOptionCount; ++k)
      if (RowOf(k).Stored && RowOf(k).Option == info.Option) n = k;
    const bool set = FOptions[static_cast<size_t>(n)] == 1;
    pairs[i].Option = info.Request36;
    // The request uses 1 and 2 instead of 1 and 0. A plain option sends 1 when set and 2 when not;
    // one with reversed values sends 2 when set and 1 when not.
    pairs[i].Value = static_cast<uint8_t>(set != info.ReversedValues ? 1 : 2);
  }
  SaveOptions();
  if (vr_MsgSender) vr_MsgSender->SendCmd36(pairs);
  const bool chosenFullScreen = FDisplayModeText == FullScreenText();
  // The comparison needs the old FullScreen, so the global is overwritten only afterwards.
  if (chosenFullScreen != FullScreen) account_kit::Message(GBK("您的显示模式将会在下次执行时变更"));
  FullScreen = chosenFullScreen;
}

void Tvr_SpecialForm::PasswordEntered(bool Ok, const std::string& Text) {
  if (Ok) {
    account_kit::TSecretCopy typed(Text);
    // Upper case comes before the scrambling, so the same password typed in either case gives the
    // same result. The cut to 16 is applied to the scrambled text, not to the typed one.
    vd::GbkUpperInPlace(typed.Text);
    account_kit::TSecretCopy scrambled(ScrambleAutoConnectPassword(typed.Text));
    if (scrambled.Text.size() > kKeptPasswordChars) scrambled.Text.resize(kKeptPasswordChars);
    if (vr_StageCtrl) {
      // The old password is cleared before the new one is assigned over it.
      SecureClear(vr_StageCtrl->ResumePassword);
      vr_StageCtrl->ResumePassword = scrambled.Text;
    }
    FillListWindow(kClientListCode, kReconnectWarning, std::string());
  } else {
    // A cancelled prompt turns the switch off again, so it does not stay on without a password.
    FOptions[kAutoConnectOption] = 0;
  }
  // The prompt form is shared, so after either answer the masked box is emptied and the plain one
  // brought back for the next question.
  if (vr_TextInputForm) {
    vd::WipeEditor(*vr_TextInputForm->MaskedEdit);
    vr_TextInputForm->MaskedEdit->SetVisible(false);
    vr_TextInputForm->Edit->SetVisible(true);
  }
}

std::string Tvr_SpecialForm::ScrambleAutoConnectPassword(const std::string& Text) {
  return Tvr_StageCtrl::ScramblePassword(Text);
}
