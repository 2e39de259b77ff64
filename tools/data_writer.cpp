/*
 * Builds a table file by writing the header through DataWriter and appending the body unchanged,
 * after its MD5 digest has gone into the header.
 */
#include "tools/data_writer.h"

#include "engine/crypto/crypto.h"

namespace TableTools {

std::string AssembleTableFile(std::string_view buildId, std::string_view body) {
    DataWriter head;
    head.WriteString("TT");
    head.WriteInt32(TableData::DataReader::CombineFileVersion);
    head.WriteString(buildId);
    head.WriteString(engine::crypto::Md5Hex(engine::crypto::AsBytes(body)));
    std::string file = head.Take();
    file.append(body);
    return file;
}

}  // namespace TableTools
