// Labels a tab from byte strings, decoded as UTF-8, Latin-1 or by ScreenText.
tabControl_.setTabText(shown, QString::fromStdString(tab.Caption));
tabControl_.setTabToolTip(shown, QString::fromLatin1(caption.c_str()));
tabControl_.setTabToolTip(shown, ScreenText(caption));
