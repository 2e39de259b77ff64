/*
 * Registers the hub's window, then installs e-commerce, the merchants and live in that order; the
 * hub part can also be installed alone.
 */
#include "commerce/commerce_install.h"

#include "commerce/ecom/ecom_install.h"
#include "commerce/hub/ui_mano_view.h"
#include "commerce/live/live_install.h"
#include "commerce/merchants/merchants_install.h"
#include "framework/ui/ui_components.h"

namespace Game {

void InstallBusinessHub() {
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UIManoView>();
}

void InstallCommerce() {
    InstallBusinessHub();
    InstallECom();
    InstallMerchants();
    InstallLive();
}

}  // namespace Game
