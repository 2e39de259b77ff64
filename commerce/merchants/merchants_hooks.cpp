/*
 * Gives callers the table of merchants hooks to fill or call.
 */
#include "commerce/merchants/merchants_hooks.h"

namespace Game {

MerchantsHooks& MerchantsHooks::Current() { return Framework::HookTable<MerchantsHooks>(); }

}  // namespace Game
