// The asset manager, window templates and atlases, on a content root of the test's own.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_manager.h"
#include "engine/assets/atlas.h"
#include "engine/assets/content_archive.h"
#include "engine/assets/text_asset.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/core/task.h"
#include "engine/io/file.h"
#include "engine/templates/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Gives each test a content root under its data folder, so that asset paths resolve only to files
// the test has written through Write. The previous root is kept in savedRoot_ and put back in
// TearDown, because the root is process-wide and would otherwise leak into later tests.
class AssetsTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        savedRoot_ = Paths::ContentRoot();
        Paths::SetContentRoot(DataDir() / "content");
    }
    void TearDown() override {
        Paths::SetContentRoot(savedRoot_);
        HeadlessTest::TearDown();
    }
    // Creates the parent folders first, since asset paths are nested. A failed ASSERT returns from
    // this helper only; the calling test is marked as failed but runs on.
    void Write(const std::string& assetPath, const std::string& text) {
        fs::path p = DataDir() / "content" / assetPath;
        fs::create_directories(p.parent_path());
        ASSERT_TRUE(file::WriteAll(p, text));
    }

private:
    std::string savedRoot_;
};

// Two loads of one path and kind return separate requests that share one reference count. Each
// request can give back its reference once, and the asset is unloaded when the count reaches zero.
TEST_F(AssetsTest, RequestsCountReferencesAndUnloadAtZero) {
    Write("Assets/a.txt", "hello");
    auto first = AssetManager::Load("Assets/a.txt", AssetKind::Text);
    auto second = AssetManager::Load("Assets/a.txt", AssetKind::Text);
    ASSERT_TRUE(first->Succeeded());
    EXPECT_EQ(*first->Text(), "hello");
    EXPECT_EQ(AssetManager::RefCount("Assets/a.txt", AssetKind::Text), 2);
    AssetManager::Release(first);
    AssetManager::Release(first);  // a second release of one request changes nothing
    EXPECT_EQ(AssetManager::RefCount("Assets/a.txt", AssetKind::Text), 1);
    AssetManager::Release(second);
    EXPECT_EQ(AssetManager::RefCount("Assets/a.txt", AssetKind::Text), 0);
    EXPECT_EQ(AssetManager::LoadedCount(), 0);

    // A failed load still yields a request that is already done, so callers must ask Succeeded
    // before they use the content.
    auto missing = AssetManager::Load("Assets/none.txt", AssetKind::Text);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_TRUE(Logged(LogType::Error, "Assets/none.txt"));

    auto outside = AssetManager::Load("../secret.txt", AssetKind::Text);
    EXPECT_FALSE(outside->Succeeded());
    EXPECT_TRUE(Logged(LogType::Error, "Refused an asset path outside the content"));
}

// Dropping a request without Release does not lower the count by itself. UnloadUnusedAssets finds
// the assets whose requests are all gone, and returns how many it unloaded.
TEST_F(AssetsTest, UnusedAssetsAreThoseNoRequestHolds) {
    Write("Assets/kept.txt", "k");
    Write("Assets/dropped.txt", "d");
    auto kept = AssetManager::Load("Assets/kept.txt", AssetKind::Text);
    // The returned request dies at the end of this statement, yet the count stays at 1 until the
    // sweep below.
    AssetManager::Load("Assets/dropped.txt", AssetKind::Text);  // dropped without a release
    EXPECT_EQ(AssetManager::RefCount("Assets/dropped.txt", AssetKind::Text), 1);
    EXPECT_EQ(AssetManager::UnloadUnusedAssets(), 1);
    EXPECT_EQ(AssetManager::RefCount("Assets/dropped.txt", AssetKind::Text), 0);
    EXPECT_EQ(AssetManager::RefCount("Assets/kept.txt", AssetKind::Text), 1);
    EXPECT_EQ(*kept->Text(), "k");
    EXPECT_EQ(AssetManager::UnloadUnusedAssets(), 0);
    AssetManager::Release(kept);  // still releases cleanly
    EXPECT_EQ(AssetManager::LoadedCount(), 0);
}

TEST_F(AssetsTest, AsyncLoadsFinishOnALaterFrame) {
    Write("Assets/b.txt", "later");
    auto req = AssetManager::LoadAsync("Assets/b.txt", AssetKind::Text);
    EXPECT_FALSE(req->IsDone());
    // Text gives null until the load is done, so it must not be dereferenced before a frame has
    // passed.
    EXPECT_EQ(req->Text(), nullptr);
    StepFrames(1);
    EXPECT_TRUE(req->IsDone());
    EXPECT_EQ(*req->Text(), "later");

    // A frame-stepped task awaits a load like any other operation.
    std::string seen;
    // The coroutine reaches seen through the lambda's captures, and those live in the lambda
    // object, not in the coroutine. load must therefore stay alive until the task has finished,
    // which a temporary lambda would not do.
    auto load = [&]() -> Task {
        auto r = AssetManager::LoadAsync("Assets/b.txt", AssetKind::Text);
        co_await r;
        seen = *r->Text();
    };
    // The file is already loaded and held by req, yet the awaiting task does not get past its
    // co_await before Start returns.
    Jobs::Start(load());
    EXPECT_EQ(seen, "");
    StepFrames(2);
    EXPECT_EQ(seen, "later");
}

TEST_F(AssetsTest, TemplatesBuildTreesWithComponentsLinksAndNestedTemplates) {
    Write("Assets/Cell.json", R"({"name": "Cell", "rect": {"size": [80, 40]},
        "components": [{"type": "Image", "color": "#FF0000"}],
        "children": [{"name": "Label", "components": [{"type": "Text", "text": "金币", "fontSize": 30}]}]})");
    Write("Assets/Window.json", R"({"name": "Window", "rect": {"stretch": true},
        "components": [{"type": "Canvas", "sortingOrder": 3}],
        "children": [
          {"name": "closeBtn", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pos": [-40, -40], "size": [60, 60]},
           "components": [{"type": "Image"}, {"type": "Button", "targetGraphic": "closeBtn/Icon"}],
           "children": [{"name": "Icon", "components": [{"type": "Image", "color": "#00FF0080"}]}]},
          {"name": "Scroll", "components": [{"type": "ScrollRect", "content": "Scroll/Content", "horizontal": false}],
           "children": [{"name": "Content", "children": [{"name": "First", "template": "Assets/Cell.json", "active": false}]}]},
          {"name": "Odd", "components": [{"type": "Wobbler"}, {"type": "Image", "enabled": false}]}
        ]})");
    // The window template covers links by path, a nested template and an unknown component in one
    // tree. The checks that follow take them in turn.
    auto req = AssetManager::Load("Assets/Window.json", AssetKind::Template);
    ASSERT_TRUE(req->Succeeded());
    Node* w = TemplateBuilder::Instantiate(*req->Template(), nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->ActiveInHierarchy());
    EXPECT_EQ(w->GetComponent<Canvas>()->sortingOrder, 3);
    Node* close = w->Find("closeBtn");
    EXPECT_EQ(close->rect().anchoredPosition, (Vec2{-40, -40}));
    // The link "closeBtn/Icon" is a path from the template's root, not from the button's own node.
    // It names a child listed after the Button component, so links can only be resolved once the
    // nodes they point to exist.
    EXPECT_EQ(close->GetComponent<Button>()->TargetGraphic(), w->Find("closeBtn/Icon")->GetComponent<Image>());
    // The fourth pair of hex digits is the alpha: 80 is 128. Without it a colour is opaque, as the
    // atlas test below shows with 255.
    EXPECT_EQ(w->Find("closeBtn/Icon")->GetComponent<Image>()->color, (Color{0, 255, 0, 128}));
    EXPECT_EQ(w->Find("Scroll")->GetComponent<ScrollRect>()->content.Get(), w->Find("Scroll/Content"));

    // The name and the active flag come from the node that nests the template, while the size and
    // the Label child come from Cell.json.
    Node* cell = w->Find("Scroll/Content/First");
    ASSERT_NE(cell, nullptr);  // the nested template, renamed and switched off here
    EXPECT_FALSE(cell->ActiveSelf());
    EXPECT_EQ(cell->rect().sizeDelta, (Vec2{80, 40}));
    EXPECT_EQ(cell->Find("Label")->GetComponent<Text>()->text, "金币");
    EXPECT_EQ(cell->Find("Label")->GetComponent<Text>()->fontSize, 30);

    // An unknown component type is logged and skipped; the Image listed after it on the same node
    // is still built.
    EXPECT_TRUE(Logged(LogType::Error, "unknown component type \"Wobbler\""));
    EXPECT_FALSE(w->Find("Odd")->GetComponent<Image>()->enabled());

    // Instantiate through the manager keeps the template while its request lives.
    AssetRequestPtr held;
    // The third argument receives the request that keeps the template loaded. Together with req
    // from above this makes two references, even though both instances were built from one
    // template.
    Node* again = AssetManager::Instantiate("Assets/Window.json", nullptr, &held);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, w);
    EXPECT_EQ(AssetManager::RefCount("Assets/Window.json", AssetKind::Template), 2);
}

// The template names itself as its own child, so building it would never end. A depth limit breaks
// the chain with an error, and the caller still gets the levels built up to then, not null.
TEST_F(AssetsTest, TemplatesThatNestThemselvesStop) {
    Write("Assets/Loop.json", R"({"name": "Loop", "children": [{"name": "Again", "template": "Assets/Loop.json"}]})");
    Node* n = AssetManager::Instantiate("Assets/Loop.json", nullptr);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(Logged(LogType::Error, "templates nest too deep"));
}

TEST_F(AssetsTest, AtlasSpritesGiveSizesPlaceholdersAndPictures) {
    // Three kinds of sprite: one with only a colour, one whose picture file exists, and one whose
    // file is absent.
    Write("Assets/Atlas/ui.json", R"({"sprites": [
        {"name": "btn", "size": [200, 80], "color": "#3CB371"},
        {"name": "pic", "size": [16, 16], "png": "pic.png", "rect": [0, 0, 16, 16]},
        {"name": "lost", "size": [4, 4], "png": "lost.png"}]})");
    // The bytes are no real PNG, so hasPicture and ResolvePicture can depend only on the file
    // being there, not on decoding it.
    Write("Assets/Atlas/pic.png", "not really a picture, but a file");
    auto btn = Atlases::GetSprite("Assets/Atlas/ui.json", "btn");
    ASSERT_TRUE(btn.has_value());
    EXPECT_EQ(btn->size, (Vec2{200, 80}));
    EXPECT_EQ(btn->placeholder, (Color{0x3C, 0xB3, 0x71, 255}));
    EXPECT_FALSE(btn->hasPicture);
    EXPECT_FALSE(Atlases::GetSprite("Assets/Atlas/ui.json", "nope").has_value());

    SpriteImage image;
    // A sprite without a picture has nothing to resolve; its placeholder colour is what remains to
    // draw.
    EXPECT_FALSE(Atlases::ResolvePicture(btn->ref, image));
    auto pic = Atlases::GetSprite("Assets/Atlas/ui.json", "pic");
    ASSERT_TRUE(pic && pic->hasPicture);
    ASSERT_TRUE(Atlases::ResolvePicture(pic->ref, image));
    EXPECT_EQ(fs::path(image.path).filename(), "pic.png");
    EXPECT_EQ(image.source, (RectF{0, 0, 16, 16}));
    // "lost" has not been asked for yet at this point, so the warning comes from reading the atlas
    // as a whole, not from a lookup of that sprite.
    EXPECT_TRUE(Logged(LogType::Warning, "lost.png"));
    // An entry whose file is absent is still found, with its picture flag off; only an unlisted
    // name gives an empty result.
    EXPECT_FALSE(Atlases::GetSprite("Assets/Atlas/ui.json", "lost")->hasPicture);

    // A template image names its sprite by atlas; a missing one is logged.
    Write("Assets/Badge.json", R"({"name": "Badge", "components": [
        {"type": "Image", "sprite": {"atlas": "Assets/Atlas/ui.json", "name": "btn"}, "nativeSize": true}],
        "children": [{"name": "Bad", "components": [{"type": "Image", "sprite": {"atlas": "Assets/Atlas/ui.json", "name": "gone"}}]}]})");
    Node* badge = AssetManager::Instantiate("Assets/Badge.json", nullptr);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetComponent<Image>()->sprite.placeholder, btn->placeholder);
    // nativeSize copies the sprite's own 200 x 80 into the node's rect, which the template leaves
    // unset.
    EXPECT_EQ(badge->rect().sizeDelta, (Vec2{200, 80}));
    // The child's missing sprite is logged, but it does not stop the badge from being built.
    EXPECT_TRUE(Logged(LogType::Error, "sprite 不存在"));
}

}  // namespace

namespace {

using assets::ContentArchive;

// Little-endian numbers for hand-made archive directories.
std::string U32(std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
// Writes the low half first, then the high half, so 45 becomes the byte 0x2D followed by seven
// zero bytes.
std::string U64(std::uint64_t v) {
    return U32(static_cast<std::uint32_t>(v)) + U32(static_cast<std::uint32_t>(v >> 32));
}
// One directory entry: a 4-byte name length, the name, an 8-byte offset, an 8-byte length and 16
// more bytes. That is 36 plus the name, so the name "a" takes 37 bytes. Offsets count from the
// start of the archive.
std::string Entry(const std::string& name, std::uint64_t offset, std::uint64_t length) {
    return U32(static_cast<std::uint32_t>(name.size())) + name + U64(offset) + U64(length) + std::string(16, '\0');
}

// Writes an archive and reads it back, then overwrites it with hand-made directories that Open
// must refuse with a message.
TEST_F(AssetsTest, AnArchiveHoldsFilesAndRefusesABadDirectory) {
    const fs::path path = DataDir() / "res";
    ASSERT_TRUE(ContentArchive::Write(
        path, {{"Assets/a.txt", "hello"}, {"Assets/Sub/b.bin", std::string("\0x\0", 3)}, {"Assets/empty.txt", ""}}));
    std::string error;
    auto archive = ContentArchive::Open(path, &error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(archive->Entries().size(), 3u);
    EXPECT_EQ(archive->Read("Assets/a.txt"), "hello");
    // The explicit length of 3 matters: built from the bare literal, the string would stop at its
    // first zero byte and the check would compare nothing.
    EXPECT_EQ(archive->Read("Assets/Sub/b.bin"), std::string("\0x\0", 3));
    // An empty file reads as a present but empty value, while an unknown name reads as no value at
    // all. Callers can tell the two apart.
    EXPECT_EQ(archive->Read("Assets/empty.txt"), "");
    EXPECT_FALSE(archive->Read("Assets/none.txt"));
    EXPECT_EQ(archive->Find("Assets/a.txt")->length, 5u);
    EXPECT_EQ(archive->Find("Assets/a.txt")->md5, "5d41402abc4b2a76b9719d911017c592");  // MD5 of "hello"

    // Directories of 8 + entries bytes (36 + the name each), then 4 bytes of data.
    const std::string data = "abcd";
    // Each case breaks one rule and keeps the rest valid, so the refusal has a single cause. For
    // "../a" the entry takes 36 + 4 = 40 bytes and the data starts at 48, in range. "Past the end"
    // claims 5 bytes where 4 follow. The two "a" entries take 74 bytes and point at separate
    // halves of the data, leaving only the repeated name to object to. The huge count promises far
    // more entries than the file could hold.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not an archive", "PK\3\4" + U32(0)},
        {"cut short", "VRES" + U32(2) + Entry("a", 0, 1)},
        {"a name leaving the content", "VRES" + U32(1) + Entry("../a", 8 + 40, 4) + data},
        {"an absolute name", "VRES" + U32(1) + Entry("/etc/a", 8 + 42, 4) + data},
        {"past the end", "VRES" + U32(1) + Entry("a", 8 + 37, 5) + data},
        {"listed twice", "VRES" + U32(2) + Entry("a", 8 + 74, 2) + Entry("a", 8 + 74 + 2, 2) + data},
        {"a huge count", "VRES" + U32(0xFFFFFFFF) + data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(file::WriteAll(path, c.bytes));
        // Cleared on each round, so a message found afterwards belongs to this case and not to the
        // one before.
        error.clear();
        EXPECT_FALSE(ContentArchive::Open(path, &error));
        EXPECT_FALSE(error.empty());
    }
    // The error argument may be left out; a missing file then simply gives an empty result.
    EXPECT_FALSE(ContentArchive::Open(DataDir() / "missing"));
}

// An updated file comes first, then the archive, then the built-in folder; a picture-like file is
// taken out of the archive to be opened by path.
TEST_F(AssetsTest, TheMountedArchiveIsReadBetweenTheUpdatedFilesAndTheFolder) {
    Write("Assets/both.txt", "folder");
    Write("Assets/folder.txt", "folder only");
    const fs::path res = DataDir() / "Bundles" / "res";
    // The archived text starts with a UTF-8 byte order mark, which LoadText strips. The literal is
    // split after \xBF because the "a" of "archive" is a hex digit and would otherwise be read as
    // part of the escape.
    ASSERT_TRUE(ContentArchive::Write(res, {{"Assets/both.txt",
                                             "\xEF\xBB\xBF"
                                             "archive"},
                                            {"Assets/updated.txt", "archive"},
                                            {"Assets/p.png", "pixels"}}));
    ASSERT_TRUE(file::WriteAll(DataDir() / "Bundles" / "Assets" / "updated.txt", "downloaded"));
    auto archive = ContentArchive::Open(res);
    ASSERT_TRUE(archive);
    // Mounting takes over the archive, so the local variable must not be used after this line.
    assets::MountArchive(std::move(*archive));

    EXPECT_EQ(assets::LoadText("Assets/both.txt"), "archive");
    EXPECT_EQ(assets::LoadText("Assets/updated.txt"), "downloaded");
    EXPECT_EQ(assets::LoadText("Assets/folder.txt"), "folder only");
    // p.png exists only inside the archive, so Resolve has to write it out to a real file before
    // it can return a path.
    auto picture = assets::Resolve("Assets/p.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(file::ReadAll(*picture), "pixels");
    EXPECT_EQ(*assets::Resolve("Assets/updated.txt"), DataDir() / "Bundles" / "Assets" / "updated.txt");
    // Seen from the content root this path would lead to the archive file itself, which does
    // exist, so the refusal is due to the path leaving the root and not to a missing file.
    EXPECT_FALSE(assets::Resolve("../Bundles/res"));

    assets::UnmountArchive();
    // With the archive gone, the same path falls through to the copy in the content folder.
    EXPECT_EQ(assets::LoadText("Assets/both.txt"), "folder");
    EXPECT_FALSE(fs::exists(*picture));  // what was taken out goes with its archive
}

}  // namespace
