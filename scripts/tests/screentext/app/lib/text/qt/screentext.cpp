// Converts UTF-8 both ways; the view's length is passed, so no terminator is needed.
QString Utf8Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), utf8.size()); }
std::string Utf8Bytes(const QString& text) { return text.toStdString(); }
