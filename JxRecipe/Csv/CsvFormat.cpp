#include "JxRecipe/Csv/CsvFormat.h"

#include "JxBase/NumberCharacters.h"
#include "JxRecipe/Csv/CsvParameterReader.h"
#include "JxRecipe/Csv/CsvParameterWriter.h"
#include "JxRecipe/Storage/PreviewProcess.h"
#include "JxRecipe/Storage/ReadProcess.h"
#include "JxRecipe/Storage/WriteProcess.h"

namespace kora::KrRecipe {
namespace {

/// The text does not begin with the title row.
constexpr Status NOT_A_RECIPE{0xC09008BCU};

CsvOptions optionsOf(RecipeConfiguration const& configuration)
{
    return {configuration.columnSeparator, configuration.decimalMark};
}

Status writeCsv(WriteProcess& process)
{
    RecipeOutput output(process.configuration());
    if (Status const status = output.create(process.file()); status.isNegative())
        return process.fail(status);

    CsvParameterWriter writer(output.stream(), optionsOf(process.configuration()));
    process.writeParameters(writer);

    Status const closed = output.close();
    if (Status const status = closed.isNegative() ? Status{} : process.seal(output); status.isNegative())
        return process.fail(status);
    process.audit();
    return closed.isNegative() ? process.fail(closed) : process.conclude();
}

Status readCsv(ReadProcess& process)
{
    process.auditStart();
    RecipeInput input(process.configuration());
    std::string text;
    if (Status const status = input.readAll(process.file(), text); status.isNegative())
        return process.fail(status);
    if (Status const status = process.verify(input); status.isNegative())
        return process.fail(status);

    CsvParameterReader reader(text, optionsOf(process.configuration()), process.listener(),
                              process.file().path.c_str());
    if (!reader.isRecipe())
        return process.fail(NOT_A_RECIPE);
    process.readParameters(reader, input.size());
    return process.conclude();
}

/// A file that cannot be read, or that is no recipe, has an empty header.
Status previewCsv(PreviewProcess& process)
{
    std::string text;
    if (!RecipeInput(process.configuration()).readAll(process.file(), text).isNegative()) {
        CsvParameterReader reader(text, optionsOf(process.configuration()), process.listener(), "");
        process.readHeader(reader);
    }
    return {};
}

/// The reader takes a line break for the end of a row, and a quote mark for the edge of a quoted cell; and
/// it would take a decimal mark that a number prints for a decimal point. It looks for the mark just as
/// it is, so an "E" or an "N" reads back.
Status checkSave(RecipeConfiguration const& configuration)
{
    bool const readsBack = !llvm::StringRef("\r\n\"").contains(configuration.columnSeparator) &&
                           !isNumberCharacter(configuration.decimalMark);
    return readsBack ? Status{} : CONFIG_INVALID;
}

} // namespace

constinit RecipeFormat const CSV_FORMAT{"csv", "kora.Recipe.Csv", writeCsv, readCsv, previewCsv, checkSave};

} // namespace kora::KrRecipe
