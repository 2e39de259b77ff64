#include "supervisors/supervisor_hooks.h"

#include <utility>

#include "engine/core/task.h"
#include "player/net/http_system.h"

namespace Game {

SupervisorHooks& SupervisorHooks::Current() { return Framework::HookTable<SupervisorHooks>(); }

void SupervisorHooks::Get(const std::string& address, Reply reply) {
    if (auto& get = Current().AsyncGet) {
        get(address, std::move(reply));
        return;
    }
    engine::Jobs::Start(HttpSystem::Instance().AsyncGet(address, std::move(reply)));
}

void SupervisorHooks::Post(const std::string& address, engine::net::FormFields form, Reply reply) {
    if (auto& post = Current().AsyncPost) {
        post(address, std::move(form), std::move(reply));
        return;
    }
    engine::Jobs::Start(HttpSystem::Instance().AsyncPost(address, std::move(form), std::move(reply)));
}

}  // namespace Game
