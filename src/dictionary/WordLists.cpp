/*
 * Reads the list files into memory as raw bytes and decodes a list only when its text is first
 * asked for. Every change to a list goes through assign, which gives it a new revision and drops
 * the decoded text, so the next text() decodes again.
 */
#include "dictionary/WordLists.h"

#include "platform/Errors.h"
#include "platform/text/Encoding.h"
#include "platform/text/TextUtils.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::array<WordList, kWordListCount> ListesMots;

namespace {

constexpr const char16_t *kFileNames[kWordListCount] = {
    u"/entr.dll", u"/duos.dll", u"/tang.dll", u"/vers.dll", u"/bord.dll",
    u"/axes.dll", u"/este.dll", u"/usar.dll", u"/rond.dll", u"/intr.dll",
    u"/dues.dll", u"/care.dll", u"/gaze.dll", u"/ordr.dll",
};

[[noreturn]] void failToOpen(const QString &path, int errorNumber)
{
    throw FileOpenError(QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2")
                            .arg(path, systemErrorReason(errorNumber)));
}

// POSIX calls rather than QFile, so that the system's reason for a failure
// (errno) is known and can be given in French.
QByteArray readWholeFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        failToOpen(path, errno);

    QByteArray bytes;
    struct stat info {};
    // The size only saves reallocations; the loop below reads to the end whatever it says.
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        bytes.reserve(qsizetype(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            // A signal interrupted the read before any byte came, so it is simply tried again.
            if (errno == EINTR)
                continue;
            // Kept before close, which may overwrite errno.
            const int readError = errno; // a folder fails here with EISDIR
            ::close(fd);
            failToOpen(path, readError);
        }
        bytes.append(buffer, count);
    }
    ::close(fd);
    return bytes;
}

} // namespace

void WordList::assign(QByteArray bytes)
{
    // One counter serves all the lists, so no two assignments share a revision, and 0 is left to a
    // list never assigned. Clearing counts as an assignment too.
    static quint64 lastRevision = 0;
    m_revision = ++lastRevision;
    m_bytes = std::move(bytes);
    m_text.reset();
}

const QString &WordList::text() const
{
    // The reference returned stays good until the next assign, which discards this cache.
    if (!m_text)
        m_text = decodeWordList(m_bytes);
    return *m_text;
}

void createWordLists()
{
    for (WordList &list : ListesMots)
        list.clear();
}

void loadWordLists(const QString &folder)
{
    // All are emptied before the first read, so a failure midway leaves no list from an earlier
    // load beside new ones.
    for (int slot = 0; slot < kWordListCount; ++slot)
        ListesMots[slot].clear();
    for (int slot = 0; slot < kWordListCount; ++slot)
        ListesMots[slot].assign(readWholeFile(folder + wordListFileName(slot)));
}

QString wordListFileName(int slot)
{
    return QString::fromUtf16(kFileNames[slot]);
}

int wordListSlot(int length)
{
    if (length < kShortestWord || length > kLongestWord)
        return -1;
    // Length 2 gives slot 0 and length 15 gives slot 13.
    return length - kShortestWord;
}

QString decodeWordList(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8); // skips a byte-order mark
    QString text = utf8.decode(bytes);
    // One invalid sequence sends the whole file through Windows-1252: the byte 0xC9 followed by T
    // is not UTF-8, and reads there as ÉT.
    if (utf8.hasError())
        text = fromWindows1252(bytes);

    if (text.contains(u'\r') || text.contains(QChar::ParagraphSeparator)) {
        QString lines;
        lines.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'\r') {
                // The LF of a CR LF pair is skipped, so the pair gives one break: "AS\r\nOS\rTU"
                // becomes "AS\nOS\nTU".
                if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                    ++i;
                lines.append(u'\n');
            } else if (c == QChar::ParagraphSeparator) {
                lines.append(u'\n');
            } else {
                lines.append(c);
            }
        }
        text = std::move(lines);
    }
    // Only one break goes: "OS\n\n" keeps its empty last line.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}
