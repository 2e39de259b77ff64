#include "commerce/commerce_install.h"

namespace Game {

void InstallCommerce() {}

}  // namespace Game
