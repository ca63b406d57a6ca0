#include <gmock/gmock.h>

#include <algorithm>
#include <regex>
#include <set>

#include "stand_in.h"

namespace quilora::test {
namespace {

using Files = WithStandIn;

// Hidden entries are counted too, so a temporary copy left behind would show up.
auto count_entries(const Path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

TEST_F(Files, BytesComeBackFromAFolderThatDidNotExist) {
    const Path file = sandbox.data("año 🔩/sesión.json");
    // The length is given because the text has a zero byte inside. Windows text mode would alter
    // the line ends or stop at 0x1a, so this needs binary reading and writing.
    const std::string bytes("a\r\n\0\x1a\xff\n", 7);
    EXPECT_EQ(read_file(file).error().text, "no existe el archivo o la carpeta");
    // The longer content goes first, so that a rewrite which did not shorten the file would leave
    // a tail.
    ASSERT_TRUE(write_file(file, "una versión anterior y más larga"));
    ASSERT_TRUE(write_file(file, bytes));
    EXPECT_EQ(read_file(file).value_or(""), bytes);
    EXPECT_EQ(count_entries(file.parent_path()), 1);
    EXPECT_EQ(path_text(file.parent_path().filename()), "año 🔩");
}

TEST_F(Files, AFailedWriteIsReportedAndLeavesNothing) {
    sandbox.write(sandbox.data("carpeta/archivo"), "intacto");
    // The first target is a folder and the second has a file where its parent folder should be;
    // neither attempt may leave a temporary copy beside them.
    EXPECT_FALSE(write_file(sandbox.data("carpeta"), "x"));
    EXPECT_FALSE(write_file(sandbox.data("carpeta/archivo/dentro"), "x"));
    EXPECT_FALSE(read_file(sandbox.data("carpeta")));
    EXPECT_EQ(sandbox.read(sandbox.data("carpeta/archivo")), "intacto");
    EXPECT_EQ(count_entries(get_data_dir()), 1);
}

TEST_F(Files, AFileThatAnotherProcessHasOpenForAMomentIsStillReplaced) {
    const Path file = sandbox.data("sesion.json");
    sandbox.write(file, "antes");
    const auto reader = ChildProcess::start(stand_in("peek"));
    ASSERT_TRUE(reader) << reader.error().text;
    // Waiting for the child's signal makes the write start only after the other process has begun
    // its part.
    ASSERT_TRUE(appears("peeking"));
    EXPECT_TRUE(write_file(file, "después"));
    EXPECT_EQ(sandbox.read(file), "después");
}

TEST_F(Files, ReadersAndKilledWritersSeeOnlyWholeFiles) {
    const Path file = sandbox.data("rewritten");
    const auto is_whole = [&] {
        const std::string bytes = sandbox.read(file);
        // A whole version is 1 MiB of one repeated byte, so a cut file or a mix of two versions
        // cannot match.
        return !bytes.empty() && bytes == std::string(1 << 20, bytes.front());
    };
    // Few rounds: Wine on a busy machine takes seconds to start each writer.
    for (const int reads : {0, 2, 5, 11}) {
        const auto before = file_stamp(file);
        {
            const auto writer = ChildProcess::start(stand_in("rewrite"));
            // A changed stamp shows that the writer has begun replacing the file. The reads that
            // follow then let it run for a different time in each round before the end of the
            // block kills it.
            ASSERT_TRUE(eventually([&] { return file_stamp(file) != before; }));
            for (int i = 0; i < reads; ++i) ASSERT_TRUE(is_whole());
        }
        ASSERT_TRUE(is_whole());
    }
}

TEST_F(Files, OnlyTheCopiesOfWritersThatEndedBeforePuttingThemInPlaceAreRemoved) {
    namespace fs = std::filesystem;
    const Path folder = get_data_dir();
    const auto copies = [&] {
        std::set<Path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = path_text(entry.path().filename());
            if (entry.is_regular_file() &&
                std::regex_match(name, std::regex(R"(\.[0-9a-f]{16}\.tmp)"))) {
                found.insert(entry.path());
            }
        }
        return found;
    };
    const auto hold_copy = [&](const std::string& signal) {
        Command command = stand_in("hold-copy");
        command.arguments.push_back(signal);
        auto writer = ChildProcess::start(command);
        EXPECT_TRUE(writer && appears(signal));
        return writer;
    };
    // Writers stopped between writing their copy and putting it in place: one killed, one alive.
    { const auto killed = hold_copy("uno"); }
    // The killed writer's copy is noted before the second writer starts, so that taking it out of
    // the next listing leaves exactly the live writer's one.
    const std::set<Path> abandoned = copies();
    ASSERT_EQ(abandoned.size(), 1u);
    std::optional live = hold_copy("dos");
    std::set<Path> held = copies();
    held.erase(*abandoned.begin());
    ASSERT_EQ(held.size(), 1u);
    // Each of these misses the pattern of a dot, 16 lowercase hexadecimal digits and .tmp in one
    // respect, such as 15 or 17 digits, and must survive. The folder below has a matching name but
    // is not a regular file.
    const char* others[] = {".0123456789ABCDEF.tmp",  ".0123456789abcdef.tmp.1",
                            "0123456789abcdef.tmp",   ".0123456789abcde.tmp",
                            ".0123456789abcdef0.tmp", "sesion.json.ilegible"};
    for (const char* name : others) sandbox.write(folder / name, "x");
    fs::create_directory(folder / ".fedcba9876543210.tmp");

    // A copy written a moment ago may be one whose writer has yet to hold it.
    const Path begun = folder / ".0123456789abcdef.tmp";
    sandbox.write(begun, "");
    remove_abandoned_copies(folder);
    EXPECT_TRUE(fs::exists(begun));
    // With an age of zero the recent copy loses its protection and goes, along with the killed
    // writer's. The live writer's copy stays because it is still held.
    remove_abandoned_copies(folder, std::chrono::seconds(0));
    EXPECT_EQ(copies(), held);
    for (const char* name : others) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder / ".fedcba9876543210.tmp"));

    // Ending the live writer lets go of its copy, which then counts as abandoned.
    live.reset();
    remove_abandoned_copies(folder, std::chrono::seconds(0));
    EXPECT_THAT(copies(), testing::IsEmpty());
}

TEST_F(Files, EveryWriteGetsANewStamp) {
    const Path file = sandbox.data("sesion.json");
    std::vector<std::optional<FileStamp>> seen = {file_stamp(file)};
    EXPECT_EQ(seen.front(), std::nullopt);
    for (int i = 0; i < 20; ++i) {
        // The content is the same every time, so a stamp resting only on size or bytes would
        // repeat.
        sandbox.write(file, "igual");
        EXPECT_EQ(std::ranges::count(seen, file_stamp(file)), 0);
        seen.push_back(file_stamp(file));
    }
    EXPECT_EQ(file_stamp(file), seen.back());
}

TEST_F(Files, AnUnreadableFileIsKeptWithoutReplacingAnEarlierCopy) {
    const Path file = sandbox.data("sesion.json");
    // Having no file to keep counts as success; a folder in its place, at the end, does not.
    EXPECT_TRUE(keep_unreadable_file(file));
    for (const char* bytes : {"{uno", "{dos"}) {
        sandbox.write(file, bytes);
        EXPECT_TRUE(keep_unreadable_file(file));
    }
    EXPECT_EQ(sandbox.read(sandbox.data("sesion.json.ilegible")), "{uno");
    EXPECT_EQ(sandbox.read(sandbox.data("sesion.json.ilegible.2")), "{dos");
    EXPECT_EQ(sandbox.read(file), "{dos");
    EXPECT_FALSE(keep_unreadable_file(get_data_dir()));
}

TEST_F(Files, TheFirstCandidateThatIsAFileIsFound) {
    for (const char* name : {"a", "b"}) sandbox.write(sandbox.data(name), "");
    // The order of the list decides, not that of the names: the folder and the missing file are
    // passed over, and "b" is found before "a".
    EXPECT_EQ(find_existing_file(
                  {get_data_dir(), sandbox.data("no"), sandbox.data("b"), sandbox.data("a")}),
              sandbox.data("b"));
    EXPECT_EQ(find_existing_file({get_data_dir()}), std::nullopt);
}

TEST_F(Files, ALockKeepsThreadsFromLosingEachOthersChanges) {
    const Path file = sandbox.data("cuenta");
    std::vector<std::jthread> threads;
    for (int i = 0; i < 12; ++i) {
        threads.emplace_back([&] {
            // Reading, adding and writing back have to happen under one lock. Otherwise two
            // threads could read the same text, and one "x" of the twelve would be lost.
            const auto lock = FileLock::acquire(file, Milliseconds(30'000));
            sandbox.write(file, sandbox.read(file) + "x");
        });
    }
    // Clearing the vector joins the threads, so the count is read after the last write.
    threads.clear();
    EXPECT_EQ(sandbox.read(file).size(), 12u);
}

TEST_F(Files, WaitingForALockIsBoundedAndALockDiesWithItsProcess) {
    {
        const auto holder = ChildProcess::start(stand_in("hold"));
        ASSERT_TRUE(holder_starts());
        // The wait has to start once the child holds the lock, or this call could win it. After 10
        // ms it gives up with an error instead of blocking.
        const auto refused = FileLock::acquire(sandbox.data("held"), Milliseconds(10));
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().text, "otro programa está usando el archivo");
    }
    // The holder ended with the block above, so its lock must no longer stand in the way.
    EXPECT_TRUE(FileLock::acquire(sandbox.data("held")));
}

}  // namespace
}  // namespace quilora::test
