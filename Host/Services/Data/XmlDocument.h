#pragma once

#include "Host/Services/Counted.h"
#include "Host/Services/Data/XmlCursor.h"

#include <string>

namespace kora::Host {

inline constexpr Status NOT_WELL_FORMED{0xC0900603U};

/// A document as UTF-8 XML under one root, `Data`. Its files go through the runtime's functions.
class XmlDocument final : public Counted<IData> {
public:
    XmlDocument() { clear_(); }

    std::string text() const;

    Status initialise() override;
    Status loadFile(char const* file, char const* device) override;
    Status read(Storage::IInStream& stream) override;
    Status saveFile(char const* file, char const* device) override;
    Status write(Storage::IOutStream& stream) override;
    std::uint32_t size() override { return size_; }
    Status errorState() override { return parseFailure_.isNegative() ? parseFailure_ : cursor_.failure(); }
    IDataCursor* cursor(IDataValidator* validator) override;

private:
    void clear_();
    Status parse_(std::string text);

    std::string parsed_; ///< The texts of a document that was read lie in here.
    pugi::xml_document document_;
    XmlCursor cursor_;
    std::uint32_t size_ = 0;
    Status parseFailure_;
};

} // namespace kora::Host
