#pragma once
// URL-encoded forms and query strings (application/x-www-form-urlencoded).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte outside [A-Za-z0-9-._~]; UTF-8 text goes byte by byte.
std::string UrlEncode(std::string_view text);
// "name=value&name=value" with both sides encoded; an empty list gives "".
std::string EncodeForm(const FormFields& fields);

}  // namespace engine::net
