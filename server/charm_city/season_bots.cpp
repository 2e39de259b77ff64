#include "server/charm_city/season_bots.h"

#include <array>

namespace GameServer {

namespace {

constexpr std::array<const char*, 24> kFamily = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄",
                                                 "周", "吴", "徐", "孙", "胡", "朱", "高", "林",
                                                 "何", "郭", "马", "罗", "梁", "宋", "郑", "谢"};
constexpr std::array<const char*, 30> kGiven = {"小芳", "大壮", "春花", "建国", "秀英", "志强", "美丽", "铁柱",
                                                "晓燕", "德胜", "翠花", "国庆", "丽娟", "富贵", "桂兰", "家豪",
                                                "雨萱", "子轩", "梓涵", "浩然", "思远", "欣怡", "俊杰", "婷婷",
                                                "海波", "玉兰", "长青", "金凤", "明亮", "巧云"};
constexpr int kSupervisors = 11;  // the rows a player can hire; the hidden one is left out

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

}  // namespace

SeasonBot MakeSeasonBot(std::int64_t season, int place) {
    const std::uint64_t h = Mix(static_cast<std::uint64_t>(season) * 1000003ULL + static_cast<std::uint64_t>(place));
    // Each trait from its own draw, so a bot's place on the board says nothing of its GDP.
    auto draw = [h](std::uint64_t trait) { return Mix(h ^ (trait * 0xA24BAED4963EE407ULL)); };
    SeasonBot bot;
    bot.id = 1000 + place;
    // Some villages carry their village's name, a few never chose one (shown by id).
    bot.nickname = draw(1) % 16 == 0 ? std::string{}
                                     : std::string(kFamily[draw(2) % kFamily.size()]) + kGiven[draw(3) % kGiven.size()];
    bot.avatar = 1 + static_cast<int>(draw(4) % kSupervisors);
    bot.gdpPerMille = 500 + static_cast<int>(draw(5) % 1000);
    bot.ratePerHour = 2 + static_cast<int>(draw(6) % 14);
    bot.integral = static_cast<int>(draw(7) % 400);
    return bot;
}

}  // namespace GameServer
