#include "config/config_helper.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <future>

#include "engine/assets/text_asset.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/file.h"

namespace TolvaneConfig {
namespace {

// Like every other asset: the updated copy under the data folder's "Bundles" first, then the
// built-in one. Read as bytes (no byte-order mark is stripped from a binary file).
std::optional<std::string> ReadByAssetPath(std::string_view assetPath) {
    auto file = engine::assets::Resolve(assetPath);
    if (!file) return std::nullopt;
    return engine::file::ReadAll(*file);
}

// The local time of day "HH:mm:ss.fff " that heads the game's error lines (the table loader sits
// below the framework's log facade, so it writes the same head itself).
std::string LogTime() {
    const auto now = engine::Time::Now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d ", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(ms));
    return buf;
}

}  // namespace

bool ConfigHelper::Fail(std::string logLine, std::string error) {
    engine::Log::Error(LogTime() + logLine);
    _error = std::move(error);
    return false;
}

bool ConfigHelper::Init() {
    _tableConfig = std::make_unique<TableConfig>();
    auto bytes = _loader ? _loader(ConfigDefinePath) : ReadByAssetPath(ConfigDefinePath);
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
    // The digest of the body is computed on a second thread while the body is read: every read
    // is bound-checked, so reading bytes that turn out to be damaged is safe, and a wrong digest
    // still decides the outcome before anything else.
    TableData::DataReader reader(data, static_cast<std::int64_t>(data.size()));
    std::string digest;
    std::future<bool> digestOk;
    std::string failure;
    try {
        const TableData::FileState state = reader.ReadHeaderFields(std::nullopt, digest);
        if (state != TableData::FileState::OK)
            return Fail("combine file crack!",
                        "combine file crack! (" + std::string(TableData::FileStateName(state)) + ")");
        digestOk = std::async(std::launch::async, TableData::DataReader::DigestMatches, reader.Remaining(), digest);
        TableConfig::Deserialize(*_tableConfig, reader);
    } catch (const TableData::TableFormatError& e) {
        failure = std::string(e.what()) + ": " + e.detail();
    } catch (const DuplicateKeyError& e) {
        failure = e.what();
    }
    if (digestOk.valid() && !digestOk.get()) {
        _tableConfig->Clear();
        return Fail("combine file crack!", "combine file crack! (InvalidData)");
    }
    if (!failure.empty()) return Fail(failure, failure);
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
