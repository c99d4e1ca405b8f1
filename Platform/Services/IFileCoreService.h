#pragma once

#include "Platform/Model/IFunction.h"
#include "Platform/Model/IService.h"

#include <cstdint>
#include <vector>

namespace kora {

/// One entry of a directory listing.
class IStorageItem {
public:
    virtual ~IStorageItem() = default;
    virtual char const* name() const = 0;
    virtual std::uint32_t size() const = 0;
    /// In seconds.
    virtual std::uint32_t lastModified() const = 0;
};

/// Lists directories outside the caller's context. Found by its interface.
class IFileCoreService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0xBAC63198};

    enum class Kind : std::uint32_t {
        Files = 2,
    };

    enum class Sort : std::uint32_t {
        NameAscending = 0,
        NameDescending = 1,
        DateAscending = 4,
        DateDescending = 5,
    };

    struct Request {
        char const* device;
        char const* path;
        std::uint32_t start;
        std::uint32_t maximum;
        Kind kind;
        char const* filter; ///< A pattern with `*` and `?`; null or empty takes every name.
        Sort sort;
    };

    /// Replaces the content of `listing`, then completes `result`; or fails it. The listing and the
    /// request's texts stay alive until then.
    ///
    /// The caller reserves room for `maximum` entries, since the vector lies on the caller's heap.
    /// The items belong to the service and are valid until it lists into the same vector again.
    virtual Status list(std::vector<IStorageItem*>& listing, Request const& request,
                        IAsyncResult* result) = 0;
};

} // namespace kora
