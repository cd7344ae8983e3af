/*
 * Keeps one page layout for the whole process, built from the system's locale on first use. The
 * getter and the setter both take the mutex, and the getter returns a copy, so callers hold no
 * reference to shared state.
 */
#include "platform/text/PageSettings.h"

#include <QLocale>
#include <QMutex>
#include <QPageSize>

namespace {

QPageLayout defaultPageLayout()
{
    // "C" and POSIX read as French here, as for dates.
    const QLocale system = QLocale::system();
    const bool usUnits =
        system.language() != QLocale::C && system.measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(usUnits ? QPageSize::Letter : QPageSize::A4),
                       QPageLayout::Portrait, QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter,
                       QMarginsF(0, 0, 0, 0));
}

QMutex guard;

// Call with guard held, and do not use the reference after releasing it.
QPageLayout &current()
{
    static QPageLayout layout = defaultPageLayout();
    return layout;
}

} // namespace

QPageLayout documentPageLayout()
{
    const QMutexLocker lock(&guard);
    return current();
}

void setDocumentPageLayout(const QPageLayout &layout)
{
    const QMutexLocker lock(&guard);
    // An invalid layout is ignored without notice and the former one stays.
    if (layout.isValid())
        current() = layout;
}
