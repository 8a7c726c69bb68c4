/*
 * Builds the two shapes of complaint line and the wording of a failed replacement. Each text a
 * caller passes goes through ValidUtf8 and then VisibleText.
 */
#include "rate/Complaint.h"

#include "text/SafeText.h"
#include "text/Windows1252.h"
#include "text/Worded.h"
#include "text/Words.h"

namespace holecraft {

void Complain(std::ostream& err, std::string_view text) {
    err << RateProgram << ": " << VisibleText(ValidUtf8(text)) << '\n';
}

void Complain(std::ostream& err, std::string_view file, std::string_view reason) {
    err << RateProgram << ": " << VisibleText(ValidUtf8(file)) << ": "
        << VisibleText(ValidUtf8(reason)) << '\n';
}

std::string ReplaceFailureWords(const ReplaceFailure& failure) {
    switch (failure.kind) {
    case ReplaceFailure::Kind::ReadOnly:
        return Worded("the file is read-only");
    case ReplaceFailure::Kind::FolderNotWritable:
        return Worded("the folder %1 does not let you make files in it", {failure.folder});
    case ReplaceFailure::Kind::FolderMissing:
        return Worded("there is no folder %1", {failure.folder});
    case ReplaceFailure::Kind::System:
        break;
    }
    // The cases above return, so what is left is a System failure. Its own reason is told, with a
    // small first letter because it follows "cannot write it: ".
    return LowerFirst(failure.reason);
}

} // namespace holecraft
