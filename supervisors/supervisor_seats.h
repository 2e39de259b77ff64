#pragma once
// A supervisor's seat on a product building, as the building registry hands it out: the building
// takes the supervisor and recomputes its output with the toast of the new output, or lets it go.
#include "supervisors/supervisor.h"

namespace Game {

struct SupervisorSeats {
    // The product building of that type takes the supervisor (the record's own building is set by
    // the caller). Nothing for a type the village has not founded.
    static void SetSuperVisor(int buildingTypeId, const Supervisor& spvsr);
    // The building lets its supervisor go: the record's building and the building's supervisor
    // are cleared.
    static void RemoveSupervisor(int buildingTypeId);
};

}  // namespace Game
