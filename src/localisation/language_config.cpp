// The translation table's rows. Rows that share an English text share their
// Chinese text too, except rows 6/49 and 17/39; a lookup resolves a repeated
// text through its first row.

#include "localisation/language_config.h"

#include <iterator>

namespace quiver {

namespace {

// Row order decides results, because a repeated text resolves through its first row. "Top Girl"
// gives 时尚女孩 from row 6, not 顶尖女孩 from row 49. The Chinese column has repeats of its own beside
// different English texts: 女战士 stands in rows 4, 44 and 53, so by the same rule it gives "Soldier
// Woman" and not row 53's "War Woman", and 帽子 gives "Work Hat" from row 135, not "Hat" from row
// 149. Moving a row, or inserting one that repeats a later text, can therefore change a
// translation.
constexpr LanguageConfig::Row kTable[] = {
    // 0-9
    {"1.0", "树叶迷彩", "Leaf camouflage"},
    {"1.0", "玩家", "Player"},
    {"1.0", "会员", "VIP"},
    {"1.0", "男战士", "Soldier Man"},
    {"1.0", "女战士", "Soldier Woman"},
    {"1.0", "新兵", "Basic Soldier"},
    {"1.0", "时尚女孩", "Top Girl"},
    {"1.0", "简单", "Easy Room"},
    {"1.0", "简单", "Easy Room 2"},
    {"1.0", "中等", "Medium Room"},
    // 10-17
    {"1.0", "困难", "Hard Room"},
    {"1.0", "超级困难", "Super Hard Room"},
    {"1.0", "疯狂的", "Insane"},
    {"1.0", "城市", "City"},
    {"1.0", "战争", "War"},
    {"1.0", "100金币", "100 Gold Coins"},
    {"1.0", "2倍", "2x"},
    {"1.0", "手枪", "Pistol"},
    // 18-24: character names
    {"1.0", "杰克", "Jack"},
    {"1.0", "莉莉", "Lily"},
    {"1.0", "麦克斯", "Max"},
    {"1.0", "罗莎", "Rosa"},
    {"1.0", "里奥", "Leo"},
    {"1.0", "妮娜", "Nina"},
    {"1.0", "奥斯卡", "Oscar"},
    // 25-29; row 29 holds Latin text in its Chinese column and Chinese in its English one
    {"1.0", "暂停", "PAUSE"},
    {"1.0", "灵敏", "Sensibility"},
    {"1.0", "击败", "KILLED"},
    {"1.0", "升级", "LEVEL UP"},
    {"1.0", "BG", "加载"},
    // 30-39
    {"1.0", "黄金左轮", "Golden Revolver"},
    {"1.0", "迷你左轮", "Mini Revolver"},
    {"1.0", "奶牛迷你左轮", "Cow Mini Revolver"},
    {"1.0", "军用手枪", "Army Pistol"},
    {"1.0", "手枪皮肤", "Pistol Skin"},
    {"1.0", "粉色左轮", "Pink Revolver"},
    {"1.0", "机甲手枪", "Mech Pistol"},
    {"1.0", "警用手枪", "Police Pistol"},
    {"1.0", "左轮手枪", "Revolver"},
    {"1.0", "皮斯特尔", "Pistol"},
    // 40-49
    {"1.0", "彩色左轮", "Color Revolver"},
    {"1.0", "军用迷你左轮", "Army Mini Revolver"},
    {"1.0", "勇士", "War Man"},
    {"1.0", "新兵", "Basic Soldier"},
    {"1.0", "女战士", "Soldier Woman"},
    {"1.0", "伤害", "Busines Man"},
    {"1.0", "运动男士", "Athletic Man"},
    {"1.0", "树叶迷彩", "Leaf camouflage"},
    {"1.0", "机车女孩", "Moto Girl"},
    {"1.0", "顶尖女孩", "Top Girl"},
    // 50-59
    {"1.0", "运动女士", "Athletic Woman"},
    {"1.0", "休闲装", "Casual Cloth"},
    {"1.0", "男战士", "Soldier Man"},
    {"1.0", "女战士", "War Woman"},
    {"1.0", "摇滚", "Rock'in Roll"},
    {"1.0", "休闲装", "Casual Cloth"},
    {"1.0", "机车男孩", "Moto Boy"},
    {"1.0", "步枪", "Rifle"},
    {"1.0", "史诗狙击枪", "Epic Sniper"},
    {"1.0", "史诗冰霜狙击枪", "Epic Ice Sniper"},
    // 60-69
    {"1.0", "彩虹闪电狙击枪", "Rainbolt Sniper"},
    {"1.0", "黄金重型步枪", "Golden Heavy Rifle"},
    {"1.0", "奶牛步枪", "Cow Rifle"},
    {"1.0", "警用自动步枪", "Police Automatic Rifle"},
    {"1.0", "重型步枪", "Heavy Rifle"},
    {"1.0", "稀有彩虹狙击枪", "Rare Rainbow Niper"},
    {"1.0", "机甲稀有狙击枪", "Mech Rare Sniper"},
    {"1.0", "彩虹猎枪", "Rainbolt Shotgun"},
    {"1.0", "狙击枪", "Sniper"},
    {"1.0", "短步枪", "Short Rifle"},
    // 70-79
    {"1.0", "机甲自动步枪", "Mech Automatic Rifle"},
    {"1.0", "机甲霰弹枪", "Mech Shotgun"},
    {"1.0", "机甲超级狙击枪", "Mech Super Sniper"},
    {"1.0", "稀有狙击枪", "Rare Sniper"},
    {"1.0", "军用步枪", "Army Rifle"},
    {"1.0", "自动步枪", "Automatic Rifle"},
    {"1.0", "彩虹超级狙击枪", "Rainbow Super Sniper"},
    {"1.0", "黄金霰弹枪", "Golden Shotgun"},
    {"1.0", "彩色重型步枪", "Color Heavy Rifle"},
    {"1.0", "一击狙击枪", "One Hit Sniper"},
    // 80-89
    {"1.0", "彩虹闪电步枪", "RainBolt Rifle"},
    {"1.0", "超级狙击枪", "Super Sniper"},
    {"1.0", "超级警用狙击枪", "Super Police Sniper"},
    {"1.0", "圣约翰狙击枪", "Saint John Sniper"},
    {"1.0", "强力步枪", "Strong Rifle"},
    {"1.0", "圣约翰步枪", "Saint John Rifle"},
    {"1.0", "彩虹闪电", "RainBolt"},
    {"1.0", "霰弹枪", "Shotgun"},
    {"1.0", "彩虹猎枪", "Rainbow Shottgun"},
    {"1.0", "机甲强力步枪", "Mech Strong Rifle"},
    // 90-99
    {"1.0", "球棒", "Bat"},
    {"1.0", "平底锅", "Pan"},
    {"1.0", "长剑", "Sword"},
    {"1.0", "斧头", "Axe"},
    {"1.0", "矿镐", "Mine Pick"},
    {"1.0", "莫西干头", "Moicano"},
    {"1.0", "潮流发型", "Style"},
    {"1.0", "爆炸头", "Black Power"},
    {"1.0", "中性发型", "Unisex"},
    {"1.0", "橙色头发", "Orange Hair"},
    // 100-109
    {"1.0", "粉色挑染", "Pink Mesh"},
    {"1.0", "刘海", "Fringe"},
    {"1.0", "蓝色头发", "Blue Hair"},
    {"1.0", "忍者", "Ninja"},
    {"1.0", "经典女发型", "Womam Classic"},
    {"1.0", "女士长发", "Woman Long"},
    {"1.0", "经典男发型", "Man Classic"},
    {"1.0", "飞机头", "Topete"},
    {"1.0", "无", "None"},
    {"1.0", "焊工面罩", "Welder helmet"},
    // 110-119
    {"1.0", "黑色头套", "Black Balaclava"},
    {"1.0", "防毒面具", "Gas Mask"},
    {"1.0", "头套", "Balaclava"},
    {"1.0", "山羊胡", "Goatee"},
    {"1.0", "黑色长胡", "Long Black"},
    {"1.0", "络腮胡", "Complete"},
    {"1.0", "小山羊胡", "Little Goatee"},
    {"1.0", "无", "None"},
    {"1.0", "骷髅头套", "Skull Balaclava"},
    {"1.0", "绅士帽", "Mala Hat"},
    // 120-129
    {"1.0", "露营帽", "Camp Hat"},
    {"1.0", "球迷帽", "Supporter Hat"},
    {"1.0", "警帽", "Police Hat"},
    {"1.0", "飞行员头盔", "Pilot Helmet"},
    {"1.0", "军用头盔", "Arm Helmet"},
    {"1.0", "鱿鱼", "Squid"},
    {"1.0", "精灵帽", "Elf Hat"},
    {"1.0", "头巾", "Cloth"},
    {"1.0", "牛仔帽", "Cowboy Hat"},
    {"1.0", "绿色毛线帽", "Green Hat"},
    // 130-139
    {"1.0", "生日帽", "Birthday"},
    {"1.0", "冰淇淋……", "Ice Cream..."},
    {"1.0", "平底锅", "Pan"},
    {"1.0", "角斗士头盔", "Gladiator's Helmet"},
    {"1.0", "沙滩帽", "Beach Hat"},
    {"1.0", "帽子", "Work Hat"},
    {"1.0", "路锥", "Cone"},
    {"1.0", "耳机头盔", "Helmet with Phone"},
    {"1.0", "粉色兔耳", "Pink Bunny"},
    {"1.0", "无", "None"},
    // 140-149
    {"1.0", "忍者头盔", "Ninja Helmet"},
    {"1.0", "独角兽", "Unicorn"},
    {"1.0", "幸运帽", "Lucky Hat"},
    {"1.0", "冰淇淋", "Ice Cream"},
    {"1.0", "橄榄球头盔", "Rugby Helmet"},
    {"1.0", "海盗", "Pirate"},
    {"1.0", "国王王冠", "King's Crown"},
    {"1.0", "飞行员耳机", "Pilot Phone"},
    {"1.0", "黄金头盔", "Golden Helmet"},
    {"1.0", "帽子", "Hat"},
    // 150-154
    {"1.0", "魔术师", "Magician"},
    {"1.0", "鲨鱼宝宝", "BABY SHARK"},
    {"1.0", "无", "None"},
    {"1.0", "海盗", "Pirate"},
    {"1.0", "太阳镜", "Sun Glasses"},
};
// The array takes its length from the rows written above, so a row added or dropped without
// changing kRows stops the build here. A 156th row needs kRows = 156 and gets index 155. Adding it
// at the end keeps the row numbers in the comments right, as inserting it higher up would not.
static_assert(std::size(kTable) == LanguageConfig::kRows);

// These rows are kept apart, so adding one shifts no index in the main table. As the main table is
// searched first, a text that stood in both would be answered from there; at present none of these
// texts, Chinese or English, repeats one of its rows. The level row must carry "{n}" in both
// languages, since the number's place differs: "Level {n}" has it last, while 第 {n} 关 has it in
// the middle.
constexpr LanguageConfig::Row kInterfaceTable[] = {
    // the HUD and the onboarding hints
    {"1.0", "第 {n} 关", "Level {n}"},
    {"1.0", "左右滑动，选择方向", "Swipe to steer"},
    {"1.0", "左右滑动，分开箭头", "Swipe to spread"},
    // the result panels
    {"1.0", "剩余箭数", "Arrows left"},
    {"1.0", "箭用完了", "Your swarm ran out of arrows"},
    {"1.0", "还有敌人没有被击倒", "An enemy was left standing"},
    // the services test panel
    {"1.0", "平台服务试验", "Host services test"},
    {"1.0", "已获得奖励", "Rewards earned"},
    {"1.0", "观看视频", "Watch a video"},
    {"1.0", "更多游戏", "More games"},
    {"1.0", "隐私政策", "Privacy policy"},
    {"1.0", "游戏中心", "Game centre"},
    {"1.0", "退出游戏", "Exit game"},
};
// The same guard for the second table: three rows for the HUD and hints, three for the result
// panels and seven for the test panel make 13. A new row must raise kInterfaceRows with it.
static_assert(std::size(kInterfaceTable) == LanguageConfig::kInterfaceRows);

}  // namespace

// The first column holds the version, which puts Chinese at index 1 and English at 2, so a
// language type can serve as the index: languageArray[3][1] is 男战士 and languageArray[3][2] is
// "Soldier Man". The copied views point at string literals, which last for the whole run. With a
// constexpr source, the copy is made at compile time, so start-up code elsewhere can already read
// it.
const std::array<LanguageConfig::Row, LanguageConfig::kRows> LanguageConfig::languageArray = std::to_array(kTable);
// Numbered from 0 on its own: interfaceArray[0] is the level text and interfaceArray[12] is "Exit
// game".
const std::array<LanguageConfig::Row, LanguageConfig::kInterfaceRows> LanguageConfig::interfaceArray =
    std::to_array(kInterfaceTable);

}  // namespace quiver
