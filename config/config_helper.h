#pragma once
// Loads the table-data file once at start-up into the one table holder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/table_config.h"

namespace TolvaneConfig {

class ConfigHelper {
public:
    static constexpr std::string_view ConfigDefinePath = "Assets/GameAssets/ConfigDefine/Table.bytes";

    // Reads an asset's bytes by its asset path; nothing when it cannot be loaded.
    using AssetLoader = std::function<std::optional<std::string>(std::string_view assetPath)>;

    // Makes a fresh holder, loads the table asset and fills the tables. A missing asset, a bad
    // header, a malformed body or a duplicate key is logged as an error and answers false (error()
    // says which); the holder then stays installed with whatever was read (empty after a header
    // failure), so start-up can show a clear message instead of crashing.
    static bool Init();
    static bool Init(std::string bytes);

    // The table holder; nothing before the first Init.
    static TableConfig* tableConfig() { return _tableConfig.get(); }
    // The file's bytes, kept for the run.
    static const std::string& bytes() { return _bytes; }
    // Why the last Init failed; empty after a successful one.
    static const std::string& error() { return _error; }

    // Where Init reads the asset from. By default: the asset path resolved like any asset (the
    // updated copy under the data folder first, then the content root).
    static void SetAssetLoader(AssetLoader loader);

    // Back to the state before any Init (tests start from here).
    static void Reset();

private:
    static bool Fail(std::string logLine, std::string error);

    static inline std::unique_ptr<TableConfig> _tableConfig;
    static inline std::string _bytes;
    static inline std::string _error;
    static inline AssetLoader _loader;
};

}  // namespace TolvaneConfig
