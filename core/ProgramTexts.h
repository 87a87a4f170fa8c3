#pragma once
// The texts the program carries itself rather than reading them from a language file: the window
// title, the About item and the About line. They are kept enciphered, as the program always kept
// them, and deciphered where they are shown.
#include <QString>

// The main window's title; it ends in " A".
QString ProgramTitle();
// The text of the About command.
QString AboutItemText();
// The About box's caption and its first line.
QString AboutText();

// A text laid out as the program's HTML tips show it: bold, large, centred on light yellow.
QString TooltipHtml(const QString& text);
