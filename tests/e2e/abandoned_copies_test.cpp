#include <gmock/gmock.h>

#include <regex>

#include "platform/environment.h"
#include "support/program.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

namespace fs = std::filesystem;

void make_old(const Path& file) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

std::vector<Path> copies_in(const Path& folder) {
    std::vector<Path> copies;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (std::regex_match(path_text(entry.path().filename()),
                             std::regex(R"(\.[0-9a-f]{16}\.tmp)"))) {
            copies.push_back(entry.path());
        }
    }
    return copies;
}

// A process killed while it saved a large session leaves a hidden copy of it, and nothing else
// would ever take that copy away.
TEST(AbandonedCopies, TheNextRunRemovesThemAndLeavesWhatIsStillBeingWritten) {
    const Sandbox sandbox;
    const Path abandoned = sandbox.data(".3f9a0c17d2e4b685.tmp");
    sandbox.write(abandoned, std::string(10 << 20, ' '));
    make_old(abandoned);
    // A photo is saved as the session is.
    const Path photo = sandbox.data("imagenes/.5e0c2d7f9a1b3c48.tmp");
    sandbox.write(photo, std::string(1 << 20, 'p'));
    make_old(photo);
    const Path others[] = {sandbox.data(".3f9a0c17d2e4b685.tmp.anterior"),
                           sandbox.data(".notas.tmp"), sandbox.data("3f9a0c17d2e4b685.tmp"),
                           sandbox.data("sesion.json")};
    for (const Path& other : others) {
        sandbox.write(other, "{}");
        make_old(other);
    }
    // Begun a moment ago, by a writer that may have yet to hold it.
    const Path begun = sandbox.data(".00000000000000ff.tmp");
    sandbox.write(begun, "");
    // This process is a writer that goes on living, and its copy has waited long.
    auto writing = Replacement::write(sandbox.data("historial.json"), "{\"items\":{}}");
    ASSERT_TRUE(writing);
    std::vector<Path> held = copies_in(get_data_dir());
    std::erase_if(held, [&](const Path& copy) { return copy == abandoned || copy == begun; });
    ASSERT_EQ(held.size(), 1u);
    make_old(held.front());

    const ProcessOutput run = run_quilora({"--mcp"});
    EXPECT_EQ(run.exit_code, 0) << run.err;

    EXPECT_THAT(copies_in(get_data_dir()), testing::UnorderedElementsAre(begun, held.front()));
    EXPECT_THAT(copies_in(get_data_dir() / "imagenes"), testing::IsEmpty());
    for (const Path& other : others) EXPECT_EQ(sandbox.read(other), "{}");
    EXPECT_TRUE(writing->replace());
    EXPECT_EQ(sandbox.read(sandbox.data("historial.json")), "{\"items\":{}}");
}

}  // namespace
}  // namespace quilora::test
