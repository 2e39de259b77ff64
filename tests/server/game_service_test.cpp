// The game server's handlers, called in-process with an injected clock.
#include "server/game_service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/net/form.h"
#include "server/protocol/request_auth.h"
#include "tests/server/server_support.h"

namespace GameServer {
namespace {

using nlohmann::json;
using testing::GameCipher;
using testing::TempDir;

using testing::kSecond;
// 2026-12-27 10:00:00 on a server whose day turns at midnight UTC+8.
using testing::kDevice;
using testing::kMorning;
using testing::kOtherDevice;

// Runs the whole service in-process: Make builds a request with its own token and sign, Get, Post
// and Put pass it to Handle, and Body and Data read the JSON that comes back. gtest builds a new
// fixture for each test, so accounts, counters and the clock start afresh, while requests within
// one test share the same database. A test moves time by changing now_.
class GameServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_.utcOffsetMinutes = 480;
        settings_.sensitiveWords = {"坏蛋"};
        std::string error;
        // A failed open ends SetUp here, and gtest then skips the test body, so no test runs with
        // a null service_.
        auto db = Database::Open(dir_.Path() / "server.db", &error);
        ASSERT_TRUE(db) << error;
        // The lambda holds this and reads now_ at the moment the service asks for the time, so a
        // change to now_ counts from the next request on without restarting the service.
        service_ = std::make_unique<GameService>(std::move(*db), settings_, cipher_, [this] { return now_; });
    }

    // Gives a request that passes the identity check; a test that wants a bad one changes a field
    // afterwards. The arguments are moved into r first, so everything below has to read r.method
    // and r.body, not the emptied parameters.
    Request Make(std::string method, std::string target, std::string body, const std::string& device) {
        Request r;
        r.method = std::move(method);
        r.target = std::move(target);
        r.body = std::move(body);
        bool signs = r.method != "GET";
        // The sign is made from the final body. Changing r.body after this point leaves the old
        // sign in place, which is how the tampered body case is built.
        auto auth = MakeRequestAuth(cipher_, device, r.body, signs);
        r.token = auth.token;
        r.sign = auth.sign;
        r.hasSign = signs;
        r.contentType = r.method == "POST" ? "application/x-www-form-urlencoded" : "multipart/form-data";
        return r;
    }
    Response Get(const std::string& target, const std::string& device = kDevice) {
        return service_->Handle(Make("GET", target, "", device));
    }
    // A form of one empty field and an empty form are different requests: the first still sends a
    // body, the second sends none.
    Response Post(const std::string& target, const engine::net::FormFields& form, const std::string& device = kDevice) {
        return service_->Handle(Make("POST", target, engine::net::EncodeForm(form), device));
    }
    Response Put(const std::string& target, const std::string& body, const std::string& device = kDevice) {
        return service_->Handle(Make("PUT", target, body, device));
    }
    static json Body(const Response& r) { return json::parse(r.body); }
    // The envelope's data of a successful reply.
    static json Data(const Response& r) {
        // EXPECT is used because a function that returns a value cannot hold an ASSERT. A bad
        // status is recorded and the test runs on, and a reply without data comes back as JSON
        // null.
        EXPECT_EQ(r.status, 200) << r.body;
        auto j = Body(r);
        EXPECT_EQ(j.value("code", 0), 1) << r.body;
        return j.contains("data") ? j["data"] : json();
    }

    TempDir dir_;
    ServerSettings settings_;
    engine::crypto::TextCipher cipher_ = GameCipher();
    std::int64_t now_ = kMorning;
    // Declared last so that it is destroyed first, while the clock value and the directory of its
    // database still exist.
    std::unique_ptr<GameService> service_;
};

TEST_F(GameServiceTest, TokenAndSignMadeLikeTheGameAreAccepted) {
    // The same instant is given in two forms: timestamp is in milliseconds, time is text in the
    // server's own offset of 480 minutes.
    EXPECT_EQ(Data(Get("serverTime"))["timestamp"], kMorning);
    EXPECT_EQ(Data(Get("serverTime"))["time"], "2026-12-27 10:00:00");
    Data(Post("heartBeat", {{"", ""}}));
    Data(Post("offline", {}));  // a POST without a form signs token + random string only
    Data(Put("offline", "0"));
    // The sign covers the UTF-8 bytes as sent, Chinese text included.
    Data(Put("offline", R"({"name":"桃花村"})"));
}

// Each case takes a request that would be accepted and spoils its token, sign or body, so the 401
// can only come from the identity check. A new case should also start from Make.
TEST_F(GameServiceTest, EveryFaultOfIdentityGetsAnErrorBody) {
    engine::crypto::TextCipher otherKey(std::string(32, 'k'));
    // Put in front of the uppercase device id, this gives that token a proper random part, leaving
    // the id as the only thing wrong with it.
    std::string random = MakeRandomString();
    auto post = [&](std::string body) { return Make("POST", "timeRecord", std::move(body), kDevice); };
    struct Case {
        const char* name;
        Request request;
    };
    std::vector<Case> cases;
    {
        auto r = Make("GET", "serverTime", "", kDevice);
        r.token.clear();
        cases.push_back({"missing token", r});
    }
    {
        auto r = Make("GET", "serverTime", "", kDevice);
        r.token = "not a token";
        cases.push_back({"token that is not Base64", r});
    }
    {
        auto r = Make("GET", "serverTime", "", kDevice);
        r.token = MakeRequestAuth(otherKey, kDevice, "", false).token;
        cases.push_back({"token of another key", r});
    }
    {
        auto r = Make("GET", "serverTime", "", kDevice);
        r.token = cipher_.Encrypt(random + "0123456789ABCDEF0123456789ABCDEF");
        cases.push_back({"device id not lowercase hex", r});
    }
    {
        auto r = Make("GET", "serverTime", "", kDevice);
        r.token = cipher_.Encrypt(std::string(kDevice));
        cases.push_back({"token without its random string", r});
    }
    {
        auto r = post("index=1");
        r.hasSign = false;
        r.sign.clear();
        cases.push_back({"missing sign", r});
    }
    {
        auto r = post("index=1");
        r.sign = MakeSign(r.token, "index=2", random);
        cases.push_back({"sign with another random string", r});
    }
    {
        auto r = post("index=1");
        r.body = "index=2";
        cases.push_back({"tampered body", r});
    }
    {
        auto r = post("index=1");
        // toupper is undefined for negative values, hence the cast to unsigned char. The case
        // shows that the sign is compared with regard to letter case.
        for (auto& c : r.sign) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        cases.push_back({"uppercase sign", r});
    }
    {
        // The old form signed a PUT body as ASCII with "?" for other characters.
        auto r = Make("PUT", "offline", "名字", kDevice);
        // The random string is read back out of the token so that the sign is right except for its
        // text: two characters became two question marks instead of their six UTF-8 bytes.
        auto id = ReadToken(cipher_, r.token);
        r.sign = MakeSign(r.token, "??", id->randomString);
        cases.push_back({"PUT signed with question marks", r});
    }
    for (const auto& c : cases) {
        auto reply = service_->Handle(c.request);
        EXPECT_EQ(reply.status, 401) << c.name;
        EXPECT_EQ(reply.contentType, "application/json") << c.name;
        auto error = Body(reply).value("error", "");
        // Only the part before the arrow is fixed; what follows is the detail of the fault and may
        // differ from case to case.
        EXPECT_TRUE(error.starts_with("身份校验失败->")) << c.name << ": " << error;
    }
    // No refused request created an account or spent anything.
    EXPECT_EQ(Data(Get("timeRecord?index=1")), 1);
}

TEST_F(GameServiceTest, CounterSpendsDownToZeroWithTokensBoundToDeviceAndIndex) {
    EXPECT_EQ(Data(Get("timeRecord?index=12")), 5);
    // Counter 12 has five uses a day, so the loop makes five spends and sees 4, 3, 2, 1 and 0
    // left. Reading the counter between spends takes nothing from it.
    for (int left = 4; left >= 0; --left) {
        std::string token = Data(Post("timeRecord", {{"index", "12"}}));
        EXPECT_TRUE(CheckSpendToken(cipher_, token, kDevice, 12));
        EXPECT_FALSE(CheckSpendToken(cipher_, token, kDevice, 13));
        EXPECT_FALSE(CheckSpendToken(cipher_, token, kDevice, 1));  // "…12" is not "…1"
        EXPECT_FALSE(CheckSpendToken(cipher_, token, kOtherDevice, 12));
        EXPECT_EQ(Data(Get("timeRecord?index=12")), left);
    }
    // Running out is a normal answer, status 200 with code 0 and an empty string in place of the
    // token. Data would report it as a failure, so the body is read directly.
    auto refused = Post("timeRecord", {{"index", "12"}});
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(Body(refused)["code"], 0);
    EXPECT_EQ(Body(refused)["data"], "");
    EXPECT_EQ(Data(Get("timeRecord?index=12")), 0);
    // Other counters and other devices keep their own uses.
    EXPECT_EQ(Data(Get("timeRecord?index=11")), 5);
    EXPECT_EQ(Data(Get("timeRecord?index=12", kOtherDevice)), 5);
    EXPECT_FALSE(CheckSpendToken(cipher_, "", kDevice, 12));
}

TEST_F(GameServiceTest, EachExtraContestBoughtAllowsOneMoreContestThatDay) {
    // Returns the bare code, since both outcomes are expected here: 1 for a use taken, 0 for none
    // left.
    auto spend = [&](const char* index) { return Body(Post("timeRecord", {{"index", index}}))["code"].get<int>(); };
    for (int k = 0; k < 3; ++k) EXPECT_EQ(spend("2"), 1) << k;
    EXPECT_EQ(spend("2"), 0);  // the day's three contests are gone
    EXPECT_EQ(spend("6"), 1);  // a video buys an extra one
    // Three contests used out of three plus one bought leaves 1. The purchase raises the day's
    // limit and does not reset what was spent.
    EXPECT_EQ(Data(Get("timeRecord?index=2")), 1);
    EXPECT_EQ(spend("2"), 1);
    EXPECT_EQ(spend("2"), 0);  // one more per purchase, no more
    EXPECT_EQ(Data(Get("timeRecord?index=2")), 0);
    // Another device's purchases raise nothing here, and the next day starts from three again.
    EXPECT_EQ(Body(Post("timeRecord", {{"index", "6"}}, kOtherDevice))["code"], 1);
    EXPECT_EQ(spend("2"), 0);
    now_ += 24 * 3600 * kSecond;
    EXPECT_EQ(Data(Get("timeRecord?index=2")), 3);
}

TEST_F(GameServiceTest, UsesComeBackAtMidnightOfTheServerDay) {
    Data(Post("timeRecord", {{"index", "1"}}));
    EXPECT_EQ(Body(Post("timeRecord", {{"index", "1"}}))["code"], 0);

    // The clock starts at 10:00, so midnight is 14 hours away. The two checks stand one second
    // apart on either side of it, which pins the turn of the day to the server's offset and not to
    // UTC or to 24 hours after the spend.
    now_ = kMorning + 14 * 3600 * kSecond - kSecond;  // 23:59:59 the same server day
    EXPECT_EQ(Data(Get("timeRecord?index=1")), 0);
    now_ += kSecond;  // 00:00:00 the next day (16:00 UTC)
    EXPECT_EQ(Data(Get("timeRecord?index=1")), 1);
    std::string token = Data(Post("timeRecord", {{"index", "1"}}));
    EXPECT_TRUE(CheckSpendToken(cipher_, token, kDevice, 1));
    EXPECT_EQ(Data(Get("timeRecord?index=1")), 0);
}

TEST_F(GameServiceTest, TheDailyTaskCounterStartsOneTaskDayPerServerDay) {
    for (int day = 0; day < 2; ++day) {
        SCOPED_TRACE(day);
        // Set from kMorning and not added to, so each round is at 10:00 of its own day whatever
        // the round before did.
        now_ = kMorning + day * 24 * 3600 * kSecond;
        EXPECT_EQ(Data(Get("timeRecord?index=10")), 1);
        std::string token = Data(Post("timeRecord", {{"index", "10"}}));
        EXPECT_TRUE(CheckSpendToken(cipher_, token, kDevice, 10));
        EXPECT_EQ(Data(Get("timeRecord?index=10")), 0);
        EXPECT_EQ(Body(Post("timeRecord", {{"index", "10"}}))["code"], 0);
    }
}

TEST_F(GameServiceTest, CounterRequestsWithoutAKnownIndexAreRefused) {
    for (const char* target : {"timeRecord", "timeRecord?index=", "timeRecord?index=99", "timeRecord?index=abc",
                               "timeRecord?index=1%27%20OR%201%3D1", "timeRecord?index=-1"}) {
        auto reply = Get(target);
        EXPECT_EQ(reply.status, 400) << target;
        EXPECT_TRUE(Body(reply)["error"].get<std::string>().starts_with("请求参数有误->")) << target;
    }
    // The text begins with a valid index, yet the whole value has to be a number: it is refused,
    // not read as 1.
    EXPECT_EQ(Post("timeRecord", {{"index", "1 OR 1=1"}}).status, 400);
    EXPECT_EQ(Post("timeRecord", {}).status, 400);
    // Counter 1 allows one use a day, so the 1 still left shows that none of the refused requests
    // spent it.
    EXPECT_EQ(Data(Get("timeRecord?index=1")), 1);
}

TEST_F(GameServiceTest, OfflineSecondsRunFromTheRegisteredMomentUntilCleared) {
    EXPECT_EQ(Data(Get("offline")), 0);  // never registered
    Data(Post("offline", {{"", ""}}));
    // 90.999 seconds are reported as 90: the part of a second is dropped, not rounded.
    now_ += 90 * kSecond + 999;
    EXPECT_EQ(Data(Get("offline")), 90);
    EXPECT_EQ(Data(Get("offline", kOtherDevice)), 0);
    Data(Put("offline", "0"));
    EXPECT_EQ(Data(Get("offline")), 0);
    Data(Post("offline", {{"", ""}}));
    now_ -= 10 * kSecond;  // a clock set back never gives negative seconds
    EXPECT_EQ(Data(Get("offline")), 0);
}

TEST_F(GameServiceTest, UserKeepsGdpAndNicknameAndRanksAgainstOtherPlayers) {
    auto me = Data(Post("user", {{"gdp", "1"}}));
    EXPECT_EQ(me["nickname"], "");
    // With two players the rank can only be 0 or 100: it is the percentage of the other players
    // who have less GDP, and 0 when there are none.
    EXPECT_EQ(me["rank"]["gdp"], 0.0);  // nobody else yet
    Data(Post("changeName", {{"nickname", "桃花村 & 李子"}}));

    auto other = Data(Post("user", {{"gdp", "5000"}}, kOtherDevice));
    EXPECT_NE(other["user_id"], me["user_id"]);
    EXPECT_EQ(other["rank"]["gdp"], 100.0);
    // GDP beyond 64 bits compares as a number, not as text.
    auto rich = Data(Post("user", {{"gdp", "000" + std::string(40, '9')}}));
    // As text, the leading zeros would sort this below 5000, and forty nines do not fit in 64
    // bits, which end at 20 digits. Only a comparison by numeric value gives 100.
    EXPECT_EQ(rich["rank"]["gdp"], 100.0);
    EXPECT_EQ(rich["nickname"], "桃花村 & 李子");
    EXPECT_EQ(rich["user_id"], me["user_id"]);
    // Posting the same GDP again gives a new rank, because the only other player has become richer
    // in the meantime.
    EXPECT_EQ(Data(Post("user", {{"gdp", "5000"}}, kOtherDevice))["rank"]["gdp"], 0.0);

    // Only plain digits count as GDP: nothing at all, a sign, an exponent or a decimal point is
    // refused.
    for (const char* gdp : {"", "-5", "1e9", "12.5"}) EXPECT_EQ(Post("user", {{"gdp", gdp}}).status, 400) << gdp;
}

TEST_F(GameServiceTest, NicknamesAreCheckedBeforeTheyAreStored) {
    struct Case {
        std::string name;
        std::string shownError;
    } cases[] = {
        {"", "名字不符合要求"},
        {"   ", "名字不符合要求"},
        {std::string(25, 'a'), "名字不符合要求"},
        {"<color=red>村</color>", "名字不符合要求"},
        {"村\n长", "名字不符合要求"},
        {"\xE6\xA1", "名字不符合要求"},  // cut UTF-8
        {"大坏蛋村", "名字中含有敏感词"},
    };
    for (const auto& c : cases) {
        auto reply = Post("changeName", {{"nickname", c.name}});
        EXPECT_EQ(reply.status, 400) << c.name;
        auto error = Body(reply)["error"].get<std::string>();
        // Compares the part before the arrow. If there were no arrow, find would return npos and
        // the whole text would be compared.
        EXPECT_EQ(error.substr(0, error.find("->")), c.shownError) << c.name;
    }
    // 24 letters are accepted and the 25 above are refused, which fixes the limit on both sides.
    Data(Post("changeName", {{"nickname", std::string(24, 'a')}}));
    EXPECT_EQ(Data(Post("user", {{"gdp", "1"}}))["nickname"], std::string(24, 'a'));
}

TEST_F(GameServiceTest, HeartbeatsAndStatisticsAreCounted) {
    Data(Post("heartBeat", {{"", ""}}));
    Data(Post("heartBeat", {{"", ""}}));
    // Heartbeats are kept per device, while the statistics below are summed over devices: ads 18
    // reaches 2 with one post from each.
    EXPECT_EQ(service_->HeartBeats(kDevice), 2);
    Data(Post("statistics/ads/18", {{"", ""}}));
    Data(Post("statistics/ads/18", {{"", ""}}, kOtherDevice));
    Data(Post("statistics/module/0", {{"", ""}}));
    Data(Post("statistics/guide/1", {{"", ""}}));
    EXPECT_EQ(service_->StatisticCount("ads", 18), 2);
    EXPECT_EQ(service_->StatisticCount("module", 0), 1);
    EXPECT_EQ(service_->StatisticCount("guide", 1), 1);
    // A known statistic with a missing or non-numeric id gives 400, an unknown address 404, and a
    // known address with the wrong method 405.
    EXPECT_EQ(Post("statistics/ads/", {{"", ""}}).status, 400);
    EXPECT_EQ(Post("statistics/ads/x';--", {{"", ""}}).status, 400);
    EXPECT_EQ(Post("nowhere", {{"", ""}}).status, 404);
    EXPECT_EQ(Get("heartBeat").status, 405);
}

TEST_F(GameServiceTest, AnAddressThatIsNotUtf8IsRefusedWithAJsonError) {
    auto reply = Get("caf\xFF\xE9/\xE6\x9D\x91?x=\xFF");
    EXPECT_EQ(reply.status, 404);
    // The reply has to be valid UTF-8 to be JSON, so the stray bytes are shown as %FF and %E9
    // while the well-formed character stays readable. The query is left out of the message.
    EXPECT_EQ(Body(reply)["error"], "请求地址不存在->caf%FF%E9/村");
}

TEST_F(GameServiceTest, AdSwitchesComeFromTheSettings) {
    // Called directly on the service, so no token or sign is involved. SetUp sets no switches, so
    // these are the defaults of ServerSettings.
    auto j = json::parse(service_->AdConfig().body);
    EXPECT_EQ(j["code"], 1);
    EXPECT_EQ(j["data"]["switches"]["SwitchForce"], 0.3);
    EXPECT_EQ(j["data"]["switches"].size(), 4u);
}

// Needs no service. The rules shown: a plus is a space, the first equals sign splits name from
// value, a name without one has an empty value, and an empty piece between two ampersands is
// dropped although a lone equals sign gives an empty field.
TEST(ParseForm, DecodesFieldsAsBrowsersAndLibcurlSendThem) {
    using Fields = std::multimap<std::string, std::string>;
    struct Case {
        const char* text;
        Fields fields;
    } cases[] = {
        {"index=12", {{"index", "12"}}},
        {"=", {{"", ""}}},
        {"nickname=%E6%9D%91+%E9%95%BF&gdp=1", {{"nickname", "村 长"}, {"gdp", "1"}}},
        {"a&&b=", {{"a", ""}, {"b", ""}}},
        {"x=%zz%4", {{"x", "%zz%4"}}},  // broken escapes stay as they are
        {"a=1=2", {{"a", "1=2"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseForm(c.text), c.fields) << c.text;
}

}  // namespace
}  // namespace GameServer
