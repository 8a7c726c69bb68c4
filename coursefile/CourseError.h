#pragma once

#include "result/Result.h"
#include "sheet/CellRef.h"

#include <string>

namespace holecraft {

/// Why a course file could not be written or read.
struct CourseError {
    enum class Kind {
        Unstorable,        // a cell holds a character the file cannot store; see cell
        Oversized,         // the sheet's file would be larger than any course file may be
        ReadOnly,          // the file exists and may not be written
        FolderNotWritable, // no file may be made in its folder; see folder
        FolderMissing,     // the folder named does not exist; see folder
        WriteFailed,       // the file system refused; see reason
        ReadFailed,        // the file could not be opened or read; see reason
        TooLarge,          // far larger than any course file
        NotText,           // holds bytes that no course file holds
        NotUtf8,           // begins as UTF-8 text but is not; see line
        UnclosedQuote,     // a double quote is never closed; see line
        Short,             // ends before the last entry; see fieldsRead
        Separated,         // a table's separator outside double quotes; see line, separator
        TooManyEntries,    // more entries than a course file has; see fieldsRead
    };
    Kind kind;
    std::string path{};
    std::string reason{}; // the system's words, for WriteFailed and ReadFailed
    CellRef cell{};       // for Unstorable
    std::string folder{}; // for FolderNotWritable and FolderMissing
    int line = 0;         // for NotUtf8, UnclosedQuote and Separated, counted from 1
    char separator = 0;   // for Separated: ',', ';' or '\t'
    int fieldsRead = 0;   // for Short and TooManyEntries
    int linesRead = 0;    // for Short
};

/// A step of saving or loading a course that gives nothing but may fail.
using CourseStep = Result<void, CourseError>;

} // namespace holecraft
