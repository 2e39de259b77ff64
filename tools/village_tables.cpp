// village-tables: compiles the table sources into the table-data file.
//   village-tables [--check] SOURCE_FOLDER OUTPUT_FILE
// With --check the compiled file is read back and the dataset's consistency check must pass.
#include <cstdio>
#include <string>
#include <string_view>

#include "config/config_helper.h"
#include "engine/io/file.h"
#include "tools/table_check.h"
#include "tools/table_compiler.h"

int main(int argc, char** argv) {
    bool check = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        // The flag may stand anywhere. Other arguments count as paths, so a misspelt option makes
        // three of them and ends in the usage text.
        if (std::string_view(argv[i]) == "--check")
            check = true;
        else
            args.emplace_back(argv[i]);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: village-tables [--check] SOURCE_FOLDER OUTPUT_FILE\n");
        return 2;
    }
    std::string bytes;
    try {
        bytes = TableTools::CompileTables(TableTools::LoadSources(args[0]));
    } catch (const TableTools::CompileError& e) {
        std::fprintf(stderr, "village-tables: %s\n", e.what());
        return 1;
    }
    if (check) {
        // Loads the bytes from memory before anything is written, so tables that fail the check
        // leave an earlier output file as it was.
        if (!TolvaneConfig::ConfigHelper::Init(bytes)) {
            std::fprintf(stderr, "village-tables: compiled file does not load: %s\n",
                         TolvaneConfig::ConfigHelper::error().c_str());
            return 1;
        }
        // The pointer can be followed here because Init has just succeeded.
        const auto problems = TableTools::CheckTables(*TolvaneConfig::ConfigHelper::tableConfig());
        // All problems are printed before the exit, so one run shows the whole list.
        for (const auto& p : problems) std::fprintf(stderr, "village-tables: %s\n", p.c_str());
        if (!problems.empty()) return 1;
    }
    // Reached without --check too, when compiling alone was enough.
    if (!engine::file::WriteAll(args[1], bytes)) {
        std::fprintf(stderr, "village-tables: cannot write %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}
