#pragma once
// The bounty office: the bounty-hunter licence (an item the server gives to
// a player without PK value) and the posting of a bounty on a named player.
// The office lives from its NPC's first command until the licence answer;
// it asks the amount through a text prompt of its own.
#include <cstdint>
#include <string>

class Tvr_TextInputForm;

class TVQ_PrizeHunterHandle {
 public:
  static constexpr uint16_t kHunterLicence = 40147;

  // Its own prompt, made and registered.
  TVQ_PrizeHunterHandle();
  // The prompt unregistered and freed.
  ~TVQ_PrizeHunterHandle();

  // PK value 0 and no licence in bag 3, else the refusal; the request (101).
  void AskLicence();
  // The target's name on the shared prompt, then the amount on the own one.
  void AskTarget();
  void TargetEntered(bool OK, const std::string& Text);
  // An amount from 1 up to the money carried is sent (100).
  void AmountEntered(bool OK, int32_t Amount);

  std::string FTarget;  // GBK
  int32_t FAmount = 0;
  Tvr_TextInputForm* FAmountPrompt = nullptr;
};

// The bounty office; none while no bounty service is in use.
inline TVQ_PrizeHunterHandle* vr_PrizeHunterHandle = nullptr;
