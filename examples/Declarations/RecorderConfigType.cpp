/*
 * Describes the recorder's configuration structure to the host member by member, so that a PV can
 * be declared with it. The types are built from the inside out, header row, header, format and
 * then the whole, because each outer description takes the finished inner one.
 */
#include "examples/Declarations/RecorderConfigType.h"

#include "KrData/KrData.h"

namespace kora::Example {

Host::TypeRef recorderConfigType()
{
    using Host::PvType;
    using Row = KrDataConfigHeaderRowType;
    using Header = KrDataConfigHeaderType;
    using Format = KrDataFormatType;
    using Config = KrDataRecorderConfigType;

    // A member given with a PvType is declared as that type. This is for members whose C type
    // alone does not tell what they mean, such as a truth value or a duration.
    auto const row = Host::structure<Row>({
        {"Text", &Row::Text},
        {"HorizontalRule", &Row::HorizontalRule, PvType::Bool},
    });
    // Row is an array in the structure, and the type passed with it describes a single element.
    auto const header = Host::structure<Header>({
        {"Type", &Header::Type},
        {"Title", &Header::Title},
        {"Icon", &Header::Icon},
        {"Row", &Header::Row, row},
    });
    auto const format = Host::structure<Format>({
        {"FileType", &Format::FileType},
        {"Font", &Format::Font},
        {"Language", &Format::Language},
        {"PageFormat", &Format::PageFormat},
        {"PageDirection", &Format::PageDirection},
        {"PageMargin", &Format::PageMargin},
        {"OwnerPassword", &Format::OwnerPassword},
        {"UserPassword", &Format::UserPassword},
        {"AllowPrint", &Format::AllowPrint, PvType::Bool},
        {"AllowCopy", &Format::AllowCopy, PvType::Bool},
        {"AllowEdit", &Format::AllowEdit, PvType::Bool},
        {"Header", &Format::Header, header},
    });
    // The text is the name under which the PV's member is known, and the pointer says where it
    // lies. A new member of the structure needs its own line here.
    return Host::structure<Config>({
        {"MaxNumberOfFiles", &Config::MaxNumberOfFiles},
        {"MaxFileSize", &Config::MaxFileSize},
        {"DecimalDigits", &Config::DecimalDigits},
        {"SaveInterval", &Config::SaveInterval, PvType::Time},
        {"BufferSize", &Config::BufferSize},
        {"PowerFailSafe", &Config::PowerFailSafe, PvType::Bool},
        {"FileNamePattern", &Config::FileNamePattern},
        {"TimeStampPattern", &Config::TimeStampPattern},
        {"ColumnSeparator", &Config::ColumnSeparator},
        {"DecimalMark", &Config::DecimalMark},
        {"AutoSave", &Config::AutoSave, PvType::Bool},
        {"OverwriteOldestFile", &Config::OverwriteOldestFile, PvType::Bool},
        {"SaveInitialValues", &Config::SaveInitialValues, PvType::Bool},
        {"Format", &Config::Format, format},
    });
}

} // namespace kora::Example
