/*
 * Makes a write to a file take effect whole or not at all, even if the process is killed midway.
 * `write` first saves the bytes it will cover, with the file's length and date, in a record file,
 * then marks the intent as under way and changes the file. The constructor finds a mark left by an
 * earlier process and undoes that write. There is one record, so writes must not overlap.
 */
#include "Host/Files/WholeWriter.h"

#include "Host/Runtime/Text.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kora::Host {

// Lies at the start of the record file, mapped into memory; the covered bytes follow directly
// after it.
struct WholeWriter::Intent {
    std::atomic<std::uint32_t> underWay; ///< Set after all the rest is valid.
    std::uint32_t offset;
    std::uint32_t coveredLength;
    std::uint32_t modifiedNanoseconds;
    std::int64_t modifiedSeconds;
    std::uint64_t inode;
    std::int64_t fileLength;
    char path[PATH_MAX];
};

WholeWriter::WholeWriter(std::filesystem::path const& recordFile)
    : record_(recordFile, O_CREAT), mapped_(record_.map(sizeof(Intent)))
{
    if (!mapped_)
        throw std::runtime_error("Cannot keep " + recordFile.string());
    Intent& intent = intent_();
    if (intent.underWay) {
        intent.path[sizeof intent.path - 1] = '\0';
        Descriptor const file(intent.path);
        struct stat now {};
        // The path may lead to another file by now; the inode number must match before anything is
        // restored.
        if (fstat(file.number(), &now) == 0 && now.st_ino == intent.inode)
            undo_(file);
        intent.underWay = false;
    }
}

bool WholeWriter::write(Descriptor const& file, std::filesystem::path const& path, std::uint32_t offset,
                        void const* source, std::uint32_t length, timespec const& date)
{
    Intent& intent = intent_();
    struct stat before {};
    if (fstat(file.number(), &before) != 0 || !copyText(path.native(), intent.path, sizeof intent.path))
        return false;
    intent.offset = offset;
    // Only existing bytes need saving. In a 100-byte file, a write of 30 at offset 90 covers 10;
    // at offset 150 the difference is -50 and is clamped to 0.
    intent.coveredLength =
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(before.st_size - offset, 0, length));
    intent.modifiedSeconds = before.st_mtim.tv_sec;
    intent.modifiedNanoseconds = static_cast<std::uint32_t>(before.st_mtim.tv_nsec);
    intent.inode = before.st_ino;
    intent.fileLength = before.st_size;

    std::vector<std::byte> covered(intent.coveredLength);
    if (!file.read(offset, covered.data(), covered.size()) ||
        !record_.write(sizeof intent, covered.data(), covered.size()))
        return false;

    // Until here the file is untouched and returning needs no undo. Set earlier, the mark could
    // make a restart restore from an incomplete record.
    intent.underWay = true;
    bool const written = file.write(offset, source, length);
    if (written)
        file.setDate(date);
    else
        undo_(file);
    intent.underWay = false;
    return written;
}

WholeWriter::Intent& WholeWriter::intent_() const
{
    return *reinterpret_cast<Intent*>(mapped_.get());
}

void WholeWriter::undo_(Descriptor const& file) const
{
    Intent const& intent = intent_();
    std::vector<std::byte> covered(intent.coveredLength);
    timespec modified{};
    modified.tv_sec = static_cast<time_t>(intent.modifiedSeconds);
    modified.tv_nsec = static_cast<long>(intent.modifiedNanoseconds);
    // Cutting back to the old length drops what the write appended. The date comes last because
    // restoring the bytes changes it. Repeating all this gives the same result, so an undo that is
    // itself interrupted can start again.
    if (ftruncate(file.number(), intent.fileLength) == 0 &&
        record_.read(sizeof intent, covered.data(), covered.size()) &&
        file.write(intent.offset, covered.data(), covered.size()))
        file.setDate(modified);
}

} // namespace kora::Host
