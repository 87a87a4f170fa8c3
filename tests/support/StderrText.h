#pragma once
// What the code under test says on stderr while run runs (the loader's and libraries' own
// messages, written with stdio rather than through Qt).
#include <cstdio>
#include <string>

#include <unistd.h>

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
