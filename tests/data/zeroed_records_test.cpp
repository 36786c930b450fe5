// The item and NPC tables take their slots from fresh zero pages: their
// records' defaults must be all zero bytes.
#include <gtest/gtest.h>

#include "data/item_table.h"
#include "data/npc_table.h"
#include "support/zero_bytes.h"

namespace {

TEST(ZeroedRecords, ItemAndNpcRecordsDefaultToZeroBytes) {
  EXPECT_TRUE(vdtest::DefaultIsZeroBytes<Item3Record>());
  EXPECT_TRUE(vdtest::DefaultIsZeroBytes<NpcRecord>());
}

}  // namespace
