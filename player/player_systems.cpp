/*
 * Binds class names to types in the class factory, so the player's systems can be created from a
 * string.
 */
#include "player/player_systems.h"

#include "engine/core/class_factory.h"
#include "player/ads/ads_system.h"
#include "player/counter_system.h"
#include "player/net/heart_beat_system.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "player/time_system.h"
#include "player/title_system.h"

namespace Game {

void RegisterPlayerSystems() {
    // The string is the lookup key: renaming a class here means changing the name wherever it is
    // requested too.
    engine::ClassFactory::Register<PlayerSystem>("PlayerSystem");
    engine::ClassFactory::Register<StagePropertySystem>("StagePropertySystem");
    engine::ClassFactory::Register<CounterSystem>("CounterSystem");
    engine::ClassFactory::Register<AdsSystem>("AdsSystem");
    engine::ClassFactory::Register<TitleSystem>("TitleSystem");
    engine::ClassFactory::Register<TimeSystem>("TimeSystem");
    engine::ClassFactory::Register<HeartBeatSystem>("HeartBeatSystem");
}

}  // namespace Game
