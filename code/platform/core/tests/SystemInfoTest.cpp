/*
 * Checks the parsers for memory figures and mount tables on fixed text with known answers, then
 * runs the full query on the real machine, where just loose facts can be expected.
 */
#include "platform/core/SystemInfo.h"

#include <gtest/gtest.h>

TEST(SystemInfo, MemInfoFillsMemoryFigures)
{
    plat::SystemInfo info;
    plat::ParseMemInfo("MemTotal:       1000 kB\nMemFree:  100 kB\nMemAvailable:    250 kB\n"
                       "SwapTotal:  400 kB\nSwapFree: 300 kB\nCommitLimit: 900 kB\nCommitted_AS: 600 kB\n",
                       info);
    EXPECT_EQ(info.physTotalKb, 1000u);
    EXPECT_EQ(info.physAvailKb, 250u);
    // Load comes from the available figure, not the free one: 250 of 1000 kB available leaves 75
    // percent used. MemFree would have given 90.
    EXPECT_EQ(info.memoryLoad, 75);
    EXPECT_EQ(info.swapTotalKb, 400u);
    EXPECT_EQ(info.swapAvailKb, 300u);
    EXPECT_EQ(info.virtTotalKb, 900u);
    // The commit limit less what is committed: 900 - 600 = 300.
    EXPECT_EQ(info.virtAvailKb, 300u);

    plat::SystemInfo empty;
    plat::ParseMemInfo("", empty);
    // With no total, the load must be 0 and not a division by zero.
    EXPECT_EQ(empty.memoryLoad, 0);
}

TEST(SystemInfo, MountOfAPath)
{
    // Mount tables write a space in a path as the octal escape \040.
    auto mounts = plat::ParseMounts("/dev/sda1 / ext4 rw 0 0\n"
                                    "tmpfs /tmp tmpfs rw 0 0\n"
                                    "/dev/sdb1 /media/my\\040disk vfat rw 0 0\n"
                                    "/dev/sdc1 /tmp ext4 rw 0 0\n");
    ASSERT_EQ(mounts.size(), 4u);
    EXPECT_EQ(mounts[2].mountPoint, "/media/my disk");
    // The later mount on /tmp covers the earlier one, so sdc1 wins. /tmpx shares the letters but
    // not the folder, and falls to the root mount.
    struct Case {
        const char* path;
        const char* device;
    } cases[] = {
        {"/home/u", "/dev/sda1"}, {"/tmp", "/dev/sdc1"}, {"/tmp/x", "/dev/sdc1"},
        {"/tmpx", "/dev/sda1"},   {"/media/my disk/a", "/dev/sdb1"},
    };
    for (const auto& c : cases) {
        const plat::MountEntry* m = plat::FindMount(mounts, c.path);
        ASSERT_NE(m, nullptr) << c.path;
        EXPECT_EQ(m->device, c.device) << c.path;
    }
}

TEST(SystemInfo, QueryThisMachine)
{
    plat::SystemInfo info = plat::QuerySystemInfo({"/", "/"});
    EXPECT_FALSE(info.osName.empty());
    EXPECT_GT(info.physTotalKb, 0u);
    // Both paths lie on the same mount, which is listed once.
    ASSERT_EQ(info.volumes.size(), 1u);
    EXPECT_EQ(info.volumes[0].mountPoint, "/");
    EXPECT_GT(info.volumes[0].totalMb, 0u);
}
