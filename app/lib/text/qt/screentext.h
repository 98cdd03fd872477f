// The one conversion between the program's texts and Qt.
//
// The data model, the module and our own messages keep text as Windows-1252
// bytes (std::string); Qt's widgets, dialogs and painters take QString.
// Every window, dialog, printout and error message converts through this
// pair, so "£", "€" and the rest of 0x80-0x9F read the same everywhere.
// What the system names (files and folders, printers, fonts, web
// addresses, the arguments of a program started) and the outside formats
// (XML, HTML, the gateway's and the network's messages) are UTF-8 and
// convert through Utf8Text and Utf8Bytes. No other file of the program
// calls Qt's own conversions (scripts/check-screentext.sh).
#pragma once

#include <QString>
#include <exception>
#include <string>
#include <string_view>

// Windows-1252 bytes as Unicode. The five bytes Windows-1252 leaves
// undefined (0x81 0x8D 0x8F 0x90 0x9D) become the control characters of the
// same number, U+0081 and so on, so they survive a round trip.
QString ScreenText(std::string_view text);

// Unicode back to Windows-1252 bytes. A character Windows-1252 lacks (and an
// unpaired surrogate) becomes "?". Text that must arrive unchanged (a
// password) uses platform::cp1252::FromUtf16Exact instead.
std::string Cp1252Text(const QString& text);

// A text the system or an outside format gives or takes: UTF-8 bytes, as
// file names, printer names, addresses and web pages are held.
QString Utf8Text(std::string_view utf8);
std::string Utf8Bytes(const QString& text);

// Line breaks. The return keeps a text's line breaks as CR LF (older texts
// and the module's messages as a CR alone); Qt's widgets break at LF, its
// text layout at the line separator.
// The text with each stored line break (CR LF, CR or LF) as one LF.
QString ScreenLines(std::string_view text);
// The same for a text already converted.
QString NewlineBreaks(QString text);
// A widget's text back, each LF stored as CR LF.
std::string StoredLines(const QString& text);
// The text with each stored line break as the layout's line separator.
QString LayoutLines(std::string_view text);
// The text on one line, each stored line break a space (a list's row).
QString OneLine(std::string_view text);

// The message of an exception the program or the module threw: our own
// Windows-1252 text, shown through the same conversion.
QString ExceptionText(const std::exception& error);
