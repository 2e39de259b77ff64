/*
 * Seats a supervisor on a product building found by its type, or clears that seat. Both paths do
 * nothing when the type has no building model.
 */
#include "supervisors/supervisor_seats.h"

#include "framework/event_center.h"
#include "framework/float_tools.h"
#include "framework/message.h"
#include "supervisors/supervisor_controller.h"
#include "village/building_controller.h"
#include "village/product_building_model.h"

namespace Game {

void SupervisorSeats::SetSuperVisor(int buildingTypeId, const Supervisor& spvsr) {
    auto& registry = BuildingController::Instance();
    auto* model = registry.GetPbModelByTypeIdQuiet(buildingTypeId);
    if (!model) return;
    model->SetSupervisor(spvsr.ID);
    // Sent after the model has taken the supervisor, so listeners that read the building find the
    // new one.
    Framework::EventCenter::Broadcast(Framework::EventMsgType::SpvsrWorkChanged);
    Framework::Message::Push(registry.GetPbNameByTypeId(buildingTypeId) + "产量提升" +
                             Framework::FloatTools::StandardizedPercentValue(spvsr.ProductAddition()));
}

void SupervisorSeats::RemoveSupervisor(int buildingTypeId) {
    auto* model = BuildingController::Instance().GetPbModelByTypeIdQuiet(buildingTypeId);
    if (!model || model->supervisorId == -1) return;
    // The supervisor's side goes first: it needs the id that the building's own removal then
    // clears. An id of -1 means the seat is already empty.
    SupervisorController::Instance().RemoveSupervisorFromProductBuilding(model->supervisorId);
    model->RemoveSupervisor();
}

}  // namespace Game
