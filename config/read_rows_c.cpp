// Reading routines of tables 32 to 47.
#include "config/record_readers.h"

// Instantiates ReadRecord for these row types, which also pulls in the ReadField routines for
// their fields. A change to a record's field list is picked up by recompiling, with no edit here;
// only a new or renamed record type needs its line changed.
TOLVANE_READ_ROWS_(32, Risk, RiskDefine)
TOLVANE_READ_ROWS_(33, Counter, CounterDefine)
TOLVANE_READ_ROWS_(34, SupervisorSkin, SupervisorSkinDefine)
TOLVANE_READ_ROWS_(35, MarketQuotation, MarketQuotationDefine)
TOLVANE_READ_ROWS_(36, Egg, EggDefine)
TOLVANE_READ_ROWS_(37, LuckDraw, LuckDrawDefine)
TOLVANE_READ_ROWS_(38, Present, PresentDefine)
TOLVANE_READ_ROWS_(39, CharmCity, CharmCityDefine)
TOLVANE_READ_ROWS_(40, CharmCityStageData, CharmCityStageDataDefine)
TOLVANE_READ_ROWS_(41, Specialty, SpecialtyDefine)
TOLVANE_READ_ROWS_(42, PlotPeople, PlotPeopleDefine)
TOLVANE_READ_ROWS_(43, ToolTip, ToolTipDefine)
TOLVANE_READ_ROWS_(44, Committee, CommitteeDefine)
TOLVANE_READ_ROWS_(45, TyphonPos, TyphonPosDefine)
TOLVANE_READ_ROWS_(46, Supervisor, SupervisorDefine)
TOLVANE_READ_ROWS_(47, CharmCityRank, CharmCityRankDefine)
