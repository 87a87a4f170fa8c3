#include "platform/loader/LateLibrary.h"

#include "support/BuildPaths.h"
#include "support/StderrText.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Maths = double (*)(double);

TEST(LateLibrary, OpensTheLibraryAtTheFirstCallWithAllItsFunctions)
{
    constexpr const char* functions[] = { "cos", "sqrt" };
    void* addresses[std::size(functions)] = {};
    LateLibrary math("libm.so.6", functions, addresses);
    const auto cosine = math.Get<Maths>(0);
    const auto root = math.Get<Maths>(1);
    ASSERT_NE(cosine, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_DOUBLE_EQ(root(9.0), 3.0);
    EXPECT_TRUE(math.IsAvailable());
}

// A missing library, or one that lacks any function of its table, is missing as a whole: every
// function is null, and it is said once on stderr with the library's name, so the program runs
// on without that part.
TEST(LateLibrary, AMissingLibraryOrFunctionIsNullAndSaidOnce)
{
    constexpr const char* functions[] = { "cos", "qelovan_no_such_function" };
    void* addresses[std::size(functions)] = {};
    LateLibrary missing("libqelovan-nowhere.so.7", functions, addresses);
    const std::string said = StderrOf([&] {
        EXPECT_EQ(missing.Get<Maths>(0), nullptr);
        EXPECT_EQ(missing.Get<Maths>(0), nullptr);
        EXPECT_FALSE(missing.IsAvailable());
    });
    EXPECT_NE(said.find("cannot load libqelovan-nowhere.so.7"), std::string::npos) << said;
    EXPECT_EQ(said.find("cannot load", said.find("cannot load") + 1), std::string::npos) << said;

    LateLibrary math("libm.so.6", functions, addresses);
    const std::string noFunction = StderrOf([&] {
        EXPECT_EQ(math.Get<Maths>(0), nullptr) << "cos, from a library that lacks another";
        EXPECT_EQ(math.Get<Maths>(1), nullptr);
        EXPECT_FALSE(math.IsAvailable());
    });
    EXPECT_NE(noFunction.find("libm.so.6 has no qelovan_no_such_function\n"), std::string::npos)
        << noFunction;
    EXPECT_EQ(noFunction.find("has no", noFunction.find("has no") + 1), std::string::npos)
        << noFunction;
}

// A library installed beside the program (the print module) is looked for in its places before
// the loader's search path, which does not hold them.
TEST(LateLibrary, TriesItsPlacesBeforeTheLoadersSearch)
{
    static std::string standIn;
    standIn = QFile::encodeName(FreeImageStandIn()).toStdString();
    const auto places = [](const char*) {
        return std::vector<std::string> { "/nonexistent/libqelovan-nowhere.so", standIn };
    };
    constexpr const char* functions[] = { "FreeImage_GetWidth" };
    void* addresses[std::size(functions)] = {};
    LateLibrary library("libqelovan-nowhere.so", functions, addresses, places);
    const auto width = library.Get<unsigned (*)(void*)>(0);
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width(nullptr), 1u);
}

} // namespace
