// The pick actions of the treasure, travel-memory, dummy and expel menus.
#include "windows/items/choice_treasures.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "data/numeral_names.h"
#include "features/growth/growth_checks.h"
#include "features/growth/list_menus.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/qe_face_off_form.h"
#include "windows/items/list_window_actions.h"
#include "windows/items/marn_form.h"
#include "world/own/item_use_gates.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace choice_treasures_detail {

// Both ends belong to the span; a single map has Lo equal to Hi.
struct TrTMapSpan {
  uint16_t Lo, Hi;
};

// TravelRefusedOnMap tests the spans one after another, so neither their order nor neighbours such
// as 111 and 112 affect the result.
constexpr TrTMapSpan kTrNoTravelMaps[] = {
    {2, 2},         {65, 65},       {67, 69},       {74, 74},       {87, 87},       {96, 98},       {101, 108},
    {111, 111},     {112, 112},     {117, 119},     {121, 121},     {123, 130},     {141, 162},     {1206, 1206},
    {1253, 1273},   {1326, 1326},   {1332, 1332},   {1344, 1346},   {1348, 1350},   {1362, 1367},   {1405, 1408},
    {1504, 1504},   {1512, 1512},   {1618, 1636},   {1802, 1802},   {1909, 1909},   {1910, 1910},   {1921, 1925},
    {2106, 2106},   {2107, 2107},   {2110, 2110},   {2111, 2111},   {2206, 2206},   {2220, 2220},   {2221, 2221},
    {2223, 2244},   {2260, 2263},   {2403, 2403},   {2410, 2410},   {2417, 2446},   {2450, 2450},   {2455, 2466},
    {2481, 2493},   {2505, 2505},   {2508, 2508},   {2510, 2510},   {2701, 2701},   {2836, 2838},   {2848, 2850},
    {2871, 2874},   {2877, 2877},   {2886, 2886},   {3102, 3102},   {3207, 3214},   {3324, 3324},   {3329, 3332},
    {3347, 3356},   {3406, 3409},   {3504, 3504},   {3505, 3505},   {3708, 3708},   {3812, 3812},   {4103, 4103},
    {4110, 4110},   {4115, 4115},   {4116, 4116},   {4203, 4203},   {4204, 4204},   {4301, 4301},   {4306, 4306},
    {4309, 4309},   {4385, 4385},   {4388, 4388},   {4392, 4395},   {4406, 4409},   {4505, 4505},   {4771, 4771},
    {4772, 4772},   {4801, 4801},   {4805, 4829},   {4912, 4912},   {5102, 5102},   {5104, 5104},   {5105, 5105},
    {5202, 5206},   {5211, 5216},   {5305, 5305},   {5306, 5306},   {5401, 5405},   {6117, 6120},   {6305, 6310},
    {6401, 6401},   {6452, 6452},   {6458, 6462},   {7110, 7110},   {7113, 7116},   {7120, 7120},   {8144, 8166},
    {8169, 8175},   {8194, 8203},   {9116, 9121},   {9140, 9140},   {9141, 9141},   {9855, 9855},   {9856, 9856},
    {10100, 10103}, {10110, 10110}, {10111, 10111}, {10200, 10200}, {10201, 10201}, {10203, 10230}, {10300, 10326},
    {10330, 10330}, {10331, 10331}, {10400, 10404}, {10500, 10500}, {10501, 10501}, {10508, 10514}, {10644, 10648},
    {11000, 11020}, {11200, 11399}, {12000, 12200}, {17108, 17108},
};

constexpr int32_t kTrMovementForce = 1305;
constexpr uint8_t kTrMovementSkillAction = 5;
// The dummy's level is added to this to give the battle number: level 1 is 12021 and level 6 is
// 12026.
constexpr int32_t kTrDummyBattleBase = 12020;

void TrTreasureNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void TrSendTreasureRequest(const std::string& Request) {
  if (vr_MsgSender) vr_MsgSender->SendRaw(Request);
}

std::string TrHead(uint8_t Code, uint8_t Sub) {
  return std::string{static_cast<char>(Code), static_cast<char>(Sub)};
}

// Without a confirm window nothing is asked and OnResult is never called, so the request behind it
// is not sent either.
void TrAsk(int32_t Tag, const std::string& Prompt, std::function<void(bool, int32_t)> OnResult) {
  if (vr_ConfirmForm) vr_ConfirmForm->Confirm(Tag, Prompt, std::move(OnResult));
}

// Does no range check: Index must be 1..6, which AskTreasure ensures. The array keeps addresses,
// so the strings GBK returns must live as long as it does.
const std::string& TrTreasureText(int32_t Index) {
  static const std::array<const std::string*, 6> kTexts = {&GBK("确定选择「任督丹」"),   &GBK("确定选择「生日祝福」"),
                                                           &GBK("确定选择「属性提升」"), &GBK("确定选择「气血涌现」"),
                                                           &GBK("确定选择「浴火重生」"), &GBK("确定选择「随机财富」")};
  return *kTexts[static_cast<size_t>(Index - 1)];
}

// Index must be 1..3, checked by AskTreasureRebirth before the call.
const std::string& TrRebirthTreasureText(int32_t Index) {
  static const std::array<const std::string*, 3> kTexts = {&GBK("确定选择「人物三转」"), &GBK("确定选择「属性提升」"),
                                                           &GBK("确定选择「随机财富」")};
  return *kTexts[static_cast<size_t>(Index - 1)];
}

// N is 1-based and unchecked here; AskDummy lets only 1..6 through.
const std::string& TrDummyLevel(int32_t N) {
  return NumeralNames()[static_cast<size_t>(N - 1)];
}

// Empties the texts only. That is enough to close a prize list to further picks, since
// AskPokePrize takes its bound from FValueTexts.
void TrClearTexts(TMarn_Form& W) {
  W.FValueTexts.clear();
}

// Gives 0 when there is no scene; 0 lies in none of the barred spans, so travel is not refused on
// that ground.
uint16_t TrCurrentMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

}  // namespace choice_treasures_detail

using namespace choice_treasures_detail;

const std::string& IslandName(int32_t N) {
  // Stand-ins: the islands' own names are game text the client does not
  // know; numbered names keep the list usable (only the line number reaches
  // the server).
  static const std::array<const std::string*, 4> kStandInIslandNames = {&GBK("岛屿1"), &GBK("岛屿2"), &GBK("岛屿3"),
                                                                        &GBK("岛屿4")};
  static const std::string kNone;
  // Outside 1..4 the reference is to a static empty string, so callers may keep it.
  return N >= 1 && N <= 4 ? *kStandInIslandNames[static_cast<size_t>(N - 1)] : kNone;
}

// Map 68 is refused because it lies within 67..69, while 70 falls between two spans and is
// allowed.
bool TravelRefusedOnMap(uint16_t MapId) {
  for (const TrTMapSpan& s : kTrNoTravelMaps)
    if (MapId >= s.Lo && MapId <= s.Hi) return true;
  return false;
}

// -- Treasures ---------------------------------------------------------------------------

void AskTreasure(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || Index > 6) return;
  // The tag carries the line plus 10, which TreasureConfirmed takes off again. The callback holds
  // W by reference, so the window must still exist when the answer comes.
  TrAsk(Index + 10, TrTreasureText(Index), [&W](bool OK, int32_t Tag) { TreasureConfirmed(W, OK, Tag); });
}

void TreasureConfirmed(TMarn_Form& W, bool OK, int32_t Tag) {
  if (!OK) return;
  if (Tag >= 11 && Tag <= 16) TrSendTreasureRequest(TrHead(0x9B, 0x38) + static_cast<char>(Tag - 10));
  TrClearTexts(W);
}

void AskTreasureRebirth(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || Index > 3) return;
  // The tag here is the plain line number, without the offset of 10 used by AskTreasure.
  TrAsk(Index, TrRebirthTreasureText(Index), [&W](bool OK, int32_t Tag) { TreasureRebirthConfirmed(W, OK, Tag); });
}

void TreasureRebirthConfirmed(TMarn_Form& W, bool OK, int32_t Tag) {
  if (!OK) return;
  if (Tag == 2 || Tag == 3) {
    TrSendTreasureRequest(TrHead(0x9B, 0x38) + static_cast<char>(Tag + 6));
  } else if (Tag == 1 && vr_Role1) {
    // The conditions are tested in order and the first that fails shows its notice: the meridians
    // must be opened, the third rebirth not yet done, and the arts sufficient.
    if (vr_Role1->FMeridiansOpened == 0) {
      TrTreasureNotice(GBK("尚未舒精活脉"));
    } else if (vr_Role1->FThirdRebirth != 0) {
      TrTreasureNotice(GBK("选项不符,你已完成人物三转"));
    } else if (!MeetsThirdTurnArts()) {
      TrTreasureNotice(GBK("条件不足"));
    } else {
      TrSendTreasureRequest(TrHead(0x9B, 0x38) + '\x07');
      // A hidden leftover was made without the flag: the reborn character
      // gets a window that offers the new figures.
      Tqe_FaceOffForm::DropHiddenLeftover();
      if (!vr_FaceOffForm) {
        // The window reads the flag when it is made: the new figures are offered.
        vr_Role1->FThirdRebirth = 1;
        vr_FaceOffForm = new Tqe_FaceOffForm();
        // Registered only where the window is made, so one window is not registered twice.
        if (MenuHandler) MenuHandler->RegisterForm(vr_FaceOffForm);
      }
      // Entry 0 is taken as the own character; if it is absent the window opens with face and
      // figure code 0.
      const Tvr_Man* own = vr_Mans ? vr_Mans->ManAt(0) : nullptr;
      vr_FaceOffForm->OpenWith(own ? own->GetFaceCode() : 0, own ? own->GetFigureCode() : 0, 3);
    }
  }
  // Reached after a refusal as well as after a request; only a cancelled question keeps the texts.
  TrClearTexts(W);
}

// -- Poke prizes and islands -------------------------------------------------------------------

void AskPokePrize(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || static_cast<size_t>(Index) > W.FValueTexts.size()) return;
  TrAsk(Index + 10, GBK("确定选择「") + W.FValueTexts[static_cast<size_t>(Index - 1)] + GBK("」？"),
        [&W](bool OK, int32_t Tag) { PokePrizeConfirmed(W, OK, Tag); });
}

void PokePrizeConfirmed(TMarn_Form& W, bool OK, int32_t Tag) {
  if (!OK) return;
  const int32_t at = Tag - 11;
  // The question was bounded by FValueTexts, but the item id comes from FValues, so that list gets
  // its own check. The id is sent as a word, not the line number.
  if (at >= 0 && static_cast<size_t>(at) < W.FValues.size())
    TrSendTreasureRequest(TrHead(0x31, 0x45) + PackWordLE(static_cast<uint16_t>(W.FValues[static_cast<size_t>(at)])));
  TrClearTexts(W);
}

void AskIsland(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || Index > 4) return;
  // Follows the same tag rule as the treasures: island 4 is asked with tag 14 and sent as byte 4.
  TrAsk(Index + 10, GBK("确定选择「") + IslandName(Index) + GBK("」？"),
        [&W](bool OK, int32_t Tag) { IslandConfirmed(W, OK, Tag); });
}

void IslandConfirmed(TMarn_Form& W, bool OK, int32_t Tag) {
  if (!OK) return;
  if (Tag >= 11 && Tag <= 14) TrSendTreasureRequest(TrHead(0x31, 0x48) + static_cast<char>(Tag - 10));
  TrClearTexts(W);
}

// -- Training dummies -----------------------------------------------------------------------

void AskDummy(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || Index > 6) return;
  // The offset is 11 here, not 10: level 1 is asked with tag 12, and DummyConfirmed takes off 11
  // to get the 1-based level back.
  TrAsk(Index + 11, GBK("确定选择「") + TrDummyLevel(Index) + GBK("级") + GBK("练功木偶") + GBK("」"),
        [&W](bool OK, int32_t Tag) { DummyConfirmed(W, OK, Tag); });
}

void DummyConfirmed(TMarn_Form& W, bool OK, int32_t Tag) {
  if (!OK) return;
  const int32_t n = Tag - 11;
  // An FContext of -1 means there is no dummy item, and then neither the item use nor the battle
  // request is made.
  if (n >= 1 && n <= 6 && W.FContext != -1 && vr_Role1) {
    vr_Role1->UseBagEntry(3, W.FContext);
    // The item is used first and the battle asked for after it. Level 3 asks for battle 12023,
    // with a fresh random number alongside.
    SendBattleStart(0, {1, 1, 0, 3, 0, 0}, n + kTrDummyBattleBase, static_cast<int32_t>(vd::Rng().Next(99999)), 0, 0);
    W.FContext = 0;
  }
  TrClearTexts(W);
}

// -- Movement skill and remembered places ---------------------------------------------------------

void MoveSkillChoose(TMarn_Form& W, int32_t Index) {
  if (Index == 1) {
    if (vr_MsgSender) vr_MsgSender->SendUseForce(kTrMovementSkillAction);
    return;
  }
  if (Index != 2 && Index != 3) return;
  // Both place menus need the movement force in art slot 5; without it the pick ends with no
  // notice, and so it does when the scene bars the action.
  if (!vr_Role1 || vr_Role1->FArtSlots[5] != kTrMovementForce) return;
  if (vr_SceneCtrl && vr_SceneCtrl->IsActionBarred(kTrMovementSkillAction)) return;
  // Only travelling is refused by the current map. Remembering goes through here and is judged
  // later, in AskRememberPlace.
  if (Index == 3 && TravelRefusedOnMap(TrCurrentMap())) {
    TrTreasureNotice(GBK("此场景无法使用此物品"));
    return;
  }
  // The place list: its first byte says remember (2) or travel (3).
  const std::string places = W.FValueTexts.empty() ? std::string() : W.FValueTexts[0];
  // With no remembered text the menu still opens, its data being the single byte 2 or 3. The text
  // is a local copy, so refilling the window cannot alter it halfway.
  FillListMenu(0, 9, std::string(1, static_cast<char>(Index)) + places);
}

void AskRememberPlace(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || Index > 10) return;
  // The map is judged when the question is asked; the answer sends only the slot and does not look
  // at the map again.
  if (!IsMemorablePlace(TrCurrentMap())) {
    TrTreasureNotice(GBK("无法记忆这个地点"));
    return;
  }
  TrAsk(Index, GBK("您想记忆这个地点吗？"), [&W](bool OK, int32_t Tag) { RememberPlaceConfirmed(W, OK, Tag); });
}

void RememberPlaceConfirmed(TMarn_Form& /*W*/, bool OK, int32_t Tag) {
  // The slot is checked again because the tag is sent as one byte just as it arrives.
  if (!OK || Tag < 1 || Tag > 10) return;
  TrSendTreasureRequest(TrHead(0x99, 0x1F) + static_cast<char>(Tag));
}

void GoToPlace(TMarn_Form& /*W*/, int32_t Index) {
  if (Index < 1 || Index > 10) return;
  // Set before the request goes out, so the chosen place is already recorded when an answer
  // arrives. The request differs from remembering only in its second head byte.
  if (vr_Role1) vr_Role1->FPendingPlace = static_cast<uint8_t>(Index);
  TrSendTreasureRequest(TrHead(0x99, 0x20) + static_cast<char>(Index));
}

// -- Expel ----------------------------------------------------------------------------

void AskExpelMember(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || static_cast<size_t>(Index) > W.FValueTexts.size()) return;
  const std::string& name = W.FValueTexts[static_cast<size_t>(Index - 1)];
  // Picking the own name ends here without a question or a notice.
  if (vr_Role1 && name == vr_Role1->MyName()) return;
  TrAsk(Index, GBK("确定要开除「") + name + GBK("」"),
        [&W](bool OK, int32_t Tag) { ExpelMemberConfirmed(W, OK, Tag); });
}

void ExpelMemberConfirmed(TMarn_Form& W, bool OK, int32_t Tag) {
  // There is no early return on a cancel, unlike in the other answers, because the modality at the
  // end has to be restored whether or not anyone was expelled.
  if (OK && Tag >= 1 && static_cast<size_t>(Tag) <= W.FValueTexts.size()) {
    const std::string name = W.FValueTexts[static_cast<size_t>(Tag - 1)];
    // The list carries names only: a member the known-player table holds
    // goes by id, any other by name, kept as the last named target for the
    // server's answer.
    const Tvr_Player* player =
        vr_PlayerManager ? vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(name)) : nullptr;
    // A name the table does not know must give null here, as that is what selects the request by
    // name, sent with id 0.
    if (player) {
      if (vr_MsgSender) vr_MsgSender->SendExpelGangMember(player->FId, std::string());
    } else {
      if (vr_SceneCtrl) vr_SceneCtrl->FOrgMemberName = name;
      if (vr_MsgSender) vr_MsgSender->SendExpelGangMember(0, name);
    }
    // FChosen is 1-based and the deletion takes a 0-based line. The line goes at once, without
    // waiting for the server's answer.
    DeleteListLine(W, W.FChosen - 1);
  }
  // Only a list still shown takes the modality back.
  if (MenuHandler) MenuHandler->RestoreModal(&W);
}
