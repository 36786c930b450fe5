#pragma once
// Mail fixtures: entries of the mailbox list (62) and of a letter (70), the
// bytes of a local archive of sent letters, and the mail world.
//
//   w.Send(62, vdtest::MailListEntryBytes("Ann", 0, vdtest::MailTitleField("hi")));
//   dir.WriteFile("prlfile/zr0000000500_mail.lst", vdtest::MailArchiveBytes(1, {{"t", "b"}}));
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/date_time.h"
#include "support/shop_world.h"
#include "support/temp_dir.h"
#include "windows/control/command_form.h"

namespace vdtest {

// The fixed clock of the mail tests and the date stamp a letter then ends with.
platform::LocalTime MailClockTime();
inline constexpr const char* kMailClockStamp = "2026-3-4 5:06:07";

// The confession ticket a new confession letter needs.
inline constexpr uint16_t kConfessionTicket = 37280;

// The shop world with the command panel (its customer-service flag), a
// temporary data root for the archive and the item records of ShopItems and
// the confession ticket; the own man is ShopWorld::kOwnId.
class MailWorld : public ShopWorld {
 public:
  MailWorld();
  ~MailWorld();
  // The archive file of the own man, relative to the data root.
  static std::string ArchiveFile();
  uint8_t ServiceFlag() const { return panel.FServiceMailFlag; }

  TempDir dir;
  ScopedItemRecords mailRecords;
  Tvr_CommandForm panel;
};

// Text padded with spaces to the 30-byte title field.
std::string MailTitleField(const std::string& Text);
// Byte n, the sender, the read mark, the title field as given.
std::string MailListEntryBytes(const std::string& Sender, uint8_t ReadMark, const std::string& TitleField);
// Byte n, the sender, byte m (title field and body), the title field, the body.
std::string MailContentEntryBytes(const std::string& Sender, const std::string& TitleField, const std::string& Body);
// The 16-bit count as given, then per letter (title, stored body) a 256-byte
// title block and a 256-byte body block.
std::string MailArchiveBytes(uint16_t Count, const std::vector<std::pair<std::string, std::string>>& Letters);

}  // namespace vdtest
