#pragma once
// A server reply that the game will not use leaves exactly one error line, naming the request it
// answered, however many checks on its way refuse it. The game's HTTP client holds a Scope while a
// reply is looked at and handed on; the client's own envelope check and every feature's check call
// Refuse, and only the first call of a scope writes its line.
//
//     Framework::ReplyRefusal::Scope scope("GET /api/v1/serverTime");
//     ... checks: ReplyRefusal::Refuse("data: expected an object, found a string");
//
// A refusal outside any scope (a reply handed on by a test, or looked at after its callback)
// writes its own line.
#include <string>
#include <string_view>

namespace Framework {

class ReplyRefusal {
public:
    class Scope {
    public:
        explicit Scope(std::string request);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static void Refuse(std::string_view why);
    // Whether the reply now in hand has been refused already.
    static bool Refused();

    // The text of a refusal's line (after the time of day).
    static std::string Line(std::string_view request, std::string_view why);
};

}  // namespace Framework
