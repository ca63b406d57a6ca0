/*
 * Checks what the program takes from its surroundings: the data folder from environment variables,
 * programs from the folders of PATH, and which addresses may be handed over for opening.
 */
#include "platform/desktop.h"
#include "stand_in.h"

namespace quilora::test {
namespace {

using Environment = WithStandIn;

TEST_F(Environment, TheDataFolderFollowsTheVariablesAtEveryCall) {
    // An empty APPDATA still counts as set and gives a relative path. Only when it is absent does
    // HOME serve, with .config added, and without either the folder hangs from the current one.
    const struct {
        std::optional<std::string_view> app_data, home;
        std::string_view expected;
    } cases[] = {
        {"José Ñúñez", "casa", "José Ñúñez/Morvane/Quilora"},
        {"", "casa", "Morvane/Quilora"},
        {std::nullopt, "casa", "casa/.config/Morvane/Quilora"},
        {std::nullopt, std::nullopt, "./Morvane/Quilora"},
    };
    for (const auto& c : cases) {
        const ScopedEnv app_data("APPDATA", c.app_data);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(get_data_dir(), to_path(c.expected));
    }
}

TEST_F(Environment, AProgramIsFoundInTheFoldersOfPath) {
    const Path program = stand_in("").program;
    const std::string name = path_text(program.stem());
    // A folder with the program's name comes first in PATH, followed by an empty entry; the search
    // must pass over both.
    std::filesystem::create_directory(sandbox.root() / program.filename());
    const ScopedEnv path(
        "PATH", fmt::format("{1}{0}{0}{2}", current_system() == System::Windows ? ';' : ':',
                            path_text(sandbox.root()), path_text(program.parent_path())));
    EXPECT_EQ(find_on_path(name), program);
    EXPECT_EQ(find_on_path("no-existe"), std::nullopt);
}

TEST(Desktop, OnlyWebAndTelephoneAddressesAreOpenable) {
    for (const char* address : {"https://t.example/?a&b", "HTTP://t.example", "tel:+5255"}) {
        EXPECT_TRUE(is_openable_address(address)) << address;
    }
    // The scheme has to stand at the very start and be followed by both slashes for the web, and a
    // line break anywhere rules the address out.
    for (const char* address :
         {"", "calc.exe", "file:///C:/x.bat", "\\\\host\\x.exe", "ms-msdt:/id",
          "javascript://http://", "http:x.exe", "https://t.example/\nx"}) {
        EXPECT_FALSE(is_openable_address(address)) << address;
    }
}

}  // namespace
}  // namespace quilora::test
