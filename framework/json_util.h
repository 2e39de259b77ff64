#pragma once
// JSON text to and from objects (the save store's rules, see engine/json/json.h), and JSON text
// assets read into objects.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/text_asset.h"
#include "engine/io/file.h"
#include "engine/json/json.h"
#include "framework/my_log.h"

namespace Framework {

class JsonUtil {
public:
    template <class T>
    static std::string SerializeObject(const T& value) {
        return engine::json::Write(value);
    }

    // Nothing, and the error line, when the text does not parse as a T.
    template <class T>
    static std::optional<T> DeserializeObject(std::string_view value) {
        std::string error;
        auto result = engine::json::Read<T>(value, &error);
        if (!result) MyLog::LogError("Json Deserialization exception:" + error);
        return result;
    }

    template <class T>
    static bool WriteJsonToFile(const std::string& path, const T& value) {
        return engine::file::WriteAll(path, SerializeObject(value));
    }

    static std::optional<std::map<std::string, std::string>> ReadJsonFileToDictionary(std::string_view jsonPath) {
        return ReadJsonFileToDeserializeObject<std::map<std::string, std::string>>(jsonPath);
    }

    // A text asset by its asset path.
    template <class T>
    static std::optional<T> ReadJsonFileToDeserializeObject(std::string_view jsonPath) {
        return FromText<T>(engine::assets::LoadText(jsonPath), jsonPath);
    }

    // A built-in resource ("Resources/<path>").
    template <class T>
    static std::optional<T> ReadResourcesJsonFileToDeserializeObject(std::string_view jsonPath) {
        return FromText<T>(engine::assets::LoadResourceText(jsonPath), jsonPath);
    }

    // A file by its own path (development tools).
    template <class T>
    static std::optional<T> Editor_ReadJsonFileByPath(const std::string& path) {
        auto text = engine::file::Exists(path) ? engine::file::ReadAll(path) : std::nullopt;
        if (!text) {
            MyLog::LogError("读取的json文件不存在 path:" + path);
            return std::nullopt;
        }
        return DeserializeObject<T>(*text);
    }

private:
    template <class T>
    static std::optional<T> FromText(const std::optional<std::string>& text, std::string_view jsonPath) {
        if (!text || text->empty()) {
            MyLog::LogError("json串为空 请检查 jsonPath:" + std::string(jsonPath));
            return std::nullopt;
        }
        return DeserializeObject<T>(*text);
    }
};

}  // namespace Framework
