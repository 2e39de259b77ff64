// The content check: the built content has a picture for every sprite a template or table
// names, a file for every clip, and every asset path named; and each kind of gap is reported.
#include "tools/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Puts each entry on its own indented line below the failure message; an empty list adds nothing.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

// The three checks are EXPECTs, so one run lists the gaps of every kind instead of stopping at the
// first.
TEST(ContentCheckTest, TheBuiltContentHasEverythingItsTablesAndTemplatesName) {
    const auto problems = ContentTools::CheckContent(VILLAGE_CONTENT_DIR, VILLAGE_TABLE_SOURCES_DIR);
    EXPECT_TRUE(problems.spritesWithoutPicture.empty())
        << "sprites without a picture:" << Join(problems.spritesWithoutPicture);
    EXPECT_TRUE(problems.clipsWithoutFile.empty()) << "clips without a file:" << Join(problems.clipsWithoutFile);
    EXPECT_TRUE(problems.missingAssets.empty()) << "missing assets:" << Join(problems.missingAssets);
}

// The parent folders come first because ofstream does not create them. The temporary stream closes
// at the end of its statement, so the text is on disk before the content check reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Builds a small content tree with one or more gaps of each kind beside entries that are in order.
// The process id keeps parallel runs apart, and the first remove_all clears what an aborted run
// with the same id may have left.
TEST(ContentCheckTest, ReportsEachSpriteClipAndPathThatIsMissing) {
    const fs::path root = fs::temp_directory_path() / ("content_check_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path tables = root / "tables", content = root / "content";
    // Three cases: "drawn" has its file, "flat" names no png, and "lost" names a png that is never
    // written.
    Write(content / "Assets/GameAssets/Atlas/A.json",
          R"({"sprites": [{"name": "drawn", "png": "A.png"}, {"name": "flat"}, {"name": "lost", "png": "gone.png"}]})");
    // Plain text is enough here: the test expects "drawn" to pass because the file exists, not
    // because it decodes.
    Write(content / "Assets/GameAssets/Atlas/A.png", "png");
    // "unknown" is absent from an atlas that exists, so it counts as a sprite gap; None.json does
    // not exist, so the atlas itself is expected among the missing assets and its sprite "x" is
    // not listed.
    Write(content / "Assets/GameAssets/UI/Window.json", R"({"name": "W", "components": [
        {"type": "Image", "sprite": {"atlas": "Assets/GameAssets/Atlas/A.json", "name": "drawn"}},
        {"type": "Image", "sprite": {"atlas": "Assets/GameAssets/Atlas/A.json", "name": "flat"}},
        {"type": "Image", "sprite": {"atlas": "Assets/GameAssets/Atlas/A.json", "name": "lost"}},
        {"type": "Image", "sprite": {"atlas": "Assets/GameAssets/Atlas/A.json", "name": "unknown"}},
        {"type": "Image", "sprite": {"atlas": "Assets/GameAssets/Atlas/None.json", "name": "x"}}]})");
    Write(content / "Assets/GameAssets/Audio/AudioClips.json",
          R"({"Assets/GameAssets/Audio/Sound/here.ogg": 0.3, "Assets/GameAssets/Audio/Sound/gone.ogg": 0.3})");
    Write(content / "Assets/GameAssets/Audio/Sound/here.ogg", "ogg");
    // The note's path holds a {0} placeholder and must not be reported, while Window.json exists
    // and passes.
    Write(tables / "Fx.json", R"([{"FX_Path": "Assets/GameAssets/Prefab/FX/Gone.json", "note": "Assets/{0}.json"},
        {"icon": {"AtlasPath": "Assets/GameAssets/Atlas/A.json", "SpriteName": "flat"}},
        {"picture": "Assets/GameAssets/UI/Window.json"}])");

    const auto p = ContentTools::CheckContent(content, tables);
    // The vectors are compared in order. "flat" is named by both the table and the window, yet is
    // expected once, under Fx.json.
    EXPECT_EQ(p.spritesWithoutPicture,
              (std::vector<std::string>{
                  "Assets/GameAssets/Atlas/A.json: flat (named by Fx.json)",
                  "Assets/GameAssets/Atlas/A.json: lost (named by Assets/GameAssets/UI/Window.json)",
                  "Assets/GameAssets/Atlas/A.json: unknown (named by Assets/GameAssets/UI/Window.json)"}));
    EXPECT_EQ(p.clipsWithoutFile, (std::vector<std::string>{"Assets/GameAssets/Audio/Sound/gone.ogg"}));
    EXPECT_EQ(p.missingAssets, (std::vector<std::string>{
                                   "Assets/GameAssets/Prefab/FX/Gone.json (named by Fx.json)",
                                   "Assets/GameAssets/Atlas/None.json (named by Assets/GameAssets/UI/Window.json)"}));
    fs::remove_all(root);
}

}  // namespace
