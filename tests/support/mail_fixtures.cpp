/*
 * Builds mailbox entries, letter contents and sent-letter archives as raw bytes, and sets up the
 * world the mail tests run in. MailWorld extends the shop world's items with the confession ticket
 * and publishes its own command panel through the global pointer for as long as it lives.
 */
#include "support/mail_fixtures.h"

#include "support/payload_builder.h"

namespace vdtest {

namespace {

// A length byte, the text, then zeros up to 256 bytes. Text must not exceed 255 bytes, or the
// block grows and the length wraps.
std::string MailFixtureBlock(const std::string& Text) {
  std::string block(256, '\0');
  block[0] = static_cast<char>(Text.size());
  block.replace(1, Text.size(), Text);
  return block;
}

std::vector<Item3Record> MailItems() {
  std::vector<Item3Record> items = ShopItems();
  items.push_back(MakeKindItem(kConfessionTicket, 20, 1, 1));
  return items;
}

}  // namespace

platform::LocalTime MailClockTime() {
  platform::LocalTime t;
  t.year = 2026;
  t.month = 3;
  t.day = 4;
  t.hour = 5;
  t.minute = 6;
  t.second = 7;
  return t;
}

MailWorld::MailWorld() : mailRecords(MailItems()) {
  vr_CommandForm = &panel;
}

MailWorld::~MailWorld() {
  vr_CommandForm = nullptr;
}

std::string MailWorld::ArchiveFile() {
  // Seven zeros fill the name to ten digits only while kOwnId has three.
  return "prlfile/zr" + std::string(7, '0') + std::to_string(kOwnId) + "_mail.lst";
}

std::string MailTitleField(const std::string& Text) {
  return Text.size() >= 30 ? Text : Text + std::string(30 - Text.size(), ' ');
}

std::string MailListEntryBytes(const std::string& Sender, uint8_t ReadMark, const std::string& TitleField) {
  return PayloadBuilder().LText(Sender).Byte(ReadMark).Raw(TitleField).Bytes();
}

// One byte counts title and body together, so a 30-byte title leaves 225 bytes for the body.
std::string MailContentEntryBytes(const std::string& Sender, const std::string& TitleField, const std::string& Body) {
  return PayloadBuilder()
      .LText(Sender)
      .Byte(static_cast<uint8_t>(TitleField.size() + Body.size()))
      .Raw(TitleField)
      .Raw(Body)
      .Bytes();
}

std::string MailArchiveBytes(uint16_t Count, const std::vector<std::pair<std::string, std::string>>& Letters) {
  std::string file = PayloadBuilder().Word(Count).Bytes();
  for (const auto& [title, body] : Letters) file += MailFixtureBlock(title) + MailFixtureBlock(body);
  return file;
}

}  // namespace vdtest
