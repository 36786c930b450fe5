#pragma once
// Table-driven checks of the NPC commands (scene effect kind 19): each row
// runs in a fresh trigger world with one command effect at the head of the
// queue; it names the notices (texts and colours), the requests (exact bytes)
// and whether the effect waits at the head or is done.
//
//   {"bank", 8, nullptr, {}, Bytes({35})},
//   {"post office", 3, nullptr, {}, Bytes({59}), false, [](TriggerWorld& w) {...}},
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/trigger_world.h"
#include "world/people/npc.h"

namespace vdtest {

// The requests a row expects, made once the command ran (a serial-bearing
// request is built with the sender's serial after the call). One request of
// fixed bytes converts from its string (Bytes({86, 1}) of the payload kit).
class NpcRequests {
 public:
  NpcRequests() = default;  // null: nothing may be queued
  NpcRequests(std::string OneRequest);
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<std::vector<std::string>, F&, TriggerWorld&>>>
  NpcRequests(F Make) : make_(std::move(Make)) {}
  std::vector<std::string> operator()(TriggerWorld& w) const { return make_(w); }
  explicit operator bool() const { return static_cast<bool>(make_); }

 private:
  std::function<std::vector<std::string>(TriggerWorld&)> make_;
};

// Nothing queued.
NpcRequests NoRequests();
// Requests of these patterns, in order; their serial placeholder is the
// sender's serial after the call (checked to lie 1..5 above the base).
NpcRequests Patterns(std::vector<RequestPattern> patterns);
// Each part's requests, in order.
NpcRequests Then(std::vector<NpcRequests> parts);

struct NpcNotice {
  std::string text;
  int32_t colour = 0;
  bool operator==(const NpcNotice&) const = default;
};
void PrintTo(const NpcNotice& Notice, std::ostream* Out);

struct NpcCommandRow {
  // A row may stop after any field: the rest keep their defaults.
  NpcCommandRow(std::string Name, int32_t Number, std::function<void(TriggerWorld&)> SetUp = {},
                std::vector<NpcNotice> Notices = {}, NpcRequests Requests = {}, bool Waits = false,
                std::function<void(TriggerWorld&)> Check = {})
      : name(std::move(Name)),
        number(Number),
        setUp(std::move(SetUp)),
        notices(std::move(Notices)),
        requests(std::move(Requests)),
        waits(Waits),
        check(std::move(Check)) {}

  std::string name;
  int32_t number = 0;                        // the command number
  std::function<void(TriggerWorld&)> setUp;  // shapes the world; null: none
  std::vector<NpcNotice> notices;            // in order
  NpcRequests requests;                      // null: nothing queued
  bool waits = false;                        // the effect stays at the head, the runner busy
  std::function<void(TriggerWorld&)> check;  // windows and state; null: none
};

// The own id of every row unless the row's setUp changes it.
inline constexpr int32_t kNpcRowOwnId = 5000;

// A world of the rows: own id kNpcRowOwnId, serial at kRowBaseSerial, the
// event pack busy (dropping clears it), one kind-19 effect of the row's number
// at the head without a source; besides the trigger world, a command panel
// (vr_CommandForm), the shared confirmation (vr_ConfirmForm, registered) and
// the battlefield manager (QM) are installed for the row. tearDown runs after
// the checks, before the world goes: it frees what the rows made.
void RunNpcCommandRows(const std::vector<NpcCommandRow>& rows,
                       const std::vector<std::pair<uint32_t, std::string>>& texts = {},
                       const std::function<void(TriggerWorld&)>& tearDown = {});

// Gives the head effect a source NPC (one of the world's); returns it.
Tvr_NPC& SetHeadSource(TriggerWorld& w, Tvr_NPC& npc);

// The notices the message log queued (texts and colours), in order.
std::vector<NpcNotice> NoticesWithColours(const TriggerWorld& w);

}  // namespace vdtest
