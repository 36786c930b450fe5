/*
 * Wires the game's globals to one object's members so that message 93 can be handled without the
 * full game. The constructor fills the tables with one known player, art, effect and item, and
 * replaces the stage hooks with recorders that tests read back. The destructor undoes the wiring
 * and restores the shared item table.
 */
#include "support/code93_world.h"

#include "app/data_world_binding.h"
#include "app/game_message_sink.h"
#include "app/receive_server_code93.h"
#include "battle/engine/qm_fight.h"
#include "features/economy/mall/pell_store.h"
#include "features/growth/day_login.h"
#include "platform/code_page.h"
#include "support/own_player.h"
#include "windows/items/command_panel_lists.h"

namespace vdtest {

Code93World::Code93World() {
  InstallGameMessageSink();
  BindDataWorld();
  vr_NoteForm = &note;
  vr_MessageForm = &message;
  vr_OKCancelForm = &okCancel;
  vr_MarnForm = &choice;
  vr_CommandForm = &command;
  MenuHandler = &menus;
  vr_Role1 = &role;
  own = std::make_unique<Tvr_Man>();
  own->FPlayer = &ownPlayer;
  men.MyRole = own.get();
  vr_Mans = &men;
  AddKnownPlayer(players, kFriendId, GBK("张三"));
  vr_PlayerManager = &players;
  TKFNameRecord art;
  art.SkillId = kArtId;
  art.Name.assign(GBK("太极拳"));
  kf.FSkillNames.push_back(art);
  vr_KFManager = &kf;
  vr_BackHandle = &rewards;

  EffectRecord haste;
  haste.EffectId = kHasteEffect;
  haste.Name.assign(GBK("疾风"));
  haste.StartText.assign(GBK("移动速度提升"));
  effectTable.Records.push_back(haste);
  vr_EffectTBManager = &effectTable;
  effects = std::make_unique<TEffectManager>();
  vr_EffectManager = effects.get();

  // The item table is global, so slot 1 and the top slot are saved here and put back by the
  // destructor. The id map is rebuilt after either change, or it would still describe the previous
  // contents.
  savedItem_ = ItemTable[1];
  savedTop_ = ItemTopSlot;
  ItemTable[1] = Item3Record{};
  ItemTable[1].ItemId = kPotionId;
  ItemTable[1].Name.assign(GBK("大还丹"));
  ItemTopSlot = 1;
  BuildItemIdMap();

  code93::StageHooks.ShowSystemNotice = [this](uint8_t kind, const std::string& text) {
    systemNotices.push_back({kind, text});
  };
  code93::StageHooks.AskFreePkConsent = [this] { ++consentAsked; };
  code93::StageHooks.NoteDuelQuestion = [this] { ++duelNoted; };
  code93::StageHooks.AnswerDuelCard = [this](bool ok, int32_t tag) { duelAnswers.push_back({ok, tag}); };
}

Code93World::~Code93World() {
  vr_NoteForm = nullptr;
  vr_MessageForm = nullptr;
  vr_OKCancelForm = nullptr;
  vr_MarnForm = nullptr;
  vr_CommandForm = nullptr;
  MenuHandler = nullptr;
  vr_Role1 = nullptr;
  vr_Mans = nullptr;
  vr_PlayerManager = nullptr;
  vr_KFManager = nullptr;
  vr_BackHandle = nullptr;
  vr_EffectTBManager = nullptr;
  vr_EffectManager = nullptr;
  QMFight = nullptr;
  // These two objects are not members, so they are deleted here. Deleting a null pointer does
  // nothing when a test never had them.
  delete vr_DayLogin;
  vr_DayLogin = nullptr;
  delete vr_PellStore;
  vr_PellStore = nullptr;
  // The hooks capture this object and must not outlive it.
  code93::StageHooks = {};
  ItemTable[1] = savedItem_;
  ItemTopSlot = savedTop_;
  BuildItemIdMap();
}

}  // namespace vdtest
