// The resource store over a content folder built at run time: folder
// listing, sizes from PNG headers, caching by path, paths that escape.

#include "platform/resources/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "tiny_png.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;

// Builds a content root on disk for each test. The process id and the test's name are part of the
// folder name, so tests running at the same time in several processes do not delete each other's
// files.
class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("quiver-resources-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "resources");
        // The store is shared by the process. Setting the root also makes it forget what it
        // loaded, so a test does not see sprites of the one before.
        Resources::get().setContentRoot(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    void png(const std::string& relative, uint32_t width, uint32_t height) {
        test::writeFile(root_ / "resources" / relative, test::tinyPng(width, height));
    }
    // The path is joined as it is and may climb: "../outside.png" lands beside the resources
    // folder, which the test of escaping paths needs.
    void file(const std::string& relative, const std::string& bytes) {
        test::writeFile(root_ / "resources" / relative, bytes);
    }

    fs::path root_;
};

std::vector<std::string> namesOf(const std::vector<SpriteRef>& sprites) {
    std::vector<std::string> names;
    for (const auto& s : sprites) names.push_back(s->name);
    return names;
}

TEST_F(ResourcesTest, ListsTheFolderOwnPngsByNameInByteOrderSizedFromTheirHeaders) {
    // A folder name with a space and dots, to show that neither is taken for a separator or a file
    // extension.
    const std::string folder = "chinese/UI 2.0/2.0";
    png(folder + "/b.png", 3, 2);
    png(folder + "/a.png", 5, 7);
    png(folder + "/B.png", 1, 1);
    png(folder + "/a b.png", 2, 3);
    file(folder + "/notes.txt", "not a sprite");
    file(folder + "/broken.png", "not a PNG at all");
    png(folder + "/sub/inner.png", 4, 4);
    png("chinese/UI 2.0/parent.png", 4, 4);

    LogCapture log;
    auto sprites = Resources::get().loadSprites(folder);
    // Bytes decide the order: 'B' is 0x42 and comes before 'a' at 0x61, and "a" comes before "a b"
    // as its beginning. The text file, the broken image and the images one level up and down are
    // all absent.
    ASSERT_EQ(namesOf(sprites), (std::vector<std::string>{"B", "a", "a b", "b"}));
    EXPECT_EQ(sprites[1]->rect, (Rect{0, 0, 5, 7}));
    EXPECT_EQ(sprites[2]->rect, (Rect{0, 0, 2, 3}));
    EXPECT_EQ(sprites[3]->texture->width, 3);
    EXPECT_EQ(sprites[3]->texture->height, 2);
    EXPECT_EQ(sprites[3]->texture->path, root_ / "resources" / folder / "b.png");
    EXPECT_NE(sprites[0]->texture->id, sprites[1]->texture->id);

    Resources::get().loadSprites(folder);
    // The second load of the same folder adds no line, and the text file is passed over without
    // one.
    EXPECT_EQ(log.lines().size(), 1u) << "the unreadable file is reported once";
    EXPECT_TRUE(log.contains("broken.png"));
}

TEST_F(ResourcesTest, TheSameFileGivesTheSameSpriteUntilTheContentRootChanges) {
    png("ui/a.png", 2, 2);
    auto& store = Resources::get();
    auto listed = store.loadSprites("ui");
    ASSERT_EQ(listed.size(), 1u);
    // This and the lines below spell one file in different ways: with a closing slash, with and
    // without the extension, by way of "..". All must end at the same cached object, not just an
    // equal one.
    EXPECT_EQ(store.loadSprites("ui/")[0], listed[0]);
    EXPECT_EQ(store.loadSprite("ui/a"), listed[0]);
    EXPECT_EQ(store.loadSprite("ui/a.png"), listed[0]);
    EXPECT_EQ(store.loadSprite("other/../ui/a"), listed[0]);
    EXPECT_EQ(store.loadTexture("ui/a"), listed[0]->texture);

    // The folder is the same as before; setting it is enough to drop the cache, even when the path
    // does not change.
    store.setContentRoot(root_);
    EXPECT_NE(store.loadSprite("ui/a"), listed[0]) << "a new root may hold other files under the same paths";
}

TEST_F(ResourcesTest, PathsThatLeaveTheResourcesFolderAreRejected) {
    png("ui/a.png", 2, 2);
    // A real image outside the folder, so the errors below cannot come from the file simply being
    // missing.
    file("../outside.png", test::tinyPng(1, 1));
    // The last entry is an absolute path to a folder that lies inside resources. It is refused all
    // the same: being absolute is reason enough.
    const std::string escapes[] = {"..",       "../outside", "ui/../../outside",
                                   "ui/../..", "/etc",       (root_ / "resources/ui").string()};
    auto& store = Resources::get();
    for (const auto& path : escapes) {
        EXPECT_THROW(store.loadSprites(path), ResourcePathError) << path;
        EXPECT_THROW(store.loadSprite(path), ResourcePathError) << path;
        EXPECT_THROW(store.loadText(path), ResourcePathError) << path;
    }
    EXPECT_EQ(namesOf(store.loadSprites("ui/../ui")), (std::vector<std::string>{"a"}))
        << "a path that climbs back inside is fine";
}

TEST_F(ResourcesTest, MissingFolderOrFileGivesNothingAndIsLoggedOnce) {
    auto& store = Resources::get();
    LogCapture log;
    EXPECT_TRUE(store.loadSprites("chinese/Textures/LevelIcon").empty());
    EXPECT_TRUE(store.loadSprites("chinese/Textures/LevelIcon").empty());
    EXPECT_EQ(store.loadSprite("ui/none"), nullptr);
    EXPECT_EQ(store.loadSprite("ui/none"), nullptr);
    // The missing image is logged with ".png" added to the name that was asked for. Each path was
    // asked for twice and appears once, in the order of the first requests.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"resources: no sprite folder 'chinese/Textures/LevelIcon'",
                                                     "resources: no image 'ui/none.png'"}));
}

TEST_F(ResourcesTest, TextFilesComeBackByteForByte) {
    // Holds bytes above 0x7f and a CRLF, so a change of encoding or of line ends on the way would
    // show.
    file("tables/rows.txt", "1.0,\xe6\x9a\x82\xe5\x81\x9c,PAUSE\r\n");
    EXPECT_EQ(Resources::get().loadText("tables/rows.txt"), "1.0,\xe6\x9a\x82\xe5\x81\x9c,PAUSE\r\n");
    // No value, rather than an error: the path stays inside the resources folder, and throwing is
    // kept for paths that leave it.
    EXPECT_EQ(Resources::get().loadText("tables"), std::nullopt) << "a folder is not a text file";
}

}  // namespace
}  // namespace quiver
