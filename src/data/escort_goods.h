#pragma once
// The escort-job goods and the notice that tells their job failed: the
// parcels of the escort agency, the bodyguard goods, the post-station letters
// (third bag) and the employers under protection (fifth bag). The wear step
// and the failed-escort message read the one table.
#include <cstdint>
#include <string>

// The failure notice of escort goods Id (GBK); empty for any other item.
const std::string& EscortFailureNotice(uint16_t Id);
