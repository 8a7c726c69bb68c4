#pragma once

#include <string>
#include <string_view>

namespace holecraft {

/// A UTF-8 text as names are compared: in Unicode case folding and compatibility
/// normalisation (NFKC_Casefold), so that "Müller", "MÜLLER" and a "Müller" whose ü is a u
/// with a combining mark are one name. Plain ASCII, as most names are, is only lowered.
std::string FoldedText(std::string_view utf8);

} // namespace holecraft
