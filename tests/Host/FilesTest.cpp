/*
 * Exercises the file, directory and data object functions of the simulated runtime against real
 * directories. Most tests call a function block once through call() and look at the copy that
 * comes back. Others let a child process die in the middle of a write, then start a second
 * controller on the same directory and check what it restored. These depend on the parent owning
 * the temporary directory, so that it outlives the child.
 */
#include "tests/Support/PlcTest.h"

#include <csignal>
#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace kora::Test {
namespace {

using namespace Host;
using namespace Runtime;
using namespace testing;

constexpr char const* DISK = "Disk";

// Works on a copy of the inputs and returns it with the outputs filled in, so a call and the check
// of its result fit into one expression.
template <class Block>
Block call(void (*function)(Block*), Block block)
{
    callOnce(function, block);
    return block;
}

// Drops the status; a failed creation shows only in the later use of the handle.
Handle create(char const* name)
{
    return call(FileCreate, {.device = DISK, .name = name}).handle;
}

Answer write(Handle file, std::uint32_t offset, std::string_view bytes)
{
    auto const length = static_cast<std::uint32_t>(bytes.size());
    return call(FileWrite, {.handle = file, .offset = offset, .source = bytes.data(), .length = length})
        .status;
}

Answer close(Handle file)
{
    return call(FileClose, {.handle = file}).status;
}

class Files : public PlcTest {
protected:
    // The device lies one level below "outer", so that a file beside it can be watched without
    // leaving the scratch directory.
    Device& disk = plc.device(DISK, scratch.path() / "outer" / "disk");
};

TEST_F(Files, NoNameLeavesItsDevice)
{
    auto const outer = scratch.path() / "outer";
    writeFile(outer / "secret", "kept");
    // Gives the renames an existing source, so that a refusal is due to the new name alone.
    writeFile(disk.directory() / "file", "");
    std::string const absolute = outer / "secret";

    // Parent directories with either slash, a way out through a subdirectory, a leading backslash
    // and an absolute path all have to be refused, whether the name is the source or the target of
    // a call.
    for (char const* name :
         {"../secret", "..\\secret", "a/../../secret", "..", "\\secret", absolute.c_str()}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(call(FileOpen, {.device = DISK, .name = name}).status, INVALID_NAME);
        EXPECT_EQ(call(FileCreate, {.device = DISK, .name = name}).status, INVALID_NAME);
        EXPECT_EQ(call(FileDelete, {.device = DISK, .name = name}).status, INVALID_NAME);
        EXPECT_EQ(call(FileRename, {.device = DISK, .oldName = "file", .newName = name}).status,
                  INVALID_NAME);
        EXPECT_EQ(call(FileRename, {.device = DISK, .oldName = name, .newName = "x"}).status, INVALID_NAME);
        EXPECT_EQ(call(DirDeleteEx, {.device = DISK, .name = name}).status, INVALID_NAME);
    }
    // These stand for the device's own directory, which must be neither created as a file nor
    // deleted.
    for (char const* name : {"", ".", "./"}) {
        EXPECT_NE(call(FileCreate, {.device = DISK, .name = name}).status, DONE);
        EXPECT_NE(call(DirDeleteEx, {.device = DISK, .name = name}).status, DONE);
    }
    EXPECT_EQ(call(FileOpen, {.device = "Other", .name = "file"}).status, DEVICE_UNKNOWN);
    // After all the calls nothing was added, moved or deleted, inside the device or beside it.
    EXPECT_THAT(fileNames(outer), ElementsAre("disk", "secret"));
    EXPECT_THAT(fileNames(disk.directory()), ElementsAre("file"));
}

TEST_F(Files, NothingIsOverwrittenOrReadShort)
{
    writeFile(disk.directory() / "a..b", "one");
    writeFile(disk.directory() / "c", "two");
    EXPECT_EQ(call(FileCreate, {.device = DISK, .name = "c"}).status, FILE_EXISTS);
    // Two dots within a name are allowed: the answer complains about the existing target, not
    // about an invalid name.
    EXPECT_EQ(call(FileRename, {.device = DISK, .oldName = "a..b", .newName = "c"}).status, FILE_EXISTS);
    EXPECT_EQ(call(FileOpen, {.device = DISK, .name = "d"}).status, FILE_NOT_FOUND);

    auto const file = call(FileOpen, {.device = DISK, .name = "c"});
    EXPECT_EQ(file.length, 3U);
    char bytes[4] = {};
    EXPECT_EQ(call(FileRead, {.handle = file.handle, .destination = bytes, .length = 3}).status, DONE);
    EXPECT_STREQ(bytes, "two");
    // Offset 1 and length 3 end at byte 4 of a file of 3 bytes. The call fails rather than deliver
    // the two bytes that are there.
    EXPECT_NE(call(FileRead, {.handle = file.handle, .offset = 1, .destination = bytes, .length = 3}).status,
              DONE);
    EXPECT_EQ(close(file.handle), DONE);
    EXPECT_EQ(close(file.handle), INVALID_HANDLE);
}

TEST_F(Files, AListingHoldsEveryFileWithTheControllersDate)
{
    plc.clock().setDate(Date{1'000'000s});
    close(create("old"));
    Handle const written = create("written");
    // The later write moves the date of this file to 1,000,000 + 5 seconds, while "old" keeps the
    // date of its creation.
    plc.runFor(5s);
    write(written, 0, "x");
    close(written);
    call(DirCreate, {.device = DISK, .name = "folder"});

    DirectoryEntry entry{};
    Handle const directory = call(DirOpen, {.device = DISK, .path = "."}).handle;
    auto const read = [&](std::uint8_t step) {
        return call(DirReadEx,
                    {.handle = directory, .entry = &entry, .entrySize = sizeof entry, .step = step});
    };
    // The second round uses the same handle and has to see the same list, which shows that
    // rewinding starts over.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::pair<std::string, std::uint32_t>> listed;
        for (read(REWIND_DIRECTORY); read(NEXT_ENTRY).status == DONE;)
            listed.emplace_back(entry.name, entry.date);
        // The folder is not listed, and the file written last comes first.
        EXPECT_THAT(listed, ElementsAre(Pair("written", 1'000'005), Pair("old", 1'000'000)));
    }
    call(DirClose, {.handle = directory});
}

TEST_F(Files, FaultsStrikeWhereTheyAreAskedFor)
{
    Handle const file = create("file");
    disk.failCall(2);
    // The elements of a braced list are evaluated from left to right, so the writes take place in
    // the order shown. Only the second call fails, and the same offset can be written again
    // afterwards.
    EXPECT_THAT((std::array{write(file, 0, "a"), write(file, 1, "x"), write(file, 1, "b")}),
                ElementsAre(DONE, DEVICE_FAILED, DONE));
    // Busy from the next call on, for two calls.
    disk.answerBusy(1, FileCall::Any, 2);
    EXPECT_THAT((std::array{write(file, 2, "x"), write(file, 2, "x"), write(file, 2, "c")}),
                ElementsAre(STILL_BUSY, STILL_BUSY, DONE));
    // There is room for three more bytes. "de" takes two, "xx" no longer fits, and after that even
    // a single byte is refused until the device is repaired.
    disk.failWritesAfter(3);
    EXPECT_THAT((std::array{write(file, 3, "de"), write(file, 5, "xx"), write(file, 5, "x")}),
                ElementsAre(DONE, DEVICE_FULL, DEVICE_FULL));
    disk.repair();

    // The fault waits for its kind of call: the write passes, the close fails and leaves the
    // handle open.
    disk.failCall(1, FileCall::Close);
    EXPECT_EQ(write(file, 5, "f"), DONE);
    EXPECT_TRUE(disk.isFaultPending());
    EXPECT_EQ(close(file), DEVICE_FAILED);
    EXPECT_EQ(disk.openHandles(), 1U);

    disk.vanish();
    EXPECT_EQ(write(file, 6, "x"), DEVICE_UNKNOWN);
    EXPECT_EQ(close(file), DONE);
    // Failed and busy writes count too: three times three, then one before the failed close and
    // one after the device vanished.
    EXPECT_EQ(disk.calls(FileCall::Write), 11U);
    EXPECT_EQ(readFile(disk.directory() / "file"), "abcdef");
}

/// A limit on the size of files cuts a write short. The attempt to go on then fails, or raises a signal.
class CutWrite : public testing::Test {
protected:
    static constexpr rlim_t SIZE_LIMIT = 100'000;

    // Runs in the child process of a death test, so neither the size limit nor the signal handler
    // affects the tests that follow. It leaves through _Exit, which skips the destructor of the
    // controller.
    void runProcess(void (*atTheCut)(int))
    {
        Plc plc(directory.path());
        plc.device(DISK);
        Handle const file = create("file");
        write(file, 0, "whole rows");
        std::signal(SIGXFSZ, atTheCut);
        rlimit const limit{SIZE_LIMIT, SIZE_LIMIT};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Starts at offset 5, inside "whole rows". Of the 200,000 bytes 99,995 fit below the
        // limit, so undoing has to bring back the overwritten bytes as well as the old length.
        std::_Exit(write(file, 5, std::string(2 * SIZE_LIMIT, 'x')) == DEVICE_FAILED ? 0 : 1);
    }

    TemporaryDirectory const directory;
    std::filesystem::path const path = directory.path() / "devices" / DISK / "file";
};

TEST_F(CutWrite, IsUndoneAtOnceAfterAFailure)
{
    // With the signal ignored, the attempt to go on returns an error and the running controller
    // can undo the write itself.
    EXPECT_EXIT(runProcess(SIG_IGN), ExitedWithCode(0), "");
    EXPECT_EQ(readFile(path), "whole rows");
}

TEST_F(CutWrite, IsUndoneAtTheNextStartAfterAKill)
{
    EXPECT_EXIT(runProcess([](int) { std::raise(SIGKILL); }), KilledBySignal(SIGKILL), "");
    // Makes sure that the cut file was really left behind, so that the restart below has something
    // to undo.
    ASSERT_EQ(std::filesystem::file_size(path), SIZE_LIMIT);
    // Starting on the same directory is what restores the file.
    Plc const restarted(directory.path());
    EXPECT_EQ(readFile(path), "whole rows");
}

/// Ends the process with SIGSYS where it next sets a file's date. False where the system has no filter,
/// as under an emulator.
bool dieAtTheNextDate()
{
#ifdef __NR_utimensat_time64
    constexpr std::uint32_t WITH_64_BIT_TIME = __NR_utimensat_time64;
#else
    // Where there is no separate call for 64-bit time, both comparisons in the filter test the
    // same number.
    constexpr std::uint32_t WITH_64_BIT_TIME = __NR_utimensat;
#endif
    // Loads the number of the system call. The first jump skips one instruction on a match and
    // lands on the kill; the second falls through to the kill on a match and otherwise skips it to
    // reach the allow.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_utimensat, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, WITH_64_BIT_TIME, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog const program{.len = std::size(filter), .filter = filter};
    // Without this setting the kernel refuses a filter from an unprivileged process.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

/// A recorder finds its newest file by the dates, so a file never keeps the date of the operating system.
TEST(KilledWrite, IsUndoneWhenItsDateIsMissing)
{
    // Exit code by which the child reports that it did not die from the filter.
    constexpr int NO_FILTER = 2;
    TemporaryDirectory const directory;
    pid_t const child = fork();
    if (child == 0) {
        Plc plc(directory.path());
        plc.device(DISK);
        plc.clock().setDate(Date{1'000'000s});
        Handle const file = create("file");
        write(file, 0, "whole rows");
        // The second write would get another date, so the check at the end can tell which of the
        // two the file has.
        plc.clock().setDate(Date{1'000'005s});
        // The filter comes after the first write, which still needs to set its date. The second
        // write gets its bytes into the file and dies before the date follows.
        if (dieAtTheNextDate())
            write(file, 10, ", and more");
        std::_Exit(NO_FILTER);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == NO_FILTER)
        GTEST_SKIP() << "This system filters no system calls";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) << status;

    Plc const restarted(directory.path());
    std::filesystem::path const path = directory.path() / "devices" / DISK / "file";
    struct stat facts {};
    ASSERT_EQ(stat(path.c_str(), &facts), 0);
    EXPECT_EQ(readFile(path), "whole rows");
    // The date of the first write is back as well, not the time at which the system changed the
    // file.
    EXPECT_EQ(facts.st_mtime, 1'000'000);
}

TEST(DataObject, OutlivesAKillUnlessDeleted)
{
    TemporaryDirectory const directory;
    auto const runProcess = [&] {
        Plc const plc(directory.path());
        auto const kept = call(DatObjCreate, {.name = "kept$0", .length = 6, .memoryType = 3});
        call(DatObjWrite, {.identifier = kept.identifier, .offset = 1, .source = "ab", .length = 2});
        // Writes through the address, without a call. This byte has to survive the kill just like
        // those written by the function.
        reinterpret_cast<char*>(kept.address)[5] = 'z';
        call(DatObjDelete, {.identifier = call(DatObjCreate, {.name = "gone", .length = 1}).identifier});
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(runProcess(), KilledBySignal(SIGKILL), "");

    Plc const restarted(directory.path());
    ModuleEntry entry{};
    std::uint32_t next = 0;
    // Starts the listing at 0 and receives in `next` where to go on. The second call below finds
    // nothing more, so the deleted object did not return.
    ASSERT_EQ(MO_list(0, &next, &entry), DONE);
    EXPECT_EQ(entry.type, DATA_OBJECT_ENTRY);
    auto const found = call(DatObjInfo, {.name = entry.name});
    EXPECT_NE(MO_list(next, &next, &entry), DONE);
    EXPECT_EQ(found.memoryType, 3);
    // The length is given explicitly because the content holds nulls: "ab" from offset 1, "z" at
    // offset 5, and zeros where nothing was written.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(found.address), found.length), std::string("\0ab\0\0z", 6));

    // Offset 5 and length 2 would end at 7, beyond the 6 bytes of the object.
    EXPECT_NE(
        call(DatObjWrite, {.identifier = found.identifier, .offset = 5, .source = "ab", .length = 2}).status,
        DONE);
    // A name that is already taken, one that leads out of the directory, and an empty one.
    for (char const* name : {"kept$0", "../out", ""})
        EXPECT_NE(call(DatObjCreate, {.name = name, .length = 1}).status, DONE) << name;
}

} // namespace
} // namespace kora::Test
