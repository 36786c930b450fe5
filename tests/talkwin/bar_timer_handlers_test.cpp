// Messages 189 (sub-codes 54, 55, 57, 58) and 169 (sub-code 110): the control
// bar's item timers and weapon-damage record; short payloads change nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "platform/range_error.h"
#include "support/data_writers.h"
#include "support/payload_builder.h"
#include "support/request_world.h"
#include "support/ui_driver.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"

namespace {

using vdtest::PayloadBuilder;

// The order of the members matters: the two references are bound to timers inside w.controlBar, so
// w has to be declared before them.
struct TimerWorld {
  vdtest::UiDriver ui;
  vdtest::RequestWorld w;
  Tvr_ControlForm::ItemTimer& first = w.controlBar.FItemTimers[0];
  Tvr_ControlForm::ItemTimer& second = w.controlBar.FItemTimers[1];
  void Send(uint8_t code, const PayloadBuilder& p) { w.stage.DispatchMessage(code, p.Bytes()); }
};

TEST(BarTimerHandlers, DaysBecomeSecondsStampedNow) {
  TimerWorld t;
  // Moves the clock on, so that a tick left at its starting value does not pass for a stamp.
  t.ui.Advance(5000);
  t.Send(189, PayloadBuilder().Byte(54).Double(1.5));
  // 1.5 days of 86400 seconds each.
  EXPECT_EQ(t.first.Seconds, 129600);
  EXPECT_EQ(t.first.Tick, vr_NowTime);
  EXPECT_EQ(t.first.State, 0) << "no freezing item carried";
  // Trunc, not round: 0.99999 days is 86,399 seconds.
  t.Send(189, PayloadBuilder().Byte(55).Double(0.99999));
  EXPECT_EQ(t.second.Seconds, 86399);
  // Sub-code 55 starts the second timer in state 2; 58 then puts it in state 1 and leaves the
  // seconds alone.
  EXPECT_EQ(t.second.State, 2);
  t.Send(189, PayloadBuilder().Byte(58));
  EXPECT_EQ(t.second.State, 1);
  EXPECT_EQ(t.second.Seconds, 86399);
}

TEST(BarTimerHandlers, TheFreezingItemFreezesTheFirstTimer) {
  TimerWorld t;
  Item3Record stone = vdtest::MakeKindItem(23062, 1);
  vdtest::ScopedItemRecords records({stone});
  t.w.role.AddBagItem(23062, 0, 1, 0);
  // Makes sure the item is really in the bag: without it sub-code 54 gives state 0, as the test
  // above shows.
  ASSERT_GT(t.w.role.CountItemEntries(23062), 0);
  t.Send(189, PayloadBuilder().Byte(54).Double(2));
  EXPECT_EQ(t.first.State, 1);
}

TEST(BarTimerHandlers, StateByteOfTheFirstTimer) {
  TimerWorld t;
  // The fields are seconds, tick and state. Tick 7 differs from the clock after the advance, so a
  // kept tick and a new stamp can be told apart.
  t.first = {100, 7, 0};
  t.ui.Advance(3000);
  t.Send(189, PayloadBuilder().Byte(57).Byte(1));
  EXPECT_EQ(t.first.State, 1);
  EXPECT_EQ(t.first.Tick, 7u) << "freezing keeps the tick";
  t.Send(189, PayloadBuilder().Byte(57).Byte(2));
  EXPECT_EQ(t.first.State, 2);
  EXPECT_EQ(t.first.Tick, vr_NowTime) << "state 2 restarts the count";
}

TEST(BarTimerHandlers, ShortOrWildPayloadsChangeNothing) {
  TimerWorld t;
  t.first = {100, 7, 0};
  t.second = {200, 9, 2};
  // The double needs eight bytes and gets seven.
  EXPECT_THROW(t.Send(189, PayloadBuilder().Byte(54).Raw("1234567")), vd::RangeError);
  // 1e9 days are 8.64e13 seconds, far above 2147483647; the error has to come before the timer is
  // written.
  EXPECT_THROW(t.Send(189, PayloadBuilder().Byte(55).Double(1e9)), vd::RangeError) << "beyond 32-bit seconds";
  EXPECT_THROW(t.Send(189, PayloadBuilder().Byte(57)), vd::RangeError);
  EXPECT_EQ(t.first.Seconds, 100);
  EXPECT_EQ(t.first.State, 0);
  EXPECT_EQ(t.second.Seconds, 200);
  // Other sub-codes are dropped.
  t.Send(189, PayloadBuilder().Byte(60).Raw("xyz"));
  // An unknown sub-code raises no error, although its payload fits none of the others.
  EXPECT_EQ(t.second.State, 2);
}

TEST(BarTimerHandlers, WeaponDamageRecord) {
  TimerWorld t;
  t.Send(169, PayloadBuilder().Byte(110).Int(120).Int(500).Int(-3).Byte(4));
  const Tvr_ControlForm::WeaponDamageRecord& d = t.w.controlBar.FWeaponDamage;
  EXPECT_EQ(d.Damage, 120);
  EXPECT_EQ(d.Maximum, 500);
  EXPECT_EQ(d.AttributeValue, -3);
  EXPECT_EQ(d.Status, 4);
  // A record is 13 bytes, three integers and the status byte. With 12 the error comes before the
  // first field is stored, so the damage does not become 1.
  EXPECT_THROW(t.Send(169, PayloadBuilder().Byte(110).Int(1).Int(2).Int(3)), vd::RangeError);
  EXPECT_EQ(d.Damage, 120) << "a cut record changes nothing";
}

}  // namespace
