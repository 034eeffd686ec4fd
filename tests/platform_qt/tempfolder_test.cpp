// The user's own temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/tempfolder.h"

namespace brolk::platform {
namespace {

// Each test starts from the real TMPDIR and XDG_CACHE_HOME, and the values are put back
// afterwards, so one test's qputenv calls don't leak into later tests in the same process.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"TMPDIR", "XDG_CACHE_HOME"})
            saved_.emplace_back(name, qgetenv(name));
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            // A null value marks a variable that was unset, so it is unset again instead of being
            // set to an empty value.
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        }
    }

    QTemporaryDir folder_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(TempFolderTest, IsTmpdirWithOneTrailingSlash) {
    qputenv("TMPDIR", "/some/where");
    // "/some/where" gains one slash, and "/some/where/" keeps its single slash.
    EXPECT_EQ(TempFolderPath(), "/some/where/");
    qputenv("TMPDIR", "/some/where/");
    EXPECT_EQ(TempFolderPath(), "/some/where/");
}

TEST_F(TempFolderTest, WithoutTmpdirIsTheUsersCacheFolderCreatedWhenMissing) {
    const QString cache = folder_.filePath("cache");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    // An empty TMPDIR and an unset one must both fall back to the cache folder. The folder is
    // deleted on each pass so that its creation is checked in both cases.
    for (const char* tmpdir : {"", static_cast<const char*>(nullptr)}) {
        tmpdir ? qputenv("TMPDIR", tmpdir) : qunsetenv("TMPDIR");
        QDir(cache).removeRecursively();
        EXPECT_EQ(TempFolderPath(), cache + "/");
        EXPECT_TRUE(QDir(cache).exists());
    }
}

}  // namespace
}  // namespace brolk::platform
