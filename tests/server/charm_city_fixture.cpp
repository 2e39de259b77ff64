/*
 * Runs a GameService in-process on a database in the test's directory and talks to it through
 * Handle. Start must come first, since it creates the service that the requests go to. A request
 * is built and signed for one device, and its response is unwrapped in two steps: Body checks the
 * HTTP status and parses, Data also checks the envelope's code. Failed checks there are recorded
 * without stopping the test.
 */
#include "tests/server/charm_city_fixture.h"

#include "engine/json/json.h"

namespace GameServer::testing {

void CharmCityTest::Start(CharmCitySettings rules, double hoursIn) {
    settings_.utcOffsetMinutes = 480;
    settings_.charmCity = rules;
    // SeasonStart reads settings_, so the rules are stored first. With hoursIn 40 the clock stands
    // 40 hours into season 2.
    now_ = SeasonStart(2) + static_cast<std::int64_t>(hoursIn * kHour);
    std::string error;
    auto db = Database::Open(dir_.Path() / "server.db", &error);
    ASSERT_TRUE(db) << error;
    // The clock reads now_ at every call, so a test moves time by changing now_.
    service_ = std::make_unique<GameService>(std::move(*db), settings_, GameCipher(), [this] { return now_; });
}

std::int64_t CharmCityTest::SeasonStart(int n) const {
    // Seasons count from 1: season 1 starts at the anchor, season 2 one season length later.
    return settings_.charmCity.anchorMs + (n - 1) * settings_.charmCity.seasonDays * kDay;
}

namespace {

Request Make(std::string method, std::string target, std::string body, const char* device) {
    Request r;
    r.method = std::move(method);
    r.target = std::move(target);
    r.body = std::move(body);
    const bool signs = r.method != "GET";
    // Signs r.body, the very bytes sent; body itself has been moved from.
    auto auth = MakeRequestAuth(GameCipher(), device, r.body, signs);
    r.token = auth.token;
    r.sign = auth.sign;
    r.hasSign = signs;
    r.contentType = r.method == "POST" ? "application/x-www-form-urlencoded" : "application/json";
    return r;
}

}  // namespace

Response CharmCityTest::Get(const std::string& target, const char* device) {
    return service_->Handle(Make("GET", target, "", device));
}
Response CharmCityTest::Post(const std::string& target, const engine::net::FormFields& form, const char* device) {
    return service_->Handle(Make("POST", target, engine::net::EncodeForm(form), device));
}
Response CharmCityTest::Put(const std::string& target, const std::string& body, const char* device) {
    return service_->Handle(Make("PUT", target, body, device));
}

nlohmann::json CharmCityTest::Body(const Response& r) {
    EXPECT_EQ(r.status, 200) << r.body;
    return nlohmann::json::parse(r.body);
}

nlohmann::json CharmCityTest::Data(const Response& r) {
    auto j = Body(r);
    // A missing code counts as 0 and fails.
    EXPECT_EQ(j.value("code", 0), 1) << r.body;
    return j.contains("data") ? j["data"] : nlohmann::json();
}

void CharmCityTest::SignUp(const char* device, std::uint64_t gdp) {
    Data(Post("charmCity/apply", {{"gdp", std::to_string(gdp)}}, device));
}

std::int64_t CharmCityTest::UserId(const char* device) {
    return std::stoll(Data(Post("user", {{"gdp", "0"}}, device))["user_id"].get<std::string>());
}

std::vector<std::int64_t> CharmCityTest::WeakerBots(const char* device, std::int64_t gdp) {
    std::vector<std::int64_t> ids;
    // An equal GDP is included, because a tie wins the duel. The list may be empty, so check
    // before taking front().
    for (const auto& p : Data(Get("charmCity/rank", device)))
        if (p["id"].get<std::int64_t>() < 100000 && std::stoll(p["gdp"].get<std::string>()) <= gdp)
            ids.push_back(p["id"]);
    return ids;
}

nlohmann::json CharmCityTest::Duel(const char* device, std::int64_t gdp, std::int64_t opponent) {
    return Data(
        Post("charmCity/pk", {{"gdp", std::to_string(gdp)}, {"recipient_id", std::to_string(opponent)}}, device));
}

}  // namespace GameServer::testing
