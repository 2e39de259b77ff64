#include "commerce/commerce_install.h"

#include "commerce/ecom/ecom_install.h"

namespace Game {

void InstallCommerce() {
    InstallECom();
}

}  // namespace Game
