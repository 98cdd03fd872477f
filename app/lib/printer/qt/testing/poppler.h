// Tests of printed output: the text a poppler tool prints for a PDF file.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The output of a poppler tool run on a file; empty when it fails.
inline QString Poppler(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}
