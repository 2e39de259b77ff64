#include "commerce/commerce_install.h"

#include "commerce/merchants/merchants_install.h"

namespace Game {

void InstallCommerce() {
    InstallMerchants();
}

}  // namespace Game
