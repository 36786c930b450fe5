/*
 * Runs tables of NPC commands: each row gets a fresh world with one pending effect, which is run
 * once before notices, requests and the effect's state are compared. Expected requests are
 * functions of the world, evaluated after the run, because some contain a serial that is only
 * known then.
 */
#include "support/npc_command_rows.h"

#include <gtest/gtest.h>

#include "battle/client/qm.h"
#include "support/request_rows.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "world/scene/keld_effect.h"
#include "world/scene/scene_ctrl.h"

namespace vdtest {

NpcRequests NoRequests() {
  return [](TriggerWorld&) { return std::vector<std::string>{}; };
}

// Lets a row give one fixed request as a plain string; the world is ignored.
NpcRequests::NpcRequests(std::string OneRequest)
    : make_([r = std::move(OneRequest)](TriggerWorld&) { return std::vector<std::string>{r}; }) {}

NpcRequests Patterns(std::vector<RequestPattern> patterns) {
  return [patterns](TriggerWorld& w) {
    // Read when the expectation is evaluated, so every pattern here is built with the serial the
    // sender holds after the command.
    const int32_t serial = w.sender.GetSerial();
    bool usesSerial = false;
    std::vector<std::string> out;
    for (const RequestPattern& p : patterns) {
      usesSerial |= p.HasSerial();
      out.push_back(p.Build(serial));
    }
    // The expected bytes use the sender's own serial, so comparing them would not show one that
    // had not moved. It must lie 1 to 5 above the base.
    if (usesSerial) {
      EXPECT_GE(serial, kRowBaseSerial + 1);
      EXPECT_LE(serial, kRowBaseSerial + 5);
    }
    return out;
  };
}

// Joins the parts in the given order, which counts because the requests are compared as a
// sequence.
NpcRequests Then(std::vector<NpcRequests> parts) {
  return [parts](TriggerWorld& w) {
    std::vector<std::string> out;
    for (const NpcRequests& p : parts) {
      std::vector<std::string> v = p(w);
      out.insert(out.end(), v.begin(), v.end());
    }
    return out;
  };
}

void PrintTo(const NpcNotice& Notice, std::ostream* Out) {
  *Out << "{\"" << Notice.text << "\", colour " << Notice.colour << "}";
}

// Keeps the address of npc, which must outlive its use by the scene; the source list must already
// have an entry.
Tvr_NPC& SetHeadSource(TriggerWorld& w, Tvr_NPC& npc) {
  w.scene.FEffectSources.front() = TKeld_EventSource(&npc);
  return npc;
}

std::vector<NpcNotice> NoticesWithColours(const TriggerWorld& w) {
  std::vector<NpcNotice> out;
  for (const auto& n : w.noteForm.FNotices) out.push_back({n.Text, n.ColourIndex});
  return out;
}

void RunNpcCommandRows(const std::vector<NpcCommandRow>& rows,
                       const std::vector<std::pair<uint32_t, std::string>>& texts,
                       const std::function<void(TriggerWorld&)>& tearDown) {
  for (const NpcCommandRow& r : rows) {
    SCOPED_TRACE(r.name + " (command " + std::to_string(r.number) + ")");
    TriggerWorld w(texts);
    Tvr_CommandForm commands;
    vr_CommandForm = &commands;
    Tvr_OKCancelForm confirm;
    w.ui.menus().RegisterForm(&confirm);
    vr_ConfirmForm = &confirm;
    TQM qm;
    TQM* oldQm = QM;
    QM = &qm;
    w.SetOwn(kNpcRowOwnId);
    w.sender.SetSerial(kRowBaseSerial);
    // Set beforehand so that finding it false at the end shows that the drop cleared it.
    w.pack->Busy = true;
    TKeld_Effect& e = w.scene.AddPendingEffect({});
    e.Kind = 19;
    e.Number = r.number;
    // Runs after the defaults, so a row can change the own id, serial, busy flag or effect.
    if (r.setUp) r.setUp(w);
    w.Take();  // what the set-up sent is not the command's
    w.scene.RunEffect();
    EXPECT_EQ(NoticesWithColours(w), r.notices);
    const std::vector<std::string> sent = w.Take();
    if (r.requests)
      EXPECT_EQ(sent, r.requests(w));
    else
      EXPECT_TRUE(sent.empty()) << sent.size() << " requests";
    // A waiting command stays running and queued; otherwise the effect must be gone.
    if (r.waits) {
      EXPECT_EQ(w.scene.FEffectRunning, 1);
      EXPECT_EQ(w.scene.FEffectCount, 1);
    } else {
      EXPECT_EQ(w.scene.FEffectRunning, 0);
      EXPECT_EQ(w.scene.FEffectCount, 0);
      EXPECT_FALSE(w.pack->Busy) << "dropping clears the pack's busy flag";
    }
    if (r.check) r.check(w);
    if (tearDown) tearDown(w);
    // The dialog is destroyed before the world, so it must leave the world's window manager here.
    w.ui.menus().UnregisterForm(&confirm);
    vr_ConfirmForm = nullptr;
    vr_CommandForm = nullptr;
    QM = oldQm;
  }
}

}  // namespace vdtest
