// Server message 184, the leisure family: the second-level switch by the
// sub-code byte, and the small features without a file of their own: sky
// lanterns, weapon poison and item values, cash gifts, martial-art records,
// the treasure and multi-purpose prompts, self-castration, the quizzes and
// the map-event wait release. Sub-codes outside the family's table are
// dropped.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/text_helpers.h"
#include "features/activities/marn_bonus.h"
#include "features/activities/marn_record_wugon.h"
#include "features/activities/marn_treasure.h"
#include "features/events/let_cash_gift.h"
#include "features/minigames/marn_stitch_qa.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "handlers/handler_kit.h"
#include "handlers/leisure_sub_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/air_light_manager.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_event_pack.h"

namespace leisure_handlers_detail {

// The quiz answers of sub-codes 175, 183 and 185; empty for a value without
// a text.
std::string LeisureQuizAnswer(uint8_t SubCode, uint8_t Value) {
  if (Value == 1) return GBK("答对了");
  if (Value == 2) return GBK("答错了");
  if (SubCode == 175 && Value == 3) return GBK("有默契喔");
  if (SubCode == 175 && Value == 4) return GBK("默契有待加强");
  return std::string();
}

// A prompt made on first use; nothing while one exists.
template <class T>
T* LeisureNewPrompt(T*& Global) {
  if (Global) return nullptr;
  return &handler_kit::FormOnFirstUse(Global);
}

// A quiz window made anew (sub-codes 174, 182, 184); a quiz still open is
// closed first, so only one is ever registered.
void LeisureNewQuiz(int32_t Kind, const std::string& Body) {
  if (vr_StitchQA) vr_StitchQA->Close();
  auto* quiz = new TMarn_StitchQA();
  if (MenuHandler) MenuHandler->RegisterForm(quiz);
  vr_StitchQA = quiz;
  quiz->LoadQuiz(Kind, Body);
}

}  // namespace leisure_handlers_detail

void HandleLanternRise(Tvr_StageCtrl&, const std::string& Body) {
  using namespace leisure_handlers_detail;
  TPayloadReader in(Body);
  const uint16_t item = in.UInt16();
  uint16_t map = in.UInt16();
  const int32_t releaser = in.Int32();
  int32_t x = in.Int32();
  int32_t y = in.Int32();
  const std::string wish = in.Text(8);
  std::string name = TrimOuterSpaces(in.Rest());
  if (const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(releaser) : nullptr) {
    name = player->GetShownName();
    // A releaser riding a public cart or boat sends the lantern up from the
    // vehicle, on the map he is on.
    const Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(releaser)) : nullptr;
    if (man && man->FPublicCart != 0) {
      map = man->NowMap;
      const TMarn_Cart* cart =
          vr_CartManager ? vr_CartManager->CartAt(vr_CartManager->IndexOfCart(man->FPublicCart)) : nullptr;
      if (cart) {
        x = cart->FX;
        y = cart->FY;
      }
    }
  }
  // The lanterns live as long as the world; made by the first release.
  if (!vr_AirLightManager) vr_AirLightManager = new Tqe_AirLightManager();
  vr_AirLightManager->AddLantern(name, item, wish, x, y, vr_NowTime, map);
}

void HandleSelfCastration(Tvr_StageCtrl&, const std::string&) {
  handler_kit::Notice(GBK("自宫成功"));
  if (vr_Role1) vr_Role1->FCastrated = 1;
}

void HandleLeisureMessage(Tvr_StageCtrl& controller, const std::string& payload) {
  using namespace leisure_handlers_detail;
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  const std::string body = payload.substr(1);
  switch (sub) {
    case 1:
      HandleLanternRise(controller, body);
      break;
    case 2:
      handler_kit::Notice(in.Byte() == 1 ? GBK("抹施毒成功") : GBK("抹施毒失败"));
      break;
    case 3: {
      const uint16_t item = in.UInt16(), value = in.UInt16();
      const uint8_t byte = in.Byte();
      in.Skip(2);
      const uint16_t newValue = in.UInt16();
      if (vr_Role1) vr_Role1->ChangeItemValue(item, value, newValue, byte);
      break;
    }
    case 4: {
      const uint8_t kind = in.Byte();
      // Gifts still shown keep the map to themselves.
      if (vr_LetCashGift) break;
      vr_LetCashGift = new TMarn_LetCashGift();
      vr_LetCashGift->Throw(kind, in.Rest());
      break;
    }
    case 5:
      if (vr_RecordWugon) break;
      if (body.empty()) {
        handler_kit::Notice(GBK("目前没有任何武功记录"));
        break;
      }
      handler_kit::FormOnFirstUse(vr_RecordWugon).ShowRecords(body);
      break;
    case 6:
      handler_kit::Notice(in.Byte() == 1 ? GBK("武功记录成功") : GBK("武功记录失败"));
      break;
    case 11:
      if (TMarn_Treasure* prompt = LeisureNewPrompt(vr_MarnTreasure)) prompt->ShowTreasure(body, 0);
      break;
    case 13:
      if (TMarn_Bonus* prompt = LeisureNewPrompt(vr_MarnBonus)) prompt->ShowMode(3, body);
      break;
    case 16:
      HandleSelfCastration(controller, body);
      break;
    case 96:
      if (TMarn_StitchQA* quiz = LeisureNewPrompt(vr_StitchQA)) quiz->LoadQuiz(3, body);
      break;
    case 174:
      LeisureNewQuiz(5, body);
      break;
    case 182:
      LeisureNewQuiz(6, body);
      break;
    case 184:
      LeisureNewQuiz(7, body);
      break;
    case 97:
      handler_kit::Notice(in.Byte() == 1 ? GBK("答对了") : GBK("答错了"));
      break;
    case 175:
    case 183:
    case 185:
      if (const std::string text = LeisureQuizAnswer(sub, in.Byte()); !text.empty()) handler_kit::Notice(text);
      break;
    case 176:
      if (in.Byte() == 1 && Keld_Event) Keld_Event->FWaitRandom = 0;
      break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 17:
    case 18:
    case 19:
    case 151:
    case 152:
    case 153:
    case 154:
    case 210:
      HandleLeisureTraining(controller, sub, body);
      break;
    case 150:
      HandleManDisguise(controller, body);
      break;
    case 181:
      HandleChildDisguise(controller, body);
      break;
    case 170:
      HandleQuickPointEnd(controller, body);
      break;
    case 171:
      HandleStudyCursor(controller, body);
      break;
    case 172:
      HandlePillPointsUsed(controller, body);
      break;
    case 173:
      HandleBattleGainText(controller, body);
      break;
    case 177:
    case 178:
    case 179:
    case 180:
      HandleWaistBagMessage(controller, sub, body);
      break;
    case 198:
      HandleTableQuit(controller, body);
      break;
    default:
      if ((sub >= 20 && sub <= 31) || (sub >= 90 && sub <= 95) || sub == 98 || sub == 99 || (sub >= 160 && sub <= 164))
        HandlePlacedObjectMessage(controller, sub, body);
      else if (sub == 32 || sub == 33 || (sub >= 35 && sub <= 43))
        HandleGameHallMessage(controller, sub, body);
      else if (sub >= 51 && sub <= 65)
        HandleMahjongMessage(controller, sub, body);
      else if (sub >= 70 && sub <= 78)
        HandleChessMessage(controller, sub, body);
      else if (sub >= 100 && sub <= 109)
        HandleGoMessage(controller, sub, body);
      else if (sub >= 110 && sub <= 119)
        HandleGobangMessage(controller, sub, body);
      else if (sub >= 186 && sub <= 206)
        HandleTileCardTableMessage(controller, sub, body);
      // Other sub-codes are not the family's.
      break;
  }
}
