/*
 * Reads a document's title and language from its model parts, folding the title's whitespace and
 * replacing an empty language with French.
 */
#include "platform/documentfile/DocumentInfo.h"

#include "platform/model/DocumentModel.h"

#include <QTextDocument>

QString documentTitle(const QTextDocument &document)
{
    return model::parts(document).properties.title.simplified();
}

QString documentLanguage(const QTextDocument &document)
{
    const QString language = model::parts(document).language;
    return language.isEmpty() ? QStringLiteral("fr") : language;
}
