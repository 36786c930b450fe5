// Requests that start battles on the map, answer duel challenges, choose,
// study, drill and use martial arts and internal force, build self-made arts
// and distribute the attributes of a reincarnation; and the pass-through of
// the battlefield client's own requests.
#include "base/message_sink.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/request_world.h"
#include "platform/code_page.h"
#include "platform/range_error.h"

using reqfield::Byte;

namespace {

const vd::RequestWorld& BattleHooks() {
  return vd::CurrentRequestWorld();
}

// b6 of a battle request that only watches a battle; game masters may watch.
constexpr int32_t kWatchBattle = 6;

// Slot bytes of the special arts 5500..5529 (index = art - 5500); -1 keeps the
// caller's slot.
constexpr int32_t kSpecialArtFirst = 5500;
constexpr int8_t kSpecialArtSlots[30] = {
    11, 2,  11, 2,  11, 2,  -1, 0,  11, 3,   // 5500..5509
    4,  11, 2,  11, 2,  11, 2,  0,  11, 3,   // 5510..5519
    4,  4,  1,  11, 11, 11, 2,  11, 3,  11,  // 5520..5529
};

// The code bytes of reincarnation paths 1..12; -1 writes nothing, 0 writes the
// path itself.
constexpr int8_t kPathCodes[13] = {0, -1, 1, 0, 0, 2, 5, 6, 7, 8, 9, 10, 11};

}  // namespace

void Tvr_MsgSender::SendBattleRequest(int32_t targetId, const std::array<int32_t, 6>& b, int32_t battleNumber,
                                      int32_t randomNumber, int32_t w1, int32_t w2) {
  // A game-master character may watch battles but never start one.
  if (IsGameMasterId(vd::OwnManId()) && b[5] != kWatchBattle) return;
  // A battle with a w1 value has no target man.
  std::string fields = PackDWord(w1 != 0 ? 0 : targetId);
  for (int32_t v : b) fields.push_back(Byte(v));
  fields += PackDWord(battleNumber) + PackDWord(randomNumber) + PackWord(w1) + PackWord(w2);

  std::string request = std::string(1, 48) + fields + PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd49(int32_t answer, int32_t challengerId) {
  std::string request{49, Byte(answer)};
  request += PackDWord(challengerId);
  Queue(request);
}

void Tvr_MsgSender::SendCmd83(int32_t forceKind) {
  Queue(std::string{83, Byte(forceKind)});
}

void Tvr_MsgSender::SendCmd94(int32_t teacherId, int32_t skillId, int32_t steps) {
  if (!BattleHooks().StudyWindowOpen || !BattleHooks().StudyWindowOpen()) return;
  std::string request = std::string(1, 94) + PackWord(teacherId) + PackWord(skillId) + PackWord(steps);
  request += PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd96(const TItemTriple& book) {
  Queue(std::string(1, 96) + PackTriple(book));
}

void UniqueArtWeaponKind(uint8_t& Slot, uint16_t ArtNumber) {
  const int32_t i = ArtNumber - kSpecialArtFirst;
  if (i < 0 || i >= static_cast<int32_t>(std::size(kSpecialArtSlots))) return;
  if (kSpecialArtSlots[i] >= 0) Slot = static_cast<uint8_t>(kSpecialArtSlots[i]);
}

void Tvr_MsgSender::SendSelectWugon(int32_t slot, int32_t artNumber) {
  uint8_t slotByte = static_cast<uint8_t>(Byte(slot));
  UniqueArtWeaponKind(slotByte, static_cast<uint16_t>(artNumber));
  std::string request{97, static_cast<char>(slotByte)};
  request += PackWord(artNumber);
  Queue(request);
}

void Tvr_MsgSender::SendUseForce(int32_t forceKind, int32_t targetId) {
  std::string kind(1, Byte(forceKind));
  std::string target = targetId != 0 ? PackDWord(targetId) : std::string();
  std::string request = std::string(1, 98) + kind + PackDWord(NextSerial());
  AppendCheck(request);
  request += target;
  Queue(request);
}

void Tvr_MsgSender::SendDrill(int32_t artNumber, int32_t value) {
  const vd::DrillFacts drill = BattleHooks().DrillWindow ? BattleHooks().DrillWindow() : vd::DrillFacts{};
  if (drill.Offline) {
    // Practice goes on on the server after the client has left: the player
    // quits, so the disconnect that follows does not reconnect.
    Queue(std::string{49, static_cast<char>(131)} + PackWord(artNumber));
    if (BattleHooks().SetQuitRequested) BattleHooks().SetQuitRequested();
    SendLogout();
    if (vr_Commute) vr_Commute->Disconnect();
    return;
  }
  int32_t exercise = drill.ExerciseItem;
  std::string fields = PackWord(artNumber);
  fields.push_back(Byte(value));
  std::string request = std::string(1, 99) + fields + PackDWord(NextSerial());
  AppendCheck(request);
  request += PackWord(exercise);
  Queue(request);
  // A window opened by an exercise item serves that one exercise.
  if (exercise != 0 && BattleHooks().CloseDrillWindow) BattleHooks().CloseDrillWindow();
}

int32_t Tvr_MsgSender::TransmigrationPathCode(int32_t path) {
  if (path < 1 || path >= static_cast<int32_t>(std::size(kPathCodes))) return path;
  int32_t code = kPathCodes[path];
  return code == 0 ? path : code;
}

void Tvr_MsgSender::SendTransmigration(const std::array<int32_t, 7>& attributes, int32_t path) {
  std::string request(1, static_cast<char>(141));
  for (int32_t a : attributes) request.push_back(Byte(a));
  if (path != 1) request.push_back(Byte(TransmigrationPathCode(path)));
  Queue(request);
}

void Tvr_MsgSender::SendCmd150Id(int32_t kind, int32_t id) {
  if (kind == 2) {
    // The mouse resting on a man asks about him once, never about oneself.
    if (id == vd::OwnManId() || (BattleHooks().AskedAboutMan && BattleHooks().AskedAboutMan(id))) return;
  }
  std::string request{static_cast<char>(150), Byte(kind)};
  if (kind == 2) request += PackDWord(id);
  if (kind == 3) request += PackWord(id);
  if (BattleHooks().NoteGmQuery) BattleHooks().NoteGmQuery(kind, id);
  Queue(request);
}

void Tvr_MsgSender::SendCmd150Text(int32_t subCode, const std::string& text) {
  Queue(std::string{static_cast<char>(150), Byte(subCode)} + text);
  if (subCode == 5) vd::RaiseNotice(GBK("讯息已送出，等待对方回应"), 0);
}

void Tvr_MsgSender::SendCodeAndText(int32_t code, const std::string& text) {
  Queue(std::string(1, Byte(code)) + text);
}
