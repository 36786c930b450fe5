#pragma once
// The bank's money services: deposits and remittances.
//
// Placeholder: the mode byte and the questions asked (counted).
// TODO(economy and NPC services): the deposit and remittance prompts and
// their requests.
#include <cstdint>

class TVQ_BankHandle {
 public:
  void AskDeposit() { ++FDepositAsks; }
  void AskRemitName() { ++FRemitAsks; }
  // 0 the money bank, 1 the money bank opened for a withdrawal.
  uint8_t FMode = 0;
  int32_t FDepositAsks = 0;
  int32_t FRemitAsks = 0;
};

// The bank's money services; none before the game stage.
inline TVQ_BankHandle* vr_BankHandle = nullptr;

// The bank handler, made on first use.
inline TVQ_BankHandle& GetBankHandle() {
  if (!vr_BankHandle) vr_BankHandle = new TVQ_BankHandle();
  return *vr_BankHandle;
}
