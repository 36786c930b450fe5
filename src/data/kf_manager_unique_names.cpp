// The move names of the unique skills 5500..5529: each skill's grades step
// through its own few names, which lie here in skill order.
#include "data/kf_manager.h"
#include "platform/code_page.h"

// Hands out one flat list of move names, skill after skill, with no marker in the data for where a
// skill begins. The groups differ in length, so a skill's offset is the sum of the groups before
// it: 5500 takes 0..4, 5506 has a single name at 30, 5507 therefore starts at 31, and 5508 has
// three names at 36..38. 5521 takes seven at 97..103, and 5529 ends the list at 133..137. Adding,
// removing or moving a name shifts the skills behind it, so offsets and counts used to read the
// list must change along with it.
const std::array<std::string, kKFUniqueNameCount>& KFUniqueMoveNames() {
  // The groups below add up to 138 names. With more names than kKFUniqueNameCount the array does
  // not compile, but with fewer it does, and the entries left over at the end are empty strings;
  // the constant and the list must therefore be changed together.
  static const std::array<std::string, kKFUniqueNameCount> names = {
      // 5500
      GBK("剑指苍穹"),
      GBK("剑气纵横"),
      GBK("万剑归宗"),
      GBK("一剑破天"),
      GBK("剑神无极"),
      // 5501
      GBK("亢龙有悔"),
      GBK("飞龙在天"),
      GBK("见龙在田"),
      GBK("震惊百里"),
      GBK("神龙摆尾"),
      // 5502
      GBK("拈花一笑"),
      GBK("佛光普照"),
      GBK("金刚伏魔"),
      GBK("般若掌印"),
      GBK("如来神掌"),
      // 5503
      GBK("寒冰初凝"),
      GBK("冰封千里"),
      GBK("雪舞冰天"),
      GBK("霜天万里"),
      GBK("玄冰绝域"),
      // 5504
      GBK("烈焰焚天"),
      GBK("火龙出海"),
      GBK("赤炎燎原"),
      GBK("炎阳烈日"),
      GBK("焚天灭地"),
      // 5505
      GBK("惊雷一击"),
      GBK("雷动九天"),
      GBK("奔雷掣电"),
      GBK("天雷滚滚"),
      GBK("万雷天牢"),
      // 5506
      GBK("乾坤一掷"),
      // 5507
      GBK("落英缤纷"),
      GBK("碧海潮生"),
      GBK("弹指神通"),
      GBK("玉箫剑影"),
      GBK("桃花漫天"),
      // 5508
      GBK("追魂夺命"),
      GBK("暗影无踪"),
      GBK("鬼影千变"),
      // 5509
      GBK("狂风骤雨"),
      GBK("风卷残云"),
      GBK("疾风劲草"),
      GBK("风起云涌"),
      GBK("风神无影"),
      // 5510
      GBK("流星赶月"),
      GBK("星河倒挂"),
      GBK("斗转星移"),
      GBK("七星连珠"),
      GBK("星落九天"),
      // 5511
      GBK("醉卧沙场"),
      GBK("醉拳八仙"),
      GBK("醉步凌波"),
      GBK("醉里乾坤"),
      GBK("醉仙望月"),
      // 5512
      GBK("猛虎下山"),
      GBK("虎啸山林"),
      GBK("伏虎神拳"),
      GBK("虎踞龙盘"),
      GBK("白虎啸天"),
      // 5513
      GBK("凌波微步"),
      GBK("踏雪无痕"),
      GBK("燕子三抄"),
      GBK("梯云纵跃"),
      GBK("御风而行"),
      // 5514
      GBK("碧血丹心"),
      GBK("血染山河"),
      GBK("血战八方"),
      GBK("赤血长虹"),
      GBK("血海无边"),
      // 5515
      GBK("开山裂石"),
      GBK("力劈华山"),
      GBK("撼山震岳"),
      GBK("移山倒海"),
      GBK("开天辟地"),
      // 5516
      GBK("月下独酌"),
      GBK("明月照人"),
      GBK("月影婆娑"),
      GBK("皓月当空"),
      GBK("月华如练"),
      // 5517
      GBK("百步穿杨"),
      GBK("箭雨连珠"),
      GBK("穿云破日"),
      GBK("一箭双雕"),
      GBK("射日神弓"),
      // 5518
      GBK("金蛇狂舞"),
      GBK("灵蛇出洞"),
      GBK("蛇影万千"),
      // 5519
      GBK("怒海狂涛"),
      GBK("惊涛拍岸"),
      GBK("潮起潮落"),
      GBK("沧海横流"),
      GBK("海纳百川"),
      // 5520
      GBK("孤鸿掠影"),
      GBK("鸿飞冥冥"),
      GBK("雁落平沙"),
      GBK("鹤唳九霄"),
      GBK("鹏程万里"),
      // 5521: five steps, then the names of grades 16 and 17
      GBK("八荒六合"),
      GBK("唯我独尊"),
      GBK("天山折梅"),
      GBK("生死符印"),
      GBK("北冥归海"),
      GBK("逍遥御风"),
      GBK("小无相功"),
      // 5522
      GBK("青龙探爪"),
      GBK("朱雀展翅"),
      GBK("玄武镇岳"),
      GBK("白虎扑食"),
      GBK("麒麟踏云"),
      // 5523
      GBK("铁骑突出"),
      GBK("长枪破阵"),
      GBK("横扫千军"),
      GBK("百战不殆"),
      // 5524
      GBK("断水无痕"),
      GBK("刀光剑影"),
      GBK("一刀两断"),
      GBK("刀霸天下"),
      // 5525
      GBK("落叶飞花"),
      GBK("摘叶伤人"),
      GBK("飞花逐月"),
      GBK("花雨满天"),
      // 5526
      GBK("寒江独钓"),
      GBK("江湖夜雨"),
      GBK("孤舟蓑笠"),
      GBK("江山如画"),
      // 5527
      GBK("紫气东来"),
      GBK("气贯长虹"),
      GBK("太极无极"),
      GBK("两仪四象"),
      // 5528
      GBK("天罗地网"),
      GBK("缚龙擒虎"),
      GBK("锁魂夺魄"),
      GBK("天网恢恢"),
      // 5529
      GBK("阴阳逆转"),
      GBK("五行轮转"),
      GBK("八卦游龙"),
      GBK("九宫飞星"),
      GBK("混元归一"),
  };
  // The reference is to the static array, so it stays valid after the call.
  return names;
}
