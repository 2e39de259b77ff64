#pragma once
// The one client through which the game talks to its game server.
//  - Addresses: URL() = the "release" address of HttpRequestAddress.json (rewritten by the host's
//    --server option) followed by the API version of the ServerTime request row; a feature passes
//    the relative address of its request type, possibly with a suffix.
//  - Every request carries "token" (the enciphered random string and device id); POST and PUT
//    also "sign" (SHA-256 of the token, the exact body bytes sent and the random string).
//  - Each operation returns a frame-stepped task that the caller starts on the job runner:
//        engine::Jobs::Start(HttpSystem::Instance().AsyncGet(address, callback));
//    Its first step sends; the reply is handled on a later frame, on the main thread.
//  - The callback gets the reply text, or nothing after a failure; the client has then already
//    shown the player a toast (see WebRequestHandle). A reply whose envelope code is not 1 is
//    not a failure here: the feature decides.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/task.h"
#include "engine/net/form.h"
#include "engine/net/http_client.h"
#include "framework/singleton.h"

namespace Game {

// The reply body text, or nothing after a failure.
using ReplyCallback = std::function<void(const std::optional<std::string>&)>;

class HttpSystem : public Framework::Singleton<HttpSystem> {
public:
    static constexpr std::string_view AddressFilePath = "Assets/GameAssets/ConfigDefine/HttpRequestAddress.json";
    static constexpr std::string_view baseStr = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // Player-facing texts of the failures.
    static constexpr std::string_view kHttpErrorToast = "村里WIFI被猪挡住了，快去找墨川!";
    static constexpr std::string_view kNetworkErrorToast = "村里网络不好,再试一下吧!";
    static constexpr std::string_view kRetriesUsedUpToast = "信号被UFO拦截了，快去找墨川!";

    static constexpr std::chrono::milliseconds kGetTimeout{3000};
    static constexpr std::chrono::milliseconds kRetryingGetTimeout{1000};
    // POST and PUT: long enough for any reply of ours, short enough that a silent server cannot
    // keep a blocking loading window up for good.
    static constexpr std::chrono::milliseconds kBodyTimeout{10000};
    // Network failures of a retrying GET before its series gives up (a series is at most 4 tries).
    static constexpr int kRetries = 3;

    HttpSystem();

    const std::string& HostAddress() const { return _hostAddress; }
    const std::string& ApiVersion() const { return _apiVersion; }
    // The prefix of every relative address.
    static const std::string& URL() { return Instance()._url; }
    std::string GetUrl(std::string_view address) const { return _url + std::string(address); }
    // Reads the address file and the API version (done once, at creation).
    void DeSerialization();

    engine::Task AsyncGet(std::string address, ReplyCallback callback);
    // GET of an absolute address (no URL() prefix): the ad-switch file.
    engine::Task AsyncGetByURL(std::string url, ReplyCallback callback);
    // POST of a URL-encoded form; no form sends no body.
    engine::Task AsyncPost(std::string address, std::optional<engine::net::FormFields> form, ReplyCallback callback);
    // PUT of a text body ("0" when there is none), declared JSON or "multipart/form-data".
    engine::Task Put(std::string address, std::optional<std::string> bodyData, bool json, ReplyCallback callback);
    // Fire-and-forget POST of a form of one empty field (body "="); starts itself. False only
    // when the request has already failed at once.
    bool Post(std::string address);

    // The two GETs that retry on network failures, 1 s each. After a network failure with
    // retries left, the counter goes up and `restart` runs (the owner re-sends; without one the
    // client re-sends the same request itself); the callback is not called. Their owners reset
    // isSeverTimeRequest / isOfflineRequest to 0 before each new series.
    engine::Task SeverTimeAsyncGet(std::string address, ReplyCallback callback, std::function<void()> restart = {});
    engine::Task OfflineRevenueAsyncGet(std::string address, ReplyCallback callback,
                                        std::function<void()> restart = {});
    // Today's piece-ad count of a supervisor (a RecordNumRespond); starts itself.
    void GetSpvsrPiecesTimeLeft(ReplyCallback callBack, int spvsrID);

    // A new random string and the token carrying it with the device id.
    std::string GetToken();
    void GetRandomString();
    // The sign of a body under the token just made.
    std::string DataEncryption(std::string_view token, std::string_view body) const;
    static std::string sha256(std::string_view bytes);
    const std::string& RandomString() const { return _randomStr; }

    // The standard completion handling of AsyncGet, AsyncGetByURL, AsyncPost and Put:
    //  - HTTP error: a reply that is not JSON toasts kHttpErrorToast; a JSON ErrorData toasts its
    //    error text, cut before the first "->" (and a cut text is compared with the localised
    //    "AddFriends" and "SensitiveWord" texts); then the callback gets nothing;
    //  - network error (no reply, time-out): the callback gets nothing, then kNetworkErrorToast;
    //  - success: the callback gets the body.
    // A reply the game cannot use (an envelope that is not the server's, an error body that is
    // not one, a failing server, a reply cut short) leaves one error line naming `request`
    // ("GET /api/v1/serverTime"), however many checks of the features refuse it after this one
    // (Framework::ReplyRefusal).
    void WebRequestHandle(const engine::net::HttpResponse& response, const ReplyCallback& callback,
                          std::string_view request = {});

    // What the server's refusal texts mean to the features that are told: the friend list's
    // "already applied" flag and the village info's sensitive-word flag are set through these.
    std::function<void()> onAddFriendsRefused;
    std::function<void()> onSensitiveWordRefused;

    int isOfflineRequest = 0;
    int isSeverTimeRequest = 0;

private:
    engine::net::HttpRequest MakeRequest(engine::net::HttpMethod method, std::string url, std::string body,
                                         std::chrono::milliseconds timeout);
    engine::Task RetryingGet(std::string address, ReplyCallback callback, std::function<void()> restart,
                             int HttpSystem::*counter,
                             engine::Task (HttpSystem::*again)(std::string, ReplyCallback, std::function<void()>));
    // Toasts the failure of an HTTP error reply; `compare` runs the two flag comparisons.
    void ToastHttpError(const engine::net::HttpResponse& response, bool compare);

    std::string _hostAddress;
    std::string _apiVersion;
    std::string _url;
    std::string _randomStr;
};

}  // namespace Game
