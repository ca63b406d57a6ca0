/*
 * Checks what POSIX permissions and symbolic links need from file writing: private files stay
 * private through copies and rewrites, and a link stays a link.
 */
#include <gtest/gtest.h>

#include "support/sandbox.h"

namespace quilora::test {
namespace {

namespace fs = std::filesystem;

bool is_owner_only(const Path& path) {
    return (fs::status(path).permissions() & ~fs::perms::owner_all) == fs::perms::none;
}

TEST(PosixFiles, WhatIsPrivateIsSoForItsCopiesAndAfterAnyWrite) {
    const Sandbox sandbox;
    const Path file = sandbox.data("fuentes.toml");
    sandbox.write(file, "clave");
    fs::permissions(file, fs::perms::others_read, fs::perm_options::add);

    ASSERT_TRUE(keep_unreadable_file(file, FileAccess::OwnerOnly));
    EXPECT_TRUE(is_owner_only(sandbox.data("fuentes.toml.ilegible")));
    // The order matters: the first write makes the file private, and the second, with usual
    // access, must not open it up again.
    for (const auto access : {FileAccess::OwnerOnly, FileAccess::Usual}) {
        ASSERT_TRUE(write_file(file, "clave", access));
        EXPECT_TRUE(is_owner_only(file));
    }
    EXPECT_TRUE(is_owner_only(sandbox.root()));
}

TEST(PosixFiles, WritingThroughALinkKeepsTheLink) {
    const Sandbox sandbox;
    const Path link = sandbox.root() / "enlace";
    // The target is relative to the link's own folder and does not exist yet, nor does its
    // directory, so the first write has to create both.
    fs::create_symlink("nube/sesion.json", link);
    for (const char* bytes : {"aún no existía", "ya existía"}) {
        ASSERT_TRUE(write_file(link, bytes));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(sandbox.read(sandbox.root() / "nube/sesion.json"), bytes);
    }
}

}  // namespace
}  // namespace quilora::test
