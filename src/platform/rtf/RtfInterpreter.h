#pragma once

#include "platform/rtf/RtfCodePages.h"
#include "platform/rtf/RtfDocumentBuilder.h"
#include "platform/rtf/RtfKept.h"
#include "platform/rtf/RtfState.h"
#include "platform/rtf/RtfTables.h"
#include "platform/rtf/RtfTokenizer.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class QTextDocument;

namespace rtf {

struct ControlWord;

// Reads the tokens of one document, keeps the group state stack, fills the
// head tables and hands the body to the document builder.
class Interpreter {
public:
    // Groups nest no deeper than this with their whole state; deeper groups
    // share the deepest character and paragraph state and keep only where
    // their text goes.
    static constexpr int MaxDepth = 1024;

    explicit Interpreter(QByteArrayView data);
    void run(QTextDocument &document);
    // The text the document would give, as DocumentBuilder::finishText.
    std::optional<QString> runText();

private:
    struct Picture {
        enum Kind { Unknown, Png, Jpeg, Metafile };
        Kind kind = Unknown;
        int width = 0; // \picw, \pich: pixels, or hundredths of a mm for metafiles
        int height = 0;
        int goalWidth = 0; // twips
        int goalHeight = 0;
        int scaleX = 100;
        int scaleY = 100;
        QByteArray data;
        int pendingNibble = -1;
    };
    struct Field {
        QString instruction;
        Destination parent = Destination::Body;
        bool hasResult = false; // its result put something in the body
    };

    // RtfInterpreter.cpp: tokens, groups and text
    void readAll();
    void groupStart();
    void groupEnd();
    void controlSymbol(char symbol);
    void controlWord(const Token &token);
    void text(QByteArrayView bytes);
    void hexByte(uchar byte);
    void binary(QByteArrayView bytes);
    void appendByte(uchar byte);
    void appendUnicode(int value);
    void appendFontByte(uchar byte);
    void appendFontText(QStringView text);
    QString decodeFontName();
    void closePendingSurrogate();
    void flushText();
    void routeText(const QString &text);

    // RtfProperties.cpp: character and paragraph properties, styles
    bool applyProperty(Kw id, int parameter, bool hasParameter);
    void applyStyle(bool character, int id);
    const QList<StyleWord> &expandedStyle(bool character, int id);
    void updateCodePage();
    int codePageOfFont(int font) const;

    // RtfDestinations.cpp: head tables, lists, fields, pictures
    void startDestination(const ControlWord &word);
    bool destinationWord(Kw id, int parameter);
    void endDestination(const State &closed);
    void endField(int field);
    void startShapeText();
    void headText(const QString &text);
    void commitFont();
    void commitStyle();
    void pictureBytes(QByteArrayView hex);
    void finishPicture();

    // RtfKeptParts.cpp: groups and words kept as RTF
    void startKeeping(Keep keep);
    void keepGroup(const State &closed);
    void keepSetting(const Token &token, bool section);
    void keepAnnotationMark();
    KeptDocument takeKept();

    // RtfInterpreter.cpp: body actions
    bool bodyAction(Kw id, int parameter, bool hasParameter);

    // RtfTableWords.cpp: row definitions
    bool tableWord(Kw id, int parameter);

    Tokenizer m_tokenizer;
    HeadTables m_tables;
    DocumentBuilder m_builder;
    State m_state;
    StateStack m_stack;
    struct FlatGroup {
        Destination destination;
        Destination resume;
        bool resumable;
        int field;
        int unicodeSkip;
    };
    std::vector<FlatGroup> m_flat; // groups opened past MaxDepth
    int m_unicodeSkip = 0;
    // Where the tokens stood when text or a break last went to the body.
    qsizetype m_bodyTextEnd = -1;
    char16_t m_pendingHigh = 0;
    int m_pendingLead = -1;
    PairDecoder m_pairs;
    QString m_text;

    int m_documentCodePage = 1252;
    int m_defaultFont = 0;

    // Entries being read in the head tables.
    int m_fontId = -1;
    FontEntry m_font;
    // The name of the font entry being read, as it comes: runs of bytes and
    // runs of characters (\u, symbols) in turn. The bytes are decoded once
    // the entry is complete, under its own character set, which writers put
    // before the name but may come after it.
    struct NamePart {
        QByteArray bytes;
        QString text;
    };
    std::vector<NamePart> m_fontName;
    int m_fontNameLength = 0;
    QColor m_color;
    bool m_colorSet = false;
    bool m_styleOpen = false;
    bool m_styleIsCharacter = false;
    bool m_styleIgnored = false;
    int m_styleId = 0;
    StyleEntry m_style;
    int m_listId = 0;
    ListEntry m_list;
    ListLevelEntry m_level;
    int m_overrideListId = 0;
    int m_overrideLs = 0;
    int m_overrideLevel = -1; // the \lfolevel being read
    QHash<int, int> m_overrideStarts;
    QHash<int, QList<StyleWord>> m_expandedParagraphStyles;
    QHash<int, QList<StyleWord>> m_expandedCharacterStyles;

    // Kept parts: the document's, the words of the annotation being read,
    // the page settings as name and written word.
    KeptDocument m_kept;
    KeptRtf m_annotationParts;
    QList<std::pair<QByteArray, QByteArray>> m_settings;
    QList<std::pair<QByteArray, QByteArray>> m_sectionSettings;
    bool m_firstSectionEnded = false;

    // The cell of the row definition being read, up to its \cellx.
    struct CellReading {
        CellDefinition definition;
        int background = 0; // \clcbpat, \clcfpat: colour table indexes
        int pattern = 0;
        int shading = 0;          // \clshdng
        Border *border = nullptr; // the side the \brdr... words describe
        bool thick = false;
    };
    CellReading m_cellReading;
    std::vector<Field> m_fields;
    // Shapes by index: the shape they are in, and whether their text (or the
    // text of a shape in them) was read, which makes their result a copy.
    std::vector<int> m_shapeParents;
    std::vector<bool> m_shapeHasText;
    Picture m_picture;
};

} // namespace rtf
