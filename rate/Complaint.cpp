#include "rate/Complaint.h"

#include "text/SafeText.h"
#include "text/Windows1252.h"

namespace holecraft {

void Complain(std::ostream& err, std::string_view text) {
    err << RateProgram << ": " << VisibleText(ValidUtf8(text)) << '\n';
}

void Complain(std::ostream& err, std::string_view file, std::string_view reason) {
    err << RateProgram << ": " << VisibleText(ValidUtf8(file)) << ": "
        << VisibleText(ValidUtf8(reason)) << '\n';
}

} // namespace holecraft
