/*
 * Puts missing, sound, broken and unreadable files at one path in a sandbox, then reads and saves
 * through the data file functions. The outcome is checked on disk: the saved text at the path, and
 * the replaced bytes under the same name plus .ilegible. Reading and writing share one parser, so
 * a test steers them by what lies at the path.
 */
#include "model/data_file.h"

#include <gmock/gmock.h>

#include "base/json.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

namespace fs = std::filesystem;

class DataFile : public testing::Test {
protected:
    std::optional<Json> read() const { return read_data_file(path, parse_json_value); }
    Result<void> write(std::string text) const {
        return write_data_file(path, std::move(text), parse_json_value);
    }
    std::string kept(std::string_view suffix = "") const {
        return sandbox.read(sandbox.data(fmt::format("datos.json.ilegible{}", suffix)));
    }

    Sandbox sandbox;
    Path path = sandbox.data("datos.json");
};

TEST_F(DataFile, KeepsNoCopyOfAMissingOrSoundFile) {
    EXPECT_FALSE(read());
    ASSERT_TRUE(write("[1]"));
    ASSERT_TRUE(write("[2]"));
    EXPECT_EQ(sandbox.read(path), "[2]");
    EXPECT_EQ(kept(), "");
}

TEST_F(DataFile, KeepsEachBrokenFileAsideOnce) {
    // The first text has a trailing comma; the second has the shape of JSON, but its lone byte E9
    // is not valid UTF-8. Saving [2] over the sound [1] makes no copy, so nothing reaches .3.
    for (const char* broken : {"[1,]", "[\"caf\xE9\"]"}) {
        sandbox.write(path, broken);
        ASSERT_TRUE(write("[1]"));
        ASSERT_TRUE(write("[2]"));
    }
    EXPECT_EQ(sandbox.read(path), "[2]");
    EXPECT_EQ(kept(), "[1,]");
    EXPECT_EQ(kept(".2"), "[\"caf\xE9\"]");
    EXPECT_EQ(kept(".3"), "");
}

TEST_F(DataFile, DoesNotReplaceABrokenFileThatCannotBeKept) {
    // A name so long that ".ilegible" no longer fits behind it.
    path = sandbox.data(std::string(250, 'n'));
    sandbox.write(sandbox.data("roto"), "[1,]");
    fs::rename(sandbox.data("roto"), path);

    // 250 letters fit in the 255 bytes usual for a file name, but 250 + 9 do not, so the copy
    // fails and the old bytes must stay.
    const Result<void> written = write("[]");
    ASSERT_FALSE(written);
    EXPECT_THAT(written.error().text, testing::HasSubstr("no se pudo apartar"));
    EXPECT_EQ(sandbox.read(path), "[1,]");
}

TEST_F(DataFile, KeepsAFileThatCouldNotBeReadWhenItWasNeeded) {
    // A directory here makes the read fail although something exists, unlike a missing file.
    fs::create_directories(path);
    EXPECT_FALSE(read());
    EXPECT_FALSE(inspect_data_file(path, parse_json_value));
    EXPECT_FALSE(write("[]"));

    // It reads now, but what gets saved was built without it.
    fs::remove(path);
    sandbox.write(path, "[1]");
    ASSERT_TRUE(write("[]"));
    EXPECT_EQ(kept(), "[1]");
}

TEST_F(DataFile, ReportsAFailedWrite) {
    sandbox.write(path, "[]");
    // The parent is now a regular file, so nothing can be created below it.
    path /= "dentro.json";
    const Result<void> written = write("[]");
    ASSERT_FALSE(written);
    EXPECT_THAT(written.error().text, testing::StartsWith("No se pudo guardar dentro.json: "));
}

}  // namespace
}  // namespace quilora::test
