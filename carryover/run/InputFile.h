#pragma once

// One input file of the new or old tree read into a document, with a failure that names
// the file and, for markup that does not parse, the line and column where it went wrong.

#include "platform/FileSystem.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tagcarry {

class TXmlDocument;

// Reads the input file Name of Folder whole and loads Document from it; raises
// ERunFileFailure about its path. The file is opened as the walk met it (see
// ReadInputFile). The document keeps the bytes read (its LoadedInput).
void LoadInputFile(TXmlDocument& Document, const TFolder& Folder, const std::string& Name,
                   bool FollowLink);

// Where the byte at Offset of Bytes lies, as "line:column", both counted from 1 and the
// column in bytes; empty for an offset outside the bytes.
std::string LineAndColumn(std::string_view Bytes, std::int64_t Offset);

} // namespace tagcarry
