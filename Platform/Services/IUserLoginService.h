#pragma once

#include "Platform/Model/IService.h"

#include <string_view>

namespace kora {

/// Found in a component's registry node or above it.
class IUserLoginService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0xEB7A8801};
    static constexpr char const* NAME = "Login";

    /// Empty when nobody is logged in. Valid while the service is held.
    virtual std::string_view loggedInUser() = 0;
};

class IUserManagerService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0xC4B4C562};
};

} // namespace kora
