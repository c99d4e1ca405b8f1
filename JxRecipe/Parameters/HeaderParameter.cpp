#include "JxRecipe/Parameters/HeaderParameter.h"

namespace kora::KrRecipe {
namespace {

constexpr Status HEADER_TYPE_MISMATCH{0x809008B7U};
constexpr Status HEADER_UNREADABLE{0x809008B8U};

constexpr char const* PARAMETER_TYPE = "HeaderData";

struct TextField {
    char const* name;
    std::string HeaderInfo::*member;
    void (HeaderInfo::*set)(char const*);
};

constexpr TextField TEXT_FIELDS[] = {
    {"Name", &HeaderInfo::name, &HeaderInfo::setRecipeName},
    {"Description", &HeaderInfo::description, &HeaderInfo::setDescription},
    {"Version", &HeaderInfo::version, &HeaderInfo::setVersion},
};
constexpr char const* TEXT_TYPE = "STRING";
constexpr char const* CREATED = "Created";
constexpr char const* CREATED_TYPE = "UDINT";

class HeaderParameterVisitor final : public IRecipeVisitor {
public:
    HeaderParameterVisitor(StorageContext const& context, StatusListener& listener, HeaderInfo& header)
        : context_(context), listener_(listener), header_(header)
    {
    }

    void visitValue(char const* name, char const* type, IParameterValue& value) override
    {
        for (TextField const& field : TEXT_FIELDS) {
            if (matches_(field.name, TEXT_TYPE, name, type)) {
                char const* text = "";
                value.valueAsString(text);
                (header_.*field.set)(text);
            }
        }
        if (matches_(CREATED, CREATED_TYPE, name, type)) {
            std::uint32_t created = header_.created;
            value.valueAsUInt32(created);
            header_.setCreatedDateTime(created);
        }
    }

    void visitFailed(char const* name, Status status) override
    {
        listener_.event(status, HEADER_UNREADABLE).addText(name).addText(context_.fileName).send();
    }

private:
    bool matches_(char const* field, char const* fieldType, llvm::StringRef name, llvm::StringRef type)
    {
        if (name != field)
            return false;
        if (type != fieldType)
            listener_.event(HEADER_TYPE_MISMATCH).addText(field).addText(fieldType).addText(type).send();
        return type == fieldType;
    }

    StorageContext const& context_;
    StatusListener& listener_;
    HeaderInfo& header_;
};

} // namespace

bool HeaderParameter::write(StorageContext const& context, StatusListener& /*listener*/,
                            IParameterWriter& writer)
{
    if (context.writeHeader) {
        writer.beginParameter(NAME, PARAMETER_TYPE);
        for (TextField const& field : TEXT_FIELDS)
            writer.addNamedString(field.name, TEXT_TYPE, (header_.*field.member).c_str());
        writer.addNamedUInt32(CREATED, CREATED_TYPE, header_.created);
        writer.endParameter();
    }
    return false;
}

bool HeaderParameter::read(StorageContext const& context, StatusListener& listener, IParameterReader& reader)
{
    HeaderParameterVisitor visitor(context, listener, header_);
    reader.traverse(PARAMETER_TYPE, visitor);
    ++header_.readCount;
    return false;
}

} // namespace kora::KrRecipe
