#pragma once
// Every configuration record and enumeration of the table-data file.
#include "config/records_competitions.h"
#include "config/records_daily.h"
#include "config/records_services.h"
#include "config/records_shared.h"
#include "config/records_supervisors.h"
#include "config/records_village.h"
