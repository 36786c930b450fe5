// Server message 188, weather and lamps: the weather of the current map with
// its thunder, the floating notice strip, the wish lamps and their event,
// the lantern riddle's end, and the treasure box window.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "features/events/guess_light_handler.h"
#include "features/professions/edit_wish_msg.h"
#include "features/professions/important_mes.h"
#include "features/professions/jewel_box.h"
#include "features/professions/wish_light.h"
#include "handlers/handler_kit.h"
#include "handlers/land_service_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/sound_form.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"

namespace land_service {

namespace {

// One wish written on a lamp 1..36 of the running event; nothing without the
// event or for another lamp number.
void WriteLampWish(const Tvr_StageCtrl& Controller, int32_t PlayerId, int32_t LampNumber, const std::string& Wish) {
  if (!vr_WishLightHandler) return;
  Ttolv_WishLight* lamp = vr_WishLightHandler->Lamp(LampNumber);
  if (!lamp) return;
  // The wish is stored even when its writer is not in the player table; the author is then the
  // fixed text for a player who is not online.
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(PlayerId) : nullptr;
  lamp->FAuthor = player ? player->GetName() : GBK("不在线上");
  lamp->FWish = Wish;
  lamp->FHasWish = 1;
  // This also runs for the lamp list, so an own wish arriving there marks the day's wish as made
  // too.
  if (PlayerId == Controller.OwnManId()) vr_WishLightHandler->FWishedToday = 1;
}

// Both jewel results share this body: a 16-bit item, then a count byte. The notice reads verb,
// count, counting word, item name, and the box window closes after it.
void JewelBoxResult(const std::string& Sub, const std::string& Verb) {
  TPayloadReader in(Sub);
  const uint16_t item = in.UInt16();
  const uint8_t count = in.Byte();
  handler_kit::Notice(Verb + std::to_string(count) + GBK("颗") + ItemNameOf(item));
  if (vr_JewelBox) vr_JewelBox->Close();
}

}  // namespace

// The setting outlives the message, so a field not written here keeps its earlier value. The
// amount is taken before the weather code is looked at, and a thunder or unknown code therefore
// still changes it.
void HandleWeather(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t weather = in.Byte();
  const uint8_t amountCode = in.Byte();
  TWeatherSetting& w = WeatherSetting;
  // The server's scale runs the other way: code 1 gives amount 3, code 2 gives 2 and code 3 gives
  // 1. Any other code keeps the amount in force.
  if (amountCode >= 1 && amountCode <= 3) w.Amount = static_cast<uint8_t>(4 - amountCode);
  switch (weather) {
    // Clear weather overrides the amount just read and also ends a thunder still running.
    case 0:
      w.Kind = 0;
      w.Amount = 0;
      if (vr_SceneCtrl) {
        vr_SceneCtrl->FThunder = 0;
        vr_SceneCtrl->FFlashTime = 0;
      }
      break;
    // The server's numbers are not the setting's kinds: 1 to 5 become 2, 3, 5, 4 and 6, so neither
    // side can be renumbered alone.
    case 1:
      w.Kind = 2;
      break;
    case 2:
      w.Kind = 3;
      break;
    case 3:
      w.Kind = 5;
      break;
    case 4:
      w.Kind = 4;
      break;
    case 5:
      w.Kind = 6;
      break;
    case 6:
      // Thunder is tested against the kind already set, not a new one, and returns without
      // touching the map's weather.
      if (MapAllowsWeather(w.Kind)) {
        PlaySoundEffect("lighten", false);
        if (vr_SceneCtrl) {
          vr_SceneCtrl->FThunder = 1;
          vr_SceneCtrl->FFlashTime = vr_NowTime;
        }
      }
      return;
    // Same kind as code 1, but with the amount fixed at 3 whatever the amount code said.
    case 7:
      w.Kind = 2;
      w.Amount = 3;
      break;
    default:
      return;
  }
  if (!MapWeather) CreateMapWeather();
  // A map that does not allow the kind is left as it was, though the setting keeps the new values.
  if (MapWeather && MapAllowsWeather(w.Kind)) MapWeather->SetWeather(w.Kind, w.Amount);
}

void HandleFloatingNotice(Tvr_StageCtrl&, const std::string& Sub) {
  if (!vr_ImportantMes) return;
  vr_ImportantMes->FDefaultText = Sub;
  vr_ImportantMes->AddMessage(Sub, 0);
}

// The wish is the rest of the message, which works because a single wish has nothing behind it;
// the list below has to delimit its texts.
void HandleWishLamp(Tvr_StageCtrl& Controller, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t player = in.Int32();
  const uint8_t lamp = in.Byte();
  WriteLampWish(Controller, player, lamp, in.Rest());
}

void HandleWishLamps(Tvr_StageCtrl& Controller, const std::string& Sub) {
  TPayloadReader in(Sub);
  while (!in.AtEnd()) {
    const int32_t player = in.Count32();
    const uint8_t lamp = in.Byte();
    const std::string wish = in.LText();
    // Only lamps 1..36 exist: another number ends the message, after the
    // wishes before it were written.
    if (lamp < 1 || lamp > Ttolv_WhishLightHandler::kLampCount)
      throw vd::RangeError("code 188/75: wish for lamp " + std::to_string(lamp) + " outside 1..36");
    WriteLampWish(Controller, player, lamp, wish);
  }
}

void HandleWriteWish(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t lamp = in.Byte();
  // The lamp number has to be in place before the modal form opens. Without a running event the
  // form still opens, but the number is dropped.
  if (vr_WishLightHandler) vr_WishLightHandler->FWishLamp = lamp;
  handler_kit::FormOnFirstUse(vr_EditWishMsg).ShowModal();
}

void HandleLampEvents(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t code = in.Byte();
  if (code == 1) {
    // A running event is kept with its wishes.
    if (!vr_WishLightHandler) vr_WishLightHandler = Ttolv_WhishLightHandler::Create();
    return;
  }
  if (code == 2) {
    if (TMarn_GuessLightHandler* riddle = vr_GuessLightHandler) riddle->Release();
    return;
  }
  // Any other code starts the wish lamps over, every lamp empty.
  if (vr_WishLightHandler) vr_WishLightHandler->Release();
  vr_WishLightHandler = Ttolv_WhishLightHandler::Create();
}

void HandleJewelBoxContents(Tvr_StageCtrl&, const std::string& Sub) {
  // While the box window is open a second contents message is ignored; the window keeps what it
  // shows.
  if (vr_JewelBox) return;
  handler_kit::FormOnFirstUse(vr_JewelBox).ShowContents(Sub);
}

void HandleJewelPut(Tvr_StageCtrl&, const std::string& Sub) {
  JewelBoxResult(Sub, GBK("已成功放置"));
}

void HandleJewelTaken(Tvr_StageCtrl&, const std::string& Sub) {
  JewelBoxResult(Sub, GBK("已成功提领"));
}

}  // namespace land_service
