# Precompiled Qt headers. Most of a build's time went into reading the same
# Qt headers again for every file, three times over under the sanitizers.
# Each library and each group of tests builds one header set and its files
# start from it; the tests of a group share their group's.

set(ONDALINE_PCH_DOCUMENT
    <QByteArray> <QHash> <QList> <QString> <QStringList> <QColor> <QFile> <QPainter>
    <QAbstractTextDocumentLayout> <QTextBlock> <QTextCharFormat> <QTextCursor> <QTextDocument>
    <QTextFrame> <QTextList> <QTextTable>)
set(ONDALINE_PCH_WIDGETS
    ${ONDALINE_PCH_DOCUMENT}
    <QApplication> <QComboBox> <QFileDialog> <QKeyEvent> <QLabel> <QLineEdit> <QPushButton>
    <QTabWidget> <QTextEdit> <QToolButton> <QWidget>)
set(ONDALINE_PCH_TESTS <QtTest> <QDir> <QEventLoop> <QImage> <QProcess> <QTemporaryDir> <QTimer>)

target_precompile_headers(ondaline_base PRIVATE ${ONDALINE_PCH_DOCUMENT})
target_precompile_headers(ondaline_core PRIVATE ${ONDALINE_PCH_WIDGETS})
