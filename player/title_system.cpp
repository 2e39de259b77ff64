/*
 * Keeps the player's two title ids and turns a granted title item into a change of state. An item
 * id is mapped to a title row, whose type decides which of the two ids is replaced. Only the
 * ordinary title carries a bonus through to the wallet and announces itself to listeners. Loading
 * restores the ids alone: it moves no income and sends no event.
 */
#include "player/title_system.h"

#include <stdexcept>
#include <string>

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "framework/data_store.h"
#include "framework/event_center.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "player/stage_property_system.h"

namespace Game {

using TolvaneConfig::TitleConfigDefine;
using TolvaneConfig::TitleType;

namespace {

// Null while the config tables are not available; the callers here check the row before reading
// it.
const TitleConfigDefine* TitleRow(int id) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    return tables ? tables->GetTitleConfigByid(id) : nullptr;
}

}  // namespace

TitleSystem::TitleSystem() {
    AddSaveEvent();
    LoadData();
}

// Reads the store again, so an id changed since the last save is replaced by the stored one.
void TitleSystem::Init() {
    AddSaveEvent();
    LoadData();
}

void TitleSystem::LoadData() {
    if (auto saved = Framework::DataStore::Read<TitleData>(SaveKey)) {
        titleData = *saved;
        return;
    }
    titleData = TitleData{};
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (tables && !tables->TitleConfig.empty()) {
        // With no save, the first row of the table becomes the starting title; if the table is
        // empty or absent, titleId stays 0.
        titleData.titleId = tables->TitleConfig.front().id;
    } else {
        Framework::MyLog::LogError("TitleConfig 表为空，新玩家没有称号");
    }
}

void TitleSystem::SaveData() { Framework::DataStore::Write(SaveKey, titleData); }

void TitleSystem::ModifyID(int itemId) {
    const int titleId = TolvaneConfig::ConfigTool::Instance().ItemTools.GetItemMapIDByItemID(itemId);
    const TitleConfigDefine* row = TitleRow(titleId);
    // A missing row becomes -1 so that it falls into the default branch, which logs and throws
    // before either id has changed.
    const TitleType type = row ? row->type : static_cast<TitleType>(-1);
    switch (type) {
        case TitleType::Title:
            ModifyTitle(titleId);
            return;
        case TitleType::VillageCheif:
            // Only the id is recorded: unlike ModifyTitle, this branch moves no income and
            // broadcasts nothing.
            titleData.vCTitleId = titleId;
            return;
        default: {
            std::string text = "未知称号类型，请检查称号类型" + TolvaneConfig::EnumText(type) + "称号ID" +
                               std::to_string(titleId) + "配置";
            Framework::MyLog::LogError(text);
            throw std::out_of_range(text);
        }
    }
}

void TitleSystem::ModifyTitle(int titleId) {
    // Both rows are read before titleId is overwritten, because the wallet gets only the
    // difference. Going from a bonus of 0.25 to 0.75 adds 0.5, a smaller new bonus takes income
    // away, and granting the current title again adds 0. A missing row counts as a bonus of 0.
    const TitleConfigDefine* oldRow = TitleRow(titleData.titleId);
    const TitleConfigDefine* newRow = TitleRow(titleId);
    const float oldBonus = oldRow ? oldRow->additionalNum : 0.0f;
    const float newBonus = newRow ? newRow->additionalNum : 0.0f;
    titleData.titleId = titleId;
    Framework::MyLog::Log("称号加成,增加的数值为", newBonus - oldBonus);
    if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>())
        wallet->AddBaseIncomeRatio(newBonus - oldBonus);
    // Sent last, so listeners that ask for the current title already find the new id.
    Framework::EventCenter::Broadcast(Framework::EventMsgType::TitleChange);
}

const TitleConfigDefine* TitleSystem::GetCurTitleDefine() const { return TitleRow(titleData.titleId); }
const TitleConfigDefine* TitleSystem::GetCurVcDefine() const { return TitleRow(titleData.vCTitleId); }

}  // namespace Game
