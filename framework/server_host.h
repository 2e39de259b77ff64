#pragma once
// The host option --server http://HOST:PORT: the game reaches its game server and its update
// server at that host and port instead of the configured ones, keeping the configured paths.
//   SetOverride("http://10.0.0.5:9000");
//   RewriteBaseAddress("http://127.0.0.1:18620/api/")  ->  "http://10.0.0.5:9000/api/"
#include <optional>
#include <string>
#include <string_view>

namespace Framework {

class ServerHost {
public:
    // "http://HOST:PORT" or "https://HOST:PORT" (a trailing "/" is allowed), without user info,
    // path, query or fragment, and a port from 1 to 65535; nothing for anything else.
    static std::optional<std::string> ParseOption(std::string_view text);

    // False, and no change, when the text is not a valid option value.
    static bool SetOverride(std::string_view schemeHostPort);
    static void ClearOverride();
    static const std::optional<std::string>& Override();

    // `address` with its scheme, host and port replaced by the override; unchanged without an
    // override or when the address has no "scheme://host" start.
    static std::string RewriteBaseAddress(std::string_view address);
};

}  // namespace Framework
