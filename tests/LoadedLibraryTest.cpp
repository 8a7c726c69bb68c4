// A library loaded when first needed: its functions by name, and a library that is not there
// said in the system's words rather than ending the program.
#include "files/LoadedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace holecraft {
namespace {

TEST(LoadedLibrary, FindsTheFunctionsOfALibraryByName) {
    const auto zlib = LoadedLibrary::Load("libz.so.1");
    ASSERT_TRUE(zlib) << zlib.Error();
    const auto version = zlib.Value().Find<const char*()>("zlibVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::strncmp(version(), "1.", 2), 0) << version();
    EXPECT_EQ(zlib.Value().Find<void()>("no_such_function_here"), nullptr);
}

TEST(LoadedLibrary, ALibraryThatIsNotThereIsSaidSo) {
    const auto missing = LoadedLibrary::Load("libholecraft-not-there.so.7");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("libholecraft-not-there.so.7"), std::string::npos)
        << missing.Error();
}

} // namespace
} // namespace holecraft
