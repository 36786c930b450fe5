/*
 * Holds the Q-pet's texts and finds the names of farming places. The text functions each return a
 * constant array built at their first call. The place and village tables are built the same way
 * but can be written, and FarmingPlaceName reads them at the time of its call, so it gives empty
 * names until entries have been filled in.
 */
#include "data/pet_errand_tables.h"

#include "platform/code_page.h"

namespace {

// The work texts by row and column, built once.
std::array<std::array<std::string, kQPetWorkColumns>, kQPetWorkRows> BuildQPetWorkTexts() {
  // Rows have from 4 to 11 texts. Assigning a shorter list to a row leaves its remaining columns
  // as empty strings, so a reader has to expect empty texts, for example in row 2 from column 4
  // on.
  std::array<std::array<std::string, kQPetWorkColumns>, kQPetWorkRows> t;
  // Shared by row 0, column 7 and row 1, column 5.
  const std::string heavy = GBK("不知道什么时候爬上你的背，好重-_-") + "\"" + GBK("….");
  t[0] = {GBK("在旁边安静地看着，一脸惹人疼爱的样子"),
          GBK("自动自发的帮忙你"),
          GBK("很乖巧的替你□背歇一歇"),
          GBK("很高兴的蹦蹦跳跳，吵的你无法专心"),
          GBK("不小心绊倒撞著了你"),
          GBK("在一旁用力的打滚，不知道发什么脾气"),
          GBK("在一旁发出扰人的噪音，你听的心烦意乱"),
          heavy};
  t[1] = {GBK("在树上跳来跳去，竟然折下不少柴火"),   GBK("很贴心的帮你把捆好的木头收好，你觉得工作的效率好多了"),
          GBK("自动自发的帮忙伐木，竟也有模有样"),   GBK("一个不小心，把你捆好的柴火弄散了"),
          GBK("拼命摇著旁边的树，你的心思被打乱了"), heavy};
  t[2] = {GBK("自动自发的帮你整理材料，效率变高了"), GBK("帮你保养了一下锯子"),
          GBK("把地上的木屑扫干净，你觉得很贴心"), GBK("把地上剩余的材料打散了，你浪费不少时间整理")};
  // The one row that fills all 11 columns; a further text here needs a larger kQPetWorkColumns.
  // The text at column 4 begins with a possessive particle, so it reads properly only with a name
  // in front.
  t[3] = {GBK("敲了敲某个石块，没想到掉下了一块矿石O_o"),
          GBK("很认真的帮你寻找矿块，省了你不少力气"),
          GBK("在矿区上面跳来跳去，岩石好像产生了些裂痕"),
          GBK("拌了你一跤"),
          GBK("的尾巴卡在石块之间，你看了觉得哭笑不，放下手边的工作去拉他出来"),
          GBK("帮你整理矿铁，意外多了一颗？"),
          GBK("很认真的帮你传递工具"),
          GBK("乖巧的帮你拉风箱"),
          GBK("很好奇的盯著打铁炉看，不过却妨碍到了你"),
          GBK("在你耳边吵闹，有点没办法专心"),
          GBK("很淘气的往打铁炉里丢了一把泥沙，矿铁全毁了")};
  t[4] = {GBK("很认真的拿著水桶帮你冷却剑身"), GBK("不知道从哪里拿来一把铁锤也帮你敲敲打打"),
          GBK("一头栽进炉旁的泥堆里"), GBK("被你开锋时兵刃的反光吓到了…"), GBK("不小心打翻了水桶")};
  t[5] = {GBK("也学著你插秧、耕种"),
          GBK("正努力的施肥，好像很好玩的样子"),
          GBK("拿了顶斗笠给你带，你觉得好多了"),
          GBK("差点被你的锄头锄到，吓了一大跳"),
          GBK("在田里面玩耍，踩死了不少农作物…"),
          GBK("很鸡婆的帮你施肥，结果洒太多了….")};
  t[6] = {GBK("很乖巧的帮你操作织布机"),
          GBK("很迅速的帮你找到线头"),
          GBK("在织布机底下玩耍，把他拉出来花了你不少时间"),
          GBK("很顽皮的抓著线头把玩，却打结了…"),
          GBK("淘气的把你的线轴藏了起来，害你差点找不到"),
          GBK("帮你整理线团，使你能够专心工作"),
          GBK("被你的针刺到，吓了一跳"),
          GBK("跟你抢著布匹，害的你都不能专心")};
  t[7] = {GBK("帮你保养了一下钓竿"), GBK("在旁边打著水，竟打了一条鱼上来@_@"), GBK("很自动的帮你作鱼饵"),
          GBK("不小心跌进水里，花了你不少精神拉他上来"), GBK("发出嘈杂的噪音，把鱼都吓跑了")};
  t[8] = {GBK("七手八脚的想要帮忙你"), GBK("在一旁帮你整理皮毛，使你可以安心工作"), GBK("在一旁发出声响干扰你工作"),
          GBK("在火炉旁睡着了")};
  t[9] = {GBK("丢了一些奇怪的东西到灶里"), GBK("添了一些柴火到灶里"), GBK("偷尝了一下味道，顺便帮你调味"),
          GBK("不知道丢了什么东西到锅里去？"), GBK("不小心打翻了锅子")};
  return t;
}

}  // namespace

const std::array<std::array<std::string, kQPetWorkColumns>, kQPetWorkRows>& QPetWorkTexts() {
  static const auto table = BuildQPetWorkTexts();
  return table;
}

// The first six follow the order of QPetSkillNames; the seventh, playing, has no skill there.
const std::array<std::string, 7>& QPetActivityTexts() {
  static const std::array<std::string, 7> table = {GBK("你的宠物正在贩卖物品"), GBK("你的宠物正在购买物品"),
                                                   GBK("你的宠物正在寄放物品"), GBK("你的宠物正拿物品去修复"),
                                                   GBK("你的宠物正在送物品"),   GBK("你的宠物正在寻人"),
                                                   GBK("你的宠物正在游玩")};
  return table;
}

const std::array<std::string, 6>& QPetSkillNames() {
  static const std::array<std::string, 6> table = {GBK("贩卖物品技能"), GBK("购买物品技能"), GBK("寄放物品技能"),
                                                   GBK("修复物品技能"), GBK("送东西技能"),   GBK("寻人技能")};
  return table;
}

// Three texts for each skill, in the order of QPetSkillNames: under way, done, failed. The skill
// at index s has them at 3 * s, 3 * s + 1 and 3 * s + 2, so repairing, index 3, takes 9, 10 and
// 11. Entry 16 stops after the verb and needs what was found put behind it.
const std::array<std::string, 18>& QPetErrandTexts() {
  static const std::array<std::string, 18> table = {GBK("Q宝帮忙贩卖物品中...."),
                                                    GBK("Q宝卖掉物品带回来"),
                                                    GBK("Q宝没将物品卖掉！"),
                                                    GBK("Q宝帮忙购买物品中...."),
                                                    GBK("Q宝购买物品回来了。"),
                                                    GBK("Q宝没买到你要的物品！"),
                                                    GBK("Q宝帮忙寄放物品中....."),
                                                    GBK("Q宝帮你把物品寄放好了。"),
                                                    GBK("Q宝没帮你寄放物品！"),
                                                    GBK("Q宝帮忙修复物品中...."),
                                                    GBK("Q宝帮你把物品修好了。"),
                                                    GBK("Q宝没修理物品！"),
                                                    GBK("Q宝帮忙送东西中...."),
                                                    GBK("Q宝帮你把物品送出去了。"),
                                                    GBK("Q宝送东西失败！"),
                                                    GBK("Q宝帮忙寻人中...."),
                                                    GBK("Q宝找到"),
                                                    GBK("Q宝找不到你想找的人！")};
  return table;
}

// Both begin with a possessive particle and need the owner's name in front.
const std::array<std::string, 2>& PetVisitTexts() {
  static const std::array<std::string, 2> table = {GBK("的Q宝托送东西给你"), GBK("的Q宝已找到你的行踪")};
  return table;
}

std::array<std::string, kPlaceNameEntries>& PlaceNameTable() {
  static std::array<std::string, kPlaceNameEntries> table{};
  return table;
}

std::array<std::string, kVillageNameEntries>& VillageNameTable() {
  static std::array<std::string, kVillageNameEntries> table{};
  return table;
}

std::string FarmingPlaceName(uint16_t MapId) {
  // Several maps share a place: 9503, 9504 and 9505 all lead to entry 5. The highest entries used,
  // 32 here and 11 for villages, fit tables of 40 and 12; a smaller table would be read past its
  // end.
  static constexpr int kPlaceEntries[18] = {1, 4, 5, 5, 5, 6, 11, 10, 12, 13, 13, 13, 14, 22, 22, 19, 7, 32};
  static constexpr int kVillageEntries[3] = {6, 11, 7};
  if (MapId >= 9501 && MapId <= 9518) return PlaceNameTable()[static_cast<size_t>(kPlaceEntries[MapId - 9501])];
  // Map 9519 gives index 0 and so village entry 6; 9521 gives entry 7.
  if (MapId >= 9519 && MapId <= 9521) return VillageNameTable()[static_cast<size_t>(kVillageEntries[MapId - 9519])];
  // The result is a string of its own, so later writes to the tables do not change it.
  return std::string();
}
