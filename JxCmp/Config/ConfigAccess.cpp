#include "JxCmp/Config/ConfigAccess.h"

#include "JxCmp/Service/Com.h"
#include "JxCmp/StatusWords.h"

#include <utility>

namespace kora {

ConfigReaderWriterBase::ConfigReaderWriterBase(char const* configName)
    : service_(getGlobalService<IConfigService>()), configName_(configName)
{
}

template <class Operation>
Status ConfigReaderWriterBase::ask_(Operation operation)
{
    return status_ = service_ ? operation(*service_) : SERVICE_NOT_FOUND;
}

Status ConfigReaderWriterBase::createConfiguration(char const* typeName)
{
    return ask_([&](IConfigService& service) { return service.createConfiguration(configName_, typeName); });
}

Status ConfigReaderWriterBase::createSection(char const* section)
{
    return ask_([&](IConfigService& service) { return service.createSection(configName_, section); });
}

Status ConfigReaderWriterBase::deleteConfiguration()
{
    return ask_([&](IConfigService& service) { return service.deleteConfiguration(configName_); });
}

ConfigReader::ConfigReader(char const* configName, char const* section) : ConfigReader(configName)
{
    if (!createSection(section).isNegative())
        accessSection(section);
}

ConfigReader::~ConfigReader()
{
    if (accessor_)
        service_->releaseSection(accessor_);
}

Status ConfigReader::accessSection(char const* section)
{
    if (accessor_)
        return {};
    return ask_([&](IConfigService& service) {
        accessor_ = service.accessSectionForReading(configName_, section, 0);
        return accessor_ ? Status{} : SECTION_NOT_ACCESSIBLE;
    });
}

ConfigWriter::ConfigWriter(char const* configName, char const* section, char const* typeName)
    : ConfigWriter(configName)
{
    if (typeName && createConfiguration(typeName).isNegative())
        return;
    if (!createSection(section).isNegative())
        accessSection(section);
}

Status ConfigWriter::accessSection(char const* section)
{
    if (accessor_)
        return {};
    return ask_([&](IConfigService& service) {
        accessor_ = service.accessSectionForWriting(configName_, section, 0);
        return accessor_ ? Status{} : SECTION_NOT_ACCESSIBLE;
    });
}

Status ConfigWriter::save()
{
    if (!service_)
        return status_ = SERVICE_NOT_FOUND;
    release_();
    return service_->save(configName_);
}

void ConfigWriter::release_()
{
    if (accessor_)
        service_->releaseSection(std::exchange(accessor_, nullptr));
}

} // namespace kora
