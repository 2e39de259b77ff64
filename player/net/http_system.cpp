#include "player/net/http_system.h"

#include "config/config_helper.h"
#include "engine/crypto/crypto.h"
#include "framework/encrypt_tool.h"
#include "framework/json_util.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/reply_refusal.h"
#include "framework/server_host.h"
#include "player/net/get_device_info.h"
#include "player/net/net_data.h"
#include "server/protocol/request_auth.h"

namespace Game {
namespace {

using engine::net::HttpMethod;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using Framework::Message;

// A request on its way: the engine's handle, or a failure decided before anything was sent.
struct Exchange {
    engine::net::HttpHandle handle;
    HttpResponse refused;
    // "POST /api/v1/user": what a refused reply's line names.
    std::string request;

    bool IsDone() const { return !handle.Valid() || handle.IsDone(); }
    const HttpResponse& Response() const { return handle.Valid() ? handle.Response() : refused; }
};

std::string RequestName(const HttpRequest& request) {
    const char* verb = request.method == HttpMethod::Get ? "GET" : request.method == HttpMethod::Post ? "POST" : "PUT";
    std::string_view url = request.url;
    if (auto scheme = url.find("://"); scheme != std::string_view::npos) {
        const auto path = url.find('/', scheme + 3);
        url = path == std::string_view::npos ? std::string_view("/") : url.substr(path);
    }
    return std::string(verb) + " " + std::string(url);
}

// Without a server address the request would go to whatever host the relative address names.
Exchange Send(HttpRequest request) {
    Exchange exchange;
    exchange.request = RequestName(request);
    if (!request.url.starts_with("http://") && !request.url.starts_with("https://")) {
        exchange.refused.networkError = true;
        exchange.refused.errorText = "no game-server address for " + request.url;
        return exchange;
    }
    exchange.handle = engine::net::HttpClient::Main().Send(std::move(request));
    return exchange;
}

bool IsJsonReply(const HttpResponse& response) {
    return response.Header("Content-Type").find("application/json") != std::string::npos;
}

const TolvaneConfig::HttpRequestCfgDefine* RequestRow(TolvaneConfig::RequestType type) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    return tables ? tables->GetHttpRequestCfgByrequestType(type) : nullptr;
}

constexpr const char* kFormType = "application/x-www-form-urlencoded";

// Why a successful reply of the game server cannot be read as its envelope, or nothing: it must
// be a JSON object (within the depth limit) whose `code` is one of the server's two (1 done, 0
// refused in so many words) and whose `msg`, when present, is a text.
std::optional<std::string> EnvelopeFault(std::string_view body) {
    std::string error;
    const auto reply = engine::json::Parse(body, &error);
    if (!reply) return error.empty() ? "not JSON" : error;
    if (!reply->is_object()) return std::string("not an object but ") + reply->type_name();
    const auto code = reply->find("code");
    if (code == reply->end()) return std::string("no code");
    const auto value = engine::json::IntegerIn<int>(*code);
    if (!value)
        return "code " + code->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + " is not a number";
    if (*value != 0 && *value != 1) return "code " + std::to_string(*value) + " is not the server's";
    const auto msg = reply->find("msg");
    if (msg != reply->end() && !msg->is_string() && !msg->is_null()) return std::string("msg is not a text");
    return std::nullopt;
}

// The refusal an HTTP error status leaves in the log: the server's own refusals, worded for the
// player in an ErrorData, are its answer; a failing server (5xx) or an error body that is not
// one is a reply the game cannot use.
void RefuseHttpError(const HttpResponse& response) {
    const bool json = IsJsonReply(response);
    std::optional<ErrorData> data;
    if (json && !response.body.empty()) data = engine::json::Read<ErrorData>(response.body);
    if (response.status < 500 && data && !data->error.empty()) return;
    std::string why = "HTTP " + std::to_string(response.status);
    if (data && !data->error.empty())
        why += " " + data->error;
    else
        why += json ? " without an error text" : " not JSON";
    Framework::ReplyRefusal::Refuse(why);
}

// A reply that had begun and was cut off is a damaged reply; one that never came is not a
// reply at all (the player's toast says so).
void RefuseCutReply(const HttpResponse& response) {
    if (response.networkError && response.cutShort) Framework::ReplyRefusal::Refuse("cut short: " + response.errorText);
}

engine::Task LookAtPostedReply(Exchange exchange);

}  // namespace

HttpSystem::HttpSystem() { DeSerialization(); }

void HttpSystem::DeSerialization() {
    _hostAddress.clear();
    if (auto addresses = Framework::JsonUtil::ReadJsonFileToDictionary(AddressFilePath)) {
        if (auto it = addresses->find("release"); it != addresses->end())
            _hostAddress = Framework::ServerHost::RewriteBaseAddress(it->second);
    }
    if (_hostAddress.empty())
        Framework::MyLog::LogError("No \"release\" address in " + std::string(AddressFilePath) +
                                   ": every game-server request fails");

    _apiVersion.clear();
    if (const auto* row = RequestRow(TolvaneConfig::RequestType::ServerTime))
        _apiVersion = row->apiVersion;
    else
        Framework::MyLog::LogError("No ServerTime row in the request table: requests go without an API version");
    _url = _hostAddress + _apiVersion;
}

void HttpSystem::GetRandomString() { _randomStr = GameServer::MakeRandomString(); }

std::string HttpSystem::GetToken() {
    GetRandomString();
    return Framework::EncryptTool::EncryptToken(_randomStr + GetDeviceInfo::UUID());
}

std::string HttpSystem::DataEncryption(std::string_view token, std::string_view body) const {
    return GameServer::MakeSign(token, body, _randomStr);
}

std::string HttpSystem::sha256(std::string_view bytes) {
    return engine::crypto::Sha256Hex(engine::crypto::AsBytes(bytes));
}

HttpRequest HttpSystem::MakeRequest(HttpMethod method, std::string url, std::string body,
                                    std::chrono::milliseconds timeout) {
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    request.timeout = timeout;
    // Token and sign in one step: the sign's random string is the one inside this token.
    const std::string token = GetToken();
    request.headers.emplace_back("token", token);
    if (method != HttpMethod::Get) request.headers.emplace_back("sign", DataEncryption(token, body));
    request.body = std::move(body);
    return request;
}

engine::Task HttpSystem::AsyncGet(std::string address, ReplyCallback callback) {
    Exchange exchange = Send(MakeRequest(HttpMethod::Get, GetUrl(address), {}, kGetTimeout));
    co_await exchange;
    WebRequestHandle(exchange.Response(), callback, exchange.request);
}

engine::Task HttpSystem::AsyncGetByURL(std::string url, ReplyCallback callback) {
    Exchange exchange = Send(MakeRequest(HttpMethod::Get, std::move(url), {}, kGetTimeout));
    co_await exchange;
    WebRequestHandle(exchange.Response(), callback, exchange.request);
}

engine::Task HttpSystem::AsyncPost(std::string address, std::optional<engine::net::FormFields> form,
                                   ReplyCallback callback) {
    auto request =
        MakeRequest(HttpMethod::Post, GetUrl(address), form ? engine::net::EncodeForm(*form) : "", kBodyTimeout);
    request.contentType = kFormType;
    Exchange exchange = Send(std::move(request));
    co_await exchange;
    WebRequestHandle(exchange.Response(), callback, exchange.request);
}

engine::Task HttpSystem::Put(std::string address, std::optional<std::string> bodyData, bool json,
                             ReplyCallback callback) {
    // The sign covers the UTF-8 bytes that are sent, Chinese text included.
    auto request = MakeRequest(HttpMethod::Put, GetUrl(address), bodyData ? std::move(*bodyData) : "0", kBodyTimeout);
    request.headers.insert(request.headers.begin(),
                           {"Content-Type", json ? "application/json" : "multipart/form-data"});
    Exchange exchange = Send(std::move(request));
    co_await exchange;
    WebRequestHandle(exchange.Response(), callback, exchange.request);
}

bool HttpSystem::Post(std::string address) {
    auto request = MakeRequest(HttpMethod::Post, GetUrl(address), engine::net::EncodeForm({{"", ""}}), kBodyTimeout);
    request.contentType = kFormType;
    Exchange exchange = Send(std::move(request));
    // Looked at once, at once: a request still in flight (the usual case) counts as sent, and
    // nothing the player sees depends on its outcome.
    if (!exchange.IsDone()) {
        engine::Jobs::Start(LookAtPostedReply(std::move(exchange)));
        return true;
    }
    const auto& response = exchange.Response();
    if (response.networkError) {
        Message::Push(kNetworkErrorToast);
        return false;
    }
    if (response.HttpError()) {
        ToastHttpError(response, false);
        return false;
    }
    return true;
}

namespace {

// The reply to a fire-and-forget post, once it is in: only a reply the game could not have used
// leaves its line.
engine::Task LookAtPostedReply(Exchange exchange) {
    co_await exchange;
    const HttpResponse& response = exchange.Response();
    Framework::ReplyRefusal::Scope scope(exchange.request);
    if (response.HttpError())
        RefuseHttpError(response);
    else if (response.networkError)
        RefuseCutReply(response);
    else if (auto fault = EnvelopeFault(response.body))
        Framework::ReplyRefusal::Refuse(*fault);
}

}  // namespace

engine::Task HttpSystem::SeverTimeAsyncGet(std::string address, ReplyCallback callback, std::function<void()> restart) {
    return RetryingGet(std::move(address), std::move(callback), std::move(restart), &HttpSystem::isSeverTimeRequest,
                       &HttpSystem::SeverTimeAsyncGet);
}

engine::Task HttpSystem::OfflineRevenueAsyncGet(std::string address, ReplyCallback callback,
                                                std::function<void()> restart) {
    return RetryingGet(std::move(address), std::move(callback), std::move(restart), &HttpSystem::isOfflineRequest,
                       &HttpSystem::OfflineRevenueAsyncGet);
}

engine::Task HttpSystem::RetryingGet(std::string address, ReplyCallback callback, std::function<void()> restart,
                                     int HttpSystem::*counter,
                                     engine::Task (HttpSystem::*again)(std::string, ReplyCallback,
                                                                       std::function<void()>)) {
    Exchange exchange = Send(MakeRequest(HttpMethod::Get, GetUrl(address), {}, kRetryingGetTimeout));
    co_await exchange;
    const HttpResponse& response = exchange.Response();
    Framework::ReplyRefusal::Scope scope(exchange.request);
    if (response.HttpError()) {
        RefuseHttpError(response);
        if (!IsJsonReply(response)) Message::Push(kHttpErrorToast);
        if (callback) callback(std::nullopt);
    } else if (response.networkError) {
        RefuseCutReply(response);
        int& tries = this->*counter;
        if (tries < kRetries) {
            ++tries;
            if (restart)
                restart();
            else
                engine::Jobs::Start((this->*again)(address, callback, restart));
        } else {
            if (callback) callback(std::nullopt);
            // One toast per series: the counter passes 3 only here.
            if (tries == kRetries) {
                Message::Push(kRetriesUsedUpToast);
                tries = kRetries + 1;
            }
        }
    } else {
        if (auto fault = EnvelopeFault(response.body)) Framework::ReplyRefusal::Refuse(*fault);
        if (callback) callback(response.body);
    }
}

void HttpSystem::GetSpvsrPiecesTimeLeft(ReplyCallback callBack, int spvsrID) {
    const auto* row = RequestRow(TolvaneConfig::RequestType::SupervisorNum);
    if (!row) {
        Framework::MyLog::LogError("No SupervisorNum row in the request table");
        if (callBack) callBack(std::nullopt);
        return;
    }
    engine::Jobs::Start(AsyncGet(row->address + "/" + std::to_string(spvsrID), std::move(callBack)));
}

void HttpSystem::WebRequestHandle(const HttpResponse& response, const ReplyCallback& callback,
                                  std::string_view request) {
    Framework::ReplyRefusal::Scope scope{std::string(request)};
    if (response.HttpError()) {
        RefuseHttpError(response);
        ToastHttpError(response, true);
        if (callback) callback(std::nullopt);
    } else if (response.networkError) {
        RefuseCutReply(response);
        // The caller hears first (it may re-enable its button), then the player is told.
        if (callback) callback(std::nullopt);
        Message::Push(kNetworkErrorToast);
    } else {
        // A damaged reply still goes to the feature, which refuses it without a second line.
        if (auto fault = EnvelopeFault(response.body)) Framework::ReplyRefusal::Refuse(*fault);
        if (callback) callback(response.body);
    }
}

void HttpSystem::ToastHttpError(const HttpResponse& response, bool compare) {
    if (!IsJsonReply(response)) {
        Message::Push(kHttpErrorToast);
        return;
    }
    if (response.body.empty()) return;
    auto data = engine::json::Read<ErrorData>(response.body);
    if (!data || data->error.empty()) return;
    const std::size_t cut = data->error.find("->");
    if (cut == std::string::npos) {
        Message::Push(data->error);
        return;
    }
    const std::string shown = data->error.substr(0, cut);
    if (shown.empty()) return;
    Message::Push(shown);
    if (!compare) return;
    const std::string& addFriends = Framework::Localization::Get("AddFriends");
    if (shown == addFriends && onAddFriendsRefused) onAddFriendsRefused();
    const std::string& sensitiveWord = Framework::Localization::Get("SensitiveWord");
    if (shown == sensitiveWord && onSensitiveWordRefused) onSensitiveWordRefused();
}

}  // namespace Game
