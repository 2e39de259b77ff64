#include "commerce/live/live_hooks.h"

namespace Game {

LiveHooks& LiveHooks::Current() {
    static LiveHooks hooks;
    return hooks;
}

}  // namespace Game
