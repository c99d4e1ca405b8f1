#pragma once

#include "Platform/Model/ServiceBase.h"
#include "Platform/Services/IUserLoginService.h"

#include <string>
#include <utility>

namespace kora::Host {

/// One user's stay: `plc.publish<LoginService>("anna")` logs her in, in place of whoever was.
class LoginService : public ServiceBase<IUserLoginService> {
public:
    explicit LoginService(std::string user) : ServiceBase(NAME), user_(std::move(user)) {}

    std::string_view loggedInUser() override { return user_; }

private:
    std::string const user_;
};

} // namespace kora::Host
