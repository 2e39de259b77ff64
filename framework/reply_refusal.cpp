#include "framework/reply_refusal.h"

#include <vector>

#include "framework/my_log.h"

namespace Framework {
namespace {

struct Open {
    std::string request;
    bool refused = false;
};

// Innermost last. Replies are handled on the main thread only.
std::vector<Open>& Scopes() {
    static std::vector<Open> scopes;
    return scopes;
}

}  // namespace

ReplyRefusal::Scope::Scope(std::string request) { Scopes().push_back({std::move(request), false}); }

ReplyRefusal::Scope::~Scope() { Scopes().pop_back(); }

void ReplyRefusal::Refuse(std::string_view why) {
    auto& scopes = Scopes();
    if (scopes.empty()) {
        MyLog::LogError(Line("", why));
        return;
    }
    if (scopes.back().refused) return;
    scopes.back().refused = true;
    MyLog::LogError(Line(scopes.back().request, why));
}

bool ReplyRefusal::Refused() { return !Scopes().empty() && Scopes().back().refused; }

std::string ReplyRefusal::Line(std::string_view request, std::string_view why) {
    std::string line = "服务器回复不可用";
    if (!request.empty()) {
        line += ' ';
        line += request;
    }
    line += "：";
    // One line, whatever bytes the reason quotes from the reply.
    for (char c : why) line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    return line;
}

}  // namespace Framework
