// Takes the tab's caption as UTF-8 bytes, ready for std::string comparison.
const std::string caption = tab.text().toStdString();
