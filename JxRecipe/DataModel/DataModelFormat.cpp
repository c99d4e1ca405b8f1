#include "JxRecipe/DataModel/DataModelFormat.h"

#include "JxRecipe/DataModel/DataModelParameterReader.h"
#include "JxRecipe/DataModel/DataModelParameterWriter.h"
#include "JxRecipe/StatusWords.h"
#include "JxRecipe/Storage/Document.h"
#include "JxRecipe/Storage/PreviewProcess.h"
#include "JxRecipe/Storage/ReadProcess.h"
#include "JxRecipe/Storage/WriteProcess.h"

namespace kora::KrRecipe {
namespace {

constexpr Status VALUE_NOT_CONVERTED{0x809008AAU};
constexpr Status DOCUMENT_HAS_ERRORS{0xC09008B2U};

class RecipeValidator final : public IDataValidator {
public:
    explicit RecipeValidator(StatusListener& listener) : listener_(listener) {}

    void error(ActionEnum action, Status /*status*/, char const* text) override
    {
        if (action == ActionEnum::ConvertValue)
            listener_.event(VALUE_NOT_CONVERTED).addText(text).send();
    }

private:
    StatusListener& listener_;
};

void reportErrorState(Document const& document, StatusListener& listener)
{
    if (Status const state = document->errorState(); state.isNegative())
        listener.report(state, DOCUMENT_HAS_ERRORS);
}

Status store(Document const& document, WriteProcess& process)
{
    RecipeOutput output(process.configuration());
    if (Status const status = output.create(process.file()); status.isNegative())
        return status;
    if (Status const status = document->write(output.stream()); status.isNegative())
        return status;
    if (Status const status = output.close(); status.isNegative())
        return status;
    return process.seal(output);
}

Status fetch(Document const& document, RecipeInput& input)
{
    Status const status = document->read(input.stream());
    return status.isNegative() ? status : input.close();
}

Status writeXml(WriteProcess& process)
{
    Document document;
    if (document.createInitialised(process.listener()).isNegative())
        return process.fail();
    IDataWriter* const cursor = document->cursor(nullptr);
    if (!cursor)
        return process.fail(DATA_MISSING);

    DataModelParameterWriter writer(*cursor);
    process.writeParameters(writer);

    Status const stored = store(document, process);
    process.audit();
    if (stored.isNegative())
        return process.fail(stored);
    reportErrorState(document, process.listener());
    return process.conclude();
}

Status readXml(ReadProcess& process)
{
    RecipeValidator validator(process.listener());
    Document document;
    if (Status const status = document.create(process.listener()); status.isNegative())
        return status == SERVICE_NOT_FOUND ? LOAD_FAILED : process.fail();

    process.auditStart();
    RecipeInput input(process.configuration());
    if (Status const status = input.open(process.file()); status.isNegative())
        return process.fail(status);
    if (Status const status = fetch(document, input); status.isNegative())
        return process.fail(status);
    if (Status const status = process.verify(input); status.isNegative())
        return process.fail(status);
    IDataReader* const cursor = document->cursor(&validator);
    if (!cursor)
        return process.fail(DATA_MISSING);

    DataModelParameterReader reader(*cursor, process.listener());
    process.readParameters(reader, document->size());
    reportErrorState(document, process.listener());
    return process.conclude();
}

/// Without the data service, a file has an empty header.
Status previewXml(PreviewProcess& process)
{
    RecipeInput input(process.configuration());
    if (Status const status = input.open(process.file()); status.isNegative())
        return status;
    Document document;
    if (document.create(process.listener()).isNegative())
        return {};
    if (Status const status = fetch(document, input); status.isNegative())
        return status;

    if (IDataReader* const cursor = document->cursor(nullptr)) {
        DataModelParameterReader reader(*cursor, process.listener());
        process.readHeader(reader);
    }
    return {};
}

/// The data service reads back whatever it wrote.
Status checkSave(RecipeConfiguration const& /*configuration*/)
{
    return {};
}

} // namespace

constinit RecipeFormat const DATA_MODEL_FORMAT{"xml",   "kora.Recipe.Xml", writeXml,
                                               readXml, previewXml,        checkSave};

} // namespace kora::KrRecipe
