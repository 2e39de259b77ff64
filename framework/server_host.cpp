/*
 * Holds one optional server override and swaps it into base addresses. SetOverride stores only
 * what ParseOption has accepted and normalised, so RewriteBaseAddress can put the stored text in
 * front of a path without checking it again. The slot is a single shared value that ClearOverride
 * and the registered reset empty.
 */
#include "framework/server_host.h"

#include "engine/core/reset.h"

namespace Framework {
namespace {

std::optional<std::string>& ServerAddress() {
    static std::optional<std::string> slot;
    return slot;
}

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Where the part after "scheme://" starts; npos without a scheme.
std::size_t AuthorityStart(std::string_view address) {
    for (std::string_view scheme : {"http://", "https://"})
        if (address.starts_with(scheme)) return scheme.size();
    return std::string_view::npos;
}

}  // namespace

std::optional<std::string> ServerHost::ParseOption(std::string_view text) {
    const std::size_t start = AuthorityStart(text);
    if (start == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(start);
    if (rest.ends_with('/')) rest.remove_suffix(1);
    // The last colon parts host and port, so the colons inside a bracketed IPv6 host stay with the
    // host.
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string_view host = rest.substr(0, colon), port = rest.substr(colon + 1);
    bool bracketed = host.size() > 2 && host.front() == '[' && host.back() == ']';  // an IPv6 literal
    for (std::size_t i = bracketed ? 1 : 0; i < host.size() - (bracketed ? 1 : 0); ++i)
        if (!(IsHostChar(host[i]) || (bracketed && host[i] == ':'))) return std::nullopt;
    // Five digits at most keep the number under 100000, so the sum below cannot overflow.
    if (port.empty() || port.size() > 5) return std::nullopt;
    long number = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 65535) return std::nullopt;
    // Building the port from the number drops leading zeros: 0080 comes out as 80.
    return std::string(text.substr(0, start)) + std::string(host) + ":" + std::to_string(number);
}

bool ServerHost::SetOverride(std::string_view schemeHostPort) {
    auto parsed = ParseOption(schemeHostPort);
    if (!parsed) return false;
    ServerAddress() = std::move(parsed);
    engine::Resets::Register(&ServerAddress(), [] { ServerAddress().reset(); });
    return true;
}

void ServerHost::ClearOverride() { ServerAddress().reset(); }

const std::optional<std::string>& ServerHost::Override() { return ServerAddress(); }

std::string ServerHost::RewriteBaseAddress(std::string_view address) {
    const auto& host = ServerAddress();
    const std::size_t start = AuthorityStart(address);
    if (!host || start == std::string_view::npos) return std::string(address);
    // A query or fragment may follow the host directly, so all three marks end it; with none of
    // them the result is the override alone.
    const std::size_t pathStart = address.find_first_of("/?#", start);
    return *host + std::string(pathStart == std::string_view::npos ? std::string_view{} : address.substr(pathStart));
}

}  // namespace Framework
