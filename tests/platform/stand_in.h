/*
 * Lets tests start a helper program by role and follow it through marker files and a lock in the
 * sandbox's data folder.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/environment.h"
#include "platform/file_lock.h"
#include "platform/process.h"
#include "support/sandbox.h"
#include "support/waiting.h"

namespace quilora::test {

// For tests with a second process; stand_in/main.cpp has its roles.
class WithStandIn : public testing::Test {
protected:
    static Command stand_in(std::string role) {
        return {executable_path().replace_filename(STAND_IN_NAME), {std::move(role)}};
    }

    bool appears(std::string_view name) const {
        return eventually([&] { return file_stamp(sandbox.data(name)).has_value(); });
    }

    bool holder_starts() const { return appears("holding"); }
    // The holder lives while its lock cannot be taken. Before it starts the lock is free too, so
    // wait for holder_starts before holder_ends.
    bool holder_lives() const { return !FileLock::acquire(sandbox.data("held"), {}); }
    bool holder_ends() const {
        return eventually([&] { return !holder_lives(); });
    }

    Sandbox sandbox;
};

}  // namespace quilora::test
