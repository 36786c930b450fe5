#include "support/demo_world.h"

#include <array>

#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/handler_messages.h"
#include "support/login_replies.h"
#include "support/man_record_writer.h"
#include "support/state_block_writer.h"
#include "support/test_gateway.h"

namespace vdtest {

namespace {

constexpr uint32_t kWalkEveryMs = 4000;
// Year 2, first day, the noon double-hour (6), its third quarter: full daylight.
constexpr int32_t kCalendarAtNoon = 34560 + 6 * 8 + 3;

// Where the men walk, in turn: Bob along the road, Ann around the stones.
struct DemoWalk {
  int32_t id;
  uint16_t fromX, fromY, toX, toY;
};
const std::array<DemoWalk, 4> kDemoWalks = {{
    {77, 420, 260, 520, 300},
    {78, 200, 300, 260, 380},
    {77, 520, 300, 420, 260},
    {78, 260, 380, 200, 300},
}};

}  // namespace

const std::vector<DemoMan>& DemoMen() {
  static const std::vector<DemoMan> men = {{77, "Bob", 420, 260, 1}, {78, "Ann", 200, 300, 128}};
  return men;
}

std::string DemoEnterWorldPayload(const std::string& name) {
  BasicManInfo own;
  own.id = kDemoOwnId;
  own.name = name;
  own.map = kDemoMapId;
  own.x = kDemoOwnX;
  own.y = kDemoOwnY;
  // Figure 1 (a man); essence, life, spirit and inner force for the gauges.
  StatusBlockWriter block;
  block.Byte(518, 1).Word(1, 100).Word(3, 90).Int(5, 200).Int(9, 170).Word(13, 80).Word(15, 64).Int(17, 500).Int(21,
                                                                                                                 800);
  const std::string fullState = FullStateBody({}, std::array<ListedItem, 9>{}, block, FullStateTail{});
  return EnterWorldPayload(kCalendarAtNoon, fullState, BasicManInfoBytes(own));
}

std::string DemoMenPayload() {
  std::vector<ManEntry> entries;
  for (const DemoMan& m : DemoMen()) {
    ManRecord r;
    r.x = m.x;
    r.y = m.y;
    r.name = m.name;
    r.figure = m.figure;
    entries.push_back({m.id, kDemoMapId, r});
  }
  return MenInfoPayload(entries);
}

void DemoWorldServer::OnRequest(const DecodedRequest& Request) {
  switch (Request.code) {
    case 1:
      if (existing_) {
        events_.push_back("login request received: entering with the character");
        gw_.SendHandshake(Bytes({1, 2, 3, 4}),
                          LoginForEntry(name_, "login", {10, 11, 12, 13, 14, 15, 16}, kDemoOwnId, 1));
        return;
      }
      events_.push_back("login request received: the account creates its character");
      gw_.SendHandshake(Bytes({1, 2, 3, 4}),
                        LoginForCreation(protocol::kLoginMarkerCreate, {10, 11, 12, 13, 14, 15, 16}, kDemoOwnId));
      return;
    case 32:
      // The name check: [1][name]; every name is free here.
      if (Request.payload.size() > 1) name_ = Request.payload.substr(1);
      gw_.SendMessage(37, std::string(1, 0));
      return;
    case 25:
      if (inWorld_) return;
      events_.push_back("entering map 1000");
      gw_.SendMessage(30, DemoEnterWorldPayload(name_));
      gw_.SendMessage(2, DemoMenPayload());
      gw_.SendMessage(49, std::string());
      gw_.SendMessage(20, std::string(1, 1) + GBK("欢迎来到演示世界，点地面即可行走"));
      inWorld_ = true;
      return;
    case 2:
    case 3:
    case 4:
      if (!inWorld_) return;
      events_.push_back("chat line received: Bob answers");
      gw_.SendMessage(4, ChatPayload(1, 77, GBK("你好，") + name_));
      return;
    default:
      return;
  }
}

void DemoWorldServer::Tick(uint32_t NowMs) {
  if (!inWorld_) return;
  if (lastWalk_ != 0 && NowMs - lastWalk_ < kWalkEveryMs) return;
  lastWalk_ = NowMs == 0 ? 1 : NowMs;
  const DemoWalk& w = kDemoWalks[walkStep_ % kDemoWalks.size()];
  ++walkStep_;
  gw_.SendMessage(6, MenWalkPayload({{w.id, w.fromX, w.fromY, w.toX, w.toY}}));
}

std::vector<std::string> DemoWorldServer::TakeEvents() {
  std::vector<std::string> out;
  out.swap(events_);
  return out;
}

}  // namespace vdtest
