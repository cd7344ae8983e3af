#pragma once

#include <QString>

#include <exception>

// The errors of our class library layer. A handler that meets one stops at
// once and the error box shows its message (see ErrorBox.h).
class Error : public std::exception {
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that is not a whole number.
class ConversionError : public Error {
public:
    using Error::Error;
};

// A file that cannot be opened for reading.
class FileOpenError : public Error {
public:
    using Error::Error;
};

// A file that cannot be created or written.
class FileCreateError : public Error {
public:
    using Error::Error;
};

// Content that cannot be loaded into or saved from the editor.
class StreamError : public Error {
public:
    using Error::Error;
};

// A document that the printer or its output file did not take.
class PrintError : public Error {
public:
    using Error::Error;
};
