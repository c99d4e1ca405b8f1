#pragma once

#include "JxCmp/Service/WeakServiceRef.h"
#include "JxData/InfoProvider.h"
#include "Platform/Services/IConfigService.h"

#include <functional>

namespace kora::KrData {

/// Hears of changes to a recorder's section, in the context of whoever writes it. The deferred context
/// gives it the service and destroys it; after that the listener is not running.
class ConfigCallback final : private IConfigCallback {
public:
    using Listener = std::function<void(IConfigReader&)>;

    ConfigCallback(InfoProvider const& info, Listener listener) : info_(info), listener_(std::move(listener))
    {
    }
    ~ConfigCallback() override { disconnect_(); }

    void setConfigService(IConfigService* service);

private:
    void onData(char const* configuration, char const* section, IConfigReader& reader) override;
    void disconnect_();

    InfoProvider const& info_;
    Listener const listener_;
    WeakServiceRef<IConfigService> service_;
};

} // namespace kora::KrData
