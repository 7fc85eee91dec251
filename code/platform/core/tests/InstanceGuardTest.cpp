/*
 * Checks the single-instance guard: guards in one process play separate starts of a program,
 * sharing a runtime folder set through XDG_RUNTIME_DIR, and a refused start leaves a request that
 * the running one takes.
 */
#include "platform/core/InstanceGuard.h"

#include "platform/core/testing/PlatTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using plat::InstanceGuard;

TEST(InstanceGuard, SecondStartAsksTheFirstToRaise)
{
    testkit::TempDir dir;
    chmod(dir.Dir().string().c_str(), 0700);
    testkit::ScopedEnv env("XDG_RUNTIME_DIR", dir.Dir().string());

    InstanceGuard first;
    ASSERT_EQ(first.Acquire("Vorn"), InstanceGuard::Result::Acquired);
    EXPECT_FALSE(InstanceGuard::TakeRaiseRequest());

    InstanceGuard second;
    EXPECT_EQ(second.Acquire("Vorn"), InstanceGuard::Result::AlreadyRunning);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(InstanceGuard::TakeRaiseRequest());
    EXPECT_FALSE(InstanceGuard::TakeRaiseRequest()); // served once

    // Another name is another application.
    InstanceGuard other;
    // The slash shows that an application name need not be usable as a file name.
    EXPECT_EQ(other.Acquire("Other/Game"), InstanceGuard::Result::Acquired);

    first.Release();
    // A refused guard can be tried again once the holder lets go.
    EXPECT_EQ(second.Acquire("Vorn"), InstanceGuard::Result::Acquired);
}

TEST(InstanceGuard, RefusesARuntimeFolderOthersCanReach)
{
    testkit::TempDir dir;
    // 0777 opens the folder to other users, which must give Unavailable, not a lock in a shared
    // place.
    chmod(dir.Dir().string().c_str(), 0777);
    testkit::ScopedEnv env("XDG_RUNTIME_DIR", dir.Dir().string());
    InstanceGuard guard;
    EXPECT_EQ(guard.Acquire("Vorn"), InstanceGuard::Result::Unavailable);
    EXPECT_FALSE(guard.Held());
}
