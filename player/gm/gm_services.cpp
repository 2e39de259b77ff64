#include "player/gm/gm_services.h"

#include "engine/core/reset.h"

namespace Framework::GM {

GMServices& GMServices::Current() {
    static GMServices services;
    engine::Resets::Register(&services, [] { services = GMServices{}; });
    return services;
}

}  // namespace Framework::GM
