/// An intermediate file is the text of one batch, filled with zeros to whole blocks and enciphered with
/// AES-128 in CBC mode from a zero vector. The key is the start of the build's key text.
#pragma once

#include "Platform/Services/Streams.h"

#include <llvm/ADT/StringRef.h>

#include <string>

namespace kora::KrData::IntermediateFormat {

Status encrypt(llvm::StringRef rows, Storage::IOutStream& file);
/// Appends the rows that can be read, and answers whether the file is undamaged.
bool decrypt(llvm::StringRef file, std::string& rows);

} // namespace kora::KrData::IntermediateFormat
