/*
 * Fetches the panel's hook table from the generic HookTable store.
 */
#include "player/gm/gm_services.h"

namespace Framework::GM {

GMServices& GMServices::Current() { return HookTable<GMServices>(); }

}  // namespace Framework::GM
