#pragma once
// Writer of the table-data file: the counterpart of TableData::DataReader.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "config/data_reader.h"

namespace TableTools {

class DataWriter {
public:
    void WriteInt32(std::int32_t v) { Raw(v); }
    void WriteFloat(float v) { Raw(v); }
    void WriteBool(bool v) { bytes_.push_back(v ? '\1' : '\0'); }
    void WriteString(std::string_view text) {
        WriteInt32(static_cast<std::int32_t>(text.size()));
        bytes_.append(text);
    }
    void WriteTag(TableData::FieldType kind, int index) { WriteInt32(TableData::MakeTag(kind, index)); }

    // A struct: its length is filled in when it ends.
    std::size_t BeginStruct() {
        WriteInt32(0);
        return bytes_.size();
    }
    void EndStruct(std::size_t start) {
        const auto length = static_cast<std::int32_t>(bytes_.size() - start);
        std::memcpy(bytes_.data() + start - 4, &length, 4);
    }

    const std::string& bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    template <class T>
    void Raw(T v) {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));  // little-endian host, little-endian file
        bytes_.append(b, sizeof(T));
    }
    std::string bytes_;
};

// Header ("TT", version, build id, MD5 digest of the body) followed by the body.
std::string AssembleTableFile(std::string_view buildId, std::string_view body);

}  // namespace TableTools
