#pragma once

#include <QFileInfoList>
#include <QFrame>
#include <QString>

// Tells, without a question, that an earlier run left recovery copies: the
// newest one, with a button that opens it, and how many others wait in the
// open dialog's « Documents récupérés ». It stays until it is closed or its
// copy opened.
class RecoveryBar : public QFrame {
    Q_OBJECT
public:
    // copies: newest first, at least one.
    RecoveryBar(const QFileInfoList &copies, QWidget *parent = nullptr);

Q_SIGNALS:
    void openAsked(const QString &path);
};
