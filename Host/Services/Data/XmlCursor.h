#pragma once

#include "Platform/Services/IDataService.h"

#include <pugixml.hpp>

#include <deque>
#include <string>

namespace kora::Host {

inline constexpr Status VALUE_NOT_CONVERTED{0x80900601U};
inline constexpr Status NO_OPEN_ELEMENT{0xC0900602U};

/// Writes and reads the elements below one root element.
///
/// A text that XML cannot carry is written as well as it can be, and its exact bytes beside it, in an
/// attribute of the same name with ".hex". They count for as long as nobody has edited the text.
class XmlCursor final : public IDataCursor {
public:
    void reset(pugi::xml_node root, IDataValidator* validator);
    /// The first refused write.
    Status failure() const { return failure_; }

    Status beginDocument() override;
    Status endElement() override;
    Status writeAttribute(char const* name, char const* text) override;
    Status writeSignedAttribute(char const* name, std::int32_t value) override
    {
        return writeNumber_(name, value);
    }
    Status writeUnsignedAttribute(char const* name, std::uint32_t value) override
    {
        return writeNumber_(name, value);
    }
    Status writeDoubleAttribute(char const* name, double value) override { return writeNumber_(name, value); }
    Status writeBoolAttribute(char const* name, bool value) override
    {
        return set_(name, value ? "true" : "false");
    }
    Status beginElement(char const* name) override;

    bool toRoot() override { return moveTo_(root_); }
    char const* elementName() override { return current_.name(); }
    bool toFirstChildNamed(char const* name) override { return name && moveTo_(current_.child(name)); }
    bool toParent() override { return isValid() && moveTo_(current_.parent()); }
    bool toFirstChild() override { return moveToElementFrom_(current_.first_child()); }
    bool toNextSibling() override { return isValid() && moveToElementFrom_(current_.next_sibling()); }
    bool isValid() override { return current_ != root_; }
    bool hasAttribute(char const* name) override { return name && current_.attribute(name); }
    char const* getAttribute(char const* name, char const* fallback) override;
    std::int32_t signedAttribute(char const* name, std::int32_t fallback) override;
    double doubleAttribute(char const* name, double fallback) override;
    std::uint32_t unsignedAttribute(char const* name, std::uint32_t fallback) override;
    bool boolAttribute(char const* name, bool fallback) override;

private:
    template <class Number>
    Status writeNumber_(char const* name, Number value);
    template <class Value, class Parse>
    Value convert_(char const* name, Value fallback, Parse parse);

    Status set_(char const* name, char const* text);
    Status fail_(Status status);
    bool moveTo_(pugi::xml_node node);
    bool moveToElementFrom_(pugi::xml_node node);

    pugi::xml_node root_;
    pugi::xml_node current_;
    IDataValidator* validator_ = nullptr;
    Status failure_;
    std::deque<std::string> exactTexts_;
};

} // namespace kora::Host
