#pragma once

#include "JxCmp/Component/ComponentBase.h"

#include <utility>

namespace kora {

/// The base of an adapter that serves an HMI through its block's `UIConnect`.
template <class FB>
class ScreenComponent : public ComponentBase<FB> {
protected:
    ComponentType::Enum componentType() const override { return ComponentType::Child; }

    /// The connection structure, or null. `missing` becomes the status when it goes, until it returns.
    auto* checkConnection(Status missing)
    {
        auto* const connection = this->block().UIConnect;
        bool const connected = connection != nullptr;
        if (std::exchange(connected_, connected) != connected)
            this->setStatus(connected ? Status{} : missing);
        return connection;
    }

private:
    bool connected_ = true;
};

} // namespace kora
