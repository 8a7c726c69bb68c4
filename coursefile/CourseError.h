#pragma once

#include "CellRef.h"

#include <string>

namespace holecraft {

/// Why a course file could not be written or read.
struct CourseError {
    enum class Kind {
        Unstorable,  // a cell holds a character the file cannot store; see cell
        WriteFailed, // the file system refused; see reason
        ReadFailed,  // the file could not be opened or read; see reason
        TooLarge,    // far larger than any course file
        NotText,     // holds bytes that no course file holds
        Short,       // ends before the last entry; see fieldsRead
    };
    Kind kind;
    std::string path{};
    std::string reason{}; // the system's words, for WriteFailed and ReadFailed
    CellRef cell{};       // for Unstorable
    int fieldsRead = 0;   // for Short
};

} // namespace holecraft
