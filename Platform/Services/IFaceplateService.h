#pragma once

#include "Platform/Model/IService.h"
#include "Platform/Services/IDataService.h"
#include "Platform/Status.h"

#include <cstdint>

namespace kora {

/// Answers one query about the block instance at an address, in the faceplate service's context.
using WebHandler = void (*)(IDataReader* session, IDataWriter* reply, IDataReader* query,
                            std::uintptr_t instance);

/// Shows the interface and the current values of connected blocks.
class IFaceplateService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x27A81A74};
    static constexpr char const* NAME = "kora.Faceplate";

    virtual Status init(char const* library, char const* resources) = 0;
    virtual Status connect(char const* instanceName, WebHandler handler, std::uintptr_t instance) = 0;
    /// On return the handler is not running for this instance and is not called again.
    virtual Status disconnect(char const* instanceName) = 0;

    // The parts of a reply, for the handlers.
    virtual void replyError(IDataWriter* reply, char const* title, char const* detail) = 0;
    virtual void describeMember(IDataWriter* reply, char const* name, char const* type, char const* role,
                                std::int32_t flag, char const* defaultText) = 0;
    virtual void describeStructMember(IDataWriter* reply, char const* name, char const* type,
                                      char const* defaultText, char const* comment) = 0;
    virtual void describeEnumerator(IDataWriter* reply, char const* name, char const* value,
                                    char const* comment) = 0;
    virtual void writeString(IDataWriter* reply, char const* text) = 0;
    virtual void writeSigned(IDataWriter* reply, std::int32_t value) = 0;
    virtual void writeUnsigned(IDataWriter* reply, std::uint32_t value) = 0;
    virtual void writeReal(IDataWriter* reply, double value) = 0;
    virtual void writeBool(IDataWriter* reply, std::uint8_t value) = 0;
    virtual void writeNull(IDataWriter* reply) = 0;
};

} // namespace kora
