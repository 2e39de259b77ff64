#include "config/config_helper.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/file.h"

namespace TolvaneConfig {
namespace {

std::optional<std::string> ReadFromContentRoot(std::string_view assetPath) {
    return engine::file::ReadAll(std::filesystem::path(engine::Paths::ContentRoot()) / assetPath);
}

}  // namespace

bool ConfigHelper::Fail(std::string logLine, std::string error) {
    engine::Log::Error(logLine);
    _error = std::move(error);
    return false;
}

bool ConfigHelper::Init() {
    _tableConfig = std::make_unique<TableConfig>();
    auto bytes = _loader ? _loader(ConfigDefinePath) : ReadFromContentRoot(ConfigDefinePath);
    if (!bytes) {
        _bytes.clear();
        std::string line = "table asset missing: " + std::string(ConfigDefinePath);
        return Fail(line, line);
    }
    return Init(std::move(*bytes));
}

bool ConfigHelper::Init(std::string bytes) {
    _tableConfig = std::make_unique<TableConfig>();
    _bytes = std::move(bytes);
    _error.clear();
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(_bytes.data()), _bytes.size());
    try {
        TableData::DataReader reader(data, static_cast<std::int64_t>(data.size()));
        const TableData::FileState state = reader.ReadHeader();
        if (state != TableData::FileState::OK)
            return Fail("combine file crack!", "combine file crack! (" + std::string(TableData::FileStateName(state)) + ")");
        TableConfig::Deserialize(*_tableConfig, reader);
    } catch (const TableData::TableFormatError& e) {
        std::string line = std::string(e.what()) + ": " + e.detail();
        return Fail(line, line);
    } catch (const DuplicateKeyError& e) {
        return Fail(e.what(), e.what());
    }
    return true;
}

void ConfigHelper::SetAssetLoader(AssetLoader loader) { _loader = std::move(loader); }

void ConfigHelper::Reset() {
    _tableConfig.reset();
    _bytes.clear();
    _error.clear();
    _loader = nullptr;
}

}  // namespace TolvaneConfig
