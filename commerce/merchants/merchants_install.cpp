/*
 * Wires the merchants into the rest of the game in one call. It registers components and windows,
 * ties the building type to its model and window, and then hands callbacks to the guide, the
 * start-up steps and the supervisors. Those callbacks hold no pointers: each looks up the
 * controller or view when it runs, so they can be installed before any window or model exists.
 */
#include "commerce/merchants/merchants_install.h"

#include "commerce/merchants/auction_success_view.h"
#include "commerce/merchants/merchant_building_model.h"
#include "commerce/merchants/merchants_controller.h"
#include "commerce/merchants/merchants_enterprise_pop.h"
#include "commerce/merchants/ui_auction_view.h"
#include "commerce/merchants/ui_base_people.h"
#include "commerce/merchants/ui_merchant_building.h"
#include "commerce/merchants/ui_merchants_view.h"
#include "commerce/merchants/ui_settlement_view.h"
#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_manager.h"
#include "player/tutorial/tutorial_steps.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_hooks.h"
#include "village/building_controller.h"
#include "village/function_buildings.h"

namespace Game {

void RegisterMerchantsSlots();
// Defined in the pop-up's source file without a header declaration, so this signature has to match
// the definition or linking fails.
void RegisterEnterpriseCells();

void InstallMerchants() {
    // A named local, so it lives until the function returns and spans all the registrations below;
    // an unnamed temporary would end on this line.
    Framework::Installing installing(Framework::Owner::Merchants);

    Framework::RegisterUIComponents();
    RegisterAuctionFigures();
    RegisterMerchantsSlots();
    RegisterEnterpriseCells();
    Framework::RegisterWindow<UIMerchantsView>();
    Framework::RegisterWindow<MerchantsEnterprisePop>();
    Framework::RegisterWindow<UISettlementView>();
    Framework::RegisterWindow<UIAuctionView>();
    Framework::RegisterWindow<AuctionSuccessView>();
    Framework::RegisterWindow<UIMerchantBuilding>();

    // The merchants building on the village map: loaded from the village document or founded
    // from its sign; the enterprise list is remembered at once for the new-id marks.
    FunctionBuildings::Register(
        TolvaneConfig::BuildingType::Merchants,
        {[](int buildId) -> std::unique_ptr<BuildingModel> { return std::make_unique<MerchantBuildingModel>(buildId); },
         std::string(UIMerchantBuilding::kUIName),
         [] { MerchantsController::Instance().InitMerchantsModelCacheEntIdList(); }});

    // The guide points at the building, a slot's merchants button, the bid buttons.
    using Framework::MyButton;
    // The cast gives null for a missing view or one of another type, and the guide then gets no
    // button. Unlike the finders below, this one does not ask whether the view is shown.
    TutorialSteps::SetFinder(TutorialTarget::MerchantBuildingView, [](std::string_view member, int) -> MyButton* {
        auto* view = dynamic_cast<UIMerchantBuilding*>(BuildingController::Instance().uiMerchantBuilding.Get());
        return view && member == "merBuildingBtn" ? view->merBuildingBtn : nullptr;
    });
    TutorialSteps::SetFinder(TutorialTarget::UIMerchantsView, [](std::string_view member, int index) -> MyButton* {
        auto* view = MerchantsController::JudgeUIPage(MerchantsController::Instance().uiMerchantsView);
        // The index picks the slot, and the range is checked before the cast to an unsigned type.
        // With 3 slots, 0 to 2 give a button while -1 and 3 give null.
        if (!view || member != "merBtn" || index < 0 || index >= static_cast<int>(view->enterpriseList.size()))
            return nullptr;
        return view->enterpriseList[static_cast<std::size_t>(index)]->merBtn;
    });
    TutorialSteps::SetFinder(TutorialTarget::EnterprisePop, [](std::string_view member, int) -> MyButton* {
        // Only a pop-up that is on screen counts, so the guide never points at a hidden button.
        auto* pop = MerchantsController::JudgeUIPage(MerchantsController::Instance().enterprisePop);
        return pop && member == "biddingBtn" ? pop->biddingBtn : nullptr;
    });
    TutorialSteps::SetFinder(TutorialTarget::UIAuctionView, [](std::string_view member, int) -> MyButton* {
        auto* view = MerchantsController::JudgeUIPage(MerchantsController::Instance().uiAuctionView);
        return view && member == "bidBtn" ? view->bidBtn : nullptr;
    });

    // Start-up: the enterprise list remembered for the new-id marks, then the offline catch-up
    // (nothing while the village has no merchants building).
    auto& startup = Framework::StartupHooks::Get();
    // HasInstance is asked first because the controller starts with the building model; without
    // the building this step does nothing.
    startup.merchantsInitCacheEntIdList = [] {
        if (MerchantsController::HasInstance()) MerchantsController::Instance().InitMerchantsModelCacheEntIdList();
    };
    // The same test applies here, so no offline time is worked out for a village without
    // merchants.
    startup.merchantsLoadAllEnterpriseInfo = [] {
        if (MerchantsController::HasInstance()) MerchantsController::Instance().LoadAllEnterpriseInfo();
    };

    // The supervisors seat one in an enterprise and take it away.
    auto& spvsr = SupervisorHooks::Current();
    // The model is looked up at each call, as LoadData can replace it. Without a model the request
    // is dropped.
    spvsr.SetEnterpriseSupervisor = [](int entId, int spvsrID) {
        if (auto& model = MerchantsController::Instance().uiMerchantsModel) model->SetSuperVisor(entId, spvsrID);
    };
    spvsr.RemoveEnterpriseSupervisor = [](int entId) {
        if (auto& model = MerchantsController::Instance().uiMerchantsModel) model->RemoveSupervisor(entId);
    };
}

}  // namespace Game
