#include "JxRecipe/DataModel/DataModelParameterReader.h"

#include "JxRecipe/DataModel/DataModelNames.h"

namespace kora::KrRecipe {
namespace {

constexpr Status ELEMENT_WITHOUT_NAME{0xC09008ABU};
constexpr Status ATTRIBUTE_MISSING{0x809008ACU};
constexpr Status NO_ELEMENTS{0xC09008ADU};
constexpr Status ELEMENT_UNEXPECTED{0x809008AFU};
constexpr Status PARAMETER_TYPE_MISMATCH{0x809008B0U};

} // namespace

using namespace DataModelNames;

DataModelParameterReader::DataModelParameterReader(IDataReader& cursor, StatusListener& listener)
    : cursor_(cursor), listener_(listener)
{
    if (!toFirstElement_()) {
        listener_.event(NO_ELEMENTS).addText(ELEMENT).send();
        return;
    }
    for (;; ++position_) {
        if (cursor_.hasAttribute(NAME))
            index_.try_emplace(cursor_.getAttribute(NAME, ""), Entry{position_, nameless_});
        else
            ++nameless_;
        if (!cursor_.toNextSibling())
            return;
    }
}

bool DataModelParameterReader::toFirstElement_()
{
    position_ = 0;
    cursor_.toRoot();
    cursor_.toFirstChildNamed(ELEMENT);
    return cursor_.isValid();
}

bool DataModelParameterReader::seek(llvm::StringRef name)
{
    auto const entry = index_.find(name);
    bool const found = entry != index_.end();
    for (std::uint32_t left = found ? entry->second.namelessBefore : nameless_; left > 0; --left)
        listener_.event(ELEMENT_WITHOUT_NAME).addText(NAME).addText(ELEMENT).send();
    if (found)
        moveTo_(entry->second.position);
    return found;
}

void DataModelParameterReader::moveTo_(std::uint32_t position)
{
    if (position < position_)
        toFirstElement_();
    for (; position_ < position; ++position_)
        cursor_.toNextSibling();
}

/// Without recursion, since the file decides how deep it goes. Ends on the element again.
void DataModelParameterReader::traverse(char const* type, IRecipeVisitor& visitor)
{
    if (!checkElement_(type, visitor) || !cursor_.toFirstChild())
        return;
    for (;;) {
        if (enter_(visitor))
            continue;
        while (!cursor_.toNextSibling()) {
            cursor_.toParent();
            if (path_.isEmpty())
                return;
            path_.pop();
        }
    }
}

bool DataModelParameterReader::checkElement_(llvm::StringRef type, IRecipeVisitor& visitor)
{
    if (llvm::StringRef const name = cursor_.elementName(); name != ELEMENT) {
        report_(name, ELEMENT_UNEXPECTED, visitor);
        return false;
    }
    if (!require_(TYPE, visitor))
        return false;
    llvm::StringRef const found = cursor_.getAttribute(TYPE, "");
    if (found != type)
        report_(found, PARAMETER_TYPE_MISMATCH, visitor);
    return found == type;
}

/// Deals with the element under the cursor. Answers whether the cursor went down into it.
bool DataModelParameterReader::enter_(IRecipeVisitor& visitor)
{
    llvm::StringRef const name = cursor_.elementName();
    if (name == PROPERTY) {
        visitProperty_(visitor);
    } else if (name != GROUP) {
        report_(name, ELEMENT_UNEXPECTED, visitor);
    } else if (require_(ID, visitor)) {
        char const* const id = cursor_.getAttribute(ID, "");
        if (cursor_.toFirstChild()) {
            path_.push(id);
            return true;
        }
    }
    return false;
}

void DataModelParameterReader::visitProperty_(IRecipeVisitor& visitor)
{
    bool const hasOnlyType = !cursor_.hasAttribute(DATA_TYPE) && cursor_.hasAttribute(TYPE);
    char const* const typeAttribute = hasOnlyType ? TYPE : DATA_TYPE;
    if (!require_(ID, visitor) || !require_(typeAttribute, visitor))
        return;
    require_(VALUE, visitor);

    path_.push(cursor_.getAttribute(ID, ""));
    visitor.visitValue(path_.c_str(), cursor_.getAttribute(typeAttribute, ""), *this);
    path_.pop();
}

bool DataModelParameterReader::require_(char const* attribute, IRecipeVisitor& visitor)
{
    bool const present = cursor_.hasAttribute(attribute);
    if (!present)
        report_(attribute, ATTRIBUTE_MISSING, visitor);
    return present;
}

void DataModelParameterReader::report_(llvm::StringRef text, Status status, IRecipeVisitor& visitor)
{
    llvm::SmallString<256> place{path_.path(), "<", text, ">"};
    visitor.visitFailed(place.c_str(), status);
}

Status DataModelParameterReader::valueAsInt32(std::int32_t& value)
{
    value = cursor_.signedAttribute(VALUE, 0);
    return {};
}

Status DataModelParameterReader::valueAsUInt32(std::uint32_t& value)
{
    value = cursor_.unsignedAttribute(VALUE, 0);
    return {};
}

Status DataModelParameterReader::valueAsBoolean(bool& value)
{
    value = cursor_.boolAttribute(VALUE, false);
    return {};
}

Status DataModelParameterReader::valueAsFloat(double& value)
{
    value = cursor_.doubleAttribute(VALUE, 0.0);
    return {};
}

Status DataModelParameterReader::valueAsString(char const*& value)
{
    value = cursor_.getAttribute(VALUE, "");
    return {};
}

} // namespace kora::KrRecipe
