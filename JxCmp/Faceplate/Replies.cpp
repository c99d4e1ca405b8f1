#include "JxCmp/Faceplate/Replies.h"

#include "JxBase/CString.h"
#include "JxBase/StringFormat.h"
#include "JxCmp/Service/Com.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kora::Faceplate {
namespace {

/// An element of the reply, open for the time of a scope.
class Element {
public:
    Element(IDataWriter& reply, char const* tag, char const* id, char const* dataType = nullptr)
        : reply_(reply)
    {
        reply.beginElement(tag);
        reply.writeAttribute("ID", id);
        if (dataType)
            reply.writeAttribute("DT", dataType);
    }

    ~Element() { reply_.endElement(); }
    Element(Element const&) = delete;
    Element& operator=(Element const&) = delete;

private:
    IDataWriter& reply_;
};

/// A value of `size` bytes, widened without sign; both builds are little-endian.
template <class T>
T load(char const* memory, std::size_t size = sizeof(T))
{
    T value{};
    std::memcpy(&value, memory, std::min(size, sizeof value));
    return value;
}

std::string typeText(Member const& member)
{
    return member.count == 0 ? member.type->name
                             : stringCreateF("%s[0..%zu]", member.type->name, member.count - 1);
}

/// The block and the structures and enumerations that it uses: each once, breadth first.
std::vector<Type const*> typesInOrder(Type const& block)
{
    std::vector<Type const*> types{&block};
    auto const take = [&](Member const& member) {
        bool const isNamed =
            member.type->kind == Type::Kind::Structure || member.type->kind == Type::Kind::Enumeration;
        if (isNamed && std::find(types.begin(), types.end(), member.type) == types.end())
            types.push_back(member.type);
    };
    // The list grows while it is walked.
    std::size_t next = 0;
    while (next < types.size())
        for (Member const& member : membersOf(*types[next++]))
            take(member);
    return types;
}

class Walker {
public:
    Walker(IFaceplateService& service, IDataWriter& reply) : service_(service), reply_(reply) {}

    void writeDescription(Type const& block)
    {
        writeBlock_(block, "FB", [&](Member const& member) {
            service_.describeMember(&reply_, member.name, typeText(member).c_str(), member.role.name,
                                    member.role.flag, "");
        });
        for (Type const* type : typesInOrder(block))
            if (type != &block)
                describeType_(*type);
    }

    void writeValues(Type const& block, char const* instance)
    {
        if (!instance)
            return reportNull_("Functionblock Instance");
        writeBlock_(block, nullptr,
                    [&](Member const& member) { writeBlockValue_(member, locate_(member, instance)); });

        int position = 0;
        for (Member const& member : membersOf(block)) {
            if (member.type->kind != Type::Kind::Structure)
                continue;
            Element const element(reply_, "Element", member.name, member.type->name);
            std::string const path = stringCreateF("pFB->%s", member.name);
            if (char const* const memory = locate_(member, instance))
                writeStructure_(*member.type, memory,
                                member.byReference ? stringCreateF("struc_%d->", position) : path + '.');
            else
                reportNull_(path);
            ++position;
        }
    }

private:
    template <class WriteMember>
    void writeBlock_(Type const& block, char const* dataType, WriteMember writeMember)
    {
        Element const element(reply_, "Element", block.name, dataType);
        for (Direction const direction : {Direction::In, Direction::Out}) {
            Element const group(reply_, "Group", direction == Direction::In ? "In" : "Out");
            for (Member const& member : membersOf(block))
                if (member.direction == direction)
                    writeMember(member);
        }
    }

    void describeType_(Type const& type)
    {
        Element const element(reply_, "Element", type.name,
                              type.kind == Type::Kind::Structure ? "struc" : "enum");
        for (Member const& member : membersOf(type))
            service_.describeStructMember(&reply_, member.name, typeText(member).c_str(), member.initialText,
                                          "");
        for (Enumerator const& enumerator : type.enumerators)
            service_.describeEnumerator(&reply_, enumerator.name, std::to_string(enumerator.value).c_str(),
                                        "");
    }

    /// Null for a reference that is not connected.
    static char const* locate_(Member const& member, char const* holder)
    {
        return member.byReference ? load<char const*>(holder + member.offset) : holder + member.offset;
    }

    void writeBlockValue_(Member const& member, char const* memory)
    {
        if (member.type->kind == Type::Kind::Structure)
            service_.writeString(&reply_, ""); // Its values follow in an element of their own.
        else if (!memory)
            service_.writeNull(&reply_);
        else if (member.byReference)
            service_.writeString(&reply_, memory);
        else
            writeValue_(member, memory, {});
    }

    void writeStructure_(Type const& type, char const* memory, std::string const& prefix)
    {
        for (Member const& member : membersOf(type)) {
            std::string const path = prefix + member.name;
            if (member.count == 0) {
                writeValue_(member, memory + member.offset, path);
                continue;
            }
            Element const group(reply_, "Group", path.c_str());
            for (std::size_t i = 0; i < member.count; ++i)
                writeValue_(member, memory + member.offset + i * member.size,
                            path + '[' + std::to_string(i) + ']');
        }
    }

    void writeValue_(Member const& member, char const* memory, std::string const& path)
    {
        switch (member.type->kind) {
        case Type::Kind::Bool: return service_.writeBool(&reply_, load<std::uint8_t>(memory));
        case Type::Kind::Signed:
        case Type::Kind::Enumeration: return service_.writeSigned(&reply_, load<std::int32_t>(memory));
        case Type::Kind::Unsigned:
            return service_.writeUnsigned(&reply_, load<std::uint32_t>(memory, member.size));
        case Type::Kind::Real:
            return service_.writeReal(&reply_, member.size == sizeof(float) ? load<float>(memory)
                                                                            : load<double>(memory));
        case Type::Kind::Text:
            return service_.writeString(&reply_, boundedText(memory, member.size - 1).str().c_str());
        case Type::Kind::Secret: return service_.writeString(&reply_, "");
        case Type::Kind::Structure: {
            Element const group(reply_, "Group", path.c_str());
            return writeStructure_(*member.type, memory, path + '.');
        }
        }
    }

    void reportNull_(std::string const& what)
    {
        service_.replyError(&reply_, "Invalid Pointer", (what + " Pointer is 0").c_str());
    }

    IFaceplateService& service_;
    IDataWriter& reply_;
};

} // namespace

void answerQuery(Type const& block, IDataWriter& reply, IDataReader& query, std::uintptr_t instance)
{
    auto const service = getGlobalService<IFaceplateService>();
    if (!service)
        return;
    if (!query.toFirstChild())
        return service->replyError(&reply, "Query missing", "n/a");

    char const* const request = query.getAttribute("Value", "");
    if (llvm::StringRef(request) == "FBcyclic")
        Walker(*service, reply).writeValues(block, reinterpret_cast<char const*>(instance));
    else if (llvm::StringRef(request) == "FBinit")
        Walker(*service, reply).writeDescription(block);
    else
        service->replyError(&reply, "Unknown Query", request);
}

} // namespace kora::Faceplate
