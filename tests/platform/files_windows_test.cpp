/*
 * Checks that files meant for their owner alone carry Windows access rules naming just the current
 * user or the local system account. The helper reads the rules back from the system, and the test
 * applies it to a written file, the copy set aside as unreadable, the sandbox's folder, and a file
 * opened to everyone and then restricted.
 */
#include <windows.h>

#include <aclapi.h>
#include <gtest/gtest.h>

#include "platform/environment.h"
#include "platform/file_rights.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

// Whether the file's rules name anyone but this user and the system itself.
bool admits_others(const Path& path) {
    // TOKEN_USER points to a SID stored behind it in the same buffer, hence the extra room and the
    // alignment.
    alignas(TOKEN_USER) char user[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    EXPECT_TRUE(GetTokenInformation(GetCurrentProcessToken(), TokenUser, user, sizeof user, &size));

    ACL* rules = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                          &rules, nullptr, &descriptor);
    // Without a DACL Windows grants everyone full access, so null counts as admitting others.
    bool others = rules == nullptr;
    void* rule = nullptr;
    for (DWORD i = 0; !others && GetAce(rules, i, &rule); ++i) {
        const PSID who = &static_cast<ACCESS_ALLOWED_ACE*>(rule)->SidStart;
        others = !EqualSid(who, reinterpret_cast<TOKEN_USER*>(user)->User.Sid) &&
                 !IsWellKnownSid(who, WinLocalSystemSid);
    }
    // The rules lie inside the descriptor, so it is freed after the loop.
    LocalFree(descriptor);
    return others;
}

TEST(WindowsFiles, WhatIsPrivateAdmitsOnlyItsOwner) {
    const Sandbox sandbox;
    const Path file = sandbox.data("fuentes.toml");
    ASSERT_TRUE(write_file(file, "clave", FileAccess::OwnerOnly));
    ASSERT_TRUE(keep_unreadable_file(file, FileAccess::OwnerOnly));
    EXPECT_FALSE(admits_others(file));
    EXPECT_FALSE(admits_others(sandbox.data("fuentes.toml.ilegible")));
    EXPECT_FALSE(admits_others(sandbox.root()));

    const Path shared = sandbox.data("compartido");
    sandbox.write(shared, "clave");
    // A null DACL opens the file to everyone; the next check shows that the helper notices.
    SetNamedSecurityInfoW(std::wstring(shared).data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                          nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(admits_others(shared));
    restrict_to_owner(shared);
    EXPECT_FALSE(admits_others(shared));
}

}  // namespace
}  // namespace quilora::test
