#include "commerce/merchants/merchants_hooks.h"

namespace Game {

MerchantsHooks& MerchantsHooks::Current() {
    static MerchantsHooks hooks;
    return hooks;
}

}  // namespace Game
