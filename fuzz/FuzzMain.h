#pragma once

// The set-up every fuzz target shares: a headless application for fonts and
// documents, and a crash libFuzzer records when a check fails.
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void failUnless(const QString &failure)
{
    if (failure.isEmpty())
        return;
    std::fprintf(stderr, "check failed: %s\n", qPrintable(failure));
    std::abort();
}

} // namespace fuzz

// A smaller quarantine of freed memory, and the fill of new memory kept to
// small blocks: an input's run frees far less than the default 256 MB
// quarantine holds, and filling every large buffer cost a fifth of the run.
// Use after free and overflows are found as before.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16:max_malloc_fill_size=64";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}
