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

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}
