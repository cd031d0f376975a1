// The promotion tables: the maker's games (this one included) with their picture names, store ids,
// Android package ids and short descriptions in three languages, the other-game button's grid and
// the maker's developer id. The one place for these values (the game's other outward settings are
// device/GameSettings.h); plain constants, no I/O. The icon and picture generator (tools/gen_promo_art.cpp)
// reads them too, so every row has its pictures. Store ids and the developer id are placeholders until the
// real ones.
#pragma once

#include <array>
#include <string_view>

#include "device/GameSettings.h"

// One row per game, in ordinal (byte) order of the keys: the promotion enumeration numbers the
// games in this order, and the tests check it. The key is also the game's icon sprite.
//   GAME(key, picture, otherStoreId, packageId, thirdStoreId, english, traditional, simplified)
// picture:      the large picture, "PromoteImage/" + picture
// otherStoreId: the numeric id in the other platform's store
// packageId:    the Android package id, which opens the game's store page
// thirdStoreId: the numeric id in a third store, or empty where the game is not there
#define TUMBRIX_PROMOTED_GAMES(GAME)                                                                         \
    GAME(AnchorDrop, "anchor-drop", "1496200101", "com.marrowfen.anchordrop", "",                            \
         "Drop the anchor through stacks of floating crates.", "讓船錨穿過層層漂浮的木箱，沉到海底。",       \
         "让船锚穿过层层漂浮的木箱，沉到海底。")                                                             \
    GAME(BalloonDrift, "balloon-drift", "1496200102", "com.marrowfen.balloondrift", "8830000102",            \
         "Steer a hot-air balloon on the winds between the peaks.", "乘著風，在山峰之間駕駛熱氣球。",        \
         "乘着风，在山峰之间驾驶热气球。")                                                                   \
    GAME(BeeKeeperTiles, "beekeeper-tiles", "1496200103", "com.marrowfen.beekeepertiles", "",                \
         "Match honeycomb tiles to fill the hive before winter.", "配對蜂巢方塊，在冬天來臨前填滿蜂窩。",    \
         "配对蜂巢方块，在冬天来临前填满蜂窝。")                                                             \
    GAME(BrickHarbor, "brick-harbor", "1496200104", "com.marrowfen.brickharbor", "",                         \
         "Stack bricks into a harbour wall that holds back the tide.", "把磚塊疊成擋住潮水的港口堤防。",     \
         "把砖块叠成挡住潮水的港口堤防。")                                                                   \
    GAME(CandleMaze, "candle-maze", "1496200105", "com.marrowfen.candlemaze", "8830000105",                  \
         "Light every candle in the maze without crossing your own path.",                                   \
         "點亮迷宮裡的每一根蠟燭，路線不能交叉。", "点亮迷宫里的每一根蜡烛，路线不能交叉。")                 \
    GAME(CloudFerry, "cloud-ferry", "1496200106", "com.marrowfen.cloudferry", "",                            \
         "Carry passengers from cloud to cloud on a tiny ferry.",                                            \
         "駕駛小渡輪，把乘客從一朵雲送到另一朵雲。", "驾驶小渡轮，把乘客从一朵云送到另一朵云。")             \
    GAME(CoinTumble, "coin-tumble", "1496200107", "com.marrowfen.cointumble", "",                            \
         "Tumble coins down the slopes and land them in the right slots.",                                   \
         "讓硬幣沿著斜坡翻滾，落進正確的格子。", "让硬币沿着斜坡翻滚，落进正确的格子。")                     \
    GAME(CrystalLanes, "crystal-lanes", "1496200108", "com.marrowfen.crystallanes", "8830000108",            \
         "Guide a beam of light through lanes of crystal mirrors.", "引導光束穿過一排排水晶鏡子。",          \
         "引导光束穿过一排排水晶镜子。")                                                                     \
    GAME(DiceGarden, "dice-garden", "1496200109", "com.marrowfen.dicegarden", "",                            \
         "Roll dice across the garden to make matching flowers bloom.",                                      \
         "在花園裡擲骰子，讓相同的花朵一起盛開。", "在花园里掷骰子，让相同的花朵一起盛开。")                 \
    GAME(DominoCanal, "domino-canal", "1496200110", "com.marrowfen.dominocanal", "",                         \
         "Line dominoes up along the canal and topple them with one push.",                                  \
         "沿著運河排好骨牌，輕輕一推全部倒下。", "沿着运河排好骨牌，轻轻一推全部倒下。")                     \
    GAME(EchoCaves, "echo-caves", "1496200111", "com.marrowfen.echocaves", "8830000111",                     \
         "Find the way out of dark caves by listening to the echoes.", "聆聽回聲，找到走出黑暗洞穴的路。",   \
         "聆听回声，找到走出黑暗洞穴的路。")                                                                 \
    GAME(FerrisPuzzle, "ferris-puzzle", "1496200112", "com.marrowfen.ferrispuzzle", "",                      \
         "Turn the Ferris wheel so that every cabin meets its rider.", "轉動摩天輪，讓每個車廂都接到乘客。", \
         "转动摩天轮，让每个车厢都接到乘客。")                                                               \
    GAME(FireflyNight, "firefly-night", "1496200113", "com.marrowfen.fireflynight", "",                      \
         "Gather the fireflies into jars before the night is over.", "在天亮之前把螢火蟲收進玻璃瓶。",       \
         "在天亮之前把萤火虫收进玻璃瓶。")                                                                   \
    GAME(GlassLantern, "glass-lantern", "1496200114", "com.marrowfen.glasslantern", "8830000114",            \
         "Fit coloured glass into lanterns to match the patterns.", "把彩色玻璃嵌進燈籠，拼出相同的圖案。",  \
         "把彩色玻璃嵌进灯笼，拼出相同的图案。")                                                             \
    GAME(HexaOrchard, "hexa-orchard", "1496200115", "com.marrowfen.hexaorchard", "",                         \
         "Plant an orchard on a board of hexagons, row by row.", "在六角形棋盤上一行一行種出果園。",         \
         "在六角形棋盘上一行一行种出果园。")                                                                 \
    GAME(HoneyMarble, "honey-marble", "1496200116", "com.marrowfen.honeymarble", "",                         \
         "Roll a sticky marble that picks up everything it touches.",                                        \
         "滾動一顆黏黏的彈珠，沾起它碰到的一切。", "滚动一颗黏黏的弹珠，沾起它碰到的一切。")                 \
    GAME(IcebergSlide, "iceberg-slide", "1496200117", "com.marrowfen.icebergslide", "8830000117",            \
         "Slide penguins over the ice until each one is home.", "讓企鵝在冰上滑行，直到每一隻都回到家。",    \
         "让企鹅在冰上滑行，直到每一只都回到家。")                                                           \
    GAME(JellyLighthouse, "jelly-lighthouse", "1496200118", "com.marrowfen.jellylighthouse", "",             \
         "Bounce a jelly up the lighthouse stairs to the lamp.", "讓果凍沿著燈塔的樓梯一路彈到燈室。",       \
         "让果冻沿着灯塔的楼梯一路弹到灯室。")                                                               \
    GAME(KiteHarbor, "kite-harbor", "1496200119", "com.marrowfen.kiteharbor", "",                            \
         "Fly kites over the harbour and keep their strings untangled.",                                     \
         "在港口上空放風箏，別讓線纏在一起。", "在港口上空放风筝，别让线缠在一起。")                         \
    GAME(LanternRiver, "lantern-river", "1496200120", "com.marrowfen.lanternriver", "8830000120",            \
         "Float paper lanterns down the river past rocks and reeds.", "讓紙燈籠順流而下，避開石頭和蘆葦。",  \
         "让纸灯笼顺流而下，避开石头和芦苇。")                                                               \
    GAME(MapleMosaic, "maple-mosaic", "1496200121", "com.marrowfen.maplemosaic", "",                         \
         "Piece together mosaics from autumn maple leaves.", "用秋天的楓葉拼出一幅幅馬賽克。",               \
         "用秋天的枫叶拼出一幅幅马赛克。")                                                                   \
    GAME(MarbleMill, "marble-mill", "1496200122", "com.marrowfen.marblemill", "",                            \
         "Build a mill of ramps and send marbles racing through it.",                                        \
         "用斜坡搭一座磨坊，讓彈珠一路衝過去。", "用斜坡搭一座磨坊，让弹珠一路冲过去。")                     \
    GAME(MoonPebble, "moon-pebble", "1496200123", "com.marrowfen.moonpebble", "8830000123",                  \
         "Hop across moon pebbles without waking the sleeping stars.",                                       \
         "跳過月亮上的小石子，別吵醒沉睡的星星。", "跳过月亮上的小石子，别吵醒沉睡的星星。")                 \
    GAME(NumberNest, "number-nest", "1496200124", "com.marrowfen.numbernest", "",                            \
         "Hatch the numbered eggs in order to fill the nest.", "依照順序孵出數字蛋，把鳥巢填滿。",           \
         "依照顺序孵出数字蛋，把鸟巢填满。")                                                                 \
    GAME(OrbitGarden, "orbit-garden", "1496200125", "com.marrowfen.orbitgarden", "",                         \
         "Put planets in orbit so that all their gardens get the sun.",                                      \
         "讓行星沿著軌道運行，每座花園都曬得到太陽。", "让行星沿着轨道运行，每座花园都晒得到太阳。")         \
    GAME(PaperFerry, "paper-ferry", "1496200126", "com.marrowfen.paperferry", "8830000126",                  \
         "Fold paper boats and ferry them across the puddles.", "摺好紙船，載著它們渡過水窪。",              \
         "折好纸船，载着它们渡过水洼。")                                                                     \
    GAME(PebbleTower, "pebble-tower", "1496200127", "com.marrowfen.pebbletower", "",                         \
         "Balance pebbles into the tallest tower you can.", "把小石子疊成一座盡可能高的塔。",                \
         "把小石子叠成一座尽可能高的塔。")                                                                   \
    GAME(QuillWords, "quill-words", "1496200128", "com.marrowfen.quillwords", "",                            \
         "Write the words with a quill before the ink runs dry.", "在墨水乾掉之前，用羽毛筆寫出單字。",      \
         "在墨水干掉之前，用羽毛笔写出单词。")                                                               \
    GAME(RainbowPipes, "rainbow-pipes", "1496200129", "com.marrowfen.rainbowpipes", "8830000129",            \
         "Connect the pipes so every colour reaches its fountain.", "接好水管，讓每種顏色流到自己的噴泉。",  \
         "接好水管，让每种颜色流到自己的喷泉。")                                                             \
    GAME(SandClock, "sand-clock", "1496200130", "com.marrowfen.sandclock", "",                               \
         "Turn the hourglasses so that all the sand runs out together.", "翻轉沙漏，讓所有的沙同時流完。",   \
         "翻转沙漏，让所有的沙同时流完。")                                                                   \
    GAME(SnowLadder, "snow-ladder", "1496200131", "com.marrowfen.snowladder", "",                            \
         "Climb a ladder of snow blocks before it melts.", "在雪梯融化之前爬上去。",                         \
         "在雪梯融化之前爬上去。")                                                                           \
    GAME(StarFolding, "star-folding", "1496200132", "com.marrowfen.starfolding", "8830000132",               \
         "Fold the night sky to join the stars into constellations.", "摺疊夜空，把星星連成星座。",          \
         "折叠夜空，把星星连成星座。")                                                                       \
    GAME(Tumbrix, "tumbrix", "1496200100", "com.marrowfen.cube.rolling", "8830000100",                       \
         "Roll the block over its edges and stand it on the goal.", "翻滾方塊，讓它剛好立在終點上。",        \
         "翻滚方块，让它刚好立在终点上。")                                                                   \
    GAME(VelvetPaths, "velvet-paths", "1496200133", "com.marrowfen.velvetpaths", "",                         \
         "Draw one soft path that visits every tile of the board.", "畫出一條經過棋盤上每一格的路線。",      \
         "画出一条经过棋盘上每一格的路线。")                                                                 \
    GAME(WindmillRun, "windmill-run", "1496200134", "com.marrowfen.windmillrun", "",                         \
         "Run between the windmills and catch the seeds they scatter.",                                      \
         "在風車之間奔跑，接住它們吹散的種子。", "在风车之间奔跑，接住它们吹散的种子。")

namespace tumbrix::PromotionSettings {

// This game's key in the table above.
inline constexpr std::string_view kThisGame = "Tumbrix";

// The maker's developer id: the store page of all the maker's games is "market://dev?id=" + this,
// the same page as GameSettings::kDeveloperPage.
inline constexpr std::string_view kDeveloperId = GameSettings::kDeveloperId;

// The other-game button's grid: each row the icon sprite (a key above) and the package id. The
// first row is this game; a button set to this game's sprite name never shows it.
struct OtherGameRow {
    // A key of TUMBRIX_PROMOTED_GAMES, written out again as text, so the compiler does not notice
    // when a key in the table is renamed: the new spelling has to be copied here by hand. The
    // match is exact, with the key's capitals ("AnchorDrop"), not the hyphenated picture name of
    // the same row ("anchor-drop"). The view owns no characters; the rows below point at string
    // literals, which last as long as the program. A row built from a temporary std::string would
    // be left dangling.
    std::string_view spriteName;
    std::string_view packageId;
};
// A hand-picked part of the big table, not generated from it: a game added to
// TUMBRIX_PROMOTED_GAMES does not appear here until it gets its own row. The size has to follow
// the rows. A 14th row without raising 13 does not compile, but removing a row and leaving 13
// does, and the last element is then a row with two empty views. After this game's row the others
// stand in the order of the big table. The outer braces belong to std::array, the inner ones to
// the plain array inside it.
inline constexpr std::array<OtherGameRow, 13> kOtherGamesGrid = {{
    {"Tumbrix", "com.marrowfen.cube.rolling"},
    {"AnchorDrop", "com.marrowfen.anchordrop"},
    {"BalloonDrift", "com.marrowfen.balloondrift"},
    {"CandleMaze", "com.marrowfen.candlemaze"},
    {"CoinTumble", "com.marrowfen.cointumble"},
    {"DiceGarden", "com.marrowfen.dicegarden"},
    {"EchoCaves", "com.marrowfen.echocaves"},
    {"HoneyMarble", "com.marrowfen.honeymarble"},
    {"IcebergSlide", "com.marrowfen.icebergslide"},
    {"LanternRiver", "com.marrowfen.lanternriver"},
    {"MarbleMill", "com.marrowfen.marblemill"},
    {"PebbleTower", "com.marrowfen.pebbletower"},
    {"RainbowPipes", "com.marrowfen.rainbowpipes"},
}};

}  // namespace tumbrix::PromotionSettings
