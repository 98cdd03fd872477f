// Hands the file name on as UTF-8, the encoding toStdString produces.
void TMruList::Add(const QString& fileName) { entries_.Add(fileName.toStdString()); }
