// village-content-check: lists what the tables and templates name but the built content lacks.
//   village-content-check CONTENT_FOLDER TABLE_SOURCE_FOLDER
// Exit status 1 when anything is missing.
#include <cstdio>

#include "tools/content_check.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: village-content-check CONTENT_FOLDER TABLE_SOURCE_FOLDER\n");
        return 2;
    }
    const auto problems = ContentTools::CheckContent(argv[1], argv[2]);
    for (const auto& s : problems.spritesWithoutPicture) std::printf("sprite without a picture: %s\n", s.c_str());
    for (const auto& s : problems.clipsWithoutFile) std::printf("clip without a file: %s\n", s.c_str());
    for (const auto& s : problems.missingAssets) std::printf("missing asset: %s\n", s.c_str());
    return problems.Empty() ? 0 : 1;
}
