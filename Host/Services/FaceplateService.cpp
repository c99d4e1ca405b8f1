#include "Host/Services/FaceplateService.h"

#include "Host/Services/Data/XmlDocument.h"

#include <utility>

namespace kora::Host {
namespace {

void writeLeaf(IDataWriter* reply, char const* element,
               std::initializer_list<std::pair<char const*, char const*>> attributes)
{
    reply->beginElement(element);
    for (auto const& [name, text] : attributes)
        reply->writeAttribute(name, text);
    reply->endElement();
}

} // namespace

std::optional<std::string> FaceplateService::nameOf(void const* instance) const
{
    std::lock_guard lock(mutex_);
    for (auto const& [name, connection] : connections_)
        if (connection.instance == reinterpret_cast<std::uintptr_t>(instance))
            return name;
    return std::nullopt;
}

std::string FaceplateService::query(std::string const& instanceName, std::string const& request) const
{
    XmlDocument question;
    if (!request.empty())
        writeLeaf(question.cursor(nullptr), "Query", {{"Value", request.c_str()}});

    XmlDocument reply;
    std::lock_guard lock(mutex_);
    Connection const& connection = connections_.at(instanceName);
    connection.handler(nullptr, reply.cursor(nullptr), question.cursor(nullptr), connection.instance);
    return reply.text();
}

Status FaceplateService::connect(char const* instanceName, WebHandler handler, std::uintptr_t instance)
{
    if (!instanceName || !handler)
        return ARGUMENT_MISSING;
    std::lock_guard lock(mutex_);
    return connections_.try_emplace(instanceName, Connection{handler, instance}).second ? Status{}
                                                                                        : NAME_TAKEN;
}

Status FaceplateService::disconnect(char const* instanceName)
{
    std::lock_guard lock(mutex_);
    return instanceName && connections_.erase(instanceName) > 0 ? Status{} : NOT_CONNECTED;
}

void FaceplateService::replyError(IDataWriter* reply, char const* title, char const* detail)
{
    writeLeaf(reply, "Error", {{"Title", title}, {"Detail", detail}});
}

void FaceplateService::describeMember(IDataWriter* reply, char const* name, char const* type,
                                      char const* role, std::int32_t flag, char const* defaultText)
{
    writeLeaf(reply, "Member",
              {{"ID", name},
               {"DT", type},
               {"Role", role},
               {"Flag", std::to_string(flag).c_str()},
               {"Default", defaultText}});
}

void FaceplateService::describeStructMember(IDataWriter* reply, char const* name, char const* type,
                                            char const* defaultText, char const* /*comment*/)
{
    writeLeaf(reply, "Member", {{"ID", name}, {"DT", type}, {"Default", defaultText}});
}

void FaceplateService::describeEnumerator(IDataWriter* reply, char const* name, char const* value,
                                          char const* /*comment*/)
{
    writeLeaf(reply, "Enumerator", {{"ID", name}, {"Value", value}});
}

void FaceplateService::writeString(IDataWriter* reply, char const* text)
{
    writeLeaf(reply, "String", {{"Value", text}});
}

void FaceplateService::writeSigned(IDataWriter* reply, std::int32_t value)
{
    writeLeaf(reply, "Signed", {{"Value", std::to_string(value).c_str()}});
}

void FaceplateService::writeUnsigned(IDataWriter* reply, std::uint32_t value)
{
    writeLeaf(reply, "Unsigned", {{"Value", std::to_string(value).c_str()}});
}

void FaceplateService::writeReal(IDataWriter* reply, double value)
{
    reply->beginElement("Real");
    reply->writeDoubleAttribute("Value", value);
    reply->endElement();
}

void FaceplateService::writeBool(IDataWriter* reply, std::uint8_t value)
{
    writeLeaf(reply, "Bool", {{"Value", value ? "true" : "false"}});
}

void FaceplateService::writeNull(IDataWriter* reply)
{
    writeLeaf(reply, "Null", {});
}

} // namespace kora::Host
