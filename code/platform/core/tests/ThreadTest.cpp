/*
 * Checks the thread wrapper's exit code, joining and detaching, using promises instead of sleeps
 * to hold a routine at a known point.
 */
#include "platform/core/Thread.h"

#include <gtest/gtest.h>

#include <future>

TEST(Thread, ExitCodeIsStillActiveUntilTheRoutineEnds)
{
    std::promise<void> go;
    auto started = go.get_future().share();
    plat::Thread thread([started] {
        started.wait();
        return 7u;
    });
    EXPECT_EQ(thread.ExitCode(), plat::Thread::StillActive);
    EXPECT_EQ(plat::Thread::StillActive, 259u);
    // The routine is still blocked on the promise, so a join with no waiting time must report
    // failure.
    EXPECT_FALSE(thread.Join(0));
    go.set_value();
    EXPECT_TRUE(thread.Join(60000));
    EXPECT_TRUE(thread.Finished());
    EXPECT_EQ(thread.ExitCode(), 7u);
}

TEST(Thread, DetachedThreadOutlivesItsObject)
{
    std::promise<void> go;
    std::promise<void> done;
    auto doneFuture = done.get_future();
    {
        plat::Thread thread([g = go.get_future().share(), &done] {
            g.wait();
            done.set_value();
            return 0u;
        });
        thread.Detach();
    }
    // Released only after the Thread object is gone. Waiting for done afterwards also keeps that
    // promise alive while the routine uses it by reference.
    go.set_value();
    doneFuture.wait();
    EXPECT_TRUE(plat::SetProcessPriority(0));
    EXPECT_TRUE(plat::SetCurrentThreadPriority(0));
}
