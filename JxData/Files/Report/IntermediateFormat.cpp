#include "JxData/Files/Report/IntermediateFormat.h"

#include "IntermediateKey.h"
#include "JxCmp/Storage/AesStreams.h"
#include "JxCmp/Storage/MemoryStreams.h"
#include "JxData/Files/DeviceFile.h"
#include "JxData/Files/Report/CsvParser.h"
#include "JxData/Values/TextFormat.h"

#include <llvm/ADT/StringExtras.h>

namespace kora::KrData::IntermediateFormat {
namespace {

constexpr Storage::AesBlock ZERO_VECTOR{};
constexpr std::size_t KEY_LENGTH = 16;

llvm::ArrayRef<std::uint8_t> key()
{
    return llvm::arrayRefFromStringRef(INTERMEDIATE_KEY_TEXT).take_front(KEY_LENGTH);
}

/// Of the whole blocks, without the zeros at the end.
std::string plainText(llvm::StringRef file)
{
    auto const size = static_cast<std::uint32_t>(file.size());
    std::string text(size, '\0');
    Storage::InStreamMemory enciphered(file.data(), size);
    Storage::InStreamAes in(enciphered, ZERO_VECTOR, key());
    Storage::OutStreamMemory out(text.data(), size);

    void const* block = nullptr;
    for (std::uint32_t length = 0; in.read(&block, &length).isZero();)
        out.write(block, length);
    text.resize(llvm::StringRef(text).rtrim('\0').size());
    return text;
}

} // namespace

Status encrypt(llvm::StringRef rows, Storage::IOutStream& file)
{
    Storage::OutStreamAes cipher(file, ZERO_VECTOR, key());
    Status const status = writeText(cipher, rows);
    return status.isNegative() ? status : cipher.flush();
}

bool decrypt(llvm::StringRef file, std::string& rows)
{
    std::string const text = plainText(file);
    bool intact = !text.empty() && file.size() % Storage::AES_BLOCK_SIZE == 0;
    CsvParser lines(text, LINE_END);
    while (auto const line = lines.next()) {
        if (line->contains('\0'))
            intact = false;
        else
            rows.append(*line).append(LINE_END);
    }
    return intact && lines.rest().empty();
}

} // namespace kora::KrData::IntermediateFormat
