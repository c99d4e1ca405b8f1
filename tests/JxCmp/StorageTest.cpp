/*
 * Checks files on a device and the layers built on them: buffering, path rules, replacement by way
 * of a draft, and streams that cipher and digest. Tests write through the library and then look at
 * the same directory from the host, so that its reports are compared with what is on the disk.
 */
#include "JxCmp/StatusWords.h"
#include "JxCmp/Storage/AesStreams.h"
#include "JxCmp/Storage/Draft.h"
#include "JxCmp/Storage/FileDevice.h"
#include "JxCmp/Storage/FileStreams.h"
#include "JxCmp/Storage/Filesystem.h"
#include "JxCmp/Storage/Sha256Streams.h"
#include "tests/JxCmp/FrameworkTest.h"

#include <numeric>

namespace kora::Test {
namespace {

using namespace Storage;
using Host::FileCall;

constexpr Status DEVICE_FAILED = Status::fromRuntime(Host::DEVICE_FAILED);

class Files : public FrameworkTest {
protected:
    static Status write(File& file, std::string const& text)
    {
        return file.write(text.data(), static_cast<std::uint32_t>(text.size()));
    }

    Host::Device& device = plc.device("Disk");
    std::filesystem::path const path = device.directory() / "a";
};

TEST_F(Files, BufferGathersWritesAndIsPartOfTheContent)
{
    File file(8, "a", "Disk");
    device.answerBusy(1, FileCall::Write, 3);
    for (char const* piece : {"abc", "def", "ghi", "0123456789", "xy"})
        EXPECT_EQ(write(file, piece), Status{});
    // The ten-byte piece is larger than the buffer of 8, so it and the nine bytes before it have
    // gone out, 19 in all. The two of `xy` still wait in the buffer, yet count in `content` and
    // `size`.
    EXPECT_EQ(readFile(path), "abcdefghi0123456789");
    EXPECT_EQ(std::string(file.content(), file.size()), "abcdefghi0123456789xy");

    std::string read(24, '.');
    for (std::size_t const offset : {0, 12})
        file.read(&read[offset], 12);
    // The content ends at 21, so the second read, from 12, fills 9 places and leaves the last
    // three.
    EXPECT_EQ(read, "abcdefghi0123456789xy...");

    EXPECT_EQ(file.writeOffset("A", 0, 1), Status{});
    EXPECT_EQ(file.close(), Status{});
    EXPECT_EQ(readFile(path), "Abcdefghi0123456789xy");
    EXPECT_EQ(write(file, "z"), Status{0xC09003ECU});
}

TEST_F(Files, FailedWriteStaysReportedUntilTheNextOpening)
{
    File file(0, "a", "Disk");
    device.failCall(1, FileCall::Write);
    EXPECT_EQ(write(file, "lost"), DEVICE_FAILED);
    EXPECT_EQ(write(file, "kept"), Status{});
    // The first failure outlasts the later success and is given again by `close`, so a caller may
    // check just once at the end. `create` clears it, and `Replace` empties the file.
    EXPECT_EQ(file.status(), DEVICE_FAILED);
    EXPECT_EQ(file.close(), DEVICE_FAILED);

    EXPECT_EQ(file.create("a", "Disk", File::IfPresent::Replace), Status{});
    EXPECT_EQ(file.close(), Status{});
    EXPECT_EQ(readFile(path), "");
}

TEST_F(Files, FailedFlushOrCloseIsReported)
{
    for (FileCall const call : {FileCall::Write, FileCall::Close}) {
        File file(64, "a", "Disk");
        // Four bytes fit into the buffer of 64, so nothing is written before `close`. A failing
        // write then strikes its flush, a failing close the closing itself.
        write(file, "text");
        device.failCall(1, call);
        EXPECT_EQ(file.close(), DEVICE_FAILED);
    }
}

TEST_F(Files, FailedReadIsNeitherContentNorTheEnd)
{
    writeFile(path, std::string(32, 'x'));
    File file(0, "a", "Disk");
    InStreamFile bottom(file);
    InStreamSha256 digest(bottom);
    InStreamAes top(digest, {}, AesBlock{});
    device.failCall(1, FileCall::Read);

    void const* data = nullptr;
    std::uint32_t length = 0;
    EXPECT_EQ(top.read(&data, &length), DEVICE_FAILED);
    // One call was set to fail, but the error stays: a further read through the three streams
    // gives it again, not data or the end of the stream.
    EXPECT_EQ(top.read(&data, &length), DEVICE_FAILED);
}

TEST_F(Files, PathsAndDevices)
{
    using namespace Filesystem;
    Device const disk("Disk");
    writeFile(path, "12345");
    EXPECT_EQ(rename(disk, Path("a"), Path("b").appendExtension("..csv")), Status{});
    EXPECT_EQ(fileSize(disk, Path("b.csv")), 5);
    EXPECT_EQ(lookUp(disk, Path("a")), NO_SUCH_FILE);
    EXPECT_EQ(remove(disk, Path("folder\\")), Status{0xC09003F0U});

    FileDevice linked("Linked");
    EXPECT_FALSE(linked.checkValid());
    EXPECT_EQ(linked.link(device.directory().c_str()), Status{});
    // Each operation comes twice: creating a folder that exists and removing one that is gone both
    // count as success.
    for (auto const operation : {&FileDevice::createFolder, &FileDevice::createFolder,
                                 &FileDevice::removeFolder, &FileDevice::removeFolder}) {
        EXPECT_EQ((linked.*operation)("folder"), Status{});
        EXPECT_EQ(std::filesystem::exists(device.directory() / "folder"),
                  operation == &FileDevice::createFolder);
    }
    EXPECT_EQ(linked.unlink(), Status{});
    EXPECT_FALSE(linked.checkValid());
}

TEST_F(Files, NamesThatCouldLeaveTheDeviceAreTold)
{
    using Filesystem::DevicePrefix;
    using Filesystem::Path;
    // Two dots count only as a whole part of the path, so `a..b` and `x/...` pass. A colon need
    // not mark a device either: `07:08:09.csv` and `a/C:b` pass.
    for (auto const* name : {"bread", "bread.csv", "Line 2/bread", "a\\b\\c.csv", "a..b", "..bread", "x/...",
                             "", "Datalog_%H:%M", "a/C:b", "07:08:09.csv"})
        for (DevicePrefix const refused : {DevicePrefix::Any, DevicePrefix::Drive})
            EXPECT_TRUE(Path::staysOnDevice(name, refused)) << name;
    for (auto const* name : {"..", "../bread", "..\\bread", "a/../../b", "a\\..\\b", "a/..", "/etc/passwd",
                             "\\bread", "C:bread", "C:\\bread", "c:"})
        for (DevicePrefix const refused : {DevicePrefix::Any, DevicePrefix::Drive})
            EXPECT_FALSE(Path::staysOnDevice(name, refused)) << name;
    // Those of another device, which the times of a name may look like.
    for (auto const* name : {"USB1:/bread", "bread:2", "Log07:08:09.csv", "Ca:x"}) {
        // `Drive` refuses a single letter before the colon: `C:bread` fails above, `Ca:x` passes
        // here.
        EXPECT_FALSE(Path::staysOnDevice(name)) << name;
        EXPECT_TRUE(Path::staysOnDevice(name, DevicePrefix::Drive)) << name;
    }
}

TEST_F(Files, ReplacementUnderWayIsLeftAloneByASettleFromElsewhere)
{
    using Names = std::vector<std::string>;
    writeFile(path, "old");
    Filesystem::Device const disk("Disk");
    Filesystem::Path const target("a");
    {
        // Claims the target for as long as it lives. The draft is `a.krpart` until `seal` and
        // `a.krwhole` until `publish` puts it in the place of `a`, which stays present throughout.
        Storage::Replacement replacement(disk, target);
        ASSERT_EQ(replacement.begin(), Status{});
        File file;
        ASSERT_EQ(file.create(replacement.draft().c_str(), "Disk", File::IfPresent::Replace), Status{});
        ASSERT_EQ(write(file, "new"), Status{});
        ASSERT_EQ(file.close(), Status{});
        // As a preview in idle time would, while the save waits in the deferred context.
        EXPECT_EQ(Storage::Replacement::settle(disk, target), Status{});
        EXPECT_EQ(fileNames(device.directory()), (Names{"a", "a.krpart"}));
        ASSERT_EQ(replacement.seal(), Status{});
        EXPECT_EQ(Storage::Replacement::settleFolder(disk), Status{});
        EXPECT_EQ(fileNames(device.directory()), (Names{"a", "a.krwhole"}));
        EXPECT_EQ(replacement.publish(), Status{});
    }
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(fileNames(device.directory()), Names{"a"});

    // Once no replacement claims it, the same settle removes a part, and only then writes.
    auto const deletes = device.calls(FileCall::Delete);
    EXPECT_EQ(Storage::Replacement::settle(disk, target), Status{});
    EXPECT_EQ(device.calls(FileCall::Delete), deletes);
    writeFile(device.directory() / "a.krpart", "cut");
    EXPECT_EQ(Storage::Replacement::settle(disk, target), Status{});
    EXPECT_EQ(fileNames(device.directory()), Names{"a"});
}

/// Hands a text out in pieces that end inside the cipher's blocks.
class Pieces final : public IInStream {
public:
    explicit Pieces(std::string_view text) : rest_(text) {}

    // 20 is no multiple of the cipher's 16, so the first piece ends 4 bytes into the second block.
    Status read(void const** data, std::uint32_t* length) override
    {
        *data = rest_.data();
        *length = std::min(20U, static_cast<std::uint32_t>(rest_.size()));
        rest_.remove_prefix(*length);
        return *length > 0 ? Status{} : END_OF_STREAM;
    }

private:
    // Refers to the caller's text, which must outlive the stream and the pointers it hands out.
    std::string_view rest_;
};

TEST_F(Files, StreamsAgreeWithOpenssl)
{
    std::string const keyDigits = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
    std::array<std::uint8_t, 32> key{};
    std::iota(key.begin(), key.end(), 0);
    AesBlock iv{};
    // The bytes 16 to 31, which are also the second half of the key, hence `keyDigits.substr(32)`
    // for the tool.
    std::iota(iv.begin(), iv.end(), 16);
    auto const bytesOf = [](Digest const& digest) { return std::string(digest.begin(), digest.end()); };

    for (std::uint32_t const length : {0, 20, 32, 1000}) {
        SCOPED_TRACE(length);
        std::string text(length, '\0');
        std::iota(text.begin(), text.end(), '!');
        // Fills up to whole blocks of 16, as `-nopad` demands: for a length of 20 the unsigned
        // remainder is 12, giving 32 bytes, while 0 and 32 add nothing.
        std::string const filled = text + std::string(-length % 16, '\0');

        File file(64);
        file.create("a", "Disk", File::IfPresent::Replace);
        OutStreamFile bottom(file);
        // Lies below the cipher, so it signs the enciphered bytes, and with a key its result is an
        // HMAC.
        OutStreamSha256 signing(&bottom, key);
        OutStreamAes top(signing, iv, key);
        for (std::uint32_t offset = 0; offset < length; offset += 7)
            top.write(&text[offset], std::min(7U, length - offset));
        // The cipher must hand down its last block before the file's buffer is emptied, and
        // `readFile` looks while the file is still open.
        EXPECT_EQ(top.flush(), Status{});
        EXPECT_EQ(bottom.flush(), Status{});

        std::string const stored = readFile(path);
        EXPECT_EQ(stored, toolOutput({"openssl", "enc", "-aes-256-cbc", "-nopad", "-K", keyDigits, "-iv",
                                      keyDigits.substr(32)},
                                     filled));
        EXPECT_EQ(bytesOf(signing.getResult()), toolOutput({"openssl", "dgst", "-sha256", "-binary", "-mac",
                                                            "HMAC", "-macopt", "hexkey:" + keyDigits},
                                                           stored));

        Pieces pieces(stored);
        InStreamSha256 digest(pieces);
        InStreamAes deciphering(digest, iv, key);
        std::string plain;
        void const* data = nullptr;
        for (std::uint32_t size = 0; deciphering.read(&data, &size).isZero();)
            plain.append(static_cast<char const*>(data), size);
        EXPECT_EQ(plain, filled);
        // Made without a key, this digest is a plain SHA-256, complete once the loop has read to
        // the end.
        EXPECT_EQ(bytesOf(digest.getResult()), toolOutput({"openssl", "dgst", "-sha256", "-binary"}, stored));
    }
}

} // namespace
} // namespace kora::Test
