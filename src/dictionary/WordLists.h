#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// The dictionary knows words of 2 to 15 letters, one list per length.
inline constexpr int kShortestWord = 2;
inline constexpr int kLongestWord = 15;
inline constexpr int kWordListCount = kLongestWord - kShortestWord + 1;

// One word list: the bytes of its file as stored, and their text once a
// check needs it.
class WordList {
public:
    void assign(QByteArray bytes);
    void clear() { assign({}); }
    const QByteArray &bytes() const { return m_bytes; }
    // Changes whenever the list is assigned, so that what was built from it
    // can tell it is out of date.
    quint64 revision() const { return m_revision; }

    // The list as the list area shows it: decoded, one word a line, lines
    // separated by "\n" (see decodeWordList).
    const QString &text() const;

private:
    QByteArray m_bytes;
    quint64 m_revision = 0;
    mutable std::optional<QString> m_text;
};

// The 14 lists, slot k holding the words of k + 2 letters. They live from
// start-up to the end of the program and change only when loaded.
extern std::array<WordList, kWordListCount> ListesMots;

// Creates the dictionary's 14 empty word lists, before any window exists.
void createWordLists();

// Reads the 14 list files from folder, in slot order. The first file that
// cannot be read raises FileOpenError; its list and the ones after it stay
// empty, the ones before it keep what they read.
void loadWordLists(const QString &folder);

// The file name of a slot's list, beginning with "/".
QString wordListFileName(int slot);

// The slot of the list for words of length letters, or -1 when the
// dictionary has none.
int wordListSlot(int length);

// A list file's bytes as text: UTF-8 when they are valid UTF-8, Windows-1252
// otherwise. Line breaks (CR LF, CR or LF) become "\n", and the break that
// ends the last line is dropped, as a line loader does.
QString decodeWordList(const QByteArray &bytes);
