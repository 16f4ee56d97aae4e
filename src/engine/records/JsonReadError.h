#pragma once

#include <string>

namespace engine {

enum class JsonReadErrorKind {
    NoDocument,   // the text is empty or only blanks: nothing was ever written
    NotADocument, // the text is not JSON
    TooLarge,     // the text is over the reader's size limit
    MissingMember,
    WrongKind,    // e.g. a text where a number belongs
    OutOfRange,   // a number too large for its field
};

// What a strict read found wrong, and where: `path` names the member ("cellsData[2].buildingData
// .coinsPerTime", empty for the document itself) and `message` says it all in one line.
struct JsonReadError {
    JsonReadErrorKind kind = JsonReadErrorKind::NotADocument;
    std::string path;
    std::string message;
};

} // namespace engine
