#include "commerce/commerce_install.h"

#include "commerce/hub/ui_mano_view.h"
#include "framework/ui/ui_components.h"

namespace Game {

void InstallBusinessHub() {
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UIManoView>();
}

void InstallCommerce() { InstallBusinessHub(); }

}  // namespace Game
