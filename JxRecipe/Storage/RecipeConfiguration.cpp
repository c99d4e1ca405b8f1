/*
 * Fills a `RecipeConfiguration` from one section of the configuration named after a node. `read`
 * starts with the struct's defaults and passes them to `readFrom`, which hands the current value
 * to most getters as their fallback, so an absent key changes nothing. The groups and the keys
 * inside them are read through the same reader, each group held open by an object scoped to its
 * `if`.
 */
#include "JxRecipe/Storage/RecipeConfiguration.h"

#include "JxCmp/Config/ConfigAccess.h"

#include <llvm/ADT/StringRef.h>

namespace kora::KrRecipe {
namespace {

/// Each group offers one kind of its feature. Any other `Type` leaves it off.
constexpr std::int32_t TYPE_OFF = 0;
constexpr std::int32_t TYPE_ON = 1;

bool isSwitchedOn(ConfigGroup const& group, IConfigReader& reader)
{
    return group.exists() && reader.property("Type").intValue(TYPE_OFF) == TYPE_ON;
}

void readFlag(IConfigReader& reader, char const* key, bool& flag)
{
    flag = reader.property(key).boolValue(flag);
}

void readCharacter(IConfigReader& reader, char const* key, char& character)
{
    // Only a text of exactly one character is taken: "." replaces the default, while "" or ".."
    // leaves it standing.
    if (llvm::StringRef const text = reader.property(key).textValue(""); text.size() == 1)
        character = text.front();
}

std::string readPassPhrase(IConfigReader& reader)
{
    return reader.property("PassPhrase").textValue(DEFAULT_PASS_PHRASE);
}

void readFrom(IConfigReader& reader, RecipeConfiguration& settings)
{
    if (ConfigGroup const group(reader, "AutoSave"); isSwitchedOn(group, reader)) {
        settings.autosave = true;
        settings.autosaveInterval = reader.property("Interval").unsignedValue(settings.autosaveInterval);
        readFlag(reader, "StartImmediately", settings.startImmediately);
    }
    // Encryption is a plain flag, not a group, so its `PassPhrase` is read at the section's own
    // level; the one for signing is read while `Signature` is open.
    if (reader.property("Encryption").boolValue(false))
        settings.encryptionPassPhrase = readPassPhrase(reader);
    if (ConfigGroup const group(reader, "Auditing"); isSwitchedOn(group, reader))
        settings.auditing = true;
    readFlag(reader, "AutoExtension", settings.autoExtension);
    if (ConfigGroup const group(reader, "Signature"); isSwitchedOn(group, reader))
        settings.signaturePassPhrase = readPassPhrase(reader);
    if (ConfigGroup const group(reader, "Format"); group.exists()) {
        readCharacter(reader, "DecimalMark", settings.decimalMark);
        readCharacter(reader, "ColumnSeparator", settings.columnSeparator);
    }
}

} // namespace

RecipeConfiguration RecipeConfiguration::read(IRegistry& node, char const* section)
{
    RecipeConfiguration settings;
    // Without an accessor the defaults are the answer, and the caller is not told.
    if (ConfigReader const access(node.getInstanceName(), section); access.accessor())
        readFrom(*access.accessor(), settings);
    return settings;
}

} // namespace kora::KrRecipe
