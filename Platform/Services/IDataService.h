/// Structured documents: trees of named elements with named attributes. One context uses a document.
#pragma once

#include "Platform/Model/IService.h"
#include "Platform/Services/Streams.h"
#include "Platform/Status.h"

#include <cstdint>

namespace kora {

/// Every operation answers a negative status when it refuses.
class IDataWriter {
public:
    virtual ~IDataWriter() = default;
    virtual Status beginDocument() = 0;
    /// Closes the element opened last.
    virtual Status endElement() = 0;
    virtual Status writeAttribute(char const* name, char const* text) = 0;
    virtual Status writeSignedAttribute(char const* name, std::int32_t value) = 0;
    virtual Status writeUnsignedAttribute(char const* name, std::uint32_t value) = 0;
    virtual Status writeDoubleAttribute(char const* name, double value) = 0;
    virtual Status writeBoolAttribute(char const* name, bool value) = 0;
    /// Opens an element inside the current one.
    virtual Status beginElement(char const* name) = 0;
};

/// A move answers whether it moved; one that did not leaves the cursor where it was. Texts live as
/// long as the document. An attribute that is missing or does not convert reads as `fallback`.
class IDataReader {
public:
    virtual ~IDataReader() = default;
    virtual bool toRoot() = 0;
    virtual char const* elementName() = 0;
    virtual bool toFirstChildNamed(char const* name) = 0;
    virtual bool toParent() = 0;
    virtual bool toFirstChild() = 0;
    virtual bool toNextSibling() = 0;
    /// The cursor stands on an element below the root.
    virtual bool isValid() = 0;
    virtual bool hasAttribute(char const* name) = 0;
    virtual char const* getAttribute(char const* name, char const* fallback) = 0;
    virtual std::int32_t signedAttribute(char const* name, std::int32_t fallback) = 0;
    virtual double doubleAttribute(char const* name, double fallback) = 0;
    virtual std::uint32_t unsignedAttribute(char const* name, std::uint32_t fallback) = 0;
    virtual bool boolAttribute(char const* name, bool fallback) = 0;
};

class IDataCursor : public IDataWriter, public IDataReader {};

/// Hears of each problem that the service finds, during the read that meets it.
class IDataValidator {
public:
    enum class ActionEnum : std::int32_t {
        ConvertValue = 7,
    };

    virtual ~IDataValidator() = default;
    virtual void error(ActionEnum action, Status status, char const* text) = 0;
};

class IData {
public:
    virtual std::int32_t acquire() = 0;
    /// Deletes the document at 0.
    virtual void release() = 0;

    virtual Status initialise() = 0;
    virtual Status loadFile(char const* file, char const* device) = 0;
    /// Reads the stream to its end. Zero bytes after the text are ignored.
    virtual Status read(Storage::IInStream& stream) = 0;
    /// Replaces the file.
    virtual Status saveFile(char const* file, char const* device) = 0;
    /// Does not flush the stream.
    virtual Status write(Storage::IOutStream& stream) = 0;
    /// The number of bytes last read or written.
    virtual std::uint32_t size() = 0;
    /// Negative once the document holds an error.
    virtual Status errorState() = 0;
    /// The document's own cursor, set to the root; null on failure. `validator` may be null.
    virtual IDataCursor* cursor(IDataValidator* validator) = 0;

protected:
    virtual ~IData() = default;
};

class IDataService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x8D5BA6CD};
    static constexpr char const* NAME = "kora.Com.XML";

    /// Null on failure.
    virtual Pelon::Pointer<IData> newDocument() = 0;
};

} // namespace kora
