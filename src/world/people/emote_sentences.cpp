/*
 * Builds the emote sentence table once, on the first call, and derives picture names from emote
 * numbers.
 */
#include "world/people/emote_sentences.h"

#include "platform/code_page.h"

const std::array<std::array<std::string, kEmoteColumns>, kEmoteCount>& EmoteSentences() {
  static const auto table = [] {
    std::array<std::array<std::string, kEmoteColumns>, kEmoteCount> t;
    t[0] = {GBK("你气的满脸通红，一副怒发冲冠的模样。"),
            GBK("气的满脸通红，一副怒发冲冠的模样。"),
            GBK("你气愤的注视著"),
            std::string(),
            GBK("气愤的注视著"),
            std::string(),
            GBK("似乎对你非常的生气，你最好小心一点罗！"),
            GBK("你因为自己的愚蠢而气的直跺脚。"),
            GBK("不知道为了什么在生自己的气。")};
    t[27][2] = GBK("你用崇拜的眼神注视著师父");
    t[27][3] = GBK("说：『师父好！！』");
    t[27][6] = GBK("用崇拜的眼神注视著您说：『师父好！！』");
    return t;
  }();
  return table;
}

std::string EmotePictureName(int32_t N) {
  // The prefix gives up a zero when the number reaches two digits: N = 8 gives "fce009", N = 9
  // gives "fce010".
  return (N <= 8 ? "fce00" : "fce0") + std::to_string(N + 1);
}
