// Moves text between bytes and QString in UTF-8, Latin-1, the local 8-bit encoding and UTF-16.
text_->setText(QString::fromUtf8(kTipsOfTheDay[index_].Text));
const char ch = key->text().at(0).toLatin1();
const QByteArray file = job.FileName.toLocal8Bit();
const QString from = QString::fromUtf16(u"Zo\u00EB");
