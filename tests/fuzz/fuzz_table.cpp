// Fuzz target: the table reader (ConfigHelper::Init) over a whole table file. When the fuzzed
// file's header still parses, its digest is made to match the body, so that the mutations reach
// the records instead of all stopping at the digest check. Seed it with the build's Table.bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "config/config_helper.h"
#include "config/data_reader.h"
#include "engine/core/log.h"
#include "engine/crypto/crypto.h"

namespace {

// The file with its header digest set to the body's, when the header reads.
std::string WithMatchingDigest(std::string file) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    try {
        TableData::DataReader reader(bytes, static_cast<std::int64_t>(bytes.size()));
        std::string digest;
        if (reader.ReadHeaderFields(std::nullopt, digest) != TableData::FileState::OK) return file;
        const auto body = reader.Remaining();
        const auto actual = engine::crypto::Md5Hex(body);
        const std::size_t bodyAt = file.size() - body.size();
        if (digest.size() == actual.size() && bodyAt >= digest.size())
            file.replace(bodyAt - digest.size(), digest.size(), actual);
    } catch (const std::exception&) {
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false, false), true);
    (void)quiet;
    TolvaneConfig::ConfigHelper::Init(WithMatchingDigest(std::string(reinterpret_cast<const char*>(data), size)));
    engine::Log::PumpMainThread();  // the log keeps lines for the main thread until they are taken
    return 0;
}
