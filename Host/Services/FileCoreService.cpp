#include "Host/Services/FileCoreService.h"

#include "Host/Runtime/Text.h"
#include "Platform/Runtime/Files.h"

#include <algorithm>
#include <fnmatch.h>
#include <tuple>

namespace kora::Host {
namespace {

using namespace Runtime;

/// For `fnmatch`, to which more than `*` and `?` is special.
std::string patternFor(std::string_view filter)
{
    std::string pattern;
    for (char const character : filter.empty() ? "*" : filter) {
        if (character == '[' || character == '\\')
            pattern += '\\';
        pattern += character;
    }
    return pattern;
}

} // namespace

class FileCoreService::Job final : public IFunction {
public:
    Job(FileCoreService& service, std::vector<IStorageItem*>& listing, Request const& request)
        : service_(&service), listing_(listing), request_(request),
          folder_(orEmpty(request.path).empty() ? "." : request.path)
    {
    }

    Status execute() override
    {
        DirOpenBlock open{.device = request_.device, .path = folder_.c_str()};
        if (Status const status = callUntilDone(DirOpen, open); status.isNegative())
            return status;
        Status const status = readEntries_(open.handle);
        DirCloseBlock close{.handle = open.handle};
        if (callUntilDone(DirClose, close).isNegative())
            callUntilDone(DirClose, close); // It is still open, and nobody else knows the handle.
        if (!status.isNegative())
            deliver_();
        return status;
    }

private:
    Status readEntries_(Handle directory)
    {
        std::string const pattern = patternFor(orEmpty(request_.filter));
        DirectoryEntry entry{};
        DirReadExBlock read{
            .handle = directory, .entry = &entry, .entrySize = sizeof entry, .step = NEXT_ENTRY};
        while (callUntilDone(DirReadEx, read).isZero())
            if (fnmatch(pattern.c_str(), entry.name, FNM_CASEFOLD) == 0)
                if (Status const status = take_(entry); status.isNegative())
                    return status;
        return read.status == NO_MORE_ENTRIES ? Status{} : Status::fromRuntime(read.status);
    }

    Status take_(DirectoryEntry const& entry)
    {
        std::string const path = folder_ + '/' + entry.name;
        FileRecord record{};
        FileInfoBlock info{.device = request_.device, .name = path.c_str(), .record = &record};
        if (Status const status = callUntilDone(FileInfo, info); status.isNegative())
            return info.status == FILE_NOT_FOUND ? Status{} : status;
        Item& item = found_.emplace_back();
        item.fileName = entry.name;
        item.bytes = record.size;
        item.date = entry.date;
        return {};
    }

    void deliver_()
    {
        bool const byDate = request_.sort == Sort::DateAscending || request_.sort == Sort::DateDescending;
        auto const key = [&](Item const& item) {
            return std::tuple(byDate ? item.date : 0, std::string_view(item.fileName));
        };
        std::sort(found_.begin(), found_.end(),
                  [&](Item const& a, Item const& b) { return key(a) < key(b); });
        if (request_.sort == Sort::NameDescending || request_.sort == Sort::DateDescending)
            std::reverse(found_.begin(), found_.end());

        std::vector<Item>& items = service_->itemsByListing_[&listing_] = std::move(found_);
        listing_.clear();
        for (std::size_t i = request_.start; i < items.size() && listing_.size() < request_.maximum; ++i)
            listing_.push_back(&items[i]);
    }

    Pelon::Pointer<FileCoreService> const service_;
    std::vector<IStorageItem*>& listing_;
    Request const request_;
    std::string const folder_;
    std::vector<Item> found_;
};

Status FileCoreService::list(std::vector<IStorageItem*>& listing, Request const& request,
                             IAsyncResult* result)
{
    Status const status = idle_.handOver(new Job(*this, listing, request), result, true);
    if (status.isNegative() && result) {
        result->started();
        result->failed(status);
    }
    return status;
}

} // namespace kora::Host
