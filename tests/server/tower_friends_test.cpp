// Towers and friends over a real SQLite file, with the server clock injected: two players become
// friends and help each other's towers within the server's limits, refusals change nothing, and
// the server's own neighbours apply, accept and grow.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/net/form.h"
#include "server/game_service.h"
#include "server/protocol/request_auth.h"
#include "tests/server/server_support.h"

namespace GameServer {
namespace {

using nlohmann::json;

constexpr std::int64_t kHour = 3600LL * 1000;
using testing::kMorning;
constexpr const char* kA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
constexpr const char* kB = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";

class TowerFriendsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServerSettings settings;
        settings.utcOffsetMinutes = 480;
        std::string error;
        auto db = Database::Open(dir_.Path() / "server.db", &error);
        ASSERT_TRUE(db) << error;
        service_ = std::make_unique<GameService>(std::move(*db), settings, cipher_, [this] { return now_; });
    }
    Response Send(const std::string& method, const std::string& target, const std::string& body,
                  const std::string& device) {
        Request r;
        r.method = method;
        r.target = target;
        r.body = body;
        const bool signs = method != "GET";
        auto auth = MakeRequestAuth(cipher_, device, body, signs);
        r.token = auth.token;
        r.sign = auth.sign;
        r.hasSign = signs;
        r.contentType = method == "PUT" ? "application/json" : "application/x-www-form-urlencoded";
        return service_->Handle(r);
    }
    json Get(const std::string& target, const std::string& device) { return Data(Send("GET", target, "", device)); }
    Response Post(const std::string& target, const engine::net::FormFields& form, const std::string& device) {
        return Send("POST", target, engine::net::EncodeForm(form), device);
    }
    Response Confirm(std::int64_t from, bool accept, const std::string& device) {
        return Send("PUT", "friend/apply", json{{"friend_id", from}, {"confirm", accept}}.dump(), device);
    }
    static json Data(const Response& r) {
        EXPECT_EQ(r.status, 200) << r.body;
        auto j = json::parse(r.body);
        EXPECT_EQ(j.value("code", 0), 1) << r.body;
        return j.contains("data") ? j["data"] : json();
    }
    // Refused: an error status, or an envelope whose code is not 1.
    static bool Refused(const Response& r) { return r.status != 200 || json::parse(r.body).value("code", 0) != 1; }
    static std::string Shown(const Response& r) {
        auto e = json::parse(r.body).value("error", std::string());
        return e.substr(0, e.find("->"));
    }
    std::int64_t Id(const std::string& device) { return Get("tower/self", device)["id"].get<std::int64_t>(); }
    // The friend of that id in the caller's friends data.
    json FriendOf(const std::string& device, std::int64_t id) {
        const json data = Get("tower/friend", device);
        for (const auto& f : data["friends"])
            if (f["id"] == id) return f;
        return json();
    }
    void BeFriends(const std::string& a, const std::string& b) {
        Data(Post("friend/apply", {{"friend_id", std::to_string(Id(b))}, {"remark", "hi"}}, a));
        Data(Confirm(Id(a), true, b));
    }

    testing::TempDir dir_;
    engine::crypto::TextCipher cipher_ = testing::GameCipher();
    std::int64_t now_ = kMorning;
    std::unique_ptr<GameService> service_;
};

TEST_F(TowerFriendsTest, ApplyAcceptHelpAndDeleteBetweenTwoPlayers) {
    const auto a = Id(kA), b = Id(kB);
    Data(Post("friend/apply", {{"friend_id", std::to_string(b)}, {"remark", "<b>一起盖楼</b>"}}, kA));
    EXPECT_TRUE(Get("friend/flag", kB).get<bool>());
    json mine;
    for (const auto& app : Get("friend/apply", kB))
        if (app["id"] == a) mine = app;
    EXPECT_EQ(mine["remark"], "<b>一起盖楼</b>");  // stored as sent; the game escapes it where shown
    // A second application of the pair is the game's "AddFriends" refusal.
    EXPECT_EQ(Shown(Post("friend/apply", {{"friend_id", std::to_string(b)}, {"remark", ""}}, kA)),
              "已经向对方发送过好友申请了");

    Data(Confirm(a, true, kB));
    ASSERT_FALSE(FriendOf(kA, b).is_null());
    ASSERT_FALSE(FriendOf(kB, a).is_null());

    // A help moves the friend's progress and lowers the helper's helps; the same friend twice a
    // day is refused with nothing changed.
    const int helpsBefore = Get("tower/friend", kA)["count"];
    EXPECT_TRUE(FriendOf(kA, b)["build_flag"].get<bool>());
    auto helped = Data(Post("friend/help", {{"friend_id", std::to_string(b)}}, kA));
    EXPECT_EQ(helped["friend_id"], b);
    EXPECT_EQ(helped["next_now"], 1);
    EXPECT_EQ(helped["count"], helpsBefore - 1);  // the helps left, as the friend list says
    EXPECT_EQ(Get("tower/self", kB)["build"]["next_now"], 1);
    EXPECT_EQ(Get("tower/friend", kA)["count"], helpsBefore - 1);
    EXPECT_FALSE(FriendOf(kA, b)["build_flag"].get<bool>());
    EXPECT_TRUE(Refused(Post("friend/help", {{"friend_id", std::to_string(b)}}, kA)));
    EXPECT_EQ(Get("tower/self", kB)["build"]["next_now"], 1);
    EXPECT_EQ(Get("tower/friend", kA)["count"], helpsBefore - 1);
    // The next server day allows it again.
    now_ += 24 * kHour;
    EXPECT_EQ(Data(Post("friend/help", {{"friend_id", std::to_string(b)}}, kA))["next_now"], 2);

    Data(Post("friend/delete", {{"friend_id", std::to_string(a)}}, kB));
    EXPECT_TRUE(FriendOf(kA, b).is_null());
    EXPECT_TRUE(FriendOf(kB, a).is_null());
    EXPECT_TRUE(Refused(Post("friend/delete", {{"friend_id", std::to_string(a)}}, kB)));
}

TEST_F(TowerFriendsTest, RefusalsChangeNothing) {
    const auto a = Id(kA), b = Id(kB);
    const auto before = Get("tower/self", kB);
    const auto friendsBefore = Get("tower/friend", kA);
    struct Case {
        const char* what;
        Response reply;
    };
    const std::string tooLong(31 * 3, 'x');
    Case cases[] = {
        {"apply to no one", Post("friend/apply", {{"friend_id", "99999999"}, {"remark", ""}}, kA)},
        {"apply to a forged id", Post("friend/apply", {{"friend_id", "1 OR 1=1"}, {"remark", ""}}, kA)},
        {"apply to oneself", Post("friend/apply", {{"friend_id", std::to_string(a)}, {"remark", ""}}, kA)},
        {"a remark too long", Post("friend/apply", {{"friend_id", std::to_string(b)}, {"remark", tooLong}}, kA)},
        {"a remark with a control", Post("friend/apply", {{"friend_id", std::to_string(b)}, {"remark", "a\nb"}}, kA)},
        {"confirm without application", Confirm(b, true, kA)},
        {"refuse without application", Confirm(b, false, kA)},
        {"confirm of oneself", Confirm(a, true, kA)},
        {"confirm with a bad body", Send("PUT", "friend/apply", "{\"friend_id\":\"x\"}", kA)},
        {"help a non-friend", Post("friend/help", {{"friend_id", std::to_string(b)}}, kA)},
        {"help oneself", Post("friend/help", {{"friend_id", std::to_string(a)}}, kA)},
        {"delete a non-friend", Post("friend/delete", {{"friend_id", std::to_string(b)}}, kA)},
    };
    for (const auto& c : cases) EXPECT_TRUE(Refused(c.reply)) << c.what << ": " << c.reply.body;
    EXPECT_EQ(Get("tower/self", kB), before);
    EXPECT_EQ(Get("tower/friend", kA), friendsBefore);
    for (const auto& app : Get("friend/apply", kB)) EXPECT_NE(app["id"], a);
}

TEST_F(TowerFriendsTest, AFloorOnceADayAndWhenTheHelpsFilledIt) {
    auto self = Get("tower/self", kB);
    EXPECT_TRUE(self["self_build"].get<bool>());
    EXPECT_EQ(Data(Post("tower/build", {}, kB))["floor"], 1);
    EXPECT_FALSE(Get("tower/self", kB)["self_build"].get<bool>());
    EXPECT_TRUE(Refused(Post("tower/build", {}, kB)));
    EXPECT_EQ(Get("tower/self", kB)["build"]["floor"], 1);

    // Three friends' helps fill the progress: one more floor the same day, the progress used up.
    const char* helpers[] = {kA, "cccccccccccccccccccccccccccccccc", "dddddddddddddddddddddddddddddddd"};
    const auto b = Id(kB);
    for (const char* h : helpers) {
        BeFriends(h, kB);
        Data(Post("friend/help", {{"friend_id", std::to_string(b)}}, h));
    }
    self = Get("tower/self", kB);
    EXPECT_EQ(self["build"]["next_now"], self["build"]["next_max"]);
    EXPECT_TRUE(self["self_build"].get<bool>());
    // A full progress takes no more helps.
    BeFriends("eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee", kB);
    EXPECT_TRUE(Refused(Post("friend/help", {{"friend_id", std::to_string(b)}}, "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee")));
    auto built = Data(Post("tower/build", {}, kB));
    EXPECT_EQ(built["floor"], 2);
    EXPECT_EQ(built["next_now"], 0);
    now_ += 24 * kHour;
    EXPECT_TRUE(Get("tower/self", kB)["self_build"].get<bool>());
}

TEST_F(TowerFriendsTest, TheHelpsOfADayRunOut) {
    const auto helper = kA;
    std::vector<std::int64_t> friends;
    for (char c = '1'; c <= '6'; ++c) {  // six friends, five helps a day
        const std::string device(32, c);
        BeFriends(helper, device);
        friends.push_back(Id(device));
    }
    for (int i = 0; i < 5; ++i) Data(Post("friend/help", {{"friend_id", std::to_string(friends[i])}}, helper));
    auto data = Get("tower/friend", helper);
    EXPECT_EQ(data["count"], 0);
    for (const auto& f : data["friends"]) EXPECT_FALSE(f["build_flag"].get<bool>());
    EXPECT_TRUE(Refused(Post("friend/help", {{"friend_id", std::to_string(friends[5])}}, helper)));
    EXPECT_EQ(FriendOf(helper, friends[5])["build"]["next_now"], 0);
}

TEST_F(TowerFriendsTest, EveryAccountCanBefriendTheNeighboursHoweverManyHaveAlready) {
    // Twelve accounts take the first neighbour's application: more than one list holds.
    std::int64_t fu = 0;
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        char device[33];
        std::snprintf(device, sizeof device, "c%031d", k);
        auto apps = Get("friend/apply", device);
        ASSERT_EQ(apps.size(), 1u);
        fu = apps[0]["id"].get<std::int64_t>();
        Data(Confirm(fu, true, device));
        EXPECT_FALSE(FriendOf(device, fu).is_null());
    }
    // An application to a neighbour is accepted at once, too.
    now_ += kHour;
    char first[33];
    std::snprintf(first, sizeof first, "c%031d", 0);
    const auto apps = Get("friend/apply", first);
    ASSERT_EQ(apps.size(), 1u);
    const auto dou = apps[0]["id"].get<std::int64_t>();
    ASSERT_NE(dou, fu);
    for (int k = 0; k < 12; ++k) {
        char device[33];
        std::snprintf(device, sizeof device, "c%031d", k);
        Data(Post("friend/apply", {{"friend_id", std::to_string(dou)}, {"remark", "你好"}}, device));
        EXPECT_FALSE(FriendOf(device, dou).is_null()) << k;
    }
}

TEST_F(TowerFriendsTest, NeighboursApplyAcceptAndGrow) {
    // The first neighbour applies at the player's first visit, the second an hour later.
    auto apps = Get("friend/apply", kA);
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0]["nick_name"], "阿福");
    const auto fu = apps[0]["id"].get<std::int64_t>();
    now_ += kHour;
    apps = Get("friend/apply", kA);
    ASSERT_EQ(apps.size(), 2u);
    const auto dou = apps[1]["id"].get<std::int64_t>();

    Data(Confirm(fu, true, kA));
    Data(Confirm(dou, false, kA));
    const int floors = FriendOf(kA, fu)["build"]["floor"];
    EXPECT_GT(floors, 0);
    EXPECT_GT(FriendOf(kA, fu)["avatar"].get<int>(), 0);
    now_ += 6 * kHour;
    EXPECT_EQ(FriendOf(kA, fu)["build"]["floor"], floors + 1);
    // A refused neighbour does not ask again; applying to it is accepted at once.
    EXPECT_TRUE(Get("friend/apply", kA).is_null());
    Data(Post("friend/apply", {{"friend_id", std::to_string(dou)}, {"remark", "还是做朋友吧"}}, kA));
    EXPECT_FALSE(FriendOf(kA, dou).is_null());
    // The third arrives on the next day, and every player gets its own neighbours' applications.
    now_ += 24 * kHour;
    EXPECT_EQ(Get("friend/apply", kA).size(), 1u);
    EXPECT_EQ(Get("friend/apply", kB).size(), 1u);
}

}  // namespace
}  // namespace GameServer
