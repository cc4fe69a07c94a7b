// Runs a helper program of the tests (pdftotext, lpadmin, ...) without a shell.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Its standard output and error; exitCode (when given) is -1 when it did not end normally.
inline QString Ausfuehren(const QString& programm, const QStringList& argumente,
                          int* exitCode = nullptr) {
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::MergedChannels);
    prozess.start(programm, argumente);
    prozess.waitForFinished(60000);
    if (exitCode) {
        *exitCode = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
    }
    return QString::fromUtf8(prozess.readAll());
}
