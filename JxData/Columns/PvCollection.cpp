/*
 * Keeps the columns of a recorder, gives each its place in a row of numeric entries, and turns
 * rows into separated text. `add` and `remove` keep the places gapless and `rowWidth_` equal to
 * the sum of the widths; reading and formatting both rely on this, so entries must be formatted
 * under the layout they were read with. The time stamp goes in at construction and stays in front.
 */
#include "JxData/Columns/PvCollection.h"

#include "JxData/StatusWords.h"

#include <algorithm>
#include <functional>

namespace kora::KrData {
namespace {

/// Whether a reader that ends the cell at the first separator after its start would end it elsewhere:
/// the cell holds the separator or a quote mark, or ends in the beginning of the separator.
bool needsQuotes(std::string_view cell, std::string_view separator)
{
    if (cell.find(separator) != std::string_view::npos || cell.find('"') != std::string_view::npos)
        return true;
    // With the separator ";;" the cell "a;" would be written as "a;;;", and a reader would split
    // it right after the "a".
    for (std::size_t length = 1; length < separator.size(); ++length)
        if (cell.ends_with(separator.substr(0, length)))
            return true;
    return false;
}

/// Puts the cell that begins at `begin` in quote marks, and doubles its own, when it needs them.
void quoteIfNeeded(std::string& text, std::size_t begin, std::string_view separator)
{
    if (!needsQuotes(std::string_view(text).substr(begin), separator))
        return;
    // The step of two passes over the pair just made, so a"b becomes a""b and no mark is doubled
    // twice. The enclosing marks come afterwards, or they would be doubled as well.
    for (std::size_t quote = text.find('"', begin); quote != std::string::npos;
         quote = text.find('"', quote + 2))
        text.insert(quote, 1, '"');
    text.insert(begin, 1, '"');
    text += '"';
}

} // namespace

PvCollection::PvCollection()
{
    place_(*columns_.emplace_back(ProcessVariable::createTimestamp()));
}

Status PvCollection::add(Columns columns)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (addresses_.insert(columns[i]->getAddress()).second)
            continue;
        // The address at `i` was not inserted by this step, so only those before it are given
        // back. No column has been placed yet, which leaves the collection as it was.
        for (auto const& earlier : std::span(columns).first(i))
            addresses_.erase(earlier->getAddress());
        return PV_ALREADY_REGISTERED;
    }
    for (auto& column : columns) {
        // Must come before the move, which empties `column`. When the name is taken already, the
        // earlier column keeps it.
        byName_.emplace(column->registered().name, column.get());
        place_(*columns_.emplace_back(std::move(column)));
    }
    return {};
}

bool PvCollection::remove(std::span<Registrant const> registrants)
{
    // The places are dealt out anew from behind the time stamp, so the columns that stay close up
    // over the removed ones.
    rowWidth_ = columns_.front()->numeric().width();
    for (auto& column : std::span(columns_).subspan(1)) {
        PvRegisterable const& pv = column->registered();
        if (!std::binary_search(registrants.begin(), registrants.end(), pv.registrant, std::less{})) {
            place_(*column);
            continue;
        }
        addresses_.erase(column->getAddress());
        // The key is a view of the column's own name, so the entry has to go before the column is
        // destroyed. An entry that belongs to another column of the same name stays.
        if (find(pv.name) == column.get())
            byName_.erase(pv.name);
        column.reset();
    }
    return std::erase(columns_, nullptr) > 0;
}

void PvCollection::place_(ProcessVariable& column)
{
    column.placeAt(rowWidth_);
    rowWidth_ += column.numeric().width();
}

ProcessVariable* PvCollection::find(std::string_view name) const
{
    auto const found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

void PvCollection::getCurrentNumericValues(IecType::Value* row)
{
    for (auto const& pointer : columns_) {
        ProcessVariable& column = *pointer;
        column.statistics().update(column.read(row));
    }
}

void PvCollection::restart(IecType::Value* row)
{
    for (auto const& column : columns_) {
        column->read(row);
        column->statistics().reset();
    }
}

void PvCollection::formatValues(Row entries, TextFormat const& format, std::string& text) const
{
    // A remainder shorter than a row is left out: 10 entries at a width of 4 give two lines.
    for (; entries.size() >= rowWidth_; entries = entries.subspan(rowWidth_)) {
        for (auto const& column : columns_) {
            std::size_t const cell = text.size();
            column->numeric().appendScaledString(&entries[column->firstEntry()], format, text);
            if (format.quotesCells)
                quoteIfNeeded(text, cell, format.separator);
            for (char const character : format.separator)
                text += character;
        }
        text += LINE_END;
    }
}

std::string PvCollection::createDescriptionsHeader(TextFormat const& format) const
{
    std::string line;
    for (auto const& column : columns_) {
        std::size_t const cell = line.size();
        column->appendTitle(line);
        if (format.quotesCells)
            quoteIfNeeded(line, cell, format.separator);
        line += format.separator;
    }
    line += LINE_END;
    return line;
}

} // namespace kora::KrData
