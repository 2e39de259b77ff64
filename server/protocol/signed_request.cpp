/*
 * Builds ready-to-send requests whose token and sign match the body they carry. The three public
 * functions settle the body and content type of their verb, and Signed does the shared part: it
 * fills in the request, computes the proofs and attaches them as headers.
 */
#include "server/protocol/signed_request.h"

#include "server/protocol/request_auth.h"

namespace GameServer {

using engine::net::HttpMethod;
using engine::net::HttpRequest;

namespace {

HttpRequest Signed(HttpMethod method, const engine::crypto::TextCipher& cipher, const std::string& deviceId,
                   std::string url, std::string body, std::chrono::milliseconds timeout) {
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    request.timeout = timeout;
    // Must run before the body is moved into the request below, or the sign would cover an emptied
    // string.
    auto auth = MakeRequestAuth(cipher, deviceId, body, method != HttpMethod::Get);
    request.headers.emplace_back("token", auth.token);
    if (method != HttpMethod::Get) request.headers.emplace_back("sign", auth.sign);
    request.body = std::move(body);
    return request;
}

}  // namespace

HttpRequest MakeSignedGet(const engine::crypto::TextCipher& cipher, const std::string& deviceId, std::string url,
                          std::chrono::milliseconds timeout) {
    return Signed(HttpMethod::Get, cipher, deviceId, std::move(url), {}, timeout);
}

HttpRequest MakeSignedPost(const engine::crypto::TextCipher& cipher, const std::string& deviceId, std::string url,
                           const std::optional<engine::net::FormFields>& form, std::chrono::milliseconds timeout) {
    // A missing form becomes an empty body, while a form of one empty field is encoded as "=", so
    // the two are signed differently.
    auto request = Signed(HttpMethod::Post, cipher, deviceId, std::move(url),
                          form ? engine::net::EncodeForm(*form) : std::string{}, timeout);
    request.contentType = "application/x-www-form-urlencoded";
    return request;
}

HttpRequest MakeSignedPut(const engine::crypto::TextCipher& cipher, const std::string& deviceId, std::string url,
                          const std::optional<std::string>& body, bool json, std::chrono::milliseconds timeout) {
    // The "0" stands in before signing, so the sign covers that one character and not an empty
    // body.
    auto request = Signed(HttpMethod::Put, cipher, deviceId, std::move(url), body ? *body : std::string("0"), timeout);
    // Content-Type goes first among the headers, as the game sends it.
    request.headers.insert(request.headers.begin(),
                           {"Content-Type", json ? "application/json" : "multipart/form-data"});
    return request;
}

}  // namespace GameServer
