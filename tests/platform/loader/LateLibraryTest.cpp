#include "platform/loader/LateLibrary.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include <unistd.h>

namespace {

// What the library says on stderr while run runs.
template <typename Run> std::string StderrOf(Run run)
{
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(capture), STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text(4096, '\0');
    std::rewind(capture);
    text.resize(std::fread(text.data(), 1, text.size(), capture));
    std::fclose(capture);
    return text;
}

TEST(LateLibrary, OpensTheLibraryAtTheFirstCallAndFindsItsFunctions)
{
    LateLibrary math("libm.so.6");
    using Cos = double (*)(double);
    const auto cosine = reinterpret_cast<Cos>(math.Function("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(math.IsAvailable());
}

// A missing library or function gives null, said once on stderr with the library's name, so
// the program runs on without that part.
TEST(LateLibrary, AMissingLibraryOrFunctionIsNullAndSaidOnce)
{
    LateLibrary missing("libqelovan-nowhere.so.7");
    const std::string said = StderrOf([&] {
        EXPECT_EQ(missing.Function("anything"), nullptr);
        EXPECT_EQ(missing.Function("anything"), nullptr);
        EXPECT_FALSE(missing.IsAvailable());
    });
    EXPECT_NE(said.find("cannot load libqelovan-nowhere.so.7"), std::string::npos) << said;
    EXPECT_EQ(said.find("cannot load", said.find("cannot load") + 1), std::string::npos) << said;

    LateLibrary math("libm.so.6");
    const std::string noFunction
        = StderrOf([&] { EXPECT_EQ(math.Function("qelovan_no_such_function"), nullptr); });
    EXPECT_NE(noFunction.find("libm.so.6 has no qelovan_no_such_function"), std::string::npos)
        << noFunction;
}

} // namespace
