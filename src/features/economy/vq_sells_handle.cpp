/*
 * Finds a channel's auction offer: channels 1..4 are array indexes 0..3.
 */
#include "features/economy/vq_sells_handle.h"

#include "platform/range_error.h"

TAuctionOffer& TVQ_SellsHandle::Offer(int32_t Channel) {
  vd::CheckIndex(Channel, 1, kChannels);
  return FOffers[static_cast<size_t>(Channel - 1)];
}
