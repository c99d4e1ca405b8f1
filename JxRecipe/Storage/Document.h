#pragma once

#include "JxRecipe/Parameters/StatusListener.h"
#include "Platform/Services/IDataService.h"

namespace kora::KrRecipe {

/// A document of the data service. A creation that fails reports that, and answers what it reported.
class Document {
public:
    /// One to read into. Answers `SERVICE_NOT_FOUND` without a data service.
    Status create(StatusListener& listener);
    /// One to write into.
    Status createInitialised(StatusListener& listener);

    IData* operator->() const { return data_.get(); }

private:
    Pelon::Pointer<IDataService> service_;
    Pelon::Pointer<IData> data_;
};

} // namespace kora::KrRecipe
